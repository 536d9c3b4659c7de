#pragma once
// TCalibration "Set Calibration Value": the value and unit of MID 0045.
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

struct CalibrationUnit {
    int code;
    const char* name;
};
inline constexpr CalibrationUnit kCalibrationUnits[] = {{1, "Nm"}, {2, "Lbf.ft"}, {3, "Lbf.In"}, {4, "Kpm"}};

// The calibration value as a decimal number, or nothing when the text is none.
std::optional<double> ReadCalibrationValue(const QString& text);

class TCalibration : public QDialog {
    Q_OBJECT
public:
    TCalibration(UserPrompts& prompts, QWidget* parent = nullptr);

    // The value as the request carries it (a plain decimal text).
    QString value() const;
    int unitCode() const;

private:
    void OkClick();

    UserPrompts& prompts_;
    QLineEdit* calValue_ = nullptr;
    QComboBox* unit_ = nullptr;
    double value_ = 0;
};

}  // namespace vantrel
