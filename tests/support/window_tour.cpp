/*
 * Brings each window and dialog of the program into view with sample content and returns it, as a
 * tour of stops. kTour pairs each stop's name with a function that takes the main window and
 * reaches the connected session through TourSession. TourSetup must first start the simulator,
 * open the main window with its configuration in a temporary folder, connect, and wait for the job
 * id list to be kept. The stops fill windows in two ways. Some deliver decoded records to the
 * session's record router as the engine does, and others send a request to the simulator and wait
 * for the matching View button to become enabled. Several stops check whether their data is
 * already there, so they deliver it only once even when run again.
 */
#include "support/window_tour.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <optional>

#include "app/connection_dialog.h"
#include "app/main_window.h"
#include "probe/windows/probe_window.h"
#include "lists/windows/event_lists.h"
#include "monitors/windows/io_status_session.h"
#include "monitors/windows/io_status_window.h"
#include "monitors/windows/selector_leds_dialog.h"
#include "monitors/windows/send_line_control_window.h"
#include "monitors/windows/set_digin_dialog.h"
#include "monitors/windows/set_relay_dialog.h"
#include "monitors/io_decoders.h"
#include "monitors/windows/external_inputs_window.h"
#include "monitors/windows/function_monitor_window.h"
#include "monitors/windows/identifier_window.h"
#include "monitors/windows/job_status_window.h"
#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/radio_tool_window.h"
#include "monitors/windows/work_order_window.h"
#include "monitors/windows/line_control_window.h"
#include "monitors/windows/monitor_session.h"
#include "monitors/windows/selector_monitor_window.h"
#include "monitors/windows/pairing_window.h"
#include "monitors/windows/status_windows_session.h"
#include "monitors/windows/sync_status_window.h"
#include "monitors/windows/tag_data_window.h"
#include "monitors/windows/tool_data_window.h"
#include "monitors/windows/user_data_dialog.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "programming/windows/download_pset_window.h"
#include "programming/windows/dynamic_job_window.h"
#include "programming/windows/job_component_dialog.h"
#include "programming/windows/job_data_window.h"
#include "programming/windows/mode_data_view.h"
#include "programming/windows/pset_data_view.h"
#include "programming/windows/upload_list_view.h"
#include "programming/windows/program_preview.h"
#include "programming/windows/program_pset.h"
#include "protocol/comm_thread.h"
#include "protocol/kept_copies.h"
#include "protocol/status_decoders.h"
#include "results/plot_limits.h"
#include "results/result_handlers.h"
#include "results/sync_result.h"
#include "results/trace_decoder.h"
#include "results/windows/histogram_window.h"
#include "results/windows/bolt_result_window.h"
#include "results/windows/multi_spindle_session.h"
#include "results/windows/station_result_window.h"
#include "results/windows/old_result_window.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/operation_result_window.h"
#include "results/windows/result_extra_data_dialog.h"
#include "results/windows/result_window.h"
#include "results/windows/sync_result_session.h"
#include "results/windows/sync_result_window.h"
#include "results/windows/trace_extra_data_dialog.h"
#include "results/windows/trace_session.h"
#include "results/windows/trace_table_window.h"
#include "results/windows/trace_window.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/batch_decrement_dialog.h"
#include "session/windows/calibration_dialog.h"
#include "session/windows/choosers.h"
#include "session/windows/debug_options.h"
#include "session/windows/generic_data_request_dialog.h"
#include "session/windows/generic_subscription_dialog.h"
#include "session/windows/identifier_dialog.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/multrax_options.h"
#include "session/windows/primary_tool_dialog.h"
#include "session/windows/relay_subscription_dialog.h"
#include "session/windows/release_window.h"
#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "session/windows/session_window.h"
#include "session/windows/sync_result_subscription_dialog.h"
#include "session/windows/telegram_text_view.h"
#include "session/windows/telegram_viewer.h"
#include "session/windows/test_mid_dialog.h"
#include "session/windows/text_dialogs.h"
#include "session/windows/time_dialog.h"
#include "session/windows/upload_request_dialogs.h"
#include "session/windows/vin_dialog.h"
#include "sim/controller_simulator.h"
#include "sim/event_data.h"
#include "sim/multi_spindle_data.h"
#include "sim/operation_results.h"
#include "sim/result_layout.h"
#include "sim/sync_result_data.h"
#include "sim/trace_data.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

// Raising after showing puts the window on top of the ones shown by earlier stops; the pointer is
// returned so callers can show and return in one step.
QWidget* Shown(QWidget* window) {
    window->show();
    window->raise();
    return window;
}

// Presses a button of the session window as the user would.
void Click(TSVForm& session, const char* button) {
    // A button that cannot be found by that objectName makes the click do nothing.
    if (auto* target = session.findChild<QPushButton*>(button)) target->click();
}

// A button that opens its window without a modal run.
template <const char* Button, QWidget* (*Window)(TSVForm&)>
QWidget* AfterClick(TForm1& main) {
    // Click first and look second, because the window getter only finds what the click opened or
    // created.
    TSVForm& session = TourSession(main);
    Click(session, Button);
    return Window(session);
}

// An application-wide dialog, shown where the click would run it modally.
template <class Dialog>
QWidget* AppDialog(TForm1& main) {
    // The dialog is taken from the session's dialog set and shown without a modal run.
    return Shown(&TourSession(main).dialogs().Get<Dialog>());
}

// A button whose modal dialog the prompts cancel at once: the click prepares
// the dialog as it would for the user, then the dialog is shown.
template <const char* Button, class Dialog>
QWidget* PreparedByClick(TForm1& main) {
    TSVForm& session = TourSession(main);
    Click(session, Button);
    // An empty name together with FindDirectChildrenOnly matches a dialog of that type made
    // directly under the session by the click; when there is none, the dialog set's instance is
    // shown.
    auto* dialog = session.findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    return Shown(dialog ? static_cast<QWidget*>(dialog) : &session.dialogs().Get<Dialog>());
}

QWidget* MultraxOptions(TForm1& main) { return Shown(&TourSession(main).multraxOptions()); }
QWidget* ReleaseWindow(TForm1& main) { return Shown(&TourSession(main).releaseWindow()); }

// The button names are named arrays because a string literal cannot be a non-type template
// argument; AfterClick and PreparedByClick take these arrays as their Button parameter.
constexpr char kTelegram[] = "Telegram";
constexpr char kOpenSchedule[] = "OpenSchedule";
constexpr char kViewEvents[] = "ViewEvents";
constexpr char kViewErrorCodes[] = "ViewErrorCodes";
constexpr char kTestMid[] = "TestMID";
constexpr char kSelectPset[] = "selPset";
constexpr char kHistogram[] = "Histogram";
constexpr char kGenericDataRequest[] = "GenericDataRequest";
constexpr char kLineCtrl[] = "LineCtrl";

// The viewer with the newest received telegram selected, its fields in the pane
// and the last of them marked in the dump.
QWidget* Viewer(TSVForm& session) {
    TViewTelegram* viewer = session.telegramViewer();
    // Flushing first moves pending lines into the viewer, so the search below also sees telegrams
    // that have not been drawn yet.
    viewer->Flush();
    const ViewerLines& lines = viewer->RichEdit()->lines();
    std::optional<std::uint64_t> entry = lines.NextShownTelegram(std::nullopt, false);
    // The walk skips entries of other directions and stops at the first Received one that
    // NextShownTelegram returns, or ends with no entry when it runs out.
    while (entry && lines.EntryAt(*entry)->direction != TelegramDirection::Received)
        entry = lines.NextShownTelegram(entry, false);
    if (entry) {
        viewer->SelectEntry(*entry);
        // Making the last row, column 0, current marks the last field of the selected telegram in
        // the dump.
        viewer->fieldPane()->setCurrentCell(viewer->fieldPane()->rowCount() - 1, 0);
    }
    return viewer;
}
QWidget* Schedule(TSVForm& session) { return session.seqExecution()->scheduleWindow(); }
QWidget* Events(TSVForm& session) { return session.alarmEventList(); }
QWidget* ErrorCodes(TSVForm& session) { return session.errorCodeList(); }
QWidget* TestMid(TSVForm& session) { return session.dialogs().Find<TTestMIDForm>(); }
QWidget* SendLineControl(TSVForm& session) { return session.findChild<TSendLineCtrlForm*>(); }

// The session's I/O status window, shown where "IO Status" would run it modally.
QWidget* IoStatusWindow(TForm1& main) { return Shown(&IoStatusSession::Of(TourSession(main))->window()); }

QWidget* ResetDiginDialog(TForm1& main) {
    auto& dialog = TourSession(main).dialogs().Get<TSetDiginForm>();
    // The dialog is prepared for the reset action before it is shown, as the reset path prepares
    // it.
    dialog.Prepare(DiginAction::Reset);
    return Shown(&dialog);
}

QWidget* MainWindow(TForm1& main) { return Shown(&main); }

QWidget* ConnectionDialog(TForm1& main) {
    // Activating before showing fills the dialog as opening it from the program would.
    main.connectionDialog()->Activate();
    return Shown(main.connectionDialog());
}

QWidget* SessionWindow(TForm1& main) { return Shown(&TourSession(main)); }

// Opened from the menu with the tour's connection selected.
QWidget* ProbeWindowStop(TForm1& main) {
    // The window is returned as ProbeClick leaves it, without a Shown call.
    main.grid()->setCurrentCell(0, 0);
    main.ProbeClick();
    return main.probeWindow();
}

QWidget* DebugOptions(TForm1& main) { return Shown(TourSession(main).debugOptions()); }

QWidget* RevisionOptions(TForm1& main) { return Shown(&TourSession(main).midRevision()); }

// The window a double click on a result log row opens, with a result in it.
QWidget* ResultWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    // An existing result window is reused, then any TnewResForm already under the session; only
    // when neither exists is a new one created.
    auto* window = session.resultWindow() ? session.resultWindow() : session.findChild<TnewResForm*>();
    if (!window) window = new TnewResForm(&session);  // owned by the session window
    // The same sample result is decoded on each call, so repeated stops show the same content.
    window->Decode("002" + sim::TighteningResultData(2, sim::TighteningSample{}));
    return Shown(window);
}

template <TRelaySubscribe::Kind Kind>
QWidget* FunctionSubscription(TForm1& main) {
    auto& dialog = TourSession(main).dialogs().Get<TRelaySubscribe>();
    // The template argument selects between the relay and digital input forms of one dialog class.
    dialog.Prepare(Kind);
    return Shown(&dialog);
}

QWidget* GenericSubscription(TForm1& main) {
    auto& dialog = TourSession(main).dialogs().Get<TgenericSubForm>();
    // Prepared for subscribing, as the subscription path opens it.
    dialog.PrepareSubscribe();
    return Shown(&dialog);
}

QWidget* GenericPsetChooser(TForm1& main) {
    TSVForm& session = TourSession(main);
    TgenPsetSelection& chooser = TgenPsetSelection::Of(session);
    // When no parameter set list is kept yet, the chooser is filled from an empty string.
    chooser.Fill(KeptChooserList(session, ChooserList::PsetIds).value_or(std::string()),
                 TgenPsetSelection::Mode::GenericDataRequest, {});
    return Shown(&chooser);
}

QWidget* GenericJobChooser(TForm1& main) {
    TSVForm& session = TourSession(main);
    TgenJobSelection& chooser = TgenJobSelection::Of(session);
    chooser.Fill(KeptChooserList(session, ChooserList::JobIds).value_or(std::string()), {});
    return Shown(&chooser);
}

// The session's program window, filled with the controller's program of a
// set as the generic data request brings it.
programming::TDownLoadPrPset& LoadedProgramWindow(TSVForm& session) {
    programming::ProgramPset& program = *programming::ProgramPset::Of(session);
    auto* view = session.findChild<QPushButton*>("prpsetdataview");
    // The request goes out only while the view button is still disabled, so a second call reuses
    // the program that is already loaded; the WaitUntil result is ignored, and the window is
    // returned even if the program never arrived.
    if (view && !view->isEnabled()) {
        session.Send("generic-data-request", {"2501", "1", "0001001"});
        WaitUntil([view] { return view->isEnabled(); });
    }
    return program.window();
}

// As prpsetdataview opens it (the prompts cancel the modal run).
QWidget* ProgramWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    programming::TDownLoadPrPset& window = LoadedProgramWindow(session);
    // The click runs the dialog modally, the prompts cancel it at once, and Shown then leaves it
    // open without a modal run.
    Click(session, "prpsetdataview");
    return Shown(&window);
}

// As DynPsetSel opens it, for the dynamic selection.
QWidget* DynamicProgramWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    programming::TDownLoadPrPset& window = LoadedProgramWindow(session);
    // This stop opens the window in its dynamic configuration directly instead of through a click.
    programming::ProgramPset::Of(session)->Open(programming::TDownLoadPrPset::Configuration::Dynamic);
    return Shown(&window);
}

QWidget* ProgramPreview(TForm1& main) {
    // The cast relies on ProgramWindow returning the program window, so the preview is built from
    // the program it loaded.
    auto* window = static_cast<programming::TDownLoadPrPset*>(ProgramWindow(main));
    window->PreviewClick();
    return Shown(window->preview());
}

// Asks the controller for an upload, then opens its view as the "View" button
// does (the prompts cancel the modal run).
void UploadThenView(TSVForm& session, const std::string& request, const std::vector<std::string>& arguments,
                    const char* viewButton) {
    auto* view = session.findChild<QPushButton*>(viewButton);
    // The request is sent only when the view is not yet enabled, so a repeated stop does not ask
    // for the upload again.
    if (view && !view->isEnabled()) {
        session.Send(request, arguments);
        WaitUntil([view] { return view->isEnabled(); });
    }
    Click(session, viewButton);
}

// The list window of the session with this caption.
QWidget* ListView(TSVForm& session, const QString& caption) {
    // The caption must match the window title exactly; nullptr is returned when no list window has
    // it.
    for (auto* view : session.findChildren<programming::TpsetIdForm*>())
        if (view->windowTitle() == caption) return Shown(view);
    return nullptr;
}

QWidget* PsetListView(TForm1& main) {
    TSVForm& session = TourSession(main);
    // No upload is requested before the click, unlike the mode list below.
    Click(session, "pview");
    return ListView(session, "Available Psets and Msets");
}

QWidget* JobListView(TForm1& main) {
    TSVForm& session = TourSession(main);
    Click(session, "jview");
    return ListView(session, "Available Job");
}

QWidget* ModeListView(TForm1& main) {
    TSVForm& session = TourSession(main);
    // The mode list is uploaded first, because the button stays disabled until it arrives.
    UploadThenView(session, "mode-id-upload", {}, "modeview");
    return ListView(session, "Available Modes");
}

QWidget* PsetDataView(TForm1& main) {
    TSVForm& session = TourSession(main);
    UploadThenView(session, "pset-data-upload", {"1"}, "PsetDataView");
    return Shown(&session.dialogs().Get<programming::TPsetDataForm>());
}

QWidget* ModeDataView(TForm1& main) {
    TSVForm& session = TourSession(main);
    UploadThenView(session, "mode-data-upload", {"1"}, "modeDataView");
    return Shown(&session.dialogs().Get<programming::TmodeDataF>());
}

QWidget* JobDataView(TForm1& main) {
    TSVForm& session = TourSession(main);
    UploadThenView(session, "job-data-upload", {"1"}, "JobDataView");
    // The job data view is looked up among the session's children rather than in the dialog set.
    return Shown(session.findChild<programming::TJobDataForm*>());
}

QWidget* OldResultView(TForm1& main) {
    TSVForm& session = TourSession(main);
    UploadThenView(session, "old-result-upload", {"1"}, "rview");
    return Shown(&session.dialogs().Get<TresultForm>());
}

QWidget* HistogramView(TForm1& main) {
    TSVForm& session = TourSession(main);
    UploadThenView(session, "histogram-upload", {"1", "1"}, "hview");
    return Shown(&session.dialogs().Get<ThistogramForm>());
}

QWidget* JobComponentDialog(TForm1& main) {
    auto& dynamicJob = TourSession(main).dialogs().Get<programming::TDynamicJobForm>();
    // The component dialog belongs to the dynamic job form, so it is reached through that form.
    return Shown(&dynamicJob.componentDialog());
}

// The extra-data dialogs of a generic trace subscription, prepared as its flow prepares them.
QWidget* ResultExtraData(TForm1& main) {
    TSVForm& session = TourSession(main);
    // Prepared for result extra data with 4 as its second argument, as the subscription flow
    // prepares it.
    auto& dialog = TResultSubScriptionExtraData::Of(&session, session.prompts());
    dialog.Prepare(ExtraDataMode::Result, 4);
    return Shown(&dialog);
}

QWidget* TraceExtraData(TForm1& main) {
    TSVForm& session = TourSession(main);
    auto& dialog = TTraceSubExtraData::Of(&session, session.prompts());
    dialog.Prepare(TraceDialogMode::Subscribe, {});
    return Shown(&dialog);
}

// The controller's trace pair and plot limits, delivered as the engine delivers them.
TraceSession& WithTracePair(TSVForm& session, TraceKind kind) {
    TraceSession& traces = *TraceSession::Of(session);
    // The check on group 1 makes the delivery happen once; a second trace stop reuses the pair.
    if (!traces.table(kind).GroupHoldsTrace(1)) {
        const sim::TraceRequest request;
        // Both curves come from the same request, so the angle and torque traces share one result
        // id, which is also the one the plot limits below are made for.
        for (const int type : {sim::kAngleTraceType, sim::kTorqueTraceType}) {
            const sim::TraceCurveData curve = sim::TraceCurve(type, request);
            session.session().records().Deliver(DecodeTrace(curve.text, curve.samples), QDateTime::currentDateTime());
        }
        session.session().records().Deliver(DecodePlotLimits(sim::PlotLimitsData(request.resultId, request.timeStamp)),
                                             QDateTime::currentDateTime());
    }
    return traces;
}

// A trace chart as its Monitor button opens it.
template <TraceKind Kind>
QWidget* TraceChart(TForm1& main) {
    TSVForm& session = TourSession(main);
    TraceSession& traces = WithTracePair(session, Kind);
    // The button opened depends on Kind, so one template serves both charts.
    Click(session, Kind == TraceKind::Angle ? "AngleTrace" : "TorqueTrace");
    return traces.createdWindow(Kind);
}

// A trace table as its Monitor button opens it.
template <TraceKind Kind>
QWidget* TraceTable(TForm1& main) {
    TSVForm& session = TourSession(main);
    TraceSession& traces = WithTracePair(session, Kind);
    Click(session, Kind == TraceKind::Angle ? "AngleTraceTable" : "TorqueTraceTable");
    // Unlike the chart, the table window is reached by reference and always exists.
    return &traces.tableWindow(Kind);
}

// The simulator's station result and its bolts, delivered as the engine delivers them.
MultiSpindleSession& WithStationResult(TSVForm& session) {
    MultiSpindleSession& results = *MultiSpindleSession::Of(session);
    // The station record is delivered once, followed by one bolt record for each bolt from 1 to
    // burst.bolts.
    if (!results.station()) {
        const sim::MultiSpindleBurst burst;
        RecordRouter& records = session.session().records();
        records.Deliver(DecodeStationResult(sim::StationData(burst)), QDateTime::currentDateTime());
        for (int bolt = 1; bolt <= burst.bolts; ++bolt) {
            const std::string data = sim::BoltData(burst, bolt);
            // The bolt's slot is read from its own data and dereferenced, so the simulator's bolt
            // data must carry a slot.
            records.Deliver(BoltDataReceived{*BoltSlotOf(data), data, DecodeBoltResult(data)}, QDateTime::currentDateTime());
        }
    }
    return results;
}

QWidget* StationResultWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    MultiSpindleSession& results = WithStationResult(session);
    Click(session, "BMXStationResultsView");
    return results.createdStationWindow();
}

QWidget* BoltResultWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    MultiSpindleSession& results = WithStationResult(session);
    Click(session, "BMXBoltResultView");
    return results.createdBoltWindow();
}

// The live sync result window as its Monitor button opens it, with the
// simulator's result of three spindles delivered as the engine delivers it.
QWidget* SyncResultWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    SyncResultSession& sync = *SyncResultSession::Of(session);
    // Delivered only when the session holds no sync result yet; the record carries a copy of the
    // data tagged with revision 1, the decoded result and its texts.
    if (!sync.newest()) {
        const std::string data = sim::SyncResultData(sim::SyncResultSample{});
        session.session().records().Deliver(
            SyncResultReceived{RevisionTagged(1, data), DecodeSyncResult(data), DecodeSyncResultTexts(data)},
            QDateTime::currentDateTime());
    }
    Click(session, "BSyncResultView");
    return sync.liveWindow();
}

// The simulator's operation, delivered as the engine delivers it, and the window its Monitor button opens.
QWidget* OperationResults(TForm1& main) {
    TSVForm& session = TourSession(main);
    OperationResultSession& operations = *OperationResultSession::Of(session);
    // Each part of the simulator's operation is delivered with its own MID, and only when no
    // overall result is held yet.
    if (!operations.overall())
        for (const sim::OperationPart& part : sim::OperationParts({}))
            session.session().records().Deliver(DecodeOperationResult(part.mid, part.data), QDateTime::currentDateTime());
    // As the handler of the overall part does.
    if (auto* button = session.findChild<QPushButton*>("VariableResult")) button->setEnabled(true);
    Click(session, "VariableResult");
    return operations.createdWindow();
}

// A function monitor with a few watched functions, one reported on and one
// off, as subscriptions and the controller's telegrams leave it.
template <MonitorKind Kind>
QWidget* FunctionMonitorWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    MonitorSession& monitors = *MonitorSession::Of(session);
    // For example, with MonitorKind::Relays the watched functions are 1, 2 and 10. Function 1 is
    // reported on, function 2 is reported off, and function 10 gets no report. The lock monitor
    // watches one function, which is reported on.
    if (!monitors.watching(Kind)) {
        const std::vector<int> functions = Kind == MonitorKind::LockAtBatchDone
                                               ? std::vector<int>{kLockAtBatchOkFunction}
                                               : std::vector<int>{1, 2, 10};
        for (int function : functions) {
            // Each function goes through a pending watch and is confirmed, as an accepted
            // subscription leaves it.
            PendingWatch watch(monitors, Kind, function, false);
            watch.Confirm();
        }
        // The bound of 2 limits the reports to the first two functions, with only the first one
        // reported on.
        for (std::size_t at = 0; at < functions.size() && at < 2; ++at)
            session.session().records().Deliver(FunctionStatusRecord{Kind, functions[at], at == 0, true},
                                                QDateTime::currentDateTime());
    }
    monitors.ShowMonitor(Kind);
    return monitors.monitorWindow(Kind);
}

// The monitors of the controller's reports, with a report each, as the engine delivers them.
QWidget* SelectorMonitor(TForm1& main) {
    TSVForm& session = TourSession(main);
    // Unlike the guarded stops, this one delivers a report on every call.
    session.session().records().Deliver(DecodeSelectorSockets("0101021203101000001111"), QDateTime::currentDateTime());
    MonitorSession::Of(session)->ShowSelector();
    return MonitorSession::Of(session)->selectorWindow();
}

QWidget* ExternalInputsWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    session.session().records().Deliver(ExternalInputsRecord{DecodeExternalInputs("10100001")},
                                        QDateTime::currentDateTime());
    MonitorSession::Of(session)->ShowExternalInputs();
    return MonitorSession::Of(session)->inputsWindow();
}

QWidget* LineControlWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    // MIDs 121 and 122 are delivered in that order, so the window shows the later one last.
    for (int mid : {121, 122})
        session.session().records().Deliver(LineControlRecord{mid}, QDateTime::currentDateTime());
    MonitorSession::Of(session)->ShowLineControl();
    return MonitorSession::Of(session)->lineControlWindow();
}

// The job status, identifier, work-order and radio tool windows, each with a
// report as the engine delivers it.
QWidget* JobStatusWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    sim::JobInfoSample job;
    job.status = 1;
    // Revision 4 is used both to build the data and to decode it, so the two agree.
    session.session().records().Deliver(DecodeJobInfo(sim::JobInfoData(job, 4), 4), QDateTime::currentDateTime());
    JobWindowsSession::Of(session)->ShowJobStatus();
    return JobWindowsSession::Of(session)->jobStatusWindow();
}

QWidget* IdentifierWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    // The data is built and decoded with revision 2, in the same way.
    session.session().records().Deliver(
        DecodeVehicleId(sim::VehicleIdData({"SIMVIN1", "PART2", "PART3", "PART4"}, 2), 2),
        QDateTime::currentDateTime());
    JobWindowsSession::Of(session)->ShowIdentifiers();
    return JobWindowsSession::Of(session)->identifierWindow();
}

QWidget* WorkOrderWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    std::array<sim::IdentifierSample, 4> parts{};
    parts[0] = {'1', true, 1, "WO-1"};
    parts[1] = {'2', false, 1, "OPT-1"};
    parts[2] = {'0', false, 5, ""};
    parts[3] = {'0', false, 5, ""};
    // A fresh state on each call turns the four identifier parts into a record, so the result does
    // not depend on earlier stops.
    WorkOrderState state;
    session.session().records().Deliver(state.Apply(sim::MultipleIdentifiersData(parts)),
                                        QDateTime::currentDateTime());
    JobWindowsSession::Of(session)->ShowWorkOrders();
    return JobWindowsSession::Of(session)->workOrderWindow();
}

QWidget* RadioToolWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    session.session().records().Deliver(DecodeRadioToolStatus(sim::RadioToolStatusData({{4000, "1"}, {4001, "0"}})),
                                        QDateTime::currentDateTime());
    JobWindowsSession::Of(session)->ShowRadioTool();
    return JobWindowsSession::Of(session)->radioToolWindow();
}

// The tool and tag views as their View buttons fill them.
QWidget* ToolDataView(TForm1& main) {
    auto& form = TourSession(main).dialogs().Get<TtoolForm>();
    // The adjacent literals are joined at compile time into one data field for the decoder.
    form.Fill(DecodeToolData("005" "01SIMTOOL0000001" "020000001234" "032024-01-01:00:00:00" "040000000001"
                             "05001234" "062024-02-02:00:00:00" "070000000077" "0801" "0902" "10003"
                             "11SIM 1.0            " "12002550" "13001000" "14120000" "1501" "16MODEL-A         "));
    return Shown(&form);
}

QWidget* TagDataView(TForm1& main) {
    auto& form = TourSession(main).dialogs().Get<TtagForm>();
    // The raw tag text is first turned into the kept form that the form's Fill expects.
    form.Fill(QString::fromStdString(KeptTagIdText("00101FF000A10")));
    return Shown(&form);
}

// The sync status and pairing windows with a report each, as the engine delivers them.
QWidget* SyncStatusWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    // The date field is written as its own literal inside the joined string.
    session.session().records().Deliver(
        DecodeSyncStatus("0103020001203" "2024-05-06:07:08:09" "041" "05" "01011" "02020" "03031"),
        QDateTime::currentDateTime());
    StatusWindowsSession::Of(session)->ShowSyncStatus();
    return StatusWindowsSession::Of(session)->syncWindow();
}

QWidget* PairingWindow(TForm1& main) {
    TSVForm& session = TourSession(main);
    // The two pairing reports are delivered in order, one second apart.
    for (const char* data : {"0105022024-05-06:07:08:09", "0106022024-05-06:07:08:10"})
        session.session().records().Deliver(DecodePairingStatus(data), QDateTime::currentDateTime());
    StatusWindowsSession::Of(session)->ShowPairing();
    return StatusWindowsSession::Of(session)->pairingWindow();
}

QWidget* UserDataDialog(TForm1& main) {
    // The user data form belongs to the status windows session and needs no data to be shown.
    return Shown(&StatusWindowsSession::Of(TourSession(main))->userDataForm());
}

// The entries are listed in the order WindowTour hands them out, starting with the main window,
// then the connection dialog and the session window.
constexpr TourStop kTour[] = {
    {"main_window", MainWindow},
    {"connection_dialog", ConnectionDialog},
    {"probe_window", ProbeWindowStop},
    {"session_window", SessionWindow},
    {"telegram_viewer", AfterClick<kTelegram, Viewer>},
    {"schedule_window", AfterClick<kOpenSchedule, Schedule>},
    {"event_list", AfterClick<kViewEvents, Events>},
    {"error_code_list", AfterClick<kViewErrorCodes, ErrorCodes>},
    {"debug_options", DebugOptions},
    {"multi_spindle_options", MultraxOptions},
    {"release_window", ReleaseWindow},
    {"result_window", ResultWindow},
    {"sync_result", SyncResultWindow},
    {"revision_options", RevisionOptions},
    {"test_mid", AfterClick<kTestMid, TestMid>},
    {"pset_chooser", PreparedByClick<kSelectPset, TpsetForm>},
    {"generic_pset_chooser", GenericPsetChooser},
    {"generic_job_chooser", GenericJobChooser},
    {"batch_decrement", AppDialog<TBatchDec>},
    {"calibration", AppDialog<TCalibration>},
    {"send_identifier", AppDialog<TsendIdent>},
    {"primary_tool", AppDialog<TSetPrimaryToolRequestForm>},
    {"graph_text", AppDialog<TgraphTextForm>},
    {"compact_text", AppDialog<TtextCompactForm>},
    {"time", AppDialog<TtimeForm>},
    {"vin", AppDialog<TvinForm>},
    {"old_result_request", AppDialog<ToldResForm>},
    {"histogram_request", PreparedByClick<kHistogram, ThistoReqForm>},
    {"generic_data_request", PreparedByClick<kGenericDataRequest, TGDataReq>},
    {"generic_subscription", GenericSubscription},
    {"relay_subscription", FunctionSubscription<TRelaySubscribe::Kind::Relay>},
    {"digin_subscription", FunctionSubscription<TRelaySubscribe::Kind::Digin>},
    {"sync_result_subscription", AppDialog<TSyncResultSubscription>},
    {"program_window", ProgramWindow},
    {"program_window_dynamic", DynamicProgramWindow},
    {"program_preview", ProgramPreview},
    {"download_pset", AppDialog<programming::TDownloadPsetForm>},
    {"pset_list_view", PsetListView},
    {"job_list_view", JobListView},
    {"mode_list_view", ModeListView},
    {"pset_data_view", PsetDataView},
    {"mode_data_view", ModeDataView},
    {"dynamic_job", AppDialog<programming::TDynamicJobForm>},
    {"job_component", JobComponentDialog},
    {"job_data_view", JobDataView},
    {"old_result_view", OldResultView},
    {"histogram_view", HistogramView},
    {"station_result", StationResultWindow},
    {"bolt_result", BoltResultWindow},
    {"result_extra_data", ResultExtraData},
    {"trace_extra_data", TraceExtraData},
    {"angle_trace", TraceChart<TraceKind::Angle>},
    {"torque_trace", TraceChart<TraceKind::Torque>},
    {"angle_trace_table", TraceTable<TraceKind::Angle>},
    {"torque_trace_table", TraceTable<TraceKind::Torque>},
    {"operation_result", OperationResults},
    {"relay_monitor", FunctionMonitorWindow<MonitorKind::Relays>},
    {"digin_monitor", FunctionMonitorWindow<MonitorKind::Digins>},
    {"lock_monitor", FunctionMonitorWindow<MonitorKind::LockAtBatchDone>},
    {"selector_monitor", SelectorMonitor},
    {"external_inputs", ExternalInputsWindow},
    {"line_control", LineControlWindow},
    {"io_status", IoStatusWindow},
    {"set_relays", AppDialog<TSetRelayForm>},
    {"reset_digin", ResetDiginDialog},
    {"selector_leds", AppDialog<TSelectorLedsForm>},
    {"send_line_control", AfterClick<kLineCtrl, SendLineControl>},
    {"tool_data", ToolDataView},
    {"tag_data", TagDataView},
    {"sync_status", SyncStatusWindow},
    {"pairing", PairingWindow},
    {"user_data", UserDataDialog},
    {"job_status", JobStatusWindow},
    {"identifiers", IdentifierWindow},
    {"work_order", WorkOrderWindow},
    {"radio_tool", RadioToolWindow},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const TourStop> WindowTour() { return kTour; }

// The session at index 1 is dereferenced without a check, so the stops need Start to have
// succeeded.
TSVForm& TourSession(TForm1& main) { return *main.sessionAt(1); }

// The folder exists from construction on, so Start can place the configuration file in it.
TourSetup::TourSetup() : folder_(std::make_unique<QTemporaryDir>()) {}

TourSetup::~TourSetup() {
    main_.reset();  // the session ends before its controller
    // The controller goes last, after the main window and its sessions.
    controller_.reset();
}

// On failure, *error receives the reason and false is returned, so error must point to a string.
bool TourSetup::Start(QString* error) {
    controller_ = std::make_unique<sim::ControllerSimulator>();
    std::string reason;
    if (!controller_->Start(&reason)) {
        *error = "the simulator did not start: " + QString::fromStdString(reason);
        return false;
    }
    // With the configuration in the temporary folder, the tour never reads or writes the user's
    // own configuration.
    main_ = std::make_unique<TForm1>(prompts_, folder_->filePath("Vantrel.cfg"));
    main_->show();
    ConnectionParameters parameters;
    parameters.host = "127.0.0.1";
    parameters.portOrKind = controller_->port();
    TSVForm* session = main_->OpenConnection(parameters);
    // The session counts as ready only when it is connected, has an engine and keeps the job id
    // list.
    const auto ready = [session] {
        return session->session().connected() && session->engine() &&
               session->engine()->kept().Get(KeptKind::JobIdList).has_value();
    };
    // The null check comes first, so ready is never called on a missing session; the wait uses
    // WaitUntil's default deadline of 10 seconds.
    if (!session || !WaitUntil(ready)) {
        *error = "the session did not connect and upload its lists";
        return false;
    }
    return true;
}

}  // namespace vantrel::testing
