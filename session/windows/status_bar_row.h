#pragma once
// One of the session window's status bars: a row of sunken text panels of fixed widths.
#include <QFrame>
#include <QLabel>
#include <vector>

namespace vantrel {

class StatusBarRow : public QFrame {
public:
    StatusBarRow(const QString& name, const std::vector<int>& widths, QWidget* parent = nullptr);
    void SetText(int panel, const QString& text);
    // What the panel shows, for screen readers; its text is then its description.
    void SetPanelName(int panel, const QString& name);
    QString text(int panel) const;
    int panelCount() const { return static_cast<int>(panels_.size()); }

private:
    std::vector<QLabel*> panels_;
};

}  // namespace vantrel
