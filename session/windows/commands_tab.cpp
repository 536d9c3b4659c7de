/*
 * The "Commands" tab shows one button per kButtons entry. Each button either sends its request key
 * directly through the SessionContext or calls a handler that first runs a dialog, mostly one
 * shared through context.dialogs(), and then sends with that dialog's values. Where the send is
 * split into a click part and a Send... part, RepeatCommand can send the command again through
 * kRepeats with the dialogs' current values. The tab keeps some state across clicks: the
 * remembered job for Restart Job, the VIN cycle timer and its index, and the non-modal
 * line-control window; OnSessionEnded clears the first two. Many handlers check context_.engine()
 * again after a modal run, because the connection can be lost while the dialog is open.
 */
#include "session/windows/commands_tab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "monitors/windows/io_status_session.h"
#include "monitors/windows/io_status_window.h"
#include "monitors/windows/selector_leds_dialog.h"
#include "monitors/windows/send_line_control_window.h"
#include "monitors/windows/set_digin_dialog.h"
#include "monitors/windows/set_relay_dialog.h"
#include "monitors/windows/status_windows_session.h"
#include "monitors/windows/user_data_dialog.h"
#include "protocol/session_records.h"
#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"
#include "programming/program_model.h"
#include "programming/windows/download_pset_window.h"
#include "programming/windows/dynamic_job_window.h"
#include "programming/windows/program_pset.h"
#include "session/last_sent_commands.h"
#include "session/session_controller.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/batch_decrement_dialog.h"
#include "session/windows/calibration_dialog.h"
#include "session/windows/choosers.h"
#include "session/windows/flow_layout.h"
#include "session/windows/identifier_dialog.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/primary_tool_dialog.h"
#include "session/windows/session_context.h"
#include "session/windows/test_mid_dialog.h"
#include "session/windows/text_dialogs.h"
#include "session/windows/time_dialog.h"
#include "session/windows/upload_tab.h"
#include "session/windows/user_prompts.h"
#include "session/windows/vin_dialog.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

// The largest number of button columns the flow layout may use.
constexpr int kButtonColumns = 6;
// Matched against the button's object name, not its caption.
constexpr std::string_view kUsableWithoutConnection = "DynPsetSel";
// Shared by Select Pset and Dyn Job Pset, which both choose from the parameter-set list.
constexpr char kNoPsetList[] = "Pset Id not present. Upload Pset Id before select";

// Buttons whose caption another tab's button shares: readers hear what they do.
struct ReaderName {
    std::string_view button;
    const char* name;
};
constexpr ReaderName kReaderNames[] = {{"LineCtrl", "Send Line Control"}};

std::string Text(const QString& text) { return text.toStdString(); }
std::string Number(int value) { return std::to_string(value); }

// Undoes the connections of a dialog shared by every session window once its
// modal run for this one has ended.
class ScopedConnections {
public:
    // Disconnects every connection on leaving the handler's scope, so a shared dialog does not
    // keep sending through this tab on later runs, or from other windows.
    ~ScopedConnections() {
        for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    }
    void Add(QMetaObject::Connection connection) { connections_.push_back(std::move(connection)); }

private:
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace

// In the order of the tab. Requests of the remaining commands come with their windows.
const CommandsTab::Button CommandsTab::kButtons[] = {
    {"enableTool", "Enable Tool", "MID 0043 Enable tool", "enable-tool", false, nullptr},
    {"disableTool", "Disable Tool", "MID 0042 Disable tool", "disable-tool", false, nullptr},
    {"selPset", "Select Pset", "MID 0018 Select Parameter set", nullptr, false, &CommandsTab::selPsetClick},
    {"selJob", "Select Job", "MID 0038 Select Job", nullptr, false, &CommandsTab::selJobClick},
    {"vin", "Send VIN", "MID 0050 Vehicle ID Number download request", nullptr, false, &CommandsTab::vinClick},
    {"time", "Set Time", "MID 0082 Set Time", nullptr, true, &CommandsTab::timeClick},
    {"restJob", "Restart Job", "MID 0039 Job restart", nullptr, false, &CommandsTab::restJobClick},
    {"setBatch", "Set Batch", "MID 0019 Set Parameter set batch size", nullptr, false, &CommandsTab::setBatchClick},
    {"resBatch", "Reset Batch", "MID 0020 Reset Parameter set batch counter", nullptr, false,
     &CommandsTab::resBatchClick},
    {"keepAlive", "Keep Alive", "MID 9999 Keep alive message", "keep-alive", false, nullptr},
    {"IOStatus", "IO Status", "MID 0214 IO device status request", nullptr, true, &CommandsTab::IOStatusClick},
    {"SetRelay", "Set Relays", "MID 0200 Set externally controlled relays", nullptr, false,
     &CommandsTab::SetRelayClick},
    {"AbJob", "Abort Job", "MID 0127 Abort Job", "abort-job", false, nullptr},
    {"batchDec", "BatchDec", "MID 0129 Job batch decrement", nullptr, false, &CommandsTab::OnBatchDec},
    {"batchInc", "BatchInc", "MID 0128 Job batch increment", "batch-increment", false, nullptr},
    {"flashgreen", "Flash green", "MID 0113 Flash green light on tool", "flash-green-light", true, nullptr},
    {"graphText", "Text on graph", "MID 0111 Display user text on graph", nullptr, true,
     &CommandsTab::OnGraphTextClick},
    {"textCompact", "Text Compact", "MID 0110 Display user text on compact", nullptr, true,
     &CommandsTab::textCompactClick},
    {"jobOff", "Job Off", "MID 0130 Job off", nullptr, false, &CommandsTab::jobOffClick},
    {"UnmountReq", "Discon. Tool", "MID 0044 Disconnect tool request", "disconnect-tool", true, nullptr},
    {"BypassIdent", "Bypass Ident", "MID 0155 Bypass Identifier", "bypass-identifier", false, nullptr},
    {"ResetIdent", "Reset Ident", "MID 0156 Reset latest Identifier", "reset-latest-identifier", false, nullptr},
    {"ResetAllIdent", "Reset AllIdent", "MID 0157 Reset all Identifiers", "reset-all-identifiers", false, nullptr},
    {"Ident", "Send Ident", "MID 0150 Identifier download request", nullptr, false, &CommandsTab::IdentClick},
    {"DoCalibration", "Do Calibration", "MID 0045 Set calibration value request", nullptr, true,
     &CommandsTab::DoCalibrationClick},
    {"DynamicJob", "Dynamic Job", "MID 0140 Execute dynamic Job request", nullptr, true, &CommandsTab::DynamicJobClick},
    {"SelectorLed", "SelectorLed", "MID 0254/0255 Selector control green/red lights", nullptr, false,
     &CommandsTab::SelectorLedClick},
    {"LineCtrl", "Line Control", "MID = 131-133", nullptr, true, &CommandsTab::LineCtrlClick},
    {"setdigin", "Set Digin", "MID 0224 Set digital input function", nullptr, false, &CommandsTab::setdiginClick},
    {"resetdigin", "Reset Digin", "MID 0225 Reset digital input function", nullptr, false,
     &CommandsTab::resetdiginClick},
    {"TestMID", "Test MID", "Can be used to send all MIDs", nullptr, false, &CommandsTab::TestMIDClick},
    {"psetDownload", "Pset Down", "MID 0025 Parameter user set download request", nullptr, false,
     &CommandsTab::psetDownloadClick},
    {"SetTool", "Set Tool", "MID 0046 Set primary tool request", nullptr, true, &CommandsTab::SetToolClick},
    {"Reboot", "Reboot", "MID 0270 Controller reboot request", "controller-reboot", false, nullptr},
    {"UserDataReq", "User Data", "MID 0240/0245 MX PLC User data download", nullptr, false,
     &CommandsTab::UserDataReqClick},
    {"StartPairing", "Pairing Start", "MID 0047 Start Pairing Request", nullptr, false,
     &CommandsTab::StartPairingClick},
    {"AbortPairing", "Pairing Abort", "MID 0047 Abort Pairing Request", nullptr, false,
     &CommandsTab::AbortPairingClick},
    {"PairingStatus", "Pairing Status", "MID 0048 Pairing Status REquest", nullptr, false,
     &CommandsTab::PairingStatusClick},
    {"selMode", "Select Mode", "MID 2606 Select Mode", nullptr, false, &CommandsTab::selModeClick},
    {"SelDynJobPset", "Dyn Job Pset", "MID 2504 Pset run within an Dynamic Job", nullptr, false,
     &CommandsTab::SelDynJobPsetClick},
    {"DynPsetSel", "DynPsetSel", "MID 2505 Dynamic Pset Selection", nullptr, false, &CommandsTab::DynPsetSelClick},
    {"ComStop", "Com Stop", "MID 0003 Communication Stop", "comm-stop", false, nullptr},
    {"ComStart", "Com Start", "", nullptr, false, &CommandsTab::ComStartClick},
};

// The commands a refusal for a passing reason repeats with the dialogs'
// values of now; MID 0140, 2504 and 2505 repeat the bytes they were sent with.
const CommandsTab::Repeat CommandsTab::kRepeats[] = {
    {18, nullptr, &CommandsTab::SendSelectPset},
    {19, nullptr, &CommandsTab::SendSetBatch},
    {20, nullptr, &CommandsTab::SendResetBatch},
    {38, nullptr, &CommandsTab::SendSelectJob},
    {39, nullptr, &CommandsTab::SendRestartJob},
    {42, "disable-tool", nullptr},
    {43, "enable-tool", nullptr},
    {50, nullptr, &CommandsTab::SendVin},
    {127, "abort-job", nullptr},
    {128, "batch-increment", nullptr},
    {129, nullptr, &CommandsTab::SendBatchDecrement},
    {150, nullptr, &CommandsTab::SendIdentifier},
};

CommandsTab::CommandsTab(SessionContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("CommandsTab");
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox("Commands", this);
    // Six buttons a row as far as the width allows; fewer on a narrow window.
    auto* grid = new FlowLayout(group, FlowRules{6, kButtonColumns, false});
    std::vector<QPushButton*> buttons;
    for (const Button& button : kButtons) {
        auto* widget = new QPushButton(QString::fromLatin1(button.caption), group);
        widget->setObjectName(QString::fromLatin1(button.name));
        // The first character is read, so a hint must not be null; an empty hint such as Com
        // Start's gives no tooltip.
        if (*button.hint) widget->setToolTip(QString::fromLatin1(button.hint));
        for (const ReaderName& reader : kReaderNames)
            if (reader.button == button.name) widget->setAccessibleName(QString::fromLatin1(reader.name));
        // A connection enables them; the dynamic selection is never disabled.
        widget->setEnabled(std::string_view(button.name) == kUsableWithoutConnection);
        // button refers into the static kButtons array, which outlives every tab, so the captured
        // reference stays valid.
        connect(widget, &QPushButton::clicked, this, [this, &button] { Clicked(button); });
        grid->addWidget(widget);
        buttons.push_back(widget);
    }
    // One width for all, so that the rows line up as columns.
    int widest = 0;
    // The widest size hint of all the buttons becomes every button's minimum width.
    for (const QPushButton* button : buttons) widest = std::max(widest, button->sizeHint().width());
    for (QPushButton* button : buttons) button->setMinimumWidth(widest);
    outer->addWidget(group);
    outer->addStretch();

    timer1_.setParent(this);  // a member, detached before the tab goes
    timer1_.setObjectName("Timer1");
    connect(&timer1_, &QTimer::timeout, this, &CommandsTab::Timer1Tick);
    SessionController& session = context_.session();
    // When the session ends, the VIN cycle stops and the remembered job is dropped.
    connect(&session, &SessionController::sessionEnded, this, &CommandsTab::OnSessionEnded);
    // Every controller-time reply goes into the shared time dialog, which the Set Time handler
    // asks for with "read-time".
    session.records().On<ControllerTime>(this, [this](const ControllerTime& time) {
        context_.dialogs().Get<TtimeForm>().ShowControllerTime(QString::fromStdString(time.data));
    });
    // The I/O status window asks through this tab; it takes its statuses from the start.
    IoStatusSession::Attach(context_.prompts(), *context_.window(), session.records());
}

void CommandsTab::Clicked(const Button& button) {
    // The schedule check runs before the handler or the send, for the buttons marked to warn.
    if (button.warns) context_.CheckScheduleSupport();
    // A handler takes precedence; otherwise the button's key is sent with no arguments.
    if (button.handler) (this->*button.handler)();
    else context_.Send(button.key);
}

bool CommandsTab::RepeatCommand(int mid) {
    // Commands repeated as sent go back to the session's own copy of their last bytes.
    if (IsRepeatedAsSent(mid)) return context_.session().RepeatLastSent(mid);
    for (const Repeat& repeat : kRepeats) {
        if (repeat.mid != mid) continue;
        // A send function's result is returned, so for example 39 (Restart Job) reports false when
        // no job is remembered; a key-only row such as 42 always returns true.
        if (repeat.send) return (this->*repeat.send)();
        context_.Send(repeat.key);
        return true;
    }
    // A MID not in kRepeats is not repeated here.
    return false;
}

void CommandsTab::TargetDisconnected() { TargetDisconnected(context_.window()); }

void CommandsTab::TargetDisconnected(QWidget* over) { context_.prompts().ErrorBox(over, "Target is disconnected"); }

void CommandsTab::SendFrom(QWidget* dialog, const std::string& key, const std::vector<std::string>& arguments) {
    // The error box sits over the open dialog, not over the window behind it.
    if (!context_.engine()) return TargetDisconnected(dialog);
    context_.Send(key, arguments);
}

void CommandsTab::ChooseAndSend(PsetFormMode mode, ChooserList list, const char* missingError, Sender send) {
    const std::optional<std::string> kept = KeptChooserList(context_, list);
    // With no kept list the chooser is not opened at all; the caller's message says which upload
    // is missing.
    if (!kept) {
        context_.prompts().ErrorBox(context_.window(), missingError);
        return;
    }
    // A cancelled chooser sends nothing; otherwise the send function reads the form's values.
    if (!context_.dialogs().Get<TpsetForm>().Choose(mode, *kept)) return;
    (this->*send)();
}

// Each Send... function reads the shared TpsetForm as it is now, so a repeat sends the last chosen
// number.
bool CommandsTab::SendSelectPset() {
    context_.Send("select-pset", {Number(context_.dialogs().Get<TpsetForm>().chosen())});
    return true;
}

bool CommandsTab::SendSelectJob() {
    const TpsetForm& form = context_.dialogs().Get<TpsetForm>();
    // Kept for Restart Job and for repeats of MID 0039.
    rememberedJob_ = form.chosen();
    // The third argument is the entry of the form's "MID Revision:" list.
    context_.Send("select-job", {Number(form.chosen())}, form.revision());
    return true;
}

bool CommandsTab::SendSetBatch() {
    const TpsetForm& form = context_.dialogs().Get<TpsetForm>();
    // The arguments are the parameter set first, then the batch size.
    context_.Send("set-batch-size", {Number(form.chosen()), Number(form.batchSize())});
    return true;
}

bool CommandsTab::SendResetBatch() {
    context_.Send("reset-batch", {Number(context_.dialogs().Get<TpsetForm>().chosen())});
    return true;
}

bool CommandsTab::SendSelectMode() {
    context_.Send("select-mode", {Number(context_.dialogs().Get<TpsetForm>().chosen())});
    return true;
}

void CommandsTab::selPsetClick() {
    ChooseAndSend(PsetFormMode::SelectPset, ChooserList::PsetIds, kNoPsetList, &CommandsTab::SendSelectPset);
}

void CommandsTab::selJobClick() {
    ChooseAndSend(PsetFormMode::Job, ChooserList::JobIds,
                  "Job Id not present. Upload Job Id before select", &CommandsTab::SendSelectJob);
}

void CommandsTab::setBatchClick() {
    ChooseAndSend(PsetFormMode::SetBatch, ChooserList::PsetIds,
                  "Pset Id not present. Upload Pset Id before reset", &CommandsTab::SendSetBatch);
}

void CommandsTab::resBatchClick() {
    ChooseAndSend(PsetFormMode::ResetBatch, ChooserList::PsetIds,
                  "Pset Id not present. Upload Pset Id before reset", &CommandsTab::SendResetBatch);
}

void CommandsTab::selModeClick() {
    ChooseAndSend(PsetFormMode::SelectMode, ChooserList::ModeIds,
                  "Mode Id not present. Upload Mode Id before select", &CommandsTab::SendSelectMode);
}

void CommandsTab::SelDynJobPsetClick() {
    // Without a connection this button does nothing, with no error box.
    if (!context_.engine()) return;
    ChooseAndSend(PsetFormMode::SelectPset, ChooserList::PsetIds, kNoPsetList, &CommandsTab::SendPsetInDynamicJob);
}

bool CommandsTab::SendPsetInDynamicJob() {
    if (!context_.engine()) return false;  // lost while the chooser was open
    const programming::BuiltData data =
        programming::PsetInDynamicJobData(Number(context_.dialogs().Get<TpsetForm>().chosen()));
    // A builder error is shown and nothing is sent.
    if (!data.ok()) {
        context_.prompts().ErrorBox(context_.window(), QString::fromStdString(data.error));
        return false;
    }
    context_.SendData("select-pset-dynamic-job", data.data);
    return true;
}

// The parameter-set list, the program of a set from it, then the program
// window for a dynamic selection of that set, sent as MID 2505.
void CommandsTab::DynPsetSelClick() {
    if (!context_.engine()) return;
    // Both the upload tab and the program window are looked up in this session window; if either
    // is missing, nothing happens.
    auto* uploads = context_.window()->findChild<UploadTab*>();
    programming::ProgramPset* program = programming::ProgramPset::Of(*context_.window());
    if (!uploads || !program) return;
    // Stops when the parameter-set list request did not go ahead.
    if (!uploads->RequestPsetIds()) return;
    // Asked for or not (the user may cancel), the window opens over what the
    // session holds; the program fills it whenever the controller answers.
    uploads->RequestProgramData();
    // Checked again: the requests above may have run dialogs while the connection was lost.
    if (!context_.engine()) return;
    const std::optional<programming::ProgramSend> send =
        program->Open(programming::TDownLoadPrPset::Configuration::Dynamic);
    // No program returned, or a connection lost while the window was open, means nothing is sent.
    if (!send || !context_.engine()) return;
    // The data field is built from the set's id text and the program text; an error is shown
    // instead of a send.
    const programming::BuiltData data = programming::DynamicPsetSelectionData(send->psetIdText, send->downloadText);
    if (!data.ok()) {
        context_.prompts().ErrorBox(context_.window(), QString::fromStdString(data.error));
        return;
    }
    context_.SendData("dynamic-pset", data.data);
}

// The classic parameter set of "Download PSet", under the revision it names.
void CommandsTab::psetDownloadClick() {
    if (!context_.engine()) return;
    auto& form = context_.dialogs().Get<programming::TDownloadPsetForm>();
    // The connection is checked both before and after the modal run.
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted || !context_.engine()) return;
    context_.Send("pset-download", {form.downloadText()}, form.revision());
}

// The dynamic job window opened for the revision asked first.
void CommandsTab::DynamicJobClick() {
    TMIDRev& revision = context_.midRevision();
    // The revision is asked first; cancelling it opens nothing.
    if (!revision.Ask(TMIDRev::Variant::WithoutNoAck)) return;
    auto& form = context_.dialogs().Get<programming::TDynamicJobForm>();
    form.SetRevision(revision.revision());
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted || !context_.engine()) return;
    // Sent under the revision the form reports after its run.
    context_.Send("dynamic-job", {form.downloadText()}, form.revision());
}

void CommandsTab::vinClick() {
    // Any running VIN cycle stops when the dialog opens, so cancelling it also ends the cycle.
    timer1_.stop();
    TvinForm& form = context_.dialogs().Get<TvinForm>();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted || !context_.engine()) return;
    if (form.useTimer()) {
        // Seconds to milliseconds: 5 seconds gives 5000.
        timer1_.setInterval(form.seconds() * 1000);
        timer1_.start();
        // The first cycled VIN goes out at once; the first timer tick sends the second.
        context_.Send("vin-download", {Text(form.cycledVin(1))});
        vinCycleIndex_ = 2;
        return;
    }
    // Without the timer, a single send of the dialog's VIN.
    SendVin();
}

bool CommandsTab::SendVin() {
    context_.Send("vin-download", {Text(context_.dialogs().Get<TvinForm>().vin())});
    return true;
}

void CommandsTab::Timer1Tick() {
    // A lost connection ends the cycle instead of sending into nothing.
    if (!context_.engine()) {
        timer1_.stop();
        return;
    }
    const TvinForm& form = context_.dialogs().Get<TvinForm>();
    context_.Send("vin-download", {Text(form.cycledVin(vinCycleIndex_))});
    // Wraps from 1 to kCycledVinCount: with a count of 4, index 3 becomes 4 and index 4 becomes 1.
    vinCycleIndex_ = vinCycleIndex_ % kCycledVinCount + 1;
}

void CommandsTab::timeClick() {
    TtimeForm& form = context_.dialogs().Get<TtimeForm>();
    // The old controller time is cleared, so a value shown belongs to this opening's "read-time".
    form.ClearControllerTime();
    if (context_.engine()) context_.Send("read-time");
    // The two connections below exist only for this modal run.
    ScopedConnections links;
    links.Add(connect(&form, &TtimeForm::setPcTimeRequested, this, [this](const QString& time) {
        context_.CheckScheduleSupport();
        if (!context_.engine()) return TargetDisconnected();
        context_.Send("set-time", {Text(time)});
    }));
    links.Add(connect(&form, &TtimeForm::uploadSvTimeRequested, this, [this] {
        context_.CheckScheduleSupport();
        if (!context_.engine()) return TargetDisconnected();
        context_.Send("read-time");
    }));
    context_.prompts().ExecDialog(&form);
}

void CommandsTab::restJobClick() {
    // Restart needs a job chosen with Select Job since the session began.
    if (!rememberedJob_) {
        context_.prompts().ErrorBox(context_.window(), "No Previous Job Selected");
        return;
    }
    // Cancelling the revision question sends nothing.
    if (!context_.midRevision().Ask(TMIDRev::Variant::WithoutNoAck)) return;
    SendRestartJob();
}

bool CommandsTab::SendRestartJob() {
    // Checked again for repeats, which can come after the session dropped the job.
    if (!rememberedJob_) return false;
    context_.Send("restart-job", {Number(*rememberedJob_)}, context_.midRevision().revision());
    return true;
}

void CommandsTab::OnBatchDec() {
    TMIDRev& revision = context_.midRevision();
    // Revision 2 opens the batch decrement dialog; cancelling it sends nothing.
    if (!revision.Ask(TMIDRev::Variant::FirstRevision)) return;
    if (revision.revision() == 2 &&
        context_.prompts().ExecDialog(&context_.dialogs().Get<TBatchDec>()) != QDialog::Accepted)
        return;
    SendBatchDecrement();
}

// Revision 2 carries the channel and parameter set of the batch decrement dialog.
bool CommandsTab::SendBatchDecrement() {
    const int revision = context_.midRevision().revision();
    // Revisions other than 2 send no data field.
    if (revision != 2) {
        context_.Send("batch-decrement", {}, revision);
        return true;
    }
    const TBatchDec& form = context_.dialogs().Get<TBatchDec>();
    context_.Send("batch-decrement", {Number(form.channelId()), Number(form.psetId())}, revision);
    return true;
}

void CommandsTab::OnGraphTextClick() {
    TgraphTextForm& form = context_.dialogs().Get<TgraphTextForm>();
    // Lines from an earlier opening are cleared before each run.
    form.ClearLines();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    // The argument order is the duration, the acknowledge flag as "1" or "0", then one argument
    // per text line.
    std::vector<std::string> arguments{Text(form.duration()), form.acknowledge() ? "1" : "0"};
    for (const QString& line : form.lines()) arguments.push_back(Text(line));
    context_.Send("user-text-graph", arguments);
}

void CommandsTab::textCompactClick() {
    TtextCompactForm& form = context_.dialogs().Get<TtextCompactForm>();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    context_.Send("user-text-compact", {Text(form.text())});
}

void CommandsTab::jobOffClick() {
    const auto* button = findChild<QPushButton*>("jobOff");
    // Sends "1" only while the button reads "Job On"; with the caption "Job Off", or no button
    // found, it sends "0".
    const bool switchOn = button && button->text() == "Job On";
    context_.Send("job-off", {switchOn ? "1" : "0"});
}

void CommandsTab::IdentClick() {
    if (context_.prompts().ExecDialog(&context_.dialogs().Get<TsendIdent>()) != QDialog::Accepted) return;
    SendIdentifier();
}

bool CommandsTab::SendIdentifier() {
    context_.Send("identifier-download", {Text(context_.dialogs().Get<TsendIdent>().identifier())});
    return true;
}

void CommandsTab::DoCalibrationClick() {
    TCalibration& form = context_.dialogs().Get<TCalibration>();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    // The unit code comes first, then the value text as the dialog formats it.
    context_.Send("set-calibration", {Number(form.unitCode()), Text(form.value())});
}

void CommandsTab::SetToolClick() {
    TSetPrimaryToolRequestForm& form = context_.dialogs().Get<TSetPrimaryToolRequestForm>();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    context_.Send("set-primary-tool", {Text(form.primaryTool())});
}

void CommandsTab::UserDataReqClick() {
    StatusWindowsSession* windows = StatusWindowsSession::Of(*context_.window());
    if (!windows) return;
    // The form belongs to this session's status windows, not to the shared dialogs.
    TUserDataForm& form = windows->userDataForm();
    // Until cancelled: each OK sends the entries and offers the dialog again.
    while (context_.prompts().ExecDialog(&form) == QDialog::Accepted) {
        const UserDataRequest request = BuildUserDataRequest(form.entry());
        if (!request.error.empty()) {
            context_.prompts().ErrorBox(context_.window(), QString::fromStdString(request.error));
            // After an invalid entry the dialog is offered again, so the user can correct it.
            continue;
        }
        // Offering the dialog again would suggest the data went out.
        if (!context_.engine()) return TargetDisconnected();
        context_.SendData(std::string(request.requestKey), request.dataField);
    }
}

void CommandsTab::SendPairing(const char* key) {
    // The pairing window is shown when the session has status windows; the request is sent either
    // way.
    if (StatusWindowsSession* windows = StatusWindowsSession::Of(*context_.window())) windows->ShowPairing();
    context_.Send(key);
}

void CommandsTab::StartPairingClick() { SendPairing("start-pairing"); }
void CommandsTab::AbortPairingClick() { SendPairing("abort-pairing"); }
void CommandsTab::PairingStatusClick() { SendPairing("pairing-status"); }

void CommandsTab::TestMIDClick() {
    TTestMIDForm& form = context_.dialogs().Get<TTestMIDForm>();
    // Test MID bypasses request keys: the raw MID, revision, data and length error go straight to
    // the engine, with the schedule flag.
    form.Link(this, [this](const TestMidRequest& request) {
        commThread* engine = context_.engine();
        if (!engine) return TargetDisconnected();
        engine->SendMid(request.mid, request.revision, context_.addToSchedule(), request.data, request.lengthError);
    });
    // Shown in front, not modally; sends happen from the form while it is open.
    ShowInFront(form);
}

void CommandsTab::ComStartClick() {
    // Reconnects first; a failed reconnect leaves no engine, and nothing is sent.
    context_.Reconnect();
    commThread* engine = context_.engine();
    if (!engine) return;
    const auto* startRevision = context_.window()->findChild<QComboBox*>("StartMessRev");
    // The "StartMessRev" list of the window decides the revision when present, otherwise the
    // session parameters; a non-numeric entry reads as 0.
    const int revision =
        startRevision ? startRevision->currentText().toInt() : context_.session().parameters().startRevision;
    engine->SendCommStart(revision, context_.addToSchedule());
}

// The I/O status window of this session, modal; every "Read" asks for the chosen device.
void CommandsTab::IOStatusClick() {
    IoStatusSession* io = IoStatusSession::Of(*context_.window());
    if (!io) return;
    TIOForm& form = io->window();
    ScopedConnections links;
    // Every "Read" sends the chosen device number; the connection ends with this modal run.
    links.Add(connect(&form, &TIOForm::readRequested, this,
                      [this, &form](int device) { SendFrom(&form, "io-device-status", {Number(device)}); }));
    context_.prompts().ExecDialog(&form);
}

// "Execute" sends and the dialog stays open for the next setting.
void CommandsTab::SetRelayClick() {
    TSetRelayForm& form = context_.dialogs().Get<TSetRelayForm>();
    ScopedConnections links;
    links.Add(connect(&form, &TSetRelayForm::executeRequested, this, [this, &form](const RelayPositions& positions) {
        std::vector<std::string> arguments;
        // One argument per relay position, in the order the form gives them.
        for (const int position : positions) arguments.push_back(Number(position));
        SendFrom(&form, "set-relays", arguments);
    }));
    context_.prompts().ExecDialog(&form);
}

// One telegram in the chosen colour.
void CommandsTab::SelectorLedClick() {
    TSelectorLedsForm& form = context_.dialogs().Get<TSelectorLedsForm>();
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    const SelectorLeds& leds = form.leds();
    // The device number comes first, then one argument per light.
    std::vector<std::string> arguments{Number(leds.device)};
    for (const int light : leds.lights) arguments.push_back(Number(light));
    const char* key = leds.colour == SelectorColour::Red ? "selector-red-leds" : "selector-green-leds";
    // The connection is checked after the dialog, since it may have closed while the dialog was
    // open.
    if (!context_.engine()) return TargetDisconnected();
    context_.Send(key, arguments);
}

// Not modal: its buttons send through this session as long as the window is open.
void CommandsTab::LineCtrlClick() {
    if (!lineControl_) {
        // Created once and reused; later clicks only bring it to the front.
        lineControl_ = new TSendLineCtrlForm(context_.window());  // owned by the session window
        connect(lineControl_, &TSendLineCtrlForm::sendRequested, this, [this](int mid) {
            // A MID with no request row sends nothing.
            if (const RequestRow* row = FindRequestByMid(mid))
                SendFrom(lineControl_, std::string(row->key), {});
        });
    }
    ShowInFront(*lineControl_);
}

void CommandsTab::setdiginClick() { SendDigin(DiginAction::Set, "set-digin"); }

void CommandsTab::resetdiginClick() { SendDigin(DiginAction::Reset, "reset-digin"); }

void CommandsTab::SendDigin(DiginAction action, const char* key) {
    TSetDiginForm& form = context_.dialogs().Get<TSetDiginForm>();
    // The dialog is prepared for set or reset before each run.
    form.Prepare(action);
    if (context_.prompts().ExecDialog(&form) != QDialog::Accepted) return;
    if (!context_.engine()) return TargetDisconnected();
    context_.Send(key, {Number(form.functionNumber())});
}

void CommandsTab::OnSessionEnded() {
    // Ends a running VIN cycle together with the session.
    timer1_.stop();
    // Restart Job then needs a new Select Job.
    rememberedJob_.reset();
    // Hidden with the connection, as the other windows of the session.
    if (IoStatusSession* io = IoStatusSession::Of(*context_.window()))
        if (TIOForm* form = io->createdWindow()) form->hide();
}

}  // namespace vantrel
