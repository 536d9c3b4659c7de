/*
 * Builds the station window: a field editor for the station fields and two read-only grids, bolts
 * and special values, each backed by a TextGridModel that the window owns as a Qt child. Render
 * pushes one station result into all three. The models reset, so both views reread every row.
 * Everything sits inside one scroll area, and each time the window is shown it is fitted to the
 * screen.
 */
#include "results/windows/station_result_window.h"

#include <QGroupBox>
#include <QTableView>
#include <QVBoxLayout>

#include "results/windows/multi_spindle_view_parts.h"
#include "results/windows/text_grid_model.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// Passed to FieldEdits as its column count.
constexpr int kFieldColumns = 3;

}  // namespace

TMXResultsStationForm::TMXResultsStationForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      bolts_(new TextGridModel(StationBoltColumns(), this)),
      values_(new TextGridModel(StationValueColumns(), this)) {
    setObjectName("TMXResultsStationForm");
    setWindowTitle("Last Multrax tightening result Station data");
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* stationBox = new QGroupBox("Station", content);
    auto* stationLayout = new QVBoxLayout(stationBox);
    fields_ = std::make_unique<FieldEdits>(StationFields(), kFieldColumns, *stationBox);
    stationLayout->addWidget(fields_->widget());
    column->addWidget(stationBox);

    auto* boltBox = new QGroupBox("Bolts", content);
    auto* boltLayout = new QVBoxLayout(boltBox);
    boltLayout->addWidget(MakeGrid(*bolts_, "BoltGrid", "Station bolts", *boltBox));
    // The stretch factors 2 and 1 give the bolts grid two thirds of any extra height and the
    // special values grid one third.
    column->addWidget(boltBox, 2);

    auto* valueBox = new QGroupBox("Special values", content);
    auto* valueLayout = new QVBoxLayout(valueBox);
    valueLayout->addWidget(MakeGrid(*values_, "grid", "Station special values", *valueBox));
    column->addWidget(valueBox, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new FittingScrollArea(content, "Station data", this));
    // "Station: Station No".
    NameControls(this, NameContext::GroupAndLabel);
    // All of it where the screen has room; KeepOnScreen shrinks it where not.
    resize(sizeHint());
}

// Defaulted here, where FieldEdits is a complete type; the header only forward-declares it for the
// unique_ptr.
TMXResultsStationForm::~TMXResultsStationForm() = default;

void TMXResultsStationForm::Render(const StationResult& station) {
    fields_->Show(station.fields);
    bolts_->SetRows(station.bolts);
    values_->SetRows(station.values);
}

// Runs after the base handler on every show, not only the first, so a window moved off a smaller
// screen comes back into view.
void TMXResultsStationForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
