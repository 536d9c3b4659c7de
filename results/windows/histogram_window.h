#pragma once
// "Histogram": the statistics of a parameter set (MID 0301) as nine red bars
// over their class positions, with the deviation and the mean beside them and,
// when the set's limits are known, the tolerance band drawn as two lines. One
// window serves every session; it is refilled before each showing.
#include <QDialog>
#include <optional>
#include <string_view>

#include "results/windows/histogram_limits.h"

class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChartView;
class QLabel;
class QLineSeries;
class QValueAxis;

namespace vantrel {

class UserPrompts;

class ThistogramForm : public QDialog {
    Q_OBJECT
public:
    ThistogramForm(UserPrompts& prompts, QWidget* parent);

    // The kept data field, and the band when the set's limits are known.
    // Every bar, label and line is replaced; a type outside 0 to 5 keeps the caption.
    void Fill(std::string_view keptData, const std::optional<HistogramBand>& band);

    QChartView& chartView() { return *chart_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DrawLimit(QLineSeries& line, const std::optional<double>& place, const HistogramAxes& axes);

    QChartView* chart_ = nullptr;
    QBarSeries* series_ = nullptr;
    QBarSet* bars_ = nullptr;
    QCategoryAxis* classAxis_ = nullptr;
    QValueAxis* countAxis_ = nullptr;
    QLineSeries* lowLimit_ = nullptr;
    QLineSeries* highLimit_ = nullptr;
    QLabel* sigma_ = nullptr;
    QLabel* mean_ = nullptr;
    QLabel* limits_ = nullptr;
};

}  // namespace vantrel
