#pragma once
// TWOForm: the work-order identifiers of the last MID 0152, with the previous
// identifiers and change counters when comparing.
#include <QWidget>
#include <array>

#include "monitors/status_presenters.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace vantrel {

class Indicator;

class TWOForm : public QWidget {
    Q_OBJECT
public:
    explicit TWOForm(QWidget* parent);

    void Render(const WorkOrderRows& rows);
    // The engine's counters went back to zero: so do the shown ones.
    void ClearCounters();
    // The change counter of each part, as kept while the window was not there.
    void ShowCounters(const std::array<std::string, kIdentifierParts>& counters);

signals:
    void resetCountersRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowComparison(bool comparing);

    std::array<Indicator*, kIdentifierParts> shapes_{};
    std::array<QLabel*, kIdentifierParts> labels_{};
    QTableWidget* parts_ = nullptr;    // StringGrid1
    QTableWidget* results_ = nullptr;  // StringGrid2
    QCheckBox* comparing_ = nullptr;
};

}  // namespace vantrel
