/*
 * Declares the identifier dialog and the length limit its Send check applies.
 */
#pragma once
// TsendIdent "Send Identifier": the identifier of MID 0150.
#include <QDialog>

class QLineEdit;

namespace vantrel {

class UserPrompts;

// Counted in QString units, as SendClick compares text().size().
inline constexpr int kMaxIdentifierLength = 100;

class TsendIdent : public QDialog {
    Q_OBJECT
public:
    TsendIdent(UserPrompts& prompts, QWidget* parent = nullptr);

    QString identifier() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SendClick();

    UserPrompts& prompts_;
    QLineEdit* identifier_ = nullptr;
};

}  // namespace vantrel
