// vantrel-soak: up to 19 headless sessions against simulators for a long time,
// with results, events, keep-alives, planned reconnects and injected faults;
// then each telegram log file against its simulator's counts, and resident
// memory over the run. scripts/soak builds and runs it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/soak/memory_probe.h"
#include "bench/soak/soak_connection.h"
#include "bench/soak/soak_options.h"
#include "bench/soak/soak_report.h"

namespace vantrel::soak {
namespace {

using Clock = std::chrono::steady_clock;

// The last serialConnections indices are serial, alternating and starting with ASCII; e.g. 19
// connections with 4 serial gives indices 0 to 14 on TCP, 15 and 17 on ASCII, 16 and 18 on 3964R.
SoakLine LineOf(int index, const SoakOptions& options) {
    const int firstSerial = options.connections - options.serialConnections;
    if (index < firstSerial) return SoakLine::Tcp;
    return (index - firstSerial) % 2 == 0 ? SoakLine::Ascii : SoakLine::R3964;
}

// Drives the connections: round-robin cuts and faults, memory samples, the end.
class SoakRun : public QObject {
public:
    explicit SoakRun(SoakOptions options) : options_(std::move(options)) {}

    // Starts the connections in index order, each logging to its own freshly removed file; if any
    // fails to start, this returns false at once and the ones already started stay in
    // connections_.
    bool Start() {
        QDir().mkpath(QString::fromStdString(options_.logFolder));
        const QDir folder(QString::fromStdString(options_.logFolder));
        for (int i = 0; i < options_.connections; ++i) {
            const QString log = folder.filePath(QString("connection-%1.log").arg(i + 1, 2, 10, QChar('0')));
            QFile::remove(log);
            auto connection = std::make_unique<SoakConnection>(i, LineOf(i, options_), options_, log);
            std::string error;
            if (!connection->Start(&error)) {
                std::fprintf(stderr, "connection %d: %s\n", i + 1, error.c_str());
                return false;
            }
            connect(connection.get(), &SoakConnection::done, this, &SoakRun::OneDone);
            connections_.push_back(std::move(connection));
        }
        started_ = Clock::now();
        Sample();
        // Spreads cuts so each connection is cut about once per reconnect period: 600 s over 19
        // connections gives one cut every 31578 ms, each to the next connection in turn; the max
        // keeps the interval at least 1 ms.
        const int cutEveryMs = options_.reconnectEverySeconds * 1000 / options_.connections;
        connect(&cuts_, &QTimer::timeout, this, [this] { connections_[nextCut_++ % connections_.size()]->Cut(); });
        connect(&faults_, &QTimer::timeout, this, [this] {
            connections_[nextFault_++ % connections_.size()]->Fault();
        });
        connect(&samples_, &QTimer::timeout, this, &SoakRun::Sample);
        cuts_.start(std::max(1, cutEveryMs));
        faults_.start(options_.faultEverySeconds * 1000);
        samples_.start(options_.sampleEverySeconds * 1000);
        QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(options_.seconds * 1000)), this,
                           &SoakRun::Finish);
        return true;
    }

    int exitCode() const { return exitCode_; }

private:
    // Records resident memory for the closing summary and prints it with the minutes since start.
    void Sample() {
        const long kib = ResidentKiBNow();
        memory_.push_back(kib);
        const double minutes = std::chrono::duration<double>(Clock::now() - started_).count() / 60;
        std::printf("rss %6.1f min %8ld KiB\n", minutes, kib);
        std::fflush(stdout);
    }

    void Finish() {
        // Timers stop first so no cut or fault reaches a session that is already draining.
        cuts_.stop();
        faults_.stop();
        samples_.stop();
        Sample();  // the end of the run, before the log files are read
        std::printf("finishing: every session drains and closes\n");
        std::fflush(stdout);
        for (auto& connection : connections_) connection->Finish();
        // A session that does not finish must not hold the report back for ever.
        QTimer::singleShot(std::chrono::seconds(60), this, &SoakRun::Report);
        // A direct call, so a run whose connections are all finished at once reports without
        // waiting for a done signal.
        OneDone();
    }

    // Called on each connection's done; only the last one to finish lets the report through.
    void OneDone() {
        for (const auto& connection : connections_)
            if (!connection->finished()) return;
        Report();
    }

    void Report() {
        // The report can be asked for twice, by the last done and by the 60-second timer, and only
        // the first call counts.
        if (reported_) return;
        reported_ = true;
        std::vector<ConnectionReport> rows;
        for (const auto& connection : connections_) {
            ConnectionReport row;
            row.figures = connection->figures();
            // Each log file is counted against the figures its connection gathered from its
            // simulator.
            row.file = CountLogFile(row.figures.line, connection->logPath().toStdString());
            if (!connection->finished()) row.file.error = "did not finish";
            rows.push_back(std::move(row));
        }
        const MemorySummary memory = SummarizeMemory(memory_, options_.sampleEverySeconds);
        std::fputs(FormatReport(rows, memory, options_.seconds / 60).c_str(), stdout);
        const bool passed = Passed(rows, memory);
        std::printf("soak %s\n", passed ? "passed" : "FAILED");
        std::fflush(stdout);
        exitCode_ = passed ? 0 : 1;
        // The sessions end and join with this object, after the event loop.
        QCoreApplication::exit(exitCode_);
    }

    SoakOptions options_;
    std::vector<std::unique_ptr<SoakConnection>> connections_;
    QTimer cuts_, faults_, samples_;
    std::size_t nextCut_ = 0, nextFault_ = 0;
    std::vector<long> memory_;
    Clock::time_point started_;
    bool reported_ = false;
    // Starts as failure, so a run that never reports does not pass.
    int exitCode_ = 1;
};

}  // namespace
}  // namespace vantrel::soak

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const vantrel::soak::ParsedOptions parsed = vantrel::soak::ParseSoakOptions(arguments);
    if (parsed.help) {
        std::fputs(vantrel::soak::SoakUsage().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), vantrel::soak::SoakUsage().c_str());
        return 2;
    }
    vantrel::soak::SoakRun run(parsed.options);
    if (!run.Start()) return 1;
    // exec returns the code given to QCoreApplication::exit in Report.
    const int code = QCoreApplication::exec();
    return code;
}
