/*
 * Builds and runs the dialog that fills in the extra data of a generic subscription. It holds a
 * disabled kind list, two digit-only id fields, and two date-time pickers, each mirrored into a
 * read-only time-stamp field. It also has an object-result check shown only in Result mode and a
 * group of the controller's figures. Of finds or makes one dialog per session window and fills the
 * figures from that window's trace and operation sessions. Prepare sets mode and kind, greys the
 * unused fields and returns the prepared text; OkClick gathers the fields and picked times, hands
 * them to CompletedExtraData, and either accepts with its text or shows its error.
 */
#include "results/windows/result_extra_data_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "results/wall_clock_seconds.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/trace_session.h"
#include "session/windows/screen_fit.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Each byte becomes one character as Latin-1; the length comes from the view, so the text needs no
// terminating null.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The pickers are read as wall-clock fields; UTC has no daylight-saving gaps
// that would make a picked time unreachable.
constexpr Qt::TimeSpec kPickerClock = Qt::UTC;
// The display format shows seconds, so every second of the range can be picked and read back by
// PickedSeconds.
const char* const kPickerFormat = "yyyy-MM-dd HH:mm:ss";
const char* const kTimeFormat = "HH:mm:ss";

// The times the ten-digit fields can carry.
QDateTime EarliestPickable() { return QDateTime(QDate(1970, 1, 1), QTime(0, 0), kPickerClock); }
// The upper bound is the wall-clock form of kLargestResultTime, built on the same UTC clock as
// EarliestPickable so both ends of the range compare alike.
QDateTime LatestPickable() {
    const WallClock latest = WallClockAt(kLargestResultTime);
    return QDateTime(QDate(latest.year, latest.month, latest.day), QTime(latest.hour, latest.minute, latest.second),
                     kPickerClock);
}

// Ids go into ten-digit fields: nothing else can be typed.
QLineEdit* IdEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The validator's pattern also accepts the empty text, so an id field can be left blank here;
    // whether that is allowed is decided when "Ok" completes the data.
    edit->setMaxLength(static_cast<int>(kResultIdDigits));
    // The validator is parented to the edit and goes with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

// Read-only fields for text only the dialog writes: the picked time stamps and the controller's
// figures.
QLineEdit* ShownOnly(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// An entry field the kind does not use is emptied, read-only and grey.
void UseField(QLineEdit* edit, bool used, bool typed) {
    // A used field keeps its last entry. Typed fields are the ids; the time-stamp fields pass
    // typed=false, so even when used they stay enabled but read-only, filled only by the picker
    // buttons.
    if (!used) edit->clear();
    edit->setReadOnly(!used || !typed);
    edit->setEnabled(used);
}

// ShowControllerFigure matches incoming names against these object names, and BuildForm uses the
// labels for the form rows.
struct FigureEdit {
    const char* name;
    const char* label;
};
constexpr FigureEdit kControllerFigures[] = {
    {"EOldestResultId", "Oldest Result Id:"},
    {"ELatestResultId", "Latest Result Id:"},
    {"EOldestResultTime", "Oldest Result Time:"},
    {"ELatestResultTime", "Latest Result Time:"},
    {"ENumbResultMax", "Max Numb Of Result in Controller:"},
};

}  // namespace

// Building the form and then preparing with the default mode and kind 0 leaves every control in a
// state Prepare would set.
TResultSubScriptionExtraData::TResultSubScriptionExtraData(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName("TResultSubScriptionExtraData");
    setWindowTitle(Latin1(ExtraDataCaption(mode_)));
    BuildForm();
    Prepare(mode_, 0);
}

// Only direct children are searched, so a dialog belonging to a window nested inside this one is
// not taken for its own.
TResultSubScriptionExtraData& TResultSubScriptionExtraData::Of(QWidget* sessionWindow, UserPrompts& prompts) {
    if (auto* found = sessionWindow->findChild<TResultSubScriptionExtraData*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    auto* dialog = new TResultSubScriptionExtraData(prompts, sessionWindow);
    // Made when first needed: the controller's figures of the traces so far.
    const auto show = [dialog](const std::map<std::string, std::string, std::less<>>& figures) {
        for (const auto& [edit, text] : figures)
            dialog->ShowControllerFigure(QString::fromStdString(edit), QString::fromLatin1(text.data(), text.size()));
    };
    // Traces are shown before operations, so a figure both sessions hold ends with the operation
    // session's value.
    if (const TraceSession* traces = TraceSession::Of(*sessionWindow)) show(traces->controllerFigures());
    if (const OperationResultSession* operations = OperationResultSession::Of(*sessionWindow))
        show(operations->controllerFigures());
    return *dialog;
}

void TResultSubScriptionExtraData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepOnScreen(*this);
}

void TResultSubScriptionExtraData::BuildForm() {
    auto* outer = new QVBoxLayout(this);
    // The fields scroll on a screen too small for them; the buttons stay in view.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;

    // Entries follow kSubscriptionKindNames; Prepare selects one by the kind's integer value, so
    // that order must match SubscriptionKind.
    subscriptionType_ = new QComboBox(this);
    subscriptionType_->setObjectName("ESubscriptionType");
    for (std::string_view name : kSubscriptionKindNames) subscriptionType_->addItem(Latin1(name));
    form->addRow("Subscription Type:", subscriptionType_);

    indexNumber_ = IdEdit("EIndexNumber", this);
    form->addRow("Selected Result Id:", indexNumber_);
    secondIndexNumber_ = IdEdit("ESecondIndexNumber", this);
    form->addRow("Selected Second Result Id:", secondIndexNumber_);

    // The button is created with dateCaption, so each Picker's captions must be set before this
    // lambda is called, as the lines after it do.
    const auto addPicker = [this, form](Picker& picker, const char* pickerName, const char* pickerLabel,
                                        const char* buttonName, const char* editName, const char* editLabel) {
        picker.edit = new QDateTimeEdit(this);
        picker.edit->setObjectName(pickerName);
        picker.edit->setTimeSpec(kPickerClock);
        // One format for both steps: changing it would clamp the picker's range.
        picker.edit->setDisplayFormat(kPickerFormat);
        // The range is set before the value, so the first date lies inside it.
        picker.edit->setDateTimeRange(EarliestPickable(), LatestPickable());
        picker.edit->setDateTime(EarliestPickable());
        picker.edit->setCalendarPopup(true);
        picker.button = new QPushButton(picker.dateCaption, this);
        picker.button->setObjectName(buttonName);
        auto* row = new QHBoxLayout;
        row->addWidget(picker.edit, 1);
        row->addWidget(picker.button);
        auto* label = new QLabel(pickerLabel, this);
        label->setBuddy(picker.edit);
        form->addRow(label, row);
        picker.shown = ShownOnly(editName, this);
        form->addRow(editLabel, picker.shown);
        ResetPicker(picker);
    };
    first_.dateCaption = "Set First Date";
    first_.timeCaption = "Set First Time";
    addPicker(first_, "SelectDateTime", "Select Time:", "SetFirstDateTime", "ETimeStamp", "Selected Time Stamp:");
    second_.dateCaption = "Set Second Date";
    second_.timeCaption = "Set Second Time";
    addPicker(second_, "SelectSecondDateTime", "Select Second Time:", "SetSecondDateTime", "ESecondTimeStamp",
              "Selected Second Time Stamp:");

    // Prepare hides this label and check outside Result mode; the check keeps its state between
    // preparations.
    objectResultLabel_ = new QLabel("Object result subscription selection:", this);
    objectResultCheck_ = new QCheckBox("Object Result", this);
    objectResultCheck_->setObjectName("ObjectResultCheck");
    objectResultLabel_->setObjectName("LObjectResult");
    objectResultLabel_->setBuddy(objectResultCheck_);
    form->addRow(objectResultLabel_, objectResultCheck_);
    layout->addLayout(form);

    auto* figures = new QGroupBox("Results in the controller", this);
    auto* figureForm = new QFormLayout(figures);
    // These edits are not kept as members; ShowControllerFigure finds them again by object name.
    for (const FigureEdit& figure : kControllerFigures)
        figureForm->addRow(figure.label, ShownOnly(figure.name, figures));
    layout->addWidget(figures);
    // Only the fields scroll: the button row is added to the outer layout after the scroll area.
    outer->addWidget(new FittingScrollArea(content, "Subscription extra data", this), 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TResultSubScriptionExtraData::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(first_.button, &QPushButton::clicked, this, &TResultSubScriptionExtraData::SelectDateTimeClick);
    connect(second_.button, &QPushButton::clicked, this, &TResultSubScriptionExtraData::SelectSecondDateTimeClick);
}

// The kind was chosen in the generic dialog, so the list only shows it and is disabled.
QString TResultSubScriptionExtraData::Prepare(ExtraDataMode mode, int kind) {
    mode_ = mode;
    kind_ = SubscriptionKindAt(kind);
    setWindowTitle(Latin1(ExtraDataCaption(mode_)));
    const bool resultMode = mode_ == ExtraDataMode::Result;
    objectResultLabel_->setVisible(resultMode);
    objectResultCheck_->setVisible(resultMode);

    subscriptionType_->setCurrentIndex(static_cast<int>(kind_));
    subscriptionType_->setEnabled(false);
    const KindFields used = FieldsUsedBy(kind_);
    UseField(indexNumber_, used.firstId, true);
    UseField(secondIndexNumber_, used.secondId, true);
    UseField(first_.shown, used.firstTime, false);
    UseField(second_.shown, used.secondTime, false);
    // Both pickers go back to the date step even when their kind uses them; their picked values
    // and stamp texts are left as they were.
    for (const auto& [picker, usedPicker] : {std::pair{&first_, used.firstTime}, std::pair{&second_, used.secondTime}}) {
        picker->edit->setEnabled(usedPicker);
        picker->button->setEnabled(usedPicker);
        ResetPicker(*picker);
    }
    NameControls(this);  // the subscription type's name follows its text

    // The prepared text reflects the object-result check as it was last left.
    extraData_ = Latin1(PreparedExtraData(mode_, kind_, objectResultCheck_->isChecked()));
    return extraData_;
}

// True only when the name is one of the five figures and its edit exists; any other name changes
// nothing.
bool TResultSubScriptionExtraData::ShowControllerFigure(const QString& editName, const QString& text) {
    for (const FigureEdit& figure : kControllerFigures) {
        if (editName != QLatin1String(figure.name)) continue;
        auto* edit = findChild<QLineEdit*>(editName);
        if (!edit) return false;
        edit->setText(text);
        return true;
    }
    return false;
}

// The times come from the pickers' current values, not from the stamp fields, so a time counts
// even if its button was never stepped. The ids are the typed text, possibly empty.
void TResultSubScriptionExtraData::OkClick() {
    const ExtraDataEntries entries{
        .firstId = indexNumber_->text().toStdString(),
        .secondId = secondIndexNumber_->text().toStdString(),
        .firstTime = PickedSeconds(first_.edit),
        .secondTime = PickedSeconds(second_.edit),
        .objectResult = objectResultCheck_->isChecked(),
    };
    const ExtraDataOutcome outcome = CompletedExtraData(mode_, kind_, entries);
    // On a refusal extraData_ keeps the prepared text, so a cancelled dialog still reports what
    // Prepare returned.
    if (outcome.ok()) {
        extraData_ = Latin1(outcome.text);
        accept();
        return;
    }
    prompts_.ErrorBox(this, QString::fromStdString(outcome.error));
    if (!outcome.staysOpen) reject();
}

void TResultSubScriptionExtraData::SelectDateTimeClick() { StepPicker(first_); }
void TResultSubScriptionExtraData::SelectSecondDateTimeClick() { StepPicker(second_); }

// The date step writes the locale's short date into the stamp field and moves the cursor to the
// hours. The time step appends ":" and the time. A date shown as D followed by 13:05:00 reads
// "D:13:05:00"; the next date step overwrites it.
void TResultSubScriptionExtraData::StepPicker(Picker& picker) {
    const QDateTime picked = picker.edit->dateTime();
    if (!picker.pickingTime) {
        picker.shown->setText(QLocale().toString(picked.date(), QLocale::ShortFormat));
        picker.edit->setCurrentSection(QDateTimeEdit::HourSection);
        picker.button->setText(picker.timeCaption);
    } else {
        picker.shown->setText(picker.shown->text() + ":" + picked.time().toString(kTimeFormat));
        picker.edit->setCurrentSection(QDateTimeEdit::YearSection);
        picker.button->setText(picker.dateCaption);
    }
    picker.pickingTime = !picker.pickingTime;
    // The button's accessible name is renamed to follow its new caption.
    NameControl(picker.button);
}

// Only the step and caption are reset; the picked date-time and the stamp field keep their
// contents.
void TResultSubScriptionExtraData::ResetPicker(Picker& picker) {
    picker.pickingTime = false;
    picker.edit->setCurrentSection(QDateTimeEdit::YearSection);
    picker.button->setText(picker.dateCaption);
}

// The picker runs on UTC, so its fields are passed exactly as shown, with no time-zone or
// daylight-saving shift.
long long TResultSubScriptionExtraData::PickedSeconds(const QDateTimeEdit* edit) {
    const QDateTime picked = edit->dateTime();
    const QDate date = picked.date();
    const QTime time = picked.time();
    return SecondsSince1970({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
}

}  // namespace vantrel
