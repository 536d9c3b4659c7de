/*
 * Builds the two retry edits of a session window's form and ties them, the session's records and
 * its application-command timer to one ApplicationRetryState. A refused command arrives as an
 * ApplicationRetryRequest and starts the timer. Each tick rereads the time-out edit and asks the
 * state whether to repeat, with the commands tab doing the resending. It stops the timer unless a
 * repeat went out, and shows an error box once the repeats are used up. The edits must be added
 * under their object names before ApplicationRetry is built, because the constructor looks them up
 * only once.
 */
#include "session/windows/application_retry.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QString>

#include "session/windows/readable_colours.h"
#include "protocol/session_records.h"
#include "session/session_controller.h"
#include "session/windows/commands_tab.h"
#include "session/windows/session_context.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// These names are shared by AddApplicationRetryEdits and the constructor's lookup; if they differ,
// the pointers stay null and the edits stay unconnected.
constexpr char kRetriesName[] = "ENumbOfApplicationRetry";
constexpr char kTimeoutName[] = "EApplicationCommandTimeout";
constexpr int kEditWidth = 70;

struct RetryEdit {
    const char* name;
    const char* label;
    const char* initial;
};
constexpr RetryEdit kEdits[] = {
    {kRetriesName, "Number of application command  retries:", "3"},
    {kTimeoutName, "Application command timeout mS:", "1000"},
};

}  // namespace

void AddApplicationRetryEdits(QFormLayout& layout, QWidget* group) {
    for (const RetryEdit& row : kEdits) {
        auto* edit = new QLineEdit(QString::fromLatin1(row.initial), group);
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setFixedWidth(kEditWidth);
        layout.addRow(QString::fromLatin1(row.label), edit);
    }
}

ApplicationRetry::ApplicationRetry(SessionContext& context, CommandsTab& commands, QObject* parent)
    : QObject(parent), context_(context), commands_(commands) {
    setObjectName("ApplicationRetry");
    QWidget* window = context_.window();
    // Either edit may be missing. A missing edit's handler is then never connected, and the tick
    // skips rereading the time-out.
    retries_ = window->findChild<QLineEdit*>(kRetriesName);
    timeout_ = window->findChild<QLineEdit*>(kTimeoutName);
    if (retries_) connect(retries_, &QLineEdit::textChanged, this, &ApplicationRetry::ENumbOfApplicationRetryChange);
    if (timeout_)
        connect(timeout_, &QLineEdit::textChanged, this, &ApplicationRetry::EApplicationCommandTimeoutChange);
    SessionController& session = context_.session();
    session.records().On<ApplicationRetryRequest>(
        this, [this](const ApplicationRetryRequest& retry) { StartApplicationRetry(retry.failedMid); });
    connect(&session, &SessionController::applicationCommandTick, this,
            &ApplicationRetry::ApplicationCommandTimeoutTimer);
}

// A further refusal of a repeat restarts the wait.
void ApplicationRetry::StartApplicationRetry(int failedMid) {
    state_.Start(failedMid);
    context_.session().StartApplicationTimer();
}

void ApplicationRetry::ApplicationCommandTimeoutTimer() {
    SessionController& session = context_.session();
    context_.UncheckAddMid();
    // The tick takes the interval from the edit as typed, without the range check. So "50" ticks
    // every 50 ms even while the edit shows it as invalid, and text that is not a number gives 0.
    if (timeout_) session.SetApplicationTimeout(IntervalAtTick(timeout_->text().toStdString()));
    // Without an engine, the state gives up at once instead of repeating.
    const RetryStep step = state_.Tick(context_.engine() != nullptr,
                                       [this](int mid) { return commands_.RepeatCommand(mid); });
    if (step.action == RetryStep::Action::Repeat) return;  // runs on until an accept or a refusal
    session.StopTimer(SessionTimer::ApplicationCommand);
    if (step.action == RetryStep::Action::GiveUp)
        context_.prompts().ErrorBox(context_.window(), QString::fromUtf8(step.message.data(),
                                                                         static_cast<qsizetype>(step.message.size())));
}

// Only a valid limit reaches the state; invalid text keeps the last valid limit and only marks the
// edit.
void ApplicationRetry::ENumbOfApplicationRetryChange(const QString& text) {
    const RetryEditValue limit = ReadRetryLimit(text.toStdString());
    ShowValidity(*retries_, limit.valid);
    if (limit.valid) state_.SetLimit(limit.value);
}

// Unlike the limit, an invalid time-out still changes the interval, falling back to 1000 ms. The
// timer is stopped either way, so a change made during repeats halts them until the next refusal
// starts the timer again.
void ApplicationRetry::EApplicationCommandTimeoutChange(const QString& text) {
    const RetryEditValue timeout = ReadApplicationTimeout(text.toStdString());
    ShowValidity(*timeout_, timeout.valid);
    SessionController& session = context_.session();
    session.SetApplicationTimeout(IntervalAfterTimeoutChange(timeout));
    session.StopTimer(SessionTimer::ApplicationCommand);
}

}  // namespace vantrel
