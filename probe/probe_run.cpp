/*
 * Drives a ProbePlanner over a SessionController of its own. Every planner step passes through
 * Follow: Connect starts the session, Send hands the request to the session's engine, and Done
 * stops the run. Each telegram the session records on the line is parsed and fed back as
 * OnReceived or OnSent, and the single-shot answer timer feeds OnTimeout. The run ends in
 * OnSessionEnded, which turns running_ off and emits finished.
 */
#include "probe/probe_run.h"

#include "protocol/telegram.h"

namespace vantrel::probe {

ProbeRun::ProbeRun(ProbeSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), planner_(settings_.highestStartRevision) {
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] { Follow(planner_.OnTimeout()); });
    // Line recording is switched on because the lineTelegram signal is what feeds the planner.
    session_.SetRecordLine(true);
    connect(
        &session_, &SessionController::lineTelegram, this,
        [this](bool received, qint64, const QString&, const QByteArray& bytes) { OnLineTelegram(received, bytes); });
    connect(&session_, &SessionController::connectedChanged, this, [this](bool connected, const QString&) {
        // Lets the window tell "could not connect" apart from a probe that stopped.
        if (connected) everConnected_ = true;
    });
    connect(&session_, &SessionController::sessionEnded, this, &ProbeRun::OnSessionEnded);
}

ProbeRun::~ProbeRun() = default;

void ProbeRun::Start() {
    if (running_) return;
    running_ = true;
    Follow(planner_.Begin());
}

void ProbeRun::Stop() {
    if (!running_) return;
    answerTimer_.stop();
    // The planner is marked done before disconnecting, so telegrams still arriving until the
    // session ends only produce Wait steps.
    planner_.OnClosed();
    if (session_.engine())
        session_.disconnClick();
    else
        OnSessionEnded();
}

void ProbeRun::Follow(const ProbeStep& step) {
    // The timer is restarted before the step is acted on, so the answer time covers the send
    // itself.
    if (step.restartTimeout) answerTimer_.start(settings_.answerTimeoutMs);
    emit progress(planner_.finished(), planner_.total());
    switch (step.kind) {
        case ProbeStep::Kind::Connect: {
            ConnectionParameters parameters;
            parameters.host = settings_.host;
            parameters.portOrKind = settings_.port;
            parameters.startRevision = step.startRevision;
            session_.StartSession(parameters, 0);
            return;
        }
        case ProbeStep::Kind::Send:
            if (commThread* engine = session_.engine())
                engine->SendRequest({step.request.mid, step.request.revision, step.request.noAck}, step.request.data,
                                    false);
            return;
        case ProbeStep::Kind::Wait:
            return;
        case ProbeStep::Kind::Done:
            answerTimer_.stop();
            // complete_ is set only when the planner reaches Done, not when Stop or a broken line
            // ends the run.
            complete_ = true;
            Stop();
            return;
    }
}

void ProbeRun::OnLineTelegram(bool received, const QByteArray& bytes) {
    if (!running_) return;
    const ParsedTelegram telegram = ParseHeader(std::string_view(bytes.constData(), bytes.size()), true);
    // A MID of 0 means the header did not parse, and the telegram is skipped.
    if (telegram.mid == 0) return;
    if (received)
        Follow(planner_.OnReceived(telegram.mid, telegram.data));
    else
        Follow(planner_.OnSent(telegram.mid, telegram.revision));
}

void ProbeRun::OnSessionEnded() {
    // The running_ guard keeps a second end, after Stop already ended the run, from emitting
    // finished again.
    if (!running_) return;
    answerTimer_.stop();
    planner_.OnClosed();
    running_ = false;
    emit progress(planner_.finished(), planner_.total());
    emit finished();
}

}  // namespace vantrel::probe
