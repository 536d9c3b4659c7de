/*
 * Builds the VIN dialog: one VIN edit, or, with the timer box ticked, five cycled VIN edits and a
 * send timeout in seconds with up and down arrows. tcheckClick enables one side and disables the
 * other. OK hands the current texts to VinInputError and accepts only when it returns empty;
 * otherwise the error goes through UserPrompts and the dialog stays open. After the dialog closes,
 * the getters read the edits directly.
 */
#include "session/windows/vin_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "session/windows/accessible_names.h"
#include "session/windows/request_dialogs.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Bounds of the send timeout, kept both by the validator and by the arrows' clamp; each arrow
// click moves the value by five.
constexpr int kMinSeconds = 1;
constexpr int kMaxSeconds = 1000;
constexpr int kSecondsStep = 5;

// A VIN is valid with 1 to kMaxVinLength characters; what the characters are is not checked.
bool ValidVinLength(const QString& text) { return !text.isEmpty() && text.size() <= kMaxVinLength; }

// Auto-repeat lets a held arrow keep stepping the seconds.
QToolButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setFixedSize(18, 12);
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

QString VinInputError(bool useTimer, const QString& vin, const std::array<QString, kCycledVinCount>& cycled,
                      const QString& seconds) {
    // Without the timer only the single VIN is checked; filled cycled fields and seconds are
    // ignored.
    if (!useTimer) return ValidVinLength(vin) ? QString() : QString("Invalid VIN");
    // The first bad cycled VIN is reported by its 1-based number, e.g. an empty third field gives
    // "VIN 3 invalid length".
    for (int i = 0; i < kCycledVinCount; ++i)
        if (!ValidVinLength(cycled[i])) return QString("VIN %1 invalid length").arg(i + 1);
    // A value of 0 from NumberOrZero falls below kMinSeconds and is refused like any other
    // out-of-range number.
    const int value = NumberOrZero(seconds);
    if (value < kMinSeconds || value > kMaxSeconds) return "Timout time invalid";
    return {};
}

TvinForm::TvinForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TvinForm");
    setWindowTitle("VIN (use Identifier instead)");
    auto* layout = new QVBoxLayout(this);
    auto* vinLabel = new QLabel("Enter a VIN number, max 25 characters", this);
    layout->addWidget(vinLabel);
    vin_ = NamedEdit(this, "vin");
    vinLabel->setBuddy(vin_);
    vin_->setMinimumWidth(260);
    layout->addWidget(vin_);
    tcheck_ = new QCheckBox("Use Timer", this);
    tcheck_->setObjectName("tcheck");
    layout->addWidget(tcheck_);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kCycledVinCount; ++i) {
        // Object names vin1 to vin5 follow the same 1-based numbering as the labels and error
        // messages.
        const QByteArray name = QByteArray("vin") + QByteArray::number(i + 1);
        cycled_[i] = NamedEdit(this, name.constData());
        auto* label = new QLabel(QString("VIN %1:").arg(i + 1), this);
        label->setBuddy(cycled_[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(cycled_[i], i, 1, 1, 3);
    }
    secs_ = NamedEdit(this, "secs", "60");
    secs_->setFixedWidth(60);
    up_ = ArrowButton(this, "UpDownUp", Qt::UpArrow);
    down_ = ArrowButton(this, "UpDownDown", Qt::DownArrow);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up_);
    arrows->addWidget(down_);
    auto* seconds = new QHBoxLayout;
    auto* secondsLabel = new QLabel("Send timeout:", this);
    secondsLabel->setBuddy(secs_);
    up_->setAccessibleName("Send timeout up");
    down_->setAccessibleName("Send timeout down");
    seconds->addWidget(secondsLabel);
    seconds->addWidget(secs_);
    seconds->addLayout(arrows);
    seconds->addWidget(new QLabel("sec", this));
    seconds->addStretch();
    // The seconds row sits below the five VIN rows and spans all four columns, the VIN edits
    // spanning columns 1 to 3.
    grid->addLayout(seconds, kCycledVinCount, 0, 1, 4);
    layout->addLayout(grid);

    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &TvinForm::OkClick);
    connect(tcheck_, &QCheckBox::toggled, this, &TvinForm::tcheckClick);
    // The dialog is the context object, so these connections end with it.
    connect(up_, &QToolButton::clicked, this, [this] { StepSeconds(kSecondsStep); });
    connect(down_, &QToolButton::clicked, this, [this] { StepSeconds(-kSecondsStep); });
    // Called once so the enabled states match the unchecked box before the dialog is shown.
    tcheckClick();
    NameControls(this);
}

void TvinForm::tcheckClick() {
    const bool timer = tcheck_->isChecked();
    for (QLineEdit* edit : cycled_) edit->setEnabled(timer);
    secs_->setEnabled(timer);
    up_->setEnabled(timer);
    down_->setEnabled(timer);
    vin_->setEnabled(!timer);
}

void TvinForm::StepSeconds(int step) {
    // The sum is clamped to 1..1000: from "998" an up click gives 1000, not 1003; from a field
    // read as 0 a down click gives 1, not -5.
    const int value = std::clamp(NumberOrZero(secs_->text()) + step, kMinSeconds, kMaxSeconds);
    secs_->setText(QString::number(value));
}

void TvinForm::OkClick() {
    std::array<QString, kCycledVinCount> cycled;
    for (int i = 0; i < kCycledVinCount; ++i) cycled[i] = cycled_[i]->text();
    // The cycled texts are copied into an array so the free validator works without the dialog.
    const QString error = VinInputError(useTimer(), vin_->text(), cycled, secs_->text());
    if (!error.isEmpty()) {
        prompts_.ErrorBox(this, error);
        return;
    }
    accept();
}

bool TvinForm::useTimer() const { return tcheck_->isChecked(); }
QString TvinForm::vin() const { return vin_->text(); }
QString TvinForm::cycledVin(int number) const {
    // Numbers outside 1 to 5 give an empty string rather than indexing outside cycled_.
    return number >= 1 && number <= kCycledVinCount ? cycled_[number - 1]->text() : QString();
}
int TvinForm::seconds() const { return NumberOrZero(secs_->text()); }

}  // namespace vantrel
