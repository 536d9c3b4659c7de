#pragma once
// TvinForm "VIN (use Identifier instead)": one VIN, or five VINs that the
// session window's Timer1 sends in turn.
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace vantrel {

class UserPrompts;

inline constexpr int kCycledVinCount = 5;
inline constexpr int kMaxVinLength = 25;

// The first fault of the dialog's input ("Invalid VIN", "VIN 3 invalid length",
// "Timout time invalid"), empty when it may be sent.
QString VinInputError(bool useTimer, const QString& vin, const std::array<QString, kCycledVinCount>& cycled,
                      const QString& seconds);

class TvinForm : public QDialog {
    Q_OBJECT
public:
    TvinForm(UserPrompts& prompts, QWidget* parent = nullptr);

    bool useTimer() const;
    QString vin() const;
    // The VIN of the cycle, number 1 to 5.
    QString cycledVin(int number) const;
    int seconds() const;

private:
    void tcheckClick();
    void StepSeconds(int step);
    void OkClick();

    UserPrompts& prompts_;
    QLineEdit* vin_ = nullptr;
    QCheckBox* tcheck_ = nullptr;
    std::array<QLineEdit*, kCycledVinCount> cycled_{};
    QLineEdit* secs_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace vantrel
