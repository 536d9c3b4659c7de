/*
 * Drives one headless session from the parsed options. The constructor wires the timers and the
 * session's signals. Start prepares the optional simulator, schedule, log and capture, then starts
 * the session. OnTitle sends the subscriptions, the --send and --request telegrams and the
 * schedule once a title arrives. Output goes either through the JSON printer or through text
 * handlers registered on the session's record router, each printing and flushing its lines. Stop
 * and OnSessionEnded decide the exit code emitted through finished; with --reconnect, a session
 * end schedules another attempt with a doubling delay instead of finishing the run.
 */
#include "cli/cli_runner.h"

#include <QFile>
#include <algorithm>
#include <optional>

#include "cli/job_data_lines.h"
#include "cli/histogram_lines.h"
#include "cli/old_result_lines.h"
#include "cli/json_printer.h"
#include "cli/monitor_lines.h"
#include "cli/multi_spindle_lines.h"
#include "cli/operation_result_lines.h"
#include "cli/panel_label.h"
#include "cli/program_data_lines.h"
#include "cli/sync_result_lines.h"
#include "cli/telegram_field_lines.h"
#include "cli/trace_csv_files.h"
#include "cli/trace_lines.h"
#include "lists/alarm_handlers.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "programming/program_handlers.h"
#include "protocol/request_catalogue.h"
#include "protocol/session_records.h"
#include "results/result_handlers.h"
#include "session/schedule_file.h"
#include "session/local_time.h"

namespace vantrel::cli {
namespace {

// How long Stop waits for the controller to accept MID 0003 before the stop timer closes the line
// itself.
constexpr int kStopGraceMs = 3000;
// The retry delay starts here and doubles after each attempt up to the cap below: 1, 2, 4, 8, 16,
// 30, 30 seconds and so on.
constexpr int kFirstRetryMs = 1000;
constexpr int kLongestRetryMs = 30000;

}  // namespace

CliRunner::CliRunner(CliOptions options, std::FILE* out, std::FILE* err)
    : options_(std::move(options)), out_(out), err_(err) {
    // Polled every 50 ms once OnTitle starts it, which happens only without --for; it ends the run
    // as soon as the schedule no longer runs, and stops itself first so that Stop is reached once.
    connect(&playbackWatch_, &QTimer::timeout, this, [this] {
        if (session_.schedule()->running()) return;
        playbackWatch_.stop();
        Stop();
    });
    runTimer_.setSingleShot(true);
    stopTimer_.setSingleShot(true);
    connect(&runTimer_, &QTimer::timeout, this, &CliRunner::Stop);
    // The connectedChanged handler below resets this on each successful connection, so a later
    // loss starts the back-off again from 1 s.
    retryDelayMs_ = kFirstRetryMs;
    retryTimer_.setSingleShot(true);
    // A Stop that came while the retry was pending stops this timer, and the stopping_ check keeps
    // a late timeout from reconnecting anyway.
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        if (!stopping_) session_.Reconnect();
    });
    // everConnected_ chooses the exit code in FinishReconnecting and the wording of the retry
    // message in OnSessionEnded.
    connect(&session_, &SessionController::connectedChanged, this, [this](bool connected) {
        if (!connected) return;
        everConnected_ = true;
        retryDelayMs_ = kFirstRetryMs;
    });
    // The session makes the accepted subscriptions again; a function is
    // watched before its subscription goes out, as the first time.
    session_.SetRestoreSubscriptions(options_.reconnect);
    // The revision is ignored here; only the MID, the no-ack flag and the data decide how the
    // watched function is answered.
    connect(&session_, &SessionController::subscriptionRestoring, this,
            [this](int mid, int, bool noAck, const QString& data) { watched_.BeforeSending(mid, noAck, data.toStdString()); });
    connect(&stopTimer_, &QTimer::timeout, this, [this] {
        // The controller did not accept MID 0003 in time: close the line ourselves.
        if (session_.engine()) session_.disconnClick();
    });
    // The JSON printer takes the telegram filter and the fields flag itself; in text mode the same
    // choices are applied in ConnectTextOutput.
    if (options_.json)
        json_ = std::make_unique<JsonPrinter>(session_, options_.printTelegrams, out_, options_.telegramFilter,
                                              options_.printFields);
    else
        ConnectTextOutput();
    // After the printers: the title is out before the requests go.
    connect(&session_, &SessionController::titleChanged, this, &CliRunner::OnTitle);
    connect(&session_, &SessionController::sessionEnded, this, &CliRunner::OnSessionEnded);
    // A log that cannot be written ends the run with status 1 through FailOutput.
    connect(&session_, &SessionController::logWriteFailed, this, &CliRunner::FailOutput);
    // Connected outside the text/JSON branch, so trace CSV files are written in either output
    // mode.
    if (!options_.traceCsvDirectory.empty()) ConnectTraceFiles();
    // The error box text is flattened to one line, newlines becoming spaces, so each error is one
    // line on standard error.
    connect(&session_, &SessionController::errorBoxShown, this, [this](const QString& text) {
        std::fprintf(err_, "vantrel-cli: %s\n", QString(text).replace('\n', ' ').toLocal8Bit().constData());
    });
}

CliRunner::~CliRunner() = default;

// Each record type the router delivers is turned into one or more printed lines; every Print
// flushes, so a reader on a pipe sees each line at once.
void CliRunner::ConnectTextOutput() {
    connect(&session_, &SessionController::statusChanged, this, [this](int bar, int panel, const QString& text) {
        // Print what changed: the serial lines report some texts twice.
        QString& last = lastStatus_[{bar, panel}];
        if (text == last) return;
        last = text;
        if (text.trimmed().isEmpty()) return;
        Print(PanelLabel(bar, panel) + ": " + text);
    });
    connect(&session_, &SessionController::titleChanged, this, [this](const QString& title) {
        Print("title: " + title);
    });
    connect(&session_, &SessionController::gapMarked, this, [this](const QString& text) { Print(text); });
    RecordRouter& records = session_.records();
    records.On<CommandErrorEntry>(this, [this](const CommandErrorEntry& error) {
        Print("error list: " + QString::fromStdString(error.text));
    });
    records.On<AlarmEventEntry>(this, [this](const AlarmEventEntry& alarm) {
        Print("alarm: " + QString::fromStdString(alarm.text) + " EventNumber: " + QString::fromStdString(alarm.eventNumber));
    });
    records.On<JobInfo>(this, [this](const JobInfo& job) {
        Print(QString("job: J%1 %2, %3 of %4, %5")
                  .arg(job.jobId)
                  .arg(QString::fromStdString(job.statusText), QString::fromStdString(job.count),
                       QString::fromStdString(job.size), QString::fromStdString(job.batchMode)));
    });
    records.On<ReceivedResult>(this, [this](const ReceivedResult& result) {
        Print(QString("result: %1 %2 torque %3 angle %4")
                  .arg(QString::fromStdString(std::string(result.row.timeStamp())), QString::fromStdString(result.row.status),
                       QString::fromStdString(result.panel.torque), QString::fromStdString(result.panel.angle)));
    });
    records.On<VehicleId>(this, [this](const VehicleId& vin) {
        QStringList parts;
        // Each VIN part is trimmed and the parts are joined with " | ".
        for (const std::string& part : vin.parts) parts << QString::fromStdString(Trimmed(part));
        Print("vin: " + parts.join(" | "));
    });
    records.On<WorkOrderRows>(this, [this](const WorkOrderRows& rows) {
        // Identifiers are numbered from 1. Work order details follow only for rows marked shown,
        // and the change count only when such a row also has one.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const WorkOrderRow& row = rows[i];
            QString line = QString("identifier %1: %2").arg(i + 1).arg(QString::fromStdString(row.kind));
            if (row.shown)
                line += QString(", work order %1, %2, \"%3\"")
                            .arg(QString::fromStdString(row.workOrder), QString::fromStdString(row.statusText),
                                 QString::fromStdString(Trimmed(row.identifier)));
            if (row.shown && row.changeCount) line += QString(", change count %1").arg(*row.changeCount);
            Print(line);
        }
    });
    records.On<RadioToolStatus>(this, [this](const RadioToolStatus& status) {
        // A missing value means no change; otherwise true prints green and false prints red.
        auto text = [](const std::optional<bool>& green) {
            return !green ? QString("unchanged") : *green ? QString("green") : QString("red");
        };
        Print(QString("radio tool: pset/job %1, identifier %2, tool lock %3")
                  .arg(text(status.psetJobStatus), text(status.identifierStatus), text(status.toolLockStatus)));
    });
    records.On<SyncResultReceived>(this, [this](const SyncResultReceived& sync) {
        Print(QString::fromStdString(SyncResultLine(sync)));
    });
    records.On<TraceRecord>(this, [this](const TraceRecord& trace) { Print(QString::fromStdString(TraceLine(trace))); });
    records.On<StationResult>(this, [this](const StationResult& station) { Print(QString::fromStdString(StationLine(station))); });
    records.On<BoltDataReceived>(this, [this](const BoltDataReceived& bolt) { Print(QString::fromStdString(BoltLine(bolt))); });
    records.On<Histogram>(this, [this](const Histogram& histogram) { Print(QString::fromStdString(HistogramLine(histogram))); });
    records.On<OldResultTexts>(this, [this](const OldResultTexts& result) {
        Print(QString::fromStdString(OldResultLine(result)));
    });
    records.On<OperationResultRecord>(this, [this](const OperationResultRecord& operation) {
        Print(QString::fromStdString(OperationResultLine(operation)));
    });
    records.On<PlotLimitsRecord>(this, [this](const PlotLimitsRecord& limits) {
        Print(QString::fromStdString(PlotLimitsLine(limits)));
    });
    records.On<FunctionStatusRecord>(this, [this](const FunctionStatusRecord& status) {
        // FunctionStatusLine can return nothing, and then no line is printed for that status.
        if (const std::optional<std::string> line = FunctionStatusLine(status)) Print(QString::fromStdString(*line));
    });
    records.On<ExternalInputsRecord>(this, [this](const ExternalInputsRecord& inputs) {
        Print(QString::fromStdString(ExternalInputsLine(inputs)));
    });
    records.On<IoDeviceStatus>(this, [this](const IoDeviceStatus& status) { Print(QString::fromStdString(IoStatusLine(status))); });
    records.On<SelectorSockets>(this, [this](const SelectorSockets& selector) {
        Print(QString::fromStdString(SelectorLine(selector)));
    });
    records.On<LineControlRecord>(this, [this](const LineControlRecord& line) {
        Print(QString::fromStdString(LineControlLine(line)));
    });
    records.On<SyncStatus>(this, [this](const SyncStatus& status) { Print(QString::fromStdString(SyncStatusLine(status))); });
    records.On<PairingStatus>(this, [this](const PairingStatus& status) { Print(QString::fromStdString(PairingLine(status))); });
    records.On<PairingText>(this, [this](const PairingText& answer) {
        Print(QString::fromStdString(PairingAnswerLine(answer.text)));
    });
    records.On<ToolDataTexts>(this, [this](const ToolDataTexts& tool) { Print(QString::fromStdString(ToolDataLine(tool))); });
    records.On<ToolTagRecord>(this, [this](const ToolTagRecord& tag) { Print(QString::fromStdString(TagLine(tag.text))); });
    records.On<programming::ProgramDataUploaded>(this, [this](const programming::ProgramDataUploaded& uploaded) {
        // One upload can give several lines; with --program-entries they include the set's
        // entries.
        for (const std::string& line : ProgramDataLines(uploaded, options_.programEntries))
            Print(QString::fromStdString(line));
    });
    records.On<programming::JobDataUploaded>(this, [this](const programming::JobDataUploaded& uploaded) {
        Print(QString::fromStdString(JobDataLine(uploaded)));
    });
    // Raw telegrams are printed only with --print-telegrams, and only those the --filter option
    // matches.
    if (options_.printTelegrams) {
        connect(&session_, &SessionController::telegramShown, this,
                [this](bool received, const QDateTime& at, const QString& name, const QByteArray& bytes) {
                    const std::string title = name.toStdString();
                    // The view borrows the QByteArray's storage, so it is valid only for this
                    // call.
                    const std::string_view telegram(bytes.constData(), static_cast<std::size_t>(bytes.size()));
                    const TelegramDirection direction = received ? TelegramDirection::Received : TelegramDirection::Sent;
                    if (!Matches(options_.telegramFilter, direction, title, telegram)) return;
                    // When the entry does not end with an empty line, the field lines are left
                    // out.
                    std::vector<std::string> lines = FormatLogEntry(ToLocalTime(at), title, telegram, direction);
                    // The field lines go before the empty line that closes the entry.
                    if (options_.printFields && !lines.empty() && lines.back().empty()) {
                        const std::vector<std::string> fields = TelegramFieldLines(telegram, direction);
                        // Inserted before the closing line: an entry [header, data, ""] with two
                        // field lines becomes [header, data, f1, f2, ""].
                        lines.insert(lines.end() - 1, fields.begin(), fields.end());
                    }
                    for (const std::string& line : lines) std::fprintf(out_, "%s\n", line.c_str());
                    std::fflush(out_);
                });
    }
}

// A new TraceCsvFiles is made for each trace; a failed write ends the run with status 1 through
// FailOutput.
void CliRunner::ConnectTraceFiles() {
    session_.records().On<TraceRecord>(this, [this](const TraceRecord& trace) {
        QString error;
        if (!TraceCsvFiles(QString::fromStdString(options_.traceCsvDirectory)).Write(trace, &error)) FailOutput(error);
    });
}

bool CliRunner::OpenCapture(const std::string& connection) {
    std::string error;
    if (!capture_.Open(options_.captureFile, &error)) {
        std::fprintf(err_, "vantrel-cli: %s\n", error.c_str());
        return false;
    }
    // A capture is a record of the line: keep-alives and link acknowledges go
    // in whatever the log shows, so that gaps and retries can be seen.
    session_.SetRecordLine(true);
    connect(&session_, &SessionController::lineTelegram, this,
            [this, connection](bool received, qint64 micros, const QString& name, const QByteArray& bytes) {
                // After the capture is closed at the end of the run, later telegrams are dropped.
                if (!capture_.isOpen()) return;
                CaptureRecord record;
                record.microsecondsSinceEpoch = micros;
                record.direction = received ? TelegramDirection::Received : TelegramDirection::Sent;
                record.connection = connection;
                record.bytes = bytes.toStdString();
                record.name = name.toStdString();
                std::string error;
                if (!capture_.Append(record, &error)) FailOutput(QString::fromStdString(error));
            });
    return true;
}

// It may be called more than once; Stop returns early after the first call, and outputFailed_
// stays set.
void CliRunner::FailOutput(const QString& reason) {
    std::fprintf(err_, "vantrel-cli: %s\n", reason.toLocal8Bit().constData());
    outputFailed_ = true;
    Stop();
}

// Written in the local 8-bit encoding and flushed after every line.
void CliRunner::Print(const QString& line) {
    std::fprintf(out_, "%s\n", line.toLocal8Bit().constData());
    std::fflush(out_);
}

// The simulator comes first because it decides the host and port. The schedule is read before the
// log and capture files are opened, so a bad schedule fails before those files are created. Each
// failure prints a message and returns false without starting the session.
bool CliRunner::Start() {
    // For serial lines the device takes the host's place and portOrKind carries a line-kind
    // constant instead of a port.
    std::string host = options_.line == LineType::Tcp ? options_.host : options_.serialDevice;
    int portOrKind = options_.line == LineType::SerialAscii   ? kSerialAsciiKind
                     : options_.line == LineType::Serial3964R ? kSerial3964RKind
                                                              : options_.port;
    if (options_.demo) {
        sim::SimulatorConfig config;
        // The demo controller sends a result every 1 s and an event every 1.5 s.
        config.resultIntervalMs = 1000;
        config.eventIntervalMs = 1500;
        if (options_.line == LineType::SerialAscii) config.serial = sim::SerialFraming::Ascii;
        if (options_.line == LineType::Serial3964R) config.serial = sim::SerialFraming::R3964;
        simulator_ = std::make_unique<sim::ControllerSimulator>(config);
        std::string error;
        if (!simulator_->Start(&error)) {
            std::fprintf(err_, "vantrel-cli: cannot start the simulator: %s\n", error.c_str());
            return false;
        }
        // A TCP demo connects to the simulator's port on loopback. A serial demo uses the
        // simulator's device, and the JSON printer gets port 0, which DemoFields turns into a
        // device field.
        if (options_.line == LineType::Tcp) {
            host = "127.0.0.1";
            portOrKind = simulator_->port();
            if (json_) json_->PrintDemo(host, portOrKind);
            else Print(QString("demo: simulated controller on 127.0.0.1:%1").arg(portOrKind));
        } else {
            host = simulator_->serialDevice();
            if (json_) json_->PrintDemo(host, 0);
            else Print(QString("demo: simulated controller on %1").arg(QString::fromStdString(host)));
        }
    }
    if (!options_.scheduleFile.empty()) {
        QFile file(QString::fromStdString(options_.scheduleFile));
        std::string error;
        std::optional<std::vector<PlaybackRow>> rows;
        if (file.open(QIODevice::ReadOnly)) rows = ParseSchedule(file.readAll().toStdString(), &error);
        else error = file.errorString().toStdString();
        // A file that cannot be opened or parsed and a schedule with no rows both stop the start;
        // the message tells which.
        if (!rows || rows->empty()) {
            std::fprintf(err_, "vantrel-cli: cannot play the schedule %s: %s\n", options_.scheduleFile.c_str(),
                         rows ? "it has no rows" : error.c_str());
            return false;
        }
        schedule_ = std::move(*rows);
    }
    if (!options_.logFile.empty() && !session_.OpenLogFile(QString::fromStdString(options_.logFile))) {
        std::fprintf(err_, "vantrel-cli: cannot write the log file %s\n", options_.logFile.c_str());
        return false;
    }
    if (!options_.captureFile.empty() &&
        !OpenCapture(options_.line == LineType::Tcp ? host + ":" + std::to_string(portOrKind) : host))
        return false;
    session_.SetShowKeepAlive(options_.logKeepAlive);
    session_.SetShowLinkAck(options_.logLinkAck);

    ConnectionParameters parameters;
    parameters.host = host;
    parameters.portOrKind = portOrKind;
    parameters.baudRate = options_.baudRate;
    // Index 1 selects odd parity and 0 the default.
    parameters.parityIndex = options_.oddParity ? 1 : 0;
    parameters.keepAliveEnabled = options_.keepAliveEnabled;
    parameters.keepAliveTime = options_.keepAliveSeconds;
    parameters.linkAckTimeout = options_.linkTimeoutMs;
    parameters.messageRetries = options_.retries;
    parameters.startRevision = options_.startRevision;
    session_.SetKeepAliveTime(options_.keepAliveSeconds);
    session_.StartSession(parameters, 1);
    // Seconds are turned into milliseconds: --for 2.5 gives 2500 ms. kMaxForSeconds keeps the
    // product within an int, since 2147483 × 1000 = 2147483000.
    if (options_.forSeconds >= 0) runTimer_.start(static_cast<int>(options_.forSeconds * 1000));
    return true;
}

// Runs once per runner: requestsSent_ keeps a later title, such as one after a reconnect, from
// sending again, and the session restores the accepted subscriptions itself. Nothing is sent while
// stopping or without an engine.
void CliRunner::OnTitle() {
    if (requestsSent_ || stopping_ || !session_.engine()) return;
    requestsSent_ = true;
    commThread& engine = *session_.engine();
    // A function subscription is watched before it goes out, so that its
    // first status is answered as its no-ack flag asked.
    for (const MidToSend& subscription : options_.subscriptions) {
        watched_.BeforeSending(subscription.mid, false, {});
        // Through the session, which remembers what the controller accepts.
        session_.SendRequest({subscription.mid, subscription.revision, false}, {}, false);
    }
    // The sends go in command-line order. Plain MIDs go out with their given revision and data; a
    // named request is built from its catalogue row and arguments, which decide the MID, revision,
    // no-ack flag, data and expected reply.
    for (const Outgoing& send : options_.sends) {
        if (const auto* mid = std::get_if<MidToSend>(&send)) {
            watched_.BeforeSending(mid->mid, false, mid->data);
            engine.SendMid(mid->mid, mid->revision, false, mid->data, false);
        } else {
            const auto& request = std::get<NamedRequest>(send);
            const BuiltRequest built = BuildRequest(*request.row, request.arguments, request.revision, request.noAck);
            watched_.BeforeSending(built.mid, built.noAck, built.data);
            engine.SendRequest({built.mid, built.revision, built.noAck}, built.data, false, built.expectedReply);
        }
    }
    // The rows are published and the repeat flag set before execution starts, so the first pass
    // already follows --schedule-repeat.
    if (!schedule_.empty()) {
        ScheduleSnapshot& playback = *session_.schedule();
        playback.Publish(schedule_);
        playback.SetRepeat(options_.scheduleRepeat);
        engine.StartScheduleExecution();
        // Without --for the session ends once the last row went out.
        if (options_.forSeconds < 0) playbackWatch_.start(50);
    }
}

// Only the first call acts. Without an engine the run finishes here. When connected, MID 0003 is
// sent and the grace timer armed; otherwise the line is closed at once. The last two cases end in
// OnSessionEnded.
void CliRunner::Stop() {
    if (stopping_) return;
    stopping_ = true;
    retryTimer_.stop();
    if (!session_.engine()) {
        // With --reconnect and no engine, for example while a retry is pending, the run finishes
        // here with the reconnect rules.
        if (options_.reconnect) {
            FinishReconnecting();
            return;
        }
        // Status 0 unless some output failed.
        emit finished(outputFailed_ ? 1 : 0);
        return;
    }
    if (session_.connected()) {
        session_.engine()->SendCommStop(false);
        stopTimer_.start(kStopGraceMs);
    } else {
        session_.disconnClick();
    }
}

void CliRunner::OnSessionEnded() {
    // The line has ended, so the grace timer must not close it again.
    stopTimer_.stop();
    if (options_.reconnect) {
        if (stopping_) {
            FinishReconnecting();
            return;
        }
        // The delay is printed in whole seconds before it is doubled: 4000 ms prints "4 s" and the
        // next attempt waits 8000 ms.
        std::fprintf(err_, "vantrel-cli: %s; trying again in %d s\n",
                     everConnected_ ? "the connection ended" : "no connection", retryDelayMs_ / 1000);
        retryTimer_.start(retryDelayMs_);
        // Capped: 16000 ms is followed by 30000 ms rather than 32000 ms.
        retryDelayMs_ = std::min(retryDelayMs_ * 2, kLongestRetryMs);
        return;
    }
    // The capture is closed only at the final end, so one capture file spans every reconnect
    // attempt.
    if (std::string error; !capture_.Close(&error)) {
        std::fprintf(err_, "vantrel-cli: %s\n", error.c_str());
        outputFailed_ = true;
    }
    if (!stopping_) std::fprintf(err_, "vantrel-cli: the connection ended\n");
    // Status 0 only for a requested stop with complete output; a connection that ended on its own
    // gives 1.
    emit finished(stopping_ && !outputFailed_ ? 0 : 1);
}

// The end of a --reconnect run: a failure only when it never connected.
void CliRunner::FinishReconnecting() {
    // A capture that cannot be closed makes the run fail even when it did connect.
    if (std::string error; !capture_.Close(&error)) {
        std::fprintf(err_, "vantrel-cli: %s\n", error.c_str());
        outputFailed_ = true;
    }
    if (!everConnected_) std::fprintf(err_, "vantrel-cli: never connected\n");
    emit finished(everConnected_ && !outputFailed_ ? 0 : 1);
}

}  // namespace vantrel::cli
