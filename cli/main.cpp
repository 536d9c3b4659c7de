// vantrel-cli: the headless client.
#include <QCoreApplication>
#include <cstdio>

#include "cli/capture_lines.h"
#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/dissector_file.h"
#include "cli/probe_command.h"
#include "cli/trace_csv_files.h"
#include "protocol/comm_thread.h"
#include "session/stop_signals.h"

// The modes are checked in a fixed order, and the first one that applies wins: help, version,
// probe, dissector file, capture file, and only then the live session. So --help given with
// --probe prints the usage and exits with 0.
int main(int argc, char** argv) {
    // SIGINT and SIGTERM reach the event loop, which ends the session cleanly.
    vantrel::StopSignals::Block();

    // Skips argv[0], the program name; with no arguments the vector is empty.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const vantrel::cli::ParseResult parsed = vantrel::cli::ParseCliOptions(arguments);
    // A parse failure carries its reason in error and exits with 2, apart from the 1 returned when
    // the session fails to start.
    if (!parsed.options) {
        std::fprintf(stderr, "vantrel-cli: %s\nTry 'vantrel-cli --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(vantrel::cli::CliUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::printf("vantrel-cli %s\n", std::string(vantrel::kProgramVersion).c_str());
        return 0;
    }

    if (parsed.options->probe) {
        // The probe needs an event loop but not the runner. This application object lives only for
        // the call, and RunProbe reaches it through QCoreApplication::instance().
        QCoreApplication app(argc, argv);
        return vantrel::cli::RunProbe(*parsed.options, stdout, stderr);
    }

    // The dissector and capture modes return straight away, without any QCoreApplication.
    if (const std::string& dissector = parsed.options->dissectorFile; !dissector.empty())
        return vantrel::cli::WriteDissector(dissector, stderr);

    if (const std::string& capture = parsed.options->readCaptureFile; !capture.empty())
        return vantrel::cli::PrintCapture(capture, parsed.options->logKeepAlive, parsed.options->logLinkAck, stdout,
                                          stderr);

    if (const std::string& traces = parsed.options->traceCsvDirectory; !traces.empty()) {
        QString error;
        // The directory is checked before connecting, so one that cannot be written ends the run
        // with 2 before any session starts; this TraceCsvFiles object is used only for the check.
        if (!vantrel::cli::TraceCsvFiles(QString::fromStdString(traces)).Prepare(&error)) {
            std::fprintf(stderr, "vantrel-cli: --trace-csv: %s\n", error.toLocal8Bit().constData());
            return 2;
        }
    }

    QCoreApplication app(argc, argv);
    vantrel::cli::CliRunner runner(*parsed.options, stdout, stderr);
    // The code the runner finishes with becomes the process exit code, through app.exec().
    QObject::connect(&runner, &vantrel::cli::CliRunner::finished, &app, [&app](int code) { app.exit(code); });

    vantrel::StopSignals stopSignals;
    // A stop signal asks the runner to stop instead of quitting the loop, so the session still
    // ends through finished.
    QObject::connect(&stopSignals, &vantrel::StopSignals::stopRequested, &runner, &vantrel::cli::CliRunner::Stop);

    // When Start fails, the event loop is never entered and the exit code is 1.
    if (!runner.Start()) return 1;
    return app.exec();
}
