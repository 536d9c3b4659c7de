/*
 * Runs the capability probe inside the application's event loop, then prints its report as JSON or
 * as a table. The finished signal quits the loop, and a stop signal calls the run's Stop. The
 * report is printed whenever the probe ever connected, even when the run was cut short.
 */
#include "cli/probe_command.h"

#include <QCoreApplication>

#include "probe/probe_report.h"
#include "probe/probe_run.h"
#include "session/stop_signals.h"

namespace vantrel::cli {

int RunProbe(const CliOptions& options, std::FILE* out, std::FILE* err) {
    probe::ProbeRun run({.host = options.host,
                         .port = options.port,
                         .answerTimeoutMs = options.probeTimeoutMs,
                         .highestStartRevision = options.startRevision});
    // Using QCoreApplication::instance() as the context requires that the caller has already made
    // the application; the exit code passed here is ignored, because the return value is worked
    // out below.
    QObject::connect(&run, &probe::ProbeRun::finished, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &run, &probe::ProbeRun::Stop);
    run.Start();
    // Skipping exec when the run has already ended avoids waiting for a finished signal that was
    // already sent.
    if (run.running()) QCoreApplication::exec();

    const std::string address = options.host + ":" + std::to_string(options.port);
    if (!run.everConnected()) {
        std::fprintf(err, "vantrel-cli: --probe: could not connect to %s\n", address.c_str());
        return 1;
    }
    const std::string text =
        options.json ? probe::ReportJson(run.report(), run.complete()) + "\n" : probe::ReportTable(run.report());
    std::fputs(text.c_str(), out);
    std::fflush(out);
    // A partial report is printed before this error, and the exit code is 1, the same as for no
    // connection.
    if (!run.complete()) {
        std::fprintf(err, "vantrel-cli: --probe: the connection to %s ended before every MID was answered\n",
                     address.c_str());
        return 1;
    }
    return 0;
}

}  // namespace vantrel::cli
