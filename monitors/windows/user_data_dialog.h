#pragma once
// TUserDataForm "User Data Download": the data and offset of a user data
// download (MID 0240, or MID 0245 with the offset). Modal; keeps what was
// entered between showings. One per session window.
#include <QDialog>

#include "monitors/user_data.h"

class QCheckBox;
class QLineEdit;

namespace vantrel {

class TUserDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TUserDataForm(QWidget* parent);

    // "OK" closes the dialog as accepted, "Cancel" and closing the window as rejected.
    UserDataEntry entry() const;

private:
    QLineEdit* data_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QCheckBox* offsetUse_ = nullptr;
};

}  // namespace vantrel
