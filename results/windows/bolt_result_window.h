#pragma once
// "Last Multrax tightening result Bolt data": one bolt of the last
// multi-spindle result (MID 0107) at a time, from the session's bolt store,
// with buttons to the bolt before and after and back to the first. A view of
// the store; made on first show.
#include <QWidget>
#include <memory>

#include "results/multi_spindle.h"

class QPushButton;

namespace vantrel {

class FieldEdits;
class TextGridModel;

class TMXResultBoltForm : public QWidget {
    Q_OBJECT
public:
    TMXResultBoltForm(const BoltStore& store, QWidget* parent);
    ~TMXResultBoltForm() override;

    // Shows the slot (kept within the store): caption, fields, grids, buttons.
    void ShowSlot(int slot);
    // The shown slot again, as the store now holds it.
    void Refresh() { ShowSlot(shownSlot_); }
    int shownSlot() const { return shownSlot_; }

    const TextGridModel& results() const { return *results_; }
    const TextGridModel& steps() const { return *steps_; }
    const TextGridModel& values() const { return *values_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const BoltStore& store_;
    int shownSlot_ = 0;
    std::unique_ptr<FieldEdits> fields_;
    TextGridModel* results_;
    TextGridModel* steps_;
    TextGridModel* values_;
    QPushButton* previous_;
    QPushButton* next_;
};

}  // namespace vantrel
