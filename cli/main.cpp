// vantrel-cli: the headless client.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "protocol/comm_thread.h"
#include "transport/posix_socket.h"

int main(int argc, char** argv) {
    // SIGINT and SIGTERM arrive through a descriptor, blocked in every thread
    // started from here on, so the event loop ends the session cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::vector<std::string> arguments(argv + 1, argv + argc);
    const vantrel::cli::ParseResult parsed = vantrel::cli::ParseCliOptions(arguments);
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

    QCoreApplication app(argc, argv);
    vantrel::cli::CliRunner runner(*parsed.options, stdout, stderr);
    QObject::connect(&runner, &vantrel::cli::CliRunner::finished, &app, [&app](int code) { app.exit(code); });

    vantrel::UniqueFd stopSignalFd(signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK));
    QSocketNotifier signalNotifier(stopSignalFd.get(), QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &runner, [&] {
        signalfd_siginfo info;
        while (read(stopSignalFd.get(), &info, sizeof info) == sizeof info) {
        }
        runner.Stop();
    });

    if (!runner.Start()) return 1;
    return app.exec();
}
