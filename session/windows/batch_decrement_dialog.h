#pragma once
// TBatchDec "Batch Decrement": the channel and parameter set of MID 0129 revision 2.
#include <QDialog>

class QLineEdit;

namespace vantrel {

class UserPrompts;

class TBatchDec : public QDialog {
    Q_OBJECT
public:
    TBatchDec(UserPrompts& prompts, QWidget* parent = nullptr);

    int channelId() const;
    int psetId() const;

private:
    QLineEdit* channelId_ = nullptr;
    QLineEdit* psetId_ = nullptr;
};

}  // namespace vantrel
