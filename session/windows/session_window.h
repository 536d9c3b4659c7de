#pragma once
// TSVForm: the window of one controller connection. It owns the session (the
// engine, its timers and the log file, in SessionController) and the windows of
// the connection, and renders what the engine reports.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

#include "protocol/connection_parameters.h"
#include "results/tightening_result.h"
#include "session/debug_settings.h"
#include "session/session_controller.h"
#include "session/viewer_lines.h"
#include "session/windows/session_context.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vantrel {

namespace programming {
class ProgramPset;
}
class ConnectionList;
class HintSwitch;
class Indicator;
class StatusBarRow;
class TDebugForm;
class TMultraxOptionsForm;
class TViewTelegram;
class SeqExecutionGroup;
class TVitarRel;
class TnewResForm;
class TAlarmEventList;
class TraceSession;
class TComndErrorCodeList;
class UserPrompts;

class AppDialogs;
class TMIDRev;

class TSVForm : public QMainWindow, public SessionContext {
    Q_OBJECT
public:
    // list, hints and dialogs may be null (a window on its own, in tests; it
    // then keeps application-wide dialogs of its own).
    TSVForm(UserPrompts& prompts, ConnectionList* list, HintSwitch* hints, AppDialogs* dialogs,
            QWidget* parent = nullptr);
    ~TSVForm() override;

    void StartSession(const ConnectionParameters& parameters, int row);
    void Reconnect() override;
    void disconnClick();
    void SetRowIndex(int row);
    int rowIndex() const { return rowIndex_; }
    QTableWidget* resultLog() const { return grid_; }
    TnewResForm* resultWindow() const { return resultWindow_; }
    // Results received and not yet shown in the panel and the log.
    bool resultsPending() const { return resultRender_.isActive(); }
    // The windows of the connection are made the first time they are shown or
    // asked for; what they show is kept while they are not there.
    TAlarmEventList* alarmEventList();
    TComndErrorCodeList* errorCodeList();
    // Panel 0 of StatusBar1: the role text the connection list chose.
    void ShowRoleText(const QString& text);

    // SessionContext
    QWidget* window() override { return this; }
    UserPrompts& prompts() override { return prompts_; }
    AppDialogs& dialogs() override { return *dialogs_; }
    SessionController& session() override { return session_; }
    commThread* engine() override { return session_.engine(); }
    TMIDRev& midRevision() override { return *midRev_; }
    bool addToSchedule() const override;
    void UncheckAddMid() override;
    void CheckScheduleSupport() override;
    void ClearAlarmPanel() override;

    TViewTelegram* telegramViewer();
    TDebugForm* debugOptions() { return &debugForm(); }
    const DebugSettings& debugSettings() const { return debugSettings_; }
    TMultraxOptionsForm& multraxOptions();
    TVitarRel& releaseWindow();
    SeqExecutionGroup* seqExecution() const { return seqExecution_; }
    QString statusText(int bar, int panel) const;
    QString logFolder() const { return logFolder_; }
    QString logFilePath() const;

signals:
    // The window was closed and its engine has ended: it may be released.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    TDebugForm& debugForm();
    // As large as the areas want, within the screen the window opens on.
    QSize OpeningSize(const QWidget& areas, const QWidget& scroll) const;
    QWidget* BuildResultGroup();
    QWidget* BuildAlarmGroup();
    QWidget* BuildResultLog();
    QWidget* BuildSelectionGroup();
    QWidget* BuildVantrelDisabledGroup();
    QWidget* BuildSessionGroup();
    QWidget* BuildCommunicationParameters();
    void BuildMenus();
    // Keys for the buttons used most, whose captions change.
    void AddButtonShortcuts();
    // Accessible names of what BuildWindow makes and of every labelled control.
    void NameControlsForReaders();
    void ConnectSession();

    void HideConnectionWindows();
    void AppendViewerLine(const QString& text);
    void OnStatus(int bar, int panel, const QString& text);
    void OnCaption(const QString& button, const QString& caption);
    void OnConnected(bool connected);
    void OnEngineTerminated();
    void ConnectRecords();
    void OnTighteningResult(const ReceivedResult& result);
    void OnSyncResult(const ReceivedResult& sync);
    void QueueResultLogRow(const ResultLogRow& row);
    void RenderResults();
    void ShowResultPanel(const ResultPanel& panel);
    void AddResultLogRow(const ResultLogRow& row);
    void ViewEventsClick();
    void ViewErrorCodesClick();
    void OnAlarm(const QString& code, bool controllerReady, bool toolReady);
    void OnAlarmAcknowledged();
    void OnAlarmEvent(const QString& eventNumber);
    void gridDblClick(int row, int column);
    void OnSubscriptionRestoring(int mid, int revision, bool noAck, const QString& data);
    void logClick(bool checked);
    void OnLogWriteFailed(const QString& reason);
    void TelegramClick();
    void Options2Click();
    void LogFile1Click();
    void OpenSpecification1Click();
    void Description1Click();
    void RemoteAcknowledgeClick();
    void Timer2Tick();
    void ClearDisplayAreas();
    void SetSessionButtonsEnabled(bool enabled);
    QString DocumentsFolder() const;

    UserPrompts& prompts_;
    std::unique_ptr<AppDialogs> ownDialogs_;
    AppDialogs* dialogs_;
    TMIDRev* midRev_ = nullptr;
    ConnectionList* list_;
    HintSwitch* hints_;
    SessionController session_;
    ConnectionParameters parameters_;
    int rowIndex_ = 0;
    QString hostText_;
    QString logFolder_;  // empty: the working directory, until "Open Log File" was used
    bool closing_ = false;
    bool started_ = false;
    QTimer timer2_;
    QTimer resultRender_;
    std::optional<ResultPanel> pendingPanel_;
    std::deque<ResultLogRow> pendingRows_;

    DebugSettings debugSettings_;
    // What the telegram viewer shows, kept also while it is not there.
    ViewerLines viewerLines_;
    QString viewerTitle_;
    QString viewerConnection_;
    // Goes before the lines it shows (also a Qt child of this window).
    std::unique_ptr<TViewTelegram> viewer_;
    // Entries that came while their list window was not there yet.
    QStringList eventsBeforeWindow_;
    QStringList errorsBeforeWindow_;

    // Windows of the connection, owned by this window (Qt parent), made on first use.
    TDebugForm* debugForm_ = nullptr;
    TMultraxOptionsForm* multraxOptions_ = nullptr;
    TVitarRel* releaseWindow_ = nullptr;
    TnewResForm* resultWindow_ = nullptr;
    TAlarmEventList* alarmEvents_ = nullptr;
    TComndErrorCodeList* errorCodes_ = nullptr;
    SeqExecutionGroup* seqExecution_ = nullptr;
    programming::ProgramPset* programPset_ = nullptr;  // the program window's model and the window
    TraceSession* traceSession_ = nullptr;  // the trace tables, the shown traces and the chart windows

    StatusBarRow* statusBar1_ = nullptr;
    StatusBarRow* statusBar2_ = nullptr;
    StatusBarRow* statusBar3_ = nullptr;
    QLineEdit* tq_ = nullptr;
    QLineEdit* an_ = nullptr;
    QLineEdit* rdAnMin_ = nullptr;
    QLineEdit* rdAnMax_ = nullptr;
    Indicator* statusLed_ = nullptr;
    QLineEdit* al_ = nullptr;
    Indicator* svrdy_ = nullptr;
    Indicator* toolrdy_ = nullptr;
    QLabel* history_[4] = {};
    QPushButton* remoteAck_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* label11_ = nullptr;
    QLineEdit* ps_ = nullptr;
    QLineEdit* jb_ = nullptr;
    Indicator* vlEnabled_ = nullptr;
    QPushButton* disconn_ = nullptr;
    QCheckBox* log_ = nullptr;
    QPushButton* telegram_ = nullptr;
    QCheckBox* logKeepAlive_ = nullptr;
    QCheckBox* logLinkAck_ = nullptr;
    QComboBox* startMessRev_ = nullptr;
    QLineEdit* eKeepAliveTime_ = nullptr;
    QLineEdit* eLinkTimeOut_ = nullptr;
    QLineEdit* eNumbRetrans_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QAction* showHints_ = nullptr;
};

}  // namespace vantrel
