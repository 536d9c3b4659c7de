#pragma once
// TsyncResForm, "Sync Result": one sync result (MID 0101) in full, its fields
// as value labels named as the field table names them (vin, job, ... soverall),
// the overall status shape Shape1 and the spindle rows in grid.
#include <QWidget>
#include <map>

#include "results/sync_result_texts.h"

class QLabel;
class QTableView;

namespace vantrel {

class Indicator;
class SyncSpindleModel;

class TsyncResForm : public QWidget {
    Q_OBJECT
public:
    explicit TsyncResForm(QWidget* parent);

    // Every field, the shape and the grid's rows replaced.
    void Render(const SyncResultTexts& texts);
    QString fieldText(const QString& name) const;
    const SyncSpindleModel& spindles() const { return *spindles_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::map<QString, QLabel*> values_;
    Indicator* shape_ = nullptr;
    SyncSpindleModel* spindles_ = nullptr;
    QTableView* grid_ = nullptr;
};

}  // namespace vantrel
