#include "session/windows/subscriptions_tab.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "results/windows/operation_result_session.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/trace_extra_data_dialog.h"
#include "results/windows/trace_session.h"
#include "session/windows/accessible_names.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/choosers.h"
#include "session/windows/generic_subscription_dialog.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/relay_subscription_dialog.h"
#include "session/windows/session_context.h"
#include "session/windows/sync_result_subscription_dialog.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

const QString kSubscribe = QStringLiteral("Subscribe");
const QString kUnsub = QStringLiteral("Unsub");
constexpr int kButtonColumns = 3;

// The accessible name follows the caption: "Multi Id: Unsub".
void SetCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    NameControl(button);
}

std::string ZeroFilled(std::string_view text, std::size_t width) {
    std::string filled(text.size() < width ? width - text.size() : 0, '0');
    filled += text;
    return filled;
}

}  // namespace

std::string MultiSpindleSubscriptionData(int revision, std::string_view dataNoSystem, int sendOnlyNewDataIndex) {
    if (revision == 2) return ZeroFilled(dataNoSystem, 2);
    if (revision == 3) return ZeroFilled(dataNoSystem, 10) + std::to_string(sendOnlyNewDataIndex);
    return {};
}

// The relay and digital-input function subscriptions share the relay dialog.
struct RelayDialogTarget {
    TRelaySubscribe::Kind kind;
    const char* monitorButton;
    // Digital inputs warn about the schedule on every request, relays only when subscribing.
    bool alwaysWarns;
};

namespace {
constexpr RelayDialogTarget kRelayFunctions{TRelaySubscribe::Kind::Relay, "Relays", false};
constexpr RelayDialogTarget kDiginFunctions{TRelaySubscribe::Kind::Digin, "Digins", true};
constexpr const char* kLockMonitorButton = "Lock";
constexpr const char* kSelectorMonitorButton = "Selector";

bool IsTraceEntry(int entry) { return entry >= generic_entry::kFirstTrace && entry <= generic_entry::kLastTrace; }
bool IsVariableResultEntry(int entry) {
    return entry >= generic_entry::kFirstVariableResult && entry <= generic_entry::kLastVariableResult;
}
}  // namespace

SubscriptionsTab::SubscriptionsTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    BuildTab();
}

void SubscriptionsTab::BuildTab() {
    using S = SubscriptionsTab;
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
        auto* button = new QPushButton(row.name == std::string_view("genericUnsubscribe") ? kUnsub : kSubscribe, this);
        button->setObjectName(row.name);
        button->setToolTip(row.hint);
        button->setFixedWidth(90);
        button->setEnabled(row.enabledWithoutConnection);
        auto* label = new QLabel(row.label, this);
        label->setBuddy(button);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int gridRow = index / kButtonColumns;
        const int gridColumn = 3 * (index % kButtonColumns);
        grid->addWidget(label, gridRow, gridColumn);
        grid->addWidget(button, gridRow, gridColumn + 1);
        connect(button, &QPushButton::clicked, this, [this, &row, button] { (this->*row.click)(row, button); });
        ++index;
    }
    for (int column = 0; column < kButtonColumns; ++column) grid->setColumnStretch(3 * column + 2, 1);
    grid->setRowStretch((index + kButtonColumns - 1) / kButtonColumns, 1);
}

bool SubscriptionsTab::Ask(QDialog& dialog) { return context_.prompts().ExecDialog(&dialog) == QDialog::Accepted; }

void SubscriptionsTab::SetMonitorButton(const char* name, bool enabled) {
    if (auto* button = context_.window()->findChild<QPushButton*>(name)) button->setEnabled(enabled);
}

SubscriptionsTab::Sent SubscriptionsTab::Toggle(const ButtonRow& row, QPushButton* button, bool clearNoAck) {
    if (!context_.engine()) return Sent::Nothing;
    context_.CheckScheduleSupport();
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey);
        return Sent::Unsubscription;
    }
    TMIDRev& options = context_.midRevision();
    if (clearNoAck)
        if (auto* noAck = options.findChild<QCheckBox*>("NoAckFlag")) noAck->setChecked(false);
    if (!options.Ask(TMIDRev::Variant::WithNoAck)) return Sent::Nothing;
    context_.Send(row.subscribeKey, {}, options.revision(), options.noAck());
    return Sent::Subscription;
}

void SubscriptionsTab::StandardClick(const ButtonRow& row, QPushButton* button) { Toggle(row, button); }

void SubscriptionsTab::alarmClick(const ButtonRow& row, QPushButton* button) {
    if (Toggle(row, button) == Sent::Unsubscription) context_.ClearAlarmPanel();
}

void SubscriptionsTab::syncResClick(const ButtonRow& row, QPushButton* button) {
    if (!context_.engine()) return;
    context_.CheckScheduleSupport();
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey);
        return;
    }
    auto& syncResult = context_.dialogs().Get<TSyncResultSubscription>();
    if (!Ask(syncResult)) return;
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
    const Sent sent = Toggle(row, button);
    if (sent != Sent::Nothing) SetMonitorButton(kLockMonitorButton, sent == Sent::Subscription);
}

void SubscriptionsTab::MXResultSubClick(const ButtonRow& row, QPushButton* button) {
    if (!context_.engine()) return;
    context_.CheckScheduleSupport();
    TMIDRev& options = context_.midRevision();
    if (button->text() != kSubscribe) {
        context_.Send(row.unsubscribeKey, {}, options.revision());
        return;
    }
    if (!options.Ask(TMIDRev::Variant::MultiSpindleResult)) return;
    const std::string data = MultiSpindleSubscriptionData(options.revision(), options.dataNoSystem().toStdString(),
                                                          options.sendOnlyNewDataIndex());
    context_.Send(row.subscribeKey, {data}, options.revision(), true);
}

void SubscriptionsTab::RelaySubClick(const ButtonRow& row, QPushButton*) { FunctionSubscription(row, kRelayFunctions); }

void SubscriptionsTab::digFuncSubClick(const ButtonRow& row, QPushButton*) {
    FunctionSubscription(row, kDiginFunctions);
}

void SubscriptionsTab::FunctionSubscription(const ButtonRow& row, const RelayDialogTarget& target) {
    auto& dialog = context_.dialogs().Get<TRelaySubscribe>();
    dialog.Prepare(target.kind);
    if (!Ask(dialog)) return;
    // The buttons are usable before the first connection; the request cannot go then.
    if (!context_.engine()) {
        context_.prompts().ErrorBox(context_.window(), "Target is disconnected");
        return;
    }
    const std::string number = std::to_string(dialog.functionNumber());
    if (dialog.action() == TRelaySubscribe::Action::Subscribe) {
        context_.CheckScheduleSupport();
        context_.Send(row.subscribeKey, {number}, 1, dialog.noAck());
        SetMonitorButton(target.monitorButton, true);
    } else if (dialog.action() == TRelaySubscribe::Action::Unsubscribe) {
        if (target.alwaysWarns) context_.CheckScheduleSupport();
        context_.Send(row.unsubscribeKey, {number});
        SetMonitorButton(target.monitorButton, false);
    }
}

bool SubscriptionsTab::GenericFunction(TgenericSubForm& generic, const RelayDialogTarget& target, bool subscribe) {
    auto& dialog = context_.dialogs().Get<TRelaySubscribe>();
    dialog.Prepare(target.kind);
    dialog.PresetAction(subscribe ? TRelaySubscribe::Action::Subscribe : TRelaySubscribe::Action::Unsubscribe);
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.functionText());
    if (target.alwaysWarns) context_.CheckScheduleSupport();
    SetMonitorButton(target.monitorButton, subscribe);
    return Ask(generic);
}

bool SubscriptionsTab::GenericPsetData(TgenericSubForm& generic) {
    const std::optional<std::string> list = KeptChooserList(context_, ChooserList::PsetIds);
    if (!list) {
        context_.prompts().ErrorBox(context_.window(), "Pset Id not present. Upload Pset Id before select");
        return false;
    }
    TgenPsetSelection& chooser = TgenPsetSelection::Of(context_);
    const ExtraDataTarget target{[&generic](const QString& text) { generic.SetExtraData(text); }, {}};
    if (!chooser.Choose(*list, TgenPsetSelection::Mode::GenericSubscription, target)) return false;
    return Ask(generic);
}

bool SubscriptionsTab::GenericResultExtraData(TgenericSubForm& generic, bool traces) {
    auto& dialog = TResultSubScriptionExtraData::Of(context_.window(), context_.prompts());
    generic.SetExtraData(
        dialog.Prepare(traces ? ExtraDataMode::Trace : ExtraDataMode::Result, generic.subscriptionKind()));
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.extraData());
    return Ask(generic);
}

bool SubscriptionsTab::GenericTraceTypes(TgenericSubForm& generic, bool subscribe) {
    auto& dialog = TTraceSubExtraData::Of(context_.window(), context_.prompts());
    dialog.Prepare(subscribe ? TraceDialogMode::Subscribe : TraceDialogMode::Unsubscribe, generic.extraData());
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.extraData());
    return Ask(generic);
}

void SubscriptionsTab::genericSubscribeClick(const ButtonRow& row, QPushButton*) {
    if (!context_.engine()) return;
    auto& generic = context_.dialogs().Get<TgenericSubForm>();
    generic.PrepareSubscribe();
    if (!Ask(generic)) return;
    const int revision = generic.subscriptionRevision();
    const std::string mid = generic.mid().toStdString();
    const std::string wantedRevision = std::to_string(generic.wantedRevision());
    const int entry = generic.entry();
    if (entry == generic_entry::kRelayHandling && !GenericFunction(generic, kRelayFunctions, true)) return;
    if (entry == generic_entry::kDiginHandling && !GenericFunction(generic, kDiginFunctions, true)) return;
    if (entry == generic_entry::kPsetData && !GenericPsetData(generic)) return;
    if (IsTraceEntry(entry)) {
        if (!GenericResultExtraData(generic, true) || !GenericTraceTypes(generic, true)) return;
        // The traces of the new subscription start on empty charts.
        if (TraceSession* traces = TraceSession::Of(*context_.window())) traces->ClearPlots();
    }
    if (IsVariableResultEntry(entry) && !GenericResultExtraData(generic, false)) return;
    if (!context_.engine()) return;
    context_.Send(row.subscribeKey, {mid, wantedRevision, generic.extraData().toStdString()}, revision,
                  generic.noAck());
    // The operations of the new subscription start a fresh list, in view.
    if (IsVariableResultEntry(entry))
        if (OperationResultSession* operations = OperationResultSession::Of(*context_.window()))
            operations->StartSubscription();
}

void SubscriptionsTab::genericUnsubscribeClick(const ButtonRow& row, QPushButton*) {
    if (!context_.engine()) return;
    auto& generic = context_.dialogs().Get<TgenericSubForm>();
    generic.PrepareUnsubscribe();
    if (!Ask(generic)) return;
    const int entry = generic.entry();
    if (entry == generic_entry::kRelayHandling && !GenericFunction(generic, kRelayFunctions, false)) return;
    if (entry == generic_entry::kDiginHandling && !GenericFunction(generic, kDiginFunctions, false)) return;
    if (IsTraceEntry(entry) && !GenericTraceTypes(generic, false)) return;
    if (IsVariableResultEntry(entry)) {
        // The prepared text without the dialog; the generic dialog shown next
        // lets the user complete it.
        auto& dialog = TResultSubScriptionExtraData::Of(context_.window(), context_.prompts());
        generic.SetExtraData(dialog.Prepare(ExtraDataMode::Result, generic.subscriptionKind()));
        if (!Ask(generic)) return;
    }
    if (!context_.engine()) return;
    context_.Send(row.unsubscribeKey, {generic.mid().toStdString(), generic.extraData().toStdString()},
                  generic.subscriptionRevision(), generic.noAck());
}

}  // namespace vantrel
