#pragma once
// TSetPrimaryToolRequestForm "Set Primary Tool Request": the tool number of MID 0046.
#include <QDialog>

class QLineEdit;

namespace vantrel {

class UserPrompts;

class TSetPrimaryToolRequestForm : public QDialog {
    Q_OBJECT
public:
    TSetPrimaryToolRequestForm(UserPrompts& prompts, QWidget* parent = nullptr);

    QString primaryTool() const;

private:
    QLineEdit* primaryToolData_ = nullptr;
};

}  // namespace vantrel
