/*
 * Runs MID 0008 and 0009 as a chain of modal dialogs around the one TgenericSubForm that
 * context_.dialogs() hands out. The entry chosen in its first showing picks the steps; each step
 * writes the form's extra data through SetExtraData and shows the form again, so the user can
 * check and edit it. Only when every step returns true is the form read for a single context_.Send
 * with the caller's key.
 */
#include "session/windows/generic_subscription_flow.h"

#include <QDialog>
#include <optional>

#include "monitors/function_names.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/trace_extra_data_dialog.h"
#include "results/windows/trace_session.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/choosers.h"
#include "session/windows/function_subscription.h"
#include "session/windows/generic_subscription_dialog.h"
#include "session/windows/session_context.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Inclusive ranges: entries 19 and 23 are traces, 24 is neither, 25 to 29 are variable results.
bool IsTraceEntry(int entry) { return entry >= generic_entry::kFirstTrace && entry <= generic_entry::kLastTrace; }
bool IsVariableResultEntry(int entry) {
    return entry >= generic_entry::kFirstVariableResult && entry <= generic_entry::kLastVariableResult;
}

// The function subscription of entries 13 and 16, if the entry is one.
const FunctionTarget* FunctionTargetOf(int entry) {
    // Any other entry, including -1 for no choice, gives null and skips both the function step and
    // the watched send.
    if (entry == generic_entry::kRelayHandling) return &kRelayFunctions;
    if (entry == generic_entry::kDiginHandling) return &kDiginFunctions;
    return nullptr;
}

}  // namespace

// Only an accepted close counts; a cancel or any other result stops the calling flow.
bool GenericSubscriptionFlow::Ask(QDialog& dialog) {
    return context_.prompts().ExecDialog(&dialog) == QDialog::Accepted;
}

bool GenericSubscriptionFlow::FunctionStep(TgenericSubForm& generic, const FunctionTarget& target, bool subscribe) {
    // The relay dialog is shared, so Prepare and PresetAction reset it for this target and
    // direction before it is shown.
    auto& dialog = context_.dialogs().Get<TRelaySubscribe>();
    dialog.Prepare(target.dialogKind);
    dialog.PresetAction(subscribe ? TRelaySubscribe::Action::Subscribe : TRelaySubscribe::Action::Unsubscribe);
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.functionText());
    // Only targets marked alwaysWarns run the schedule-support check, after the accept and before
    // the second showing.
    if (target.alwaysWarns) context_.CheckScheduleSupport();
    return Ask(generic);
}

bool GenericSubscriptionFlow::PsetDataStep(TgenericSubForm& generic) {
    // The parameter-set ids must have been fetched and kept earlier; with no list the user is told
    // and nothing is shown.
    const std::optional<std::string> list = KeptChooserList(context_, ChooserList::PsetIds);
    if (!list) {
        context_.prompts().ErrorBox(context_.window(), "Pset Id not present. Upload Pset Id before select");
        return false;
    }
    TgenPsetSelection& chooser = TgenPsetSelection::Of(context_);
    // The chooser reports its pick through this callback, which writes straight into the generic
    // form's extra data.
    const ExtraDataTarget target{[&generic](const QString& text) { generic.SetExtraData(text); }, {}};
    if (!chooser.Choose(*list, TgenPsetSelection::Mode::GenericSubscription, target)) return false;
    return Ask(generic);
}

bool GenericSubscriptionFlow::ResultExtraDataStep(TgenericSubForm& generic, bool traces) {
    auto& dialog = TResultSubScriptionExtraData::Of(context_.window(), context_.prompts());
    // The prepared text, built from the mode and the kind the entry set, is in the form before the
    // dialog is shown.
    generic.SetExtraData(
        dialog.Prepare(traces ? ExtraDataMode::Trace : ExtraDataMode::Result, generic.subscriptionKind()));
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.extraData());
    return Ask(generic);
}

bool GenericSubscriptionFlow::TraceTypesStep(TgenericSubForm& generic, bool subscribe) {
    auto& dialog = TTraceSubExtraData::Of(context_.window(), context_.prompts());
    // The dialog starts from the current extra data, so in Subscribe the trace types build on what
    // the result step just wrote.
    dialog.Prepare(subscribe ? TraceDialogMode::Subscribe : TraceDialogMode::Unsubscribe, generic.extraData());
    if (!Ask(dialog)) return false;
    generic.SetExtraData(dialog.extraData());
    return Ask(generic);
}

void GenericSubscriptionFlow::Subscribe(const std::string& key) {
    if (!context_.engine()) return;
    auto& generic = context_.dialogs().Get<TgenericSubForm>();
    generic.PrepareSubscribe();
    if (!Ask(generic)) return;
    // The MID and both revisions come from the first showing; later showings reach the request
    // only through the extra data and the no-ack flag.
    const int revision = generic.subscriptionRevision();
    const std::string mid = generic.mid().toStdString();
    const std::string wantedRevision = std::to_string(generic.wantedRevision());
    const int entry = generic.entry();
    const FunctionTarget* function = FunctionTargetOf(entry);
    if (function && !FunctionStep(generic, *function, true)) return;
    // The entry ranges do not overlap, so at most one of these branches runs, each returning on a
    // false.
    if (entry == generic_entry::kPsetData && !PsetDataStep(generic)) return;
    // Charts are cleared only after both the result extra data and the trace types were accepted,
    // in that order.
    if (IsTraceEntry(entry)) {
        if (!ResultExtraDataStep(generic, true) || !TraceTypesStep(generic, true)) return;
        // The traces of the new subscription start on empty charts.
        if (TraceSession* traces = TraceSession::Of(*context_.window())) traces->ClearPlots();
    }
    if (IsVariableResultEntry(entry) && !ResultExtraDataStep(generic, false)) return;
    // Checked again after the dialogs: nothing is sent if the engine is gone by then.
    if (!context_.engine()) return;
    const std::string extraData = generic.extraData().toStdString();
    // The fields are MID, wanted revision and extra data; noAck is read when send is called.
    const auto send = [&] { context_.Send(key, {mid, wantedRevision, extraData}, revision, generic.noAck()); };
    // This branch returns, so the operation list below never starts for function entries.
    if (function) {
        // The function the request names, as the user may have changed it in the second showing;
        // the entry takes the no-ack choice of the relay dialog.
        if (const std::optional<int> number = ParseFunctionNumber(extraData)) {
            // With no function number in the extra data the plain send runs and the watched path
            // is skipped.
            const bool noAck = context_.dialogs().Get<TRelaySubscribe>().noAck();
            SubscribeWatched(context_, function->monitor, *number, noAck, key, send);
        } else {
            send();
        }
        ShowMonitorButtonState(context_, function->monitor, function->monitorButton);
        return;
    }
    send();
    // The operations of the new subscription start a fresh list, in view.
    if (IsVariableResultEntry(entry))
        if (OperationResultSession* operations = OperationResultSession::Of(*context_.window()))
            operations->StartSubscription();
}

void GenericSubscriptionFlow::Unsubscribe(const std::string& key) {
    if (!context_.engine()) return;
    auto& generic = context_.dialogs().Get<TgenericSubForm>();
    generic.PrepareUnsubscribe();
    if (!Ask(generic)) return;
    // Unlike Subscribe, the MID, revision and no-ack are read from the form only when sending,
    // after every showing.
    const int entry = generic.entry();
    const FunctionTarget* function = FunctionTargetOf(entry);
    if (function && !FunctionStep(generic, *function, false)) return;
    // On unsubscription trace entries skip the result extra data; the trace dialog runs in its
    // Unsubscribe mode.
    if (IsTraceEntry(entry) && !TraceTypesStep(generic, false)) return;
    if (IsVariableResultEntry(entry)) {
        // The prepared text without the dialog; the generic dialog shown next
        // lets the user complete it.
        auto& dialog = TResultSubScriptionExtraData::Of(context_.window(), context_.prompts());
        generic.SetExtraData(dialog.Prepare(ExtraDataMode::Result, generic.subscriptionKind()));
        if (!Ask(generic)) return;
    }
    if (!context_.engine()) return;
    const std::string extraData = generic.extraData().toStdString();
    // MID 0009 carries two fields, MID and extra data, with no wanted revision.
    const auto send = [&] {
        context_.Send(key, {generic.mid().toStdString(), extraData}, generic.subscriptionRevision(), generic.noAck());
    };
    if (!function) {
        send();
        return;
    }
    if (const std::optional<int> number = ParseFunctionNumber(extraData))
        UnsubscribeWatched(context_, function->monitor, *number, key, send);
    else
        send();
    // Refreshed whether the watched or the plain send ran.
    ShowMonitorButtonState(context_, function->monitor, function->monitorButton);
}

}  // namespace vantrel
