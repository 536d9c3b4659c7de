#pragma once
// TDownloadPsetForm "Download PSet": the user fills a classic parameter set
// field by field; OK leaves the MID 0025 data field and the revision chosen for
// the session window to send. One window serves every session window and keeps
// the user's values between openings.
#include <QDialog>
#include <array>
#include <string>

#include "programming/pset_download.h"

class QComboBox;
class QLineEdit;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TypingLimitValidator;

// Each field tells whether its text can be sent in its property "valid" (shown red when not).
class TDownloadPsetForm : public QDialog {
    Q_OBJECT
public:
    TDownloadPsetForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // The data field built at the last OK; empty before the first.
    std::string downloadText() const { return downloadText_; }
    // The MID revision chosen, 0 while no entry is chosen.
    int revision() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FieldChanged(std::size_t field);
    void OkClick();

    UserPrompts& prompts_;
    std::array<QLineEdit*, kPsetDownloadFieldCount> edits_{};
    std::array<TypingLimitValidator*, kPsetDownloadFieldCount> limits_{};
    QComboBox* midRev_ = nullptr;
    std::string downloadText_;
};

}  // namespace vantrel::programming
