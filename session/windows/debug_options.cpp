/*
 * A debug options dialog whose check boxes and three numeric edits make up a DebugSettings
 * snapshot. Each numeric edit is paired with a check box through the kCheckedFields table, and
 * Revalidate walks that table on every toggle or text change. It keeps the last number that passed
 * each test, so the getters keep returning it while an edit shows invalid text. Close refuses to
 * accept while any edit fails its test, and Apply loads a whole snapshot with the dialog's own
 * signals blocked. Only the restore-subscriptions choice is stored in QSettings: it is read at
 * construction and written on each toggle.
 */
#include "session/windows/debug_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "session/windows/readable_colours.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

constexpr int kMinimumReconnectMs = 1000;
constexpr int kMinimumRowCount = 1000;
constexpr int kEditWidth = 80;
constexpr const char* kRestoreSubscriptionsKey = "debugOptions/restoreSubscriptions";

// toInt reports failure for non-numeric text and for values outside int range, so either gives
// false; with a minimum of 1000, "999" fails and "1000" passes.
bool NumberAtLeast(const QString& text, int minimum) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= minimum;
}

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    if (hint) box->setToolTip(QString::fromLatin1(hint));
    return box;
}

// Edits start disabled; Revalidate enables an edit only while its paired box is checked.
QLineEdit* AddEdit(QWidget* parent, const char* name, const char* text, const char* hint = nullptr) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(kEditWidth);
    edit->setEnabled(false);
    if (hint) edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

// The unit label copies the edit's tooltip, so hovering "(ms)" shows the same hint; the edit's
// hint must already be set when this is called.
QLabel* AddUnit(QWidget* parent, const char* caption, const QLineEdit* edit) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setToolTip(edit->toolTip());
    return label;
}

// Used only after a validator has accepted the text, so the conversion result needs no check.
int ToInt(const QString& text) { return text.toInt(); }

}  // namespace

bool ValidAutoReconnectTime(const QString& text) { return NumberAtLeast(text, kMinimumReconnectMs); }

// Any integer passes, zero and negative numbers included; there is no minimum here.
bool ValidEventNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

bool ValidRowCount(const QString& text) { return NumberAtLeast(text, kMinimumRowCount); }

// Gives false when the key has never been written.
bool RememberedRestoreSubscriptions() { return QSettings().value(kRestoreSubscriptionsKey, false).toBool(); }

// Each entry holds an edit, the box it is paired with, its test, the member that keeps its last
// valid number and the error Close shows; table order decides which error Close reports first.
const TDebugForm::CheckedField TDebugForm::kCheckedFields[3] = {
    {&TDebugForm::timeAutoReConnect_, &TDebugForm::autoConnect_, ValidAutoReconnectTime,
     &TDebugForm::lastValidTime_, "Invalid Time"},
    {&TDebugForm::eventNr_, &TDebugForm::disconnectIfEvent_, ValidEventNumber, &TDebugForm::lastValidEventNr_,
     "Invalid Event Number"},
    {&TDebugForm::maxRowCount_, &TDebugForm::clearTelegramBox_, ValidRowCount, &TDebugForm::lastValidRowCount_,
     "Invalid row Count"},
};

TDebugForm::TDebugForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("TDebugForm"));
    setWindowTitle(QStringLiteral("Debug options"));

    auto* acknowledge = new QGroupBox(QStringLiteral("Acknowledge"), this);
    doNotSendAck_ = AddCheckBox(acknowledge, "DoNotSendAck", "Do not send acknowledge");
    auto* acknowledgeLayout = new QVBoxLayout(acknowledge);
    acknowledgeLayout->addWidget(doNotSendAck_);

    auto* connection = new QGroupBox(QStringLiteral("Connection/Reconnect"), this);
    autoConnect_ = AddCheckBox(connection, "CAutoConnect", "Auto Reconnect");
    timeAutoReConnect_ = AddEdit(connection, "ETimeAutoReConnect", "1000", "Minimum value is 1000 ms");
    disconnectIfEvent_ = AddCheckBox(connection, "CDisconnectIfEvent", "Disconnect if Event occur ",
                                     "Be sure to subscribe for Alarm. If Auto Reconnect is enable and E<NR> "
                                     "occurs, Auto Reconnect will be unchecked.");
    eventNr_ = AddEdit(connection, "EEventNr", "100");
    auto* connectionLayout = new QGridLayout(connection);
    connectionLayout->addWidget(autoConnect_, 0, 0);
    connectionLayout->addWidget(timeAutoReConnect_, 0, 1);
    connectionLayout->addWidget(AddUnit(connection, "(ms)", timeAutoReConnect_), 0, 2);
    connectionLayout->addWidget(disconnectIfEvent_, 1, 0);
    connectionLayout->addWidget(eventNr_, 1, 1);
    restoreSubscriptions_ = AddCheckBox(connection, "CRestoreSubscriptions", "Restore subscriptions after reconnect",
                                        "After a reconnect, subscribe again to what the controller had accepted, "
                                        "in the order first made.");
    // The box is set before the toggled connection below exists, so loading the stored value
    // neither writes it back nor emits restoreSubscriptionsToggled.
    restoreSubscriptions_->setChecked(RememberedRestoreSubscriptions());
    connectionLayout->addWidget(restoreSubscriptions_, 2, 0, 1, 3);
    connectionLayout->setColumnStretch(3, 1);

    auto* schedule = new QGroupBox(QStringLiteral("Schedule Execution"), this);
    autoExecuteAfterReboot_ = AddCheckBox(schedule, "CAutoExecuteAfterReboot", "Auto Execute after reboot");
    auto* scheduleLayout = new QVBoxLayout(schedule);
    scheduleLayout->addWidget(autoExecuteAfterReboot_);

    auto* telegrams = new QGroupBox(QStringLiteral("Telegram Window"), this);
    clearTelegramBox_ = AddCheckBox(telegrams, "ClearTelegramBox", "ClearTelegrams", "Clear Telegram Window ");
    maxRowCount_ = AddEdit(telegrams, "MaxRowCount", "1000", "Minimum value is 1000 rows");
    auto* telegramsLayout = new QGridLayout(telegrams);
    telegramsLayout->addWidget(clearTelegramBox_, 0, 0);
    telegramsLayout->addWidget(maxRowCount_, 0, 1);
    telegramsLayout->addWidget(AddUnit(telegrams, "(rows)", maxRowCount_), 0, 2);
    telegramsLayout->setColumnStretch(3, 1);

    timeAutoReConnect_->setAccessibleName(QStringLiteral("Auto Reconnect time (ms)"));
    eventNr_->setAccessibleName(QStringLiteral("Disconnect on event number"));
    maxRowCount_->setAccessibleName(QStringLiteral("Telegram Window rows"));

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(acknowledge);
    layout->addWidget(connection);
    layout->addWidget(schedule);
    layout->addWidget(telegrams);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked, not toggled: the engine's own changes must not come back to it.
    connect(doNotSendAck_, &QCheckBox::clicked, this, &TDebugForm::doNotSendAckToggled);
    connect(restoreSubscriptions_, &QCheckBox::toggled, this, [this](bool on) {
        QSettings().setValue(kRestoreSubscriptionsKey, on);
        emit restoreSubscriptionsToggled(on);
    });
    // Both a box toggle and an edit change re-run the whole table, because a box's state decides
    // whether its edit is enabled.
    for (const CheckedField& field : kCheckedFields) {
        connect(this->*field.box, &QCheckBox::toggled, this, &TDebugForm::Revalidate);
        connect(this->*field.edit, &QLineEdit::textChanged, this, &TDebugForm::Revalidate);
    }
    // Boxes without an edit are forwarded to settingsChanged directly; the paired boxes reach it
    // through Revalidate.
    for (QCheckBox* box : {doNotSendAck_, restoreSubscriptions_, autoExecuteAfterReboot_})
        connect(box, &QCheckBox::toggled, this, &TDebugForm::settingsChanged);
    connect(close, &QPushButton::clicked, this, &TDebugForm::Button1Click);
    // Fills the last-valid members from the default texts ("1000", "100", "1000") and leaves all
    // three edits disabled, since no box is checked yet.
    Revalidate();
}

bool TDebugForm::restoreSubscriptions() const { return restoreSubscriptions_->isChecked(); }
bool TDebugForm::doNotSendAck() const { return doNotSendAck_->isChecked(); }
// setChecked emits toggled but not clicked, so settingsChanged fires while doNotSendAckToggled
// does not.
void TDebugForm::SetDoNotSendAck(bool on) { doNotSendAck_->setChecked(on); }
bool TDebugForm::autoReconnect() const { return autoConnect_->isChecked(); }
// Returns the last accepted value: if the edit shows "50", this still returns the earlier valid
// number, such as 1000.
int TDebugForm::autoReconnectMs() const { return lastValidTime_; }
bool TDebugForm::disconnectIfEvent() const { return disconnectIfEvent_->isChecked(); }
int TDebugForm::eventNumber() const { return lastValidEventNr_; }
bool TDebugForm::autoExecuteAfterReboot() const { return autoExecuteAfterReboot_->isChecked(); }
bool TDebugForm::clearTelegrams() const { return clearTelegramBox_->isChecked(); }

// A check box enables its edit; an edit that is red disables its check box.
void TDebugForm::Revalidate() {
    for (const CheckedField& field : kCheckedFields) {
        QLineEdit* edit = this->*field.edit;
        QCheckBox* box = this->*field.box;
        // With "500" in the reconnect edit, valid is false, lastValidTime_ keeps its old value,
        // the edit is marked invalid and Auto Reconnect is disabled.
        const bool valid = field.valid(edit->text());
        if (valid) this->*field.lastValid = ToInt(edit->text());
        ShowValidity(*edit, valid);
        box->setEnabled(valid);
        // The edit follows the box's checked state even when the box itself is disabled, so an
        // invalid value can still be corrected.
        edit->setEnabled(box->isChecked());
    }
    emit settingsChanged();
}

// The first field in table order that fails its test shows its error and takes focus, and the
// dialog stays open.
void TDebugForm::Button1Click() {
    for (const CheckedField& field : kCheckedFields) {
        QLineEdit* edit = this->*field.edit;
        if (!field.valid(edit->text())) {
            prompts_.ErrorBox(this, QString::fromLatin1(field.error));
            edit->setFocus();
            return;
        }
    }
    // The row count is committed to storedRowCount_ only here and in Apply, not on each valid
    // edit.
    storedRowCount_ = lastValidRowCount_;
    emit settingsChanged();
    accept();
}

DebugSettings TDebugForm::settings() const {
    DebugSettings settings;
    settings.doNotSendAck = doNotSendAck();
    settings.autoReconnect = autoReconnect();
    settings.autoReconnectMs = autoReconnectMs();
    settings.disconnectIfEvent = disconnectIfEvent();
    settings.eventNumber = eventNumber();
    settings.restoreSubscriptions = restoreSubscriptions();
    settings.autoExecuteAfterReboot = autoExecuteAfterReboot();
    settings.clearTelegrams = clearTelegrams();
    settings.maxRowCount = maxRowCount();
    return settings;
}

void TDebugForm::Apply(const DebugSettings& settings) {
    // Only the dialog's own signals are blocked: child toggled and textChanged still run
    // Revalidate and the QSettings write, but settingsChanged and restoreSubscriptionsToggled are
    // not emitted.
    const QSignalBlocker quiet(this);  // the caller knows what it applies
    timeAutoReConnect_->setText(QString::number(settings.autoReconnectMs));
    eventNr_->setText(QString::number(settings.eventNumber));
    maxRowCount_->setText(QString::number(settings.maxRowCount));
    // Set straight from the snapshot, unlike Close, which copies lastValidRowCount_.
    storedRowCount_ = settings.maxRowCount;
    doNotSendAck_->setChecked(settings.doNotSendAck);
    autoConnect_->setChecked(settings.autoReconnect);
    disconnectIfEvent_->setChecked(settings.disconnectIfEvent);
    restoreSubscriptions_->setChecked(settings.restoreSubscriptions);
    autoExecuteAfterReboot_->setChecked(settings.autoExecuteAfterReboot);
    clearTelegramBox_->setChecked(settings.clearTelegrams);
    // Runs once more after the boxes are set, because the Revalidate calls triggered by the
    // setText lines ran before the box states changed. An out-of-range value such as
    // autoReconnectMs 500 leaves the edit invalid and keeps the earlier lastValidTime_.
    Revalidate();
}

// Unlike Apply, this goes through toggled, so Revalidate runs and settingsChanged is emitted.
void TDebugForm::SetAutoReconnect(bool on) { autoConnect_->setChecked(on); }

}  // namespace vantrel
