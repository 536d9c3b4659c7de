#pragma once
// The "Commands" tab of the session window: the command buttons and the VIN
// repetition timer (Timer1).
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "session/windows/chooser_lists.h"


namespace vantrel {

class SessionContext;
class TSendLineCtrlForm;
enum class DiginAction;

class CommandsTab : public QWidget {
    Q_OBJECT
public:
    CommandsTab(SessionContext& context, QWidget* parent = nullptr);

    // Sends a refused command again: MID 0140, 2504 and 2505 exactly as they were
    // sent last, the others with what their dialogs and choosers hold now;
    // false for a command this tab cannot repeat (or one not sent yet).
    bool RepeatCommand(int mid);

private:
    using Handler = void (CommandsTab::*)();
    // Sends one command from the current dialog values; false when they are missing.
    using Sender = bool (CommandsTab::*)();
    // A button either sends the request of key as it is, or runs its handler.
    struct Button {
        const char* name;
        const char* caption;
        const char* hint;
        const char* key;
        bool warns;  // CheckScheduleSupport before anything else
        Handler handler;
    };
    static const Button kButtons[];
    // A repeatable command: sent by the key as it is, or by its sender.
    struct Repeat {
        int mid;
        const char* key;
        Sender send;
    };
    static const Repeat kRepeats[];

    void Clicked(const Button& button);
    void TargetDisconnected();
    void TargetDisconnected(QWidget* over);
    // The chooser over a kept list, then the request with the chosen number.
    void ChooseAndSend(PsetFormMode mode, ChooserList list, const char* missingError, Sender send);

    // Shared by the buttons and the repeats.
    bool SendSelectPset();
    bool SendSelectJob();
    bool SendSetBatch();
    bool SendResetBatch();
    bool SendSelectMode();
    bool SendRestartJob();
    bool SendBatchDecrement();
    bool SendVin();
    bool SendIdentifier();
    bool SendPsetInDynamicJob();

    void selPsetClick();
    void selJobClick();
    void vinClick();
    void timeClick();
    void restJobClick();
    void setBatchClick();
    void resBatchClick();
    void OnBatchDec();
    void OnGraphTextClick();
    void textCompactClick();
    void jobOffClick();
    void IdentClick();
    void DoCalibrationClick();
    void TestMIDClick();
    void SetToolClick();
    void UserDataReqClick();
    void StartPairingClick();
    void AbortPairingClick();
    void PairingStatusClick();
    // Shows the pairing window, then asks for MID 0047 with the catalogue request.
    void SendPairing(const char* key);
    void selModeClick();
    void SelDynJobPsetClick();
    void DynPsetSelClick();
    void DynamicJobClick();
    void psetDownloadClick();
    void ComStartClick();
    void IOStatusClick();
    void SetRelayClick();
    void SelectorLedClick();
    void LineCtrlClick();
    void setdiginClick();
    void resetdiginClick();
    // The set or reset digital-input dialog, then its request.
    void SendDigin(DiginAction action, const char* key);
    // A request of a dialog that stays open: the dialog tells of a lost connection.
    void SendFrom(QWidget* dialog, const std::string& key, const std::vector<std::string>& arguments);
    void Timer1Tick();
    void OnSessionEnded();

    SessionContext& context_;
    QTimer timer1_;
    int vinCycleIndex_ = 1;
    std::optional<int> rememberedJob_;
    QPointer<TSendLineCtrlForm> lineControl_;  // made on first use, owned by the session window
};

}  // namespace vantrel
