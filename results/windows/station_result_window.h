#pragma once
// "Last Multrax tightening result Station data": the station data of the last
// multi-spindle result (MID 0106) of a session, its bolts and its special
// values. A view of the session's last station result; made on first show.
#include <QWidget>
#include <memory>

#include "results/multi_spindle.h"

class QTableView;

namespace vantrel {

class FieldEdits;
class TextGridModel;

class TMXResultsStationForm : public QWidget {
    Q_OBJECT
public:
    explicit TMXResultsStationForm(QWidget* parent);
    ~TMXResultsStationForm() override;

    // Fields and both grids as the station result has them.
    void Render(const StationResult& station);

    const TextGridModel& bolts() const { return *bolts_; }
    const TextGridModel& values() const { return *values_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<FieldEdits> fields_;
    TextGridModel* bolts_;
    TextGridModel* values_;
};

}  // namespace vantrel
