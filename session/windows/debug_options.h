#pragma once
// The session's debug options: acknowledge suppression, automatic reconnect,
// disconnect on an alarm, automatic schedule execution and the viewer's row
// limit. Shown modally; "Close" accepts only when every field is valid.
#include <QDialog>
#include <QString>

#include "session/debug_settings.h"

class QCheckBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

// The rules behind the red fields, as pure functions of the edit's text.
bool ValidAutoReconnectTime(const QString& text);
bool ValidEventNumber(const QString& text);
bool ValidRowCount(const QString& text);

// "Restore subscriptions after reconnect" as the user last left it.
bool RememberedRestoreSubscriptions();

class TDebugForm : public QDialog {
    Q_OBJECT
public:
    explicit TDebugForm(UserPrompts& prompts, QWidget* parent = nullptr);

    bool doNotSendAck() const;
    // Set by the engine; does not emit doNotSendAckToggled.
    void SetDoNotSendAck(bool on);
    bool autoReconnect() const;
    // The reconnect interval; the last valid one while the field is red.
    int autoReconnectMs() const;
    bool disconnectIfEvent() const;
    // The watched alarm number; the last valid one while the field is red.
    int eventNumber() const;
    bool autoExecuteAfterReboot() const;
    bool clearTelegrams() const;
    // "Restore subscriptions after reconnect": off until a user turns it on,
    // then remembered between runs.
    bool restoreSubscriptions() const;
    // The row limit stored by the last successful "Close".
    int maxRowCount() const { return storedRowCount_; }

    // "Close": refuses while a field is red, otherwise stores the row limit and accepts.
    void Button1Click();

    // The options as the controls stand.
    DebugSettings settings() const;
    // Puts kept options into the controls, without telling the engine.
    void Apply(const DebugSettings& settings);
    void SetAutoReconnect(bool on);

signals:
    // Any option changed, by the user or by a call.
    void settingsChanged();
    // Only when the user ticks or clears "Do not send acknowledge".
    void doNotSendAckToggled(bool on);
    void restoreSubscriptionsToggled(bool on);

private:
    // An edit with a validity rule and the check box it governs.
    struct CheckedField {
        QLineEdit* TDebugForm::*edit;
        QCheckBox* TDebugForm::*box;
        bool (*valid)(const QString&);
        int TDebugForm::*lastValid;
        const char* error;
    };
    // In the order "Close" reports them.
    static const CheckedField kCheckedFields[3];

    void Revalidate();

    UserPrompts& prompts_;
    QCheckBox* doNotSendAck_ = nullptr;
    QCheckBox* autoConnect_ = nullptr;
    QLineEdit* timeAutoReConnect_ = nullptr;
    QCheckBox* disconnectIfEvent_ = nullptr;
    QLineEdit* eventNr_ = nullptr;
    QCheckBox* restoreSubscriptions_ = nullptr;
    QCheckBox* autoExecuteAfterReboot_ = nullptr;
    QCheckBox* clearTelegramBox_ = nullptr;
    QLineEdit* maxRowCount_ = nullptr;
    int lastValidTime_ = 1000;
    int lastValidEventNr_ = 100;
    int lastValidRowCount_ = 1000;
    int storedRowCount_ = 1000;
};

}  // namespace vantrel
