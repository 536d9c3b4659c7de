/*
 * Turns SIGINT and SIGTERM into the Qt signal stopRequested: Block masks both, and the constructor
 * reads them from a signalfd whose readiness a QSocketNotifier reports to the event loop.
 */
#include "session/stop_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

#include "transport/posix_socket.h"

namespace vantrel {
namespace {

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void StopSignals::Block() {
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    const sigset_t set = StopSet();
    fd_ = std::make_unique<UniqueFd>(signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK));
    notifier_ = new QSocketNotifier(fd_->get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        // The descriptor is non-blocking, so this loop drains every queued record and then stops;
        // signals pending together give a single stopRequested.
        while (::read(fd_->get(), &info, sizeof info) == sizeof info) {
        }
        emit stopRequested();
    });
}

StopSignals::~StopSignals() = default;

}  // namespace vantrel
