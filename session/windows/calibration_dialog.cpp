/*
 * Runs the Set Calibration Value dialog: a value edit and a unit combo, whose OK button checks the
 * value before accepting. ReadCalibrationValue trims the text and parses it with the C locale, so
 * the decimal point is "." whatever the system locale. OkClick shows an error box and leaves the
 * dialog open for text that does not parse or a value not above zero. The caller reads value() and
 * unitCode() once the dialog is accepted.
 */
#include "session/windows/calibration_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

std::optional<double> ReadCalibrationValue(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

TCalibration::TCalibration(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TCalibration");
    setWindowTitle("Set Calibration Value");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    calValue_ = NamedEdit(this, "calValue");
    unit_ = new QComboBox(this);
    unit_->setObjectName("Unit");
    for (const CalibrationUnit& unit : kCalibrationUnits) unit_->addItem(unit.name);
    form->addRow("Calibration value:", calValue_);
    form->addRow("Unit:", unit_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &TCalibration::OkClick);
    NameControls(this);
}

void TCalibration::OkClick() {
    const std::optional<double> value = ReadCalibrationValue(calValue_->text());
    if (!value) {
        prompts_.ErrorBox(this, NotAFloatText(calValue_->text()));
        return;
    }
    // Zero and negative values are refused; value_ keeps its earlier value until a value passes
    // both checks.
    if (*value <= 0) {
        prompts_.ErrorBox(this, "Invalid calibration value");
        return;
    }
    value_ = *value;
    accept();
}

// Fixed notation: the request reads the text digit by digit, so no exponent.
QString TCalibration::value() const { return QString::number(value_, 'f', 6); }

// An index out of range, such as -1 for an empty combo, falls back to the first unit's code.
int TCalibration::unitCode() const {
    const int index = unit_->currentIndex();
    return index >= 0 && index < static_cast<int>(std::size(kCalibrationUnits)) ? kCalibrationUnits[index].code
                                                                                  : kCalibrationUnits[0].code;
}

}  // namespace vantrel
