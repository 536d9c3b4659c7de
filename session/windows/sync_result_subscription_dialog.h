#pragma once
// The sync result subscription dialog: which sync result to start from and
// whether only new results are wanted. One for the program.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

class TSyncResultSubscription : public QDialog {
    Q_OBJECT
public:
    TSyncResultSubscription(UserPrompts& prompts, QWidget* parent = nullptr);

    // "Sync Result Id:" as a number; 0 when empty or not a number.
    int syncResultId() const;
    bool newResultsOnly() const;

private:
    QLineEdit* eSyncResultId_ = nullptr;
    QCheckBox* newResOnly_ = nullptr;
};

}  // namespace vantrel
