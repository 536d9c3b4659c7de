#pragma once
// "Pset Data": an uploaded parameter set (MID 0013) in revisions 1, 2 and 3.
// Each field is a caption label "C<name>" and a value label "V<name>" (names
// as PsetFieldRows gives them, e.g. CTqMin / VTqMin); the fields a revision
// does not carry are hidden and read "NA".
#include <QDialog>
#include <array>
#include <string_view>

#include "programming/upload_views.h"

class QLabel;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TPsetDataForm : public QDialog {
    Q_OBJECT
public:
    TPsetDataForm(UserPrompts& prompts, QWidget* parent);

    // The kept MID 0013 reply: revision tag, then the data field.
    void Fill(std::string_view kept);

private:
    std::array<QLabel*, kPsetFieldCount> captions_{};
    std::array<QLabel*, kPsetFieldCount> values_{};
};

}  // namespace vantrel::programming
