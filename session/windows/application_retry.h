#pragma once
// Repeats of the commands the controller refused for a passing reason, driven
// by the session's ApplicationCommandTimeout timer, and the two edits of the
// "Communication Parameters local" group that set how often and how far apart.
#include <QObject>

#include "session/windows/application_retry_state.h"

class QFormLayout;
class QLineEdit;
class QString;
class QWidget;

namespace vantrel {

class CommandsTab;
class SessionContext;

// Adds "Number of application command  retries:" and "Application command
// timeout mS:" to the group's form; ApplicationRetry finds them by name.
void AddApplicationRetryEdits(QFormLayout& layout, QWidget* group);

class ApplicationRetry : public QObject {
    Q_OBJECT
public:
    // The commands tab sends the repeats with the values of its dialogs.
    ApplicationRetry(SessionContext& context, CommandsTab& commands, QObject* parent = nullptr);

    const ApplicationRetryState& state() const { return state_; }

private:
    void StartApplicationRetry(int failedMid);
    void ApplicationCommandTimeoutTimer();
    void ENumbOfApplicationRetryChange(const QString& text);
    void EApplicationCommandTimeoutChange(const QString& text);

    SessionContext& context_;
    CommandsTab& commands_;
    QLineEdit* retries_ = nullptr;
    QLineEdit* timeout_ = nullptr;
    ApplicationRetryState state_;
};

}  // namespace vantrel
