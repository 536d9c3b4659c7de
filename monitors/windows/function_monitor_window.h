#pragma once
// TRelayMonitorForm: the lamps of one monitor's watched functions (relays,
// digital inputs or lock at batch done), a view of the session's model. Each
// watched function has a lamp, Lamp<n>, and a caption, Caption<n>, in its slot;
// the function lists above are for reference only. The lamps scroll: 321
// watched relays stand some 16000 pixels tall.
#include <QLabel>
#include <QWidget>
#include <map>
#include <memory>

#include "monitors/function_monitor.h"
#include "monitors/monitor_records.h"
#include "session/windows/indicator.h"

class QScrollArea;

namespace vantrel {

class UserPrompts;

class TRelayMonitorForm : public QWidget {
    Q_OBJECT
public:
    TRelayMonitorForm(MonitorKind kind, const FunctionMonitor& model, UserPrompts& prompts, QWidget* parent);

    // Lamps and captions as the model has them now: made, placed, painted, removed.
    void Render();
    // Repaints the lamp of one function after its status came.
    void RenderFunction(int function);

    MonitorKind kind() const { return kind_; }
    // Where the lamps stand (the scrolled content).
    QWidget* lampArea() const { return lampArea_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Children of the lamp area; a row that goes takes its lamp and caption with it.
    struct LampRow {
        std::unique_ptr<Indicator> lamp;
        std::unique_ptr<QLabel> caption;
    };
    QWidget* BuildHeader(QWidget* parent);
    LampRow MakeRow(const WatchedFunction& entry);
    void Place(const LampRow& row, int slot);
    void Paint(const LampRow& row, const WatchedFunction& entry);
    void SizeLampArea(int lowestSlot);
    void SaveHistoryClick();

    MonitorKind kind_;
    const FunctionMonitor& model_;
    UserPrompts& prompts_;
    QWidget* lampArea_ = nullptr;
    QWidget* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    int headerFits_ = 0;  // how far the lamps move down for a header taller than the room above them
    std::map<int, LampRow> rows_;  // by function
};

}  // namespace vantrel
