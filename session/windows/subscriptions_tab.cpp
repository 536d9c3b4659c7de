/*
 * Builds a grid of subscribe and unsubscribe buttons from a static table and sends the chosen
 * requests through the session context. Each click goes through a member pointer to its row's
 * handler. Most handlers use Toggle, which reads the button's caption to decide between
 * subscribing and unsubscribing. For a subscription Toggle first asks the shared MID revision
 * dialog for options, then sends the row's key. Some rows instead open their own dialogs or use
 * helper flows before sending.
 */
#include "session/windows/subscriptions_tab.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "session/windows/accessible_names.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/function_subscription.h"
#include "session/windows/generic_subscription_flow.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/session_context.h"
#include "session/windows/sync_result_subscription_dialog.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// The handlers compare a caption against this text, so any caption other than exactly "Subscribe"
// counts as subscribed and leads to an unsubscription.
const QString kSubscribe = QStringLiteral("Subscribe");
const QString kUnsub = QStringLiteral("Unsub");
// Label and button pairs per grid row; each pair takes three grid columns: label, button and a
// stretching gap.
constexpr int kButtonColumns = 3;

// The accessible name follows the caption: "Multi Id: Unsub".
void SetCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    NameControl(button);
}

// Pads on the left with '0' up to width, and never cuts a longer text: ("7", 2) gives "07", and
// ("123", 2) stays "123".
std::string ZeroFilled(std::string_view text, std::size_t width) {
    std::string filled(text.size() < width ? width - text.size() : 0, '0');
    filled += text;
    return filled;
}

}  // namespace

// Revision 2 sends a two-character field. Revision 3 sends a ten-character field followed by the
// index: ("5", index 1) gives "0000000005" then "1", which is "00000000051". Any other revision
// sends no data.
std::string MultiSpindleSubscriptionData(int revision, std::string_view dataNoSystem, int sendOnlyNewDataIndex) {
    if (revision == 2) return ZeroFilled(dataNoSystem, 2);
    if (revision == 3) return ZeroFilled(dataNoSystem, 10) + std::to_string(sendOnlyNewDataIndex);
    return {};
}

namespace {
// Object name of a button in the session window, outside this tab, that SetMonitorButton looks up.
constexpr const char* kSelectorMonitorButton = "Selector";
}  // namespace

SubscriptionsTab::SubscriptionsTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    BuildTab();
}

void SubscriptionsTab::BuildTab() {
    using S = SubscriptionsTab;
    // Static, so the rows that the click lambdas capture by reference outlive every button. Each
    // generic row has only one key, because it only subscribes or only unsubscribes.
    static constexpr ButtonRow kButtons[] = {
        {"result", "Results:", "MID = 60/63", "result-subscribe", "result-unsubscribe", &S::StandardClick, false},
        {"alarm", "Alarms:", "MID = 70/73", "alarm-subscribe", "alarm-unsubscribe", &S::alarmClick, false},
        {"pset", "Pset:", "MID = 14/17", "pset-selected-subscribe", "pset-selected-unsubscribe", &S::StandardClick,
         false},
        {"job", "Job:", "MID = 34/37", "job-info-subscribe", "job-info-unsubscribe", &S::StandardClick, false},
        {"vinSub", "VIN:", "MID = 51/54", "vin-subscribe", "vin-unsubscribe", &S::StandardClick, false},
        {"sync", "Sync:", "MID = 90/93", "sync-status-subscribe", "sync-status-unsubscribe", &S::StandardClick, false},
        {"syncRes", "SyncRes:", "MID = 100/103", "sync-result-subscribe", "sync-result-unsubscribe", &S::syncResClick,
         false},
        {"LineCtrlButton", "LineCtrl:", "MID = 120/126", "line-control-subscribe", "line-control-unsubscribe",
         &S::StandardClick, false},
        {"DigInSub", "ExtDigIn:", "MID = 210/213", "external-inputs-subscribe", "external-inputs-unsubscribe",
         &S::StandardClick, false},
        {"IdentSub", "Multi Id:", "MID = 151/154", "identifier-result-parts-subscribe",
         "identifier-result-parts-unsubscribe", &S::IdentSubClick, false},
        {"VLDisabledSub", "DisabledVL:", "MID = 420/423", "vantrel-disabled-subscribe", "vantrel-disabled-unsubscribe",
         &S::StandardClick, false},
        {"RelaySub", "Relay:", "MID = 216/219", "relay-function-subscribe", "relay-function-unsubscribe",
         &S::RelaySubClick, true},
        {"selectorSocketSub", "Selector:", "MID = 250/253", "selector-socket-subscribe", "selector-socket-unsubscribe",
         &S::SelectorSubClick, false},
        {"digFuncSub", "Digin:", "MID = 220/223", "digin-function-subscribe", "digin-function-unsubscribe",
         &S::digFuncSubClick, true},
        {"ToolTagSub", "Tag:", "MID = 261/264", "tool-tag-subscribe", "tool-tag-unsubscribe", &S::StandardClick, false},
        {"LockBatchDoneSub", "Lock:", "MID = 21/24", "lock-at-batch-done-subscribe", "lock-at-batch-done-unsubscribe",
         &S::LockBatchDoneSubClick, false},
        {"MXResultSub", "MX Res:", "MID = 105/109", "multi-spindle-result-subscribe",
         "multi-spindle-result-unsubscribe", &S::MXResultSubClick, false},
        {"AutoManModeSub", "A/M Mode:", "MID = 400/403", "auto-manual-mode-subscribe", "auto-manual-mode-unsubscribe",
         &S::StandardClick, false},
        {"UserData", "User Data:", "MX PLC MID = 241/244", "user-data-subscribe", "user-data-unsubscribe",
         &S::StandardClick, false},
        {"genericSubscribe", "Generic:", "MID = 8", "generic-data-subscribe", "", &S::genericSubscribeClick, false},
        {"genericUnsubscribe", "Generic:", "MID = 9", "", "generic-data-unsubscribe", &S::genericUnsubscribeClick,
         false},
    };

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int index = 0;
    for (const ButtonRow& row : kButtons) {
        // The generic unsubscribe button starts captioned "Unsub", so the caption test sends its
        // one key; every other button starts at "Subscribe".
        auto* button = new QPushButton(row.name == std::string_view("genericUnsubscribe") ? kUnsub : kSubscribe, this);
        button->setObjectName(row.name);
        button->setToolTip(row.hint);
        button->setFixedWidth(90);
        // Only the Relay and Digin rows start enabled here; the others start disabled.
        button->setEnabled(row.enabledWithoutConnection);
        auto* label = new QLabel(row.label, this);
        label->setBuddy(button);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Pairs fill rows left to right: index 4 gives grid row 1, with the label in column 3 and
        // the button in column 4.
        const int gridRow = index / kButtonColumns;
        const int gridColumn = 3 * (index % kButtonColumns);
        grid->addWidget(label, gridRow, gridColumn);
        grid->addWidget(button, gridRow, gridColumn + 1);
        // Capturing row by reference relies on kButtons being static.
        connect(button, &QPushButton::clicked, this, [this, &row, button] { (this->*row.click)(row, button); });
        ++index;
    }
    // Columns 2, 5 and 8 take the spare width, so each label and button pair keeps its size.
    for (int column = 0; column < kButtonColumns; ++column) grid->setColumnStretch(3 * column + 2, 1);
    // With 21 rows in the table, (21 + 2) / 3 is 7, the first empty grid row. It takes the spare
    // height, which keeps the buttons at the top.
    grid->setRowStretch((index + kButtonColumns - 1) / kButtonColumns, 1);
}

void SubscriptionsTab::SetMonitorButton(const char* name, bool enabled) {
    // Searches the whole session window by object name; if no such button exists, nothing happens.
    if (auto* button = context_.window()->findChild<QPushButton*>(name)) button->setEnabled(enabled);
}

// Returns what kind of request was started, or Nothing if there is no engine or the options dialog
// was cancelled. When around is given, it decides whether to call send, but the kind is still
// returned.
SubscriptionsTab::Sent SubscriptionsTab::Toggle(const ButtonRow& row, QPushButton* button, bool clearNoAck,
                                               const SendAround& around) {
    if (!context_.engine()) return Sent::Nothing;
    context_.CheckScheduleSupport();
    const auto sendAs = [&](Sent sent, const std::string& key, const std::function<void()>& send) {
        if (around) around(sent, key, send);
        else send();
        return sent;
    };
    // An unsubscription sends only the key, with no revision or options.
    if (button->text() != kSubscribe)
        return sendAs(Sent::Unsubscription, row.unsubscribeKey, [&] { context_.Send(row.unsubscribeKey); });
    TMIDRev& options = context_.midRevision();
    // Unchecks the no-acknowledge box before the dialog opens; if the dialog has no such box, it
    // is left as it is.
    if (clearNoAck)
        if (auto* noAck = options.findChild<QCheckBox*>("NoAckFlag")) noAck->setChecked(false);
    if (!options.Ask(TMIDRev::Variant::WithNoAck)) return Sent::Nothing;
    return sendAs(Sent::Subscription, row.subscribeKey,
                  [&] { context_.Send(row.subscribeKey, {}, options.revision(), options.noAck()); });
}

void SubscriptionsTab::StandardClick(const ButtonRow& row, QPushButton* button) { Toggle(row, button); }

void SubscriptionsTab::alarmClick(const ButtonRow& row, QPushButton* button) {
    // The alarm panel is cleared only after an unsubscription request, not after a subscription.
    if (Toggle(row, button) == Sent::Unsubscription) context_.ClearAlarmPanel();
}

// Asks for the sync result id and the new-results-only choice before the revision dialog;
// cancelling either dialog sends nothing. The id goes as decimal text and the flag as "1" or "0".
void SubscriptionsTab::syncResClick(const ButtonRow& row, QPushButton* button) {
    if (!context_.engine()) return;
    context_.CheckScheduleSupport();
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey);
        return;
    }
    auto& syncResult = context_.dialogs().Get<TSyncResultSubscription>();
    if (context_.prompts().ExecDialog(&syncResult) != QDialog::Accepted) return;
    TMIDRev& options = context_.midRevision();
    if (!options.Ask(TMIDRev::Variant::WithNoAck)) return;
    context_.Send(row.subscribeKey,
                  {std::to_string(syncResult.syncResultId()), syncResult.newResultsOnly() ? "1" : "0"},
                  options.revision(), options.noAck());
}

void SubscriptionsTab::IdentSubClick(const ButtonRow& row, QPushButton* button) {
    if (!context_.engine()) return;
    // These requests may go into the sequence schedule, which never answers:
    // the caption follows the choice at once then.
    const bool scheduled = context_.addToSchedule();
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey);
        if (scheduled) SetCaption(button, kSubscribe);
        return;
    }
    TMIDRev& options = context_.midRevision();
    if (!options.Ask(TMIDRev::Variant::WithNoAck)) return;
    context_.Send(row.subscribeKey, {}, options.revision(), options.noAck());
    if (scheduled) SetCaption(button, kUnsub);
}

void SubscriptionsTab::SelectorSubClick(const ButtonRow& row, QPushButton* button) {
    // The monitor button comes back with the next selector socket information.
    if (Toggle(row, button, true) != Sent::Nothing) SetMonitorButton(kSelectorMonitorButton, false);
}

void SubscriptionsTab::LockBatchDoneSubClick(const ButtonRow& row, QPushButton* button) {
    // Hands the send to LockAtBatchDoneSubscription together with whether it is a subscription.
    // That function decides whether to run the send and when.
    Toggle(row, button, false, [this](Sent sent, const std::string& key, const std::function<void()>& send) {
        LockAtBatchDoneSubscription(context_, sent == Sent::Subscription, key, send);
    });
}

void SubscriptionsTab::MXResultSubClick(const ButtonRow& row, QPushButton* button) {
    if (!context_.engine()) return;
    context_.CheckScheduleSupport();
    TMIDRev& options = context_.midRevision();
    // The unsubscription uses the revision last chosen in the options dialog, without asking
    // again.
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey, {}, options.revision());
        return;
    }
    // Uses the multi-spindle variant of the dialog, which also supplies the data fields used
    // below.
    if (!options.Ask(TMIDRev::Variant::MultiSpindleResult)) return;
    const std::string data = MultiSpindleSubscriptionData(options.revision(), options.dataNoSystem().toStdString(),
                                                          options.sendOnlyNewDataIndex());
    // The no-acknowledge flag is always true here, whatever the dialog shows.
    context_.Send(row.subscribeKey, {data}, options.revision(), true);
}

void SubscriptionsTab::RelaySubClick(const ButtonRow& row, QPushButton*) {
    // Relay and Digin share one subscription helper and differ only in the function list they
    // pass; the button is not used.
    FunctionSubscription(context_, kRelayFunctions, row.subscribeKey, row.unsubscribeKey);
}

void SubscriptionsTab::digFuncSubClick(const ButtonRow& row, QPushButton*) {
    FunctionSubscription(context_, kDiginFunctions, row.subscribeKey, row.unsubscribeKey);
}

void SubscriptionsTab::genericSubscribeClick(const ButtonRow& row, QPushButton*) {
    // A new flow object is made for each click, so no state is kept between clicks.
    GenericSubscriptionFlow(context_).Subscribe(row.subscribeKey);
}

void SubscriptionsTab::genericUnsubscribeClick(const ButtonRow& row, QPushButton*) {
    GenericSubscriptionFlow(context_).Unsubscribe(row.unsubscribeKey);
}

}  // namespace vantrel
