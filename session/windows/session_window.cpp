/*
 * Main window of one controller session. It lays out the display groups in a flow layout inside a
 * scroll area, with the request tabs below them and three status bars beneath. SessionController
 * signals and the session's RecordRouter records drive the display. Tightening and sync results
 * are queued and drawn in batches by a single-shot timer. Side windows are created on first use,
 * and event and error lines arriving earlier are buffered until then. closeEvent and
 * OnEngineTerminated share closing_ to decide when finished is emitted; Timer2 drives auto
 * reconnect and auto execute.
 */
#include "session/windows/session_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "session/windows/readable_colours.h"
#include "session/windows/refresh_stagger.h"
#include "session/windows/screen_fit.h"
#include "lists/alarm_handlers.h"
#include "monitors/windows/job_windows_session.h"
#include "monitors/windows/monitor_session.h"
#include "monitors/windows/status_windows_session.h"
#include "programming/program_handlers.h"
#include "programming/windows/program_pset.h"
#include "protocol/comm_thread.h"
#include "protocol/session_records.h"
#include "results/windows/result_colors.h"
#include "results/result_handlers.h"
#include "results/windows/multi_spindle_session.h"
#include "results/windows/operation_result_session.h"
#include "results/windows/result_window.h"
#include "results/windows/sync_result_session.h"
#include "results/windows/trace_session.h"
#include "results/tightening_result.h"
#include "session/log_file_name.h"
#include "session/windows/accessible_names.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/application_retry.h"
#include "session/windows/commands_tab.h"
#include "session/windows/connection_list.h"
#include "session/windows/mid_rev_dialog.h"
#include "session/windows/monitor_tab.h"
#include "session/windows/subscriptions_tab.h"
#include "session/windows/upload_tab.h"
#include "session/windows/debug_options.h"
#include "session/windows/flow_layout.h"
#include "lists/windows/event_lists.h"
#include "session/windows/hint_switch.h"
#include "session/windows/indicator.h"
#include "session/windows/local_parameters.h"
#include "session/windows/multrax_options.h"
#include "session/windows/release_window.h"
#include "session/windows/schedule_window.h"
#include "session/windows/seq_execution_group.h"
#include "session/windows/status_bar_row.h"
#include "session/windows/telegram_viewer.h"
#include "session/windows/test_mid_dialog.h"
#include "session/windows/user_prompts.h"
#include "session/windows/viewer_capture.h"

namespace vantrel {
namespace {

// Caps both the result log grid and the queue of rows waiting to be drawn.
constexpr int kResultLogRows = 50;
// The base delay between the first queued result and drawing; StartSession adds
// RefreshStagger(row) to it.
constexpr int kResultRenderMs = 250;

// A read-only display field of fixed width, 64 pixels unless the caller gives another.
QLineEdit* ReadOnlyEdit(const QString& name, QWidget* parent, int width = 64) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    return edit;
}

// Year-month-day, a colon, then the time of day, with a trailing space so the text can follow
// directly.
QString SessionStamp() { return QDateTime::currentDateTime().toString("yyyy-MM-dd:hh:mm:ss "); }

// Every status text the result log shows.
QStringList ResultLogStatusTexts() {
    // Two sync texts plus the six log status texts for the codes '0' to '5': eight texts in all.
    QStringList texts{QStringLiteral("SYNC Ok"), QStringLiteral("SYNC Nok")};
    for (char status = '0'; status <= '5'; ++status) {
        const std::string_view text = LogStatusText(status);
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return texts;
}

// The width a result log column needs for the widest of these texts: the
// text, the cell's margins on both sides and a character to spare.
int ResultLogColumnWidth(const QTableWidget& grid, const QStringList& texts) {
    // Measured in the grid's own font, so a larger font widens the columns too.
    const QFontMetrics metrics(grid.font());
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // For example, a widest text of 80 px, a focus margin of 2 and an average character of 7 px
    // give 80 + 2 × 3 + 7 = 93 px.
    return widest + 2 * margin + metrics.averageCharWidth();
}

}  // namespace

// Without a given AppDialogs the window makes and owns its own, and dialogs_ points to whichever
// is used.
TSVForm::TSVForm(UserPrompts& prompts, ConnectionList* list, HintSwitch* hints, AppDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts),
      ownDialogs_(dialogs ? nullptr : std::make_unique<AppDialogs>(prompts, this)),
      dialogs_(dialogs ? dialogs : ownDialogs_.get()),
      list_(list),
      hints_(hints) {
    setObjectName("TSVForm");
    // Closing only hides the window; closeEvent emits finished so the owner can release it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Must come first: the menus, shortcuts, session connections and retry helper below all look
    // up widgets that BuildWindow creates.
    BuildWindow();
    // Both must exist before ConnectSession, whose ConnectRecords hands records to them.
    programPset_ = new programming::ProgramPset(prompts_, *this);  // owned as a child
    traceSession_ = new TraceSession(prompts_, *this);  // owned as a child
    BuildMenus();
    AddButtonShortcuts();
    ConnectSession();
    // Takes the CommandsTab from the tabs, so it must follow BuildWindow.
    new ApplicationRetry(*this, *tabs_->findChild<CommandsTab*>(), this);  // owned as a child
    NameControlsForReaders();
    // Single shot: the first queued result starts it, and everything queued until it fires is
    // drawn at once.
    resultRender_.setSingleShot(true);
    resultRender_.setInterval(kResultRenderMs);
    connect(&resultRender_, &QTimer::timeout, this, &TSVForm::RenderResults);
    // Timer2 is set up but not started; Options2Click starts it and sets its interval.
    timer2_.setInterval(3000);
    connect(&timer2_, &QTimer::timeout, this, &TSVForm::Timer2Tick);
    // Leaves the result log and the fields in the empty state the other methods check for.
    ClearDisplayAreas();
}

TSVForm::~TSVForm() = default;

QWidget* TSVForm::BuildResultGroup() {
    auto* group = new QGroupBox("Result", this);
    group->setObjectName("ResultPanel");
    auto* layout = new QFormLayout(group);
    tq_ = ReadOnlyEdit("tq", group);
    an_ = ReadOnlyEdit("an", group);
    rdAnMin_ = ReadOnlyEdit("RdAnMin", group);
    rdAnMax_ = ReadOnlyEdit("RdAnMax", group);
    // Set green or red by ShowResultPanel when a result carries a status.
    statusLed_ = new Indicator(group);
    statusLed_->setObjectName("statusLed");
    layout->addRow("Torque:", tq_);
    layout->addRow("Angle:", an_);
    layout->addRow("Rundown angle min:", rdAnMin_);
    layout->addRow("Rundown angle max:", rdAnMax_);
    layout->addRow("Status:", statusLed_);
    return group;
}

QWidget* TSVForm::BuildAlarmGroup() {
    auto* group = new QGroupBox("Alarms", this);
    group->setObjectName("AlarmPanel");
    auto* layout = new QGridLayout(group);
    al_ = ReadOnlyEdit("al", group, 70);
    svrdy_ = new Indicator(group);
    svrdy_->setObjectName("svrdy");
    svrdy_->setToolTip("The SV ready triggered for the active alarm");
    toolrdy_ = new Indicator(group);
    toolrdy_->setObjectName("toolrdy");
    toolrdy_->setToolTip("The Tool ready triggered for the active alarm");
    auto* active = new QLabel("Active:", group);
    active->setBuddy(al_);
    svrdy_->setAccessibleName("SV ready");
    toolrdy_->setAccessibleName("Tool ready");
    layout->addWidget(active, 0, 0);
    layout->addWidget(al_, 0, 1);
    layout->addWidget(svrdy_, 0, 2);
    layout->addWidget(toolrdy_, 0, 3);
    layout->addWidget(new QLabel("History (new->old):", group), 1, 0, 1, 4);
    // Four history fields, e1 to e4, newest at index 0; OnAlarmAcknowledged shifts them along.
    for (int i = 0; i < 4; ++i) {
        history_[i] = new QLabel(group);
        history_[i]->setObjectName(QString("e%1").arg(i + 1));
        history_[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        history_[i]->setMinimumWidth(60);
        layout->addWidget(history_[i], 2, i);
    }
    remoteAck_ = new QPushButton("Acknowledge Controller Event", group);
    remoteAck_->setObjectName("RemoteAck");
    remoteAck_->setToolTip("MID = 78");
    // Enabled through the name "RemoteAck" in the list of connected controls once a connection is
    // up.
    remoteAck_->setEnabled(false);
    connect(remoteAck_, &QPushButton::clicked, this, &TSVForm::RemoteAcknowledgeClick);
    layout->addWidget(remoteAck_, 3, 0, 1, 3);
    auto* viewEvents = new QPushButton("View Events", group);
    viewEvents->setObjectName("ViewEvents");
    connect(viewEvents, &QPushButton::clicked, this, &TSVForm::ViewEventsClick);
    layout->addWidget(viewEvents, 3, 3);
    return group;
}

QWidget* TSVForm::BuildResultLog() {
    auto* group = new QGroupBox("Result log", this);
    group->setObjectName("ResultLog");
    auto* layout = new QVBoxLayout(group);
    // One empty row is the starting state AddResultLogRow recognises as an empty log.
    grid_ = new QTableWidget(1, 3, group);
    grid_->setObjectName("grid");
    grid_->setAccessibleName(group->title());
    grid_->setHorizontalHeaderLabels({"Time stamp", "Status", ""});
    grid_->verticalHeader()->hide();
    // Wide enough for the whole time stamp and the longest status, in the
    // font the grid has; a status never wraps.
    const int timeWidth = ResultLogColumnWidth(*grid_, {QStringLiteral("0000-00-00:00:00:00")});
    // Sized for all eight status texts, so no status is cut off.
    const int statusWidth = ResultLogColumnWidth(*grid_, ResultLogStatusTexts());
    grid_->setColumnWidth(0, timeWidth);
    grid_->setColumnWidth(1, statusWidth);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // its minimum width shows every column
    // Both columns in view without scrolling, and the empty one beside them.
    grid_->setMinimumWidth(timeWidth + statusWidth + grid_->horizontalHeader()->minimumSectionSize() +
                           grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth() + 8);
    layout->addWidget(grid_);
    return group;
}

QWidget* TSVForm::BuildSelectionGroup() {
    auto* group = new QGroupBox("Selection", this);
    auto* layout = new QFormLayout(group);
    // A field, not a fixed label: SelectionShown records rewrite its text.
    label11_ = new QLabel("Pset:", group);
    label11_->setObjectName("Label11");
    ps_ = ReadOnlyEdit("ps", group, 60);
    jb_ = ReadOnlyEdit("jb", group, 60);
    layout->addRow(label11_, ps_);
    layout->addRow("Job:", jb_);
    return group;
}

QWidget* TSVForm::BuildVantrelDisabledGroup() {
    auto* group = new QGroupBox("Vantrel Disabled", this);
    auto* layout = new QHBoxLayout(group);
    vlEnabled_ = new Indicator(group);
    // Coloured green or red by VantrelEnabledState records.
    vlEnabled_->setObjectName("VLEnabled");
    auto* label = new QLabel("VL Enabled", group);
    label->setBuddy(vlEnabled_);
    layout->addWidget(vlEnabled_);
    layout->addWidget(label);
    layout->addStretch();
    return group;
}

QWidget* TSVForm::BuildSessionGroup() {
    auto* group = new QGroupBox("Session", this);
    auto* layout = new QGridLayout(group);
    disconn_ = new QPushButton("Disconnect", group);
    disconn_->setObjectName("disconn");
    connect(disconn_, &QPushButton::clicked, this, &TSVForm::disconnClick);
    // Made in the order of the grid's rows, which is the order Tab follows.
    telegram_ = new QPushButton("View Telegrams", group);
    telegram_->setObjectName("Telegram");
    connect(telegram_, &QPushButton::clicked, this, &TSVForm::TelegramClick);
    log_ = new QCheckBox("Log To File", group);
    log_->setObjectName("log");
    connect(log_, &QCheckBox::clicked, this, &TSVForm::logClick);
    logKeepAlive_ = new QCheckBox("Show/Log Keep Alive ", group);
    logKeepAlive_->setObjectName("LogKeepAlive");
    // These boxes pass their state straight to the session; nothing else reads it here.
    connect(logKeepAlive_, &QCheckBox::toggled, this, [this](bool on) { session_.SetShowKeepAlive(on); });
    logLinkAck_ = new QCheckBox("Show/Log Link Ack", group);
    logLinkAck_->setObjectName("LogLinkAck");
    connect(logLinkAck_, &QCheckBox::toggled, this, [this](bool on) { session_.SetShowLinkAck(on); });
    startMessRev_ = new QComboBox(group);
    startMessRev_->setObjectName("StartMessRev");
    // Revisions 1 to 10 are offered.
    for (int revision = 1; revision <= 10; ++revision) startMessRev_->addItem(QString::number(revision));
    // The initial choice is set before the signal is connected, so it sends nothing to the
    // session.
    startMessRev_->setCurrentText("6");
    connect(startMessRev_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { session_.SetStartRevision(text.toInt()); });
    layout->addWidget(disconn_, 0, 0);
    layout->addWidget(telegram_, 0, 1);
    layout->addWidget(log_, 1, 0);
    layout->addWidget(logKeepAlive_, 1, 1);
    layout->addWidget(logLinkAck_, 2, 1);
    auto* startRevision = new QLabel("Comm start revision:", group);
    startRevision->setBuddy(startMessRev_);
    layout->addWidget(startRevision, 2, 0);
    layout->addWidget(startMessRev_, 3, 0);
    auto* viewErrorCodes = new QPushButton("View Error Codes", group);
    viewErrorCodes->setObjectName("ViewErrorCodes");
    connect(viewErrorCodes, &QPushButton::clicked, this, &TSVForm::ViewErrorCodesClick);
    layout->addWidget(viewErrorCodes, 3, 1);
    return group;
}

QWidget* TSVForm::BuildCommunicationParameters() {
    auto* group = new QGroupBox("Communication Parameters local", this);
    group->setObjectName("CommParamLocal");
    auto* layout = new QFormLayout(group);
    layout->setVerticalSpacing(4);  // five rows: the tallest group of its column
    struct EditRow {
        QLineEdit** edit;
        const char* name;
        const char* label;
        const char* initial;
        LocalParameter parameter;
    };
    // The initial texts are set before the connections, so the session is not told of them here.
    const EditRow rows[] = {
        {&eKeepAliveTime_, "EKeepAliveTime", "Keep Alive Time Sec:", "10", LocalParameter::KeepAliveTime},
        {&eLinkTimeOut_, "ELinkTimeOut", "Link Timeout mS:", "1000", LocalParameter::LinkTimeout},
        {&eNumbRetrans_, "ENumbRetrans", "Number of link retransmissions: ", "3", LocalParameter::Retransmissions},
    };
    for (const EditRow& row : rows) {
        auto* edit = new QLineEdit(row.initial, group);
        edit->setObjectName(row.name);
        edit->setFixedWidth(70);
        *row.edit = edit;
        layout->addRow(row.label, edit);
        // Copied out of the loop's row into the capture, so the lambda keeps its own value after
        // the local array is gone.
        const LocalParameter parameter = row.parameter;
        connect(edit, &QLineEdit::textChanged, this, [this, edit, parameter](const QString& text) {
            // ReadLocalParameter gives a validity flag and a value; the flag only colours the
            // field.
            const LocalParameterChange change = ReadLocalParameter(parameter, text.toStdString());
            ShowValidity(*edit, change.valid);
            // Stored at once, valid or not; applied only when valid.
            switch (parameter) {
                case LocalParameter::KeepAliveTime: session_.SetKeepAliveTime(change.value); break;
                case LocalParameter::LinkTimeout: session_.SetLinkTimeout(change.value); break;
                case LocalParameter::Retransmissions: session_.SetRetransmissions(change.value); break;
            }
        });
    }
    // The application retry edits join the same form.
    AddApplicationRetryEdits(*layout, group);
    return group;
}

void TSVForm::BuildWindow() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 2);
    outer->setSpacing(2);  // the status bars close together, as one

    // The display areas stand in columns side by side as far as the width
    // allows, then in further rows; they scroll when the window is smaller
    // than they need, and the status bars stay in view below them.
    auto* areas = new QWidget;
    // The flow layout of groups sits above the tabs inside the scrolled area.
    auto* stacked = new QVBoxLayout(areas);
    stacked->setContentsMargins(0, 0, 0, 0);
    auto* columns = new FlowLayout(nullptr, FlowRules{6});
    // With fill, the groups take stretch 1 and grow with the column, as the result log does;
    // without it a trailing stretch keeps them at the top.
    const auto column = [areas](std::initializer_list<QWidget*> groups, bool fill) {
        auto* widget = new QWidget(areas);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget* group : groups) layout->addWidget(group, fill ? 1 : 0);
        if (!fill) layout->addStretch();
        return widget;
    };
    auto* selectionRow = new QWidget(areas);
    auto* small = new QHBoxLayout(selectionRow);
    small->setContentsMargins(0, 0, 0, 0);
    small->addWidget(BuildSelectionGroup());
    small->addWidget(BuildVantrelDisabledGroup());
    // Made before the columns with this window as its SessionContext; its constructor already
    // reaches the session and the window.
    seqExecution_ = new SeqExecutionGroup(*this, this);
    columns->addWidget(column({BuildResultGroup(), selectionRow}, false));
    columns->addWidget(column({BuildResultLog()}, true));
    columns->addWidget(column({BuildAlarmGroup(), BuildSessionGroup()}, false));
    columns->addWidget(column({seqExecution_, BuildCommunicationParameters()}, false));
    stacked->addLayout(columns);

    midRev_ = new TMIDRev(prompts_, this);
    tabs_ = new QTabWidget(areas);
    tabs_->setObjectName("PageControl1");
    tabs_->addTab(new CommandsTab(*this, tabs_), "Commands");
    tabs_->addTab(new UploadTab(*this, tabs_), "Upload");
    tabs_->addTab(new MonitorTab(*this, tabs_), "Monitor");
    tabs_->addTab(new SubscriptionsTab(*this, tabs_), "Subscriptions");
    // Index 3 is Subscriptions, the fourth tab added, shown first.
    tabs_->setCurrentIndex(3);
    stacked->addWidget(tabs_, 1);

    auto* scroll = new QScrollArea(central);
    scroll->setObjectName("SessionAreas");
    scroll->setAccessibleName("Session display areas");
    scroll->setFrameShape(QFrame::NoFrame);
    // The areas follow the viewport's width, so the flow layout rewraps its columns as the window
    // is resized.
    scroll->setWidgetResizable(true);
    scroll->setWidget(areas);
    outer->addWidget(scroll, 1);

    statusBar1_ = new StatusBarRow("StatusBar1", {250, 150, 160, 90, 50}, central);
    statusBar2_ = new StatusBarRow("StatusBar2", {250, 250, 50}, central);
    statusBar3_ = new StatusBarRow("StatusBar3", {350, 350}, central);
    statusBar3_->setToolTip("Latest reported error");
    // Added top to bottom as 3, 2, 1, so StatusBar1 is the lowest bar.
    outer->addWidget(statusBar3_);
    outer->addWidget(statusBar2_);
    outer->addWidget(statusBar1_);
    setCentralWidget(central);
    // Computed after the areas and the status bars are in place, since OpeningSize measures both.
    resize(OpeningSize(*areas, *scroll));

    // The remembered choice reaches the session before any debug form exists, which copies it from
    // debugSettings_ when made.
    debugSettings_.restoreSubscriptions = RememberedRestoreSubscriptions();
    session_.SetRestoreSubscriptions(debugSettings_.restoreSubscriptions);
}

TViewTelegram* TSVForm::telegramViewer() {
    // Made once on first use and kept; later calls return the same viewer.
    if (viewer_) return viewer_.get();
    // It shows viewerLines_, so lines gathered before it existed appear too.
    viewer_ = std::make_unique<TViewTelegram>(prompts_, viewerLines_, this);
    viewer_->setWindowFlag(Qt::Window);
    // The title and connection text stored earlier by titleChanged and StartSession are applied to
    // a viewer made later.
    if (!viewerTitle_.isEmpty()) viewer_->setWindowTitle(viewerTitle_);
    viewer_->SetConnection(viewerConnection_);
    return viewer_.get();
}

void TSVForm::AppendViewerLine(const QString& text) {
    // The line is always stored; an open viewer is only told that lines were appended.
    AppendViewerSessionLine(viewerLines_, text);
    if (viewer_) viewer_->LinesAppended();
}

TDebugForm& TSVForm::debugForm() {
    if (debugForm_) return *debugForm_;
    debugForm_ = new TDebugForm(prompts_, this);
    // The new form starts from the window's current settings, and settingsChanged keeps
    // debugSettings_ in step afterwards.
    debugForm_->Apply(debugSettings_);
    connect(debugForm_, &TDebugForm::settingsChanged, this, [this] { debugSettings_ = debugForm_->settings(); });
    connect(debugForm_, &TDebugForm::restoreSubscriptionsToggled, this,
            [this](bool on) { session_.SetRestoreSubscriptions(on); });
    connect(debugForm_, &TDebugForm::doNotSendAckToggled, this,
            [this](bool on) { session_.SetDoNotSendAckByUser(on); });
    return *debugForm_;
}

TMultraxOptionsForm& TSVForm::multraxOptions() {
    if (multraxOptions_) return *multraxOptions_;
    multraxOptions_ = new TMultraxOptionsForm(this);
    multraxOptions_->setWindowFlag(Qt::Window);
    // The box is set from the session before the connection, so setting it does not echo back.
    multraxOptions_->ACKMID108()->setChecked(session_.ackMid108());
    connect(multraxOptions_, &TMultraxOptionsForm::ackMid108Changed, this,
            [this](bool on) { session_.SetAckMid108(on); });
    return *multraxOptions_;
}

TVitarRel& TSVForm::releaseWindow() {
    if (releaseWindow_) return *releaseWindow_;
    releaseWindow_ = new TVitarRel(prompts_, this);
    releaseWindow_->setWindowFlag(Qt::Window);
    return *releaseWindow_;
}

TAlarmEventList* TSVForm::alarmEventList() {
    if (alarmEvents_) return alarmEvents_;
    alarmEvents_ = new TAlarmEventList(prompts_, this);
    // std::exchange takes the buffered lines and leaves the buffer empty, so each line is added
    // exactly once.
    for (const QString& line : std::exchange(eventsBeforeWindow_, {})) alarmEvents_->Add(line);
    return alarmEvents_;
}

TComndErrorCodeList* TSVForm::errorCodeList() {
    if (errorCodes_) return errorCodes_;
    errorCodes_ = new TComndErrorCodeList(prompts_, this);
    // The same hand-over for command error lines gathered before the list was made.
    for (const QString& line : std::exchange(errorsBeforeWindow_, {})) errorCodes_->Add(line);
    return errorCodes_;
}

QSize TSVForm::OpeningSize(const QWidget& areas, const QWidget& scroll) const {
    // Without a screen, a 1366x768 area is assumed.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    // What the window adds around its areas: menu bar, status bars, margins.
    const QSize chrome = sizeHint() - scroll.sizeHint();
    // The width is capped by the screen. Example: areas hint 1500 plus chrome 10 on a 1920 screen
    // gives 1510.
    const int width = std::min(available.width(), areas.sizeHint().width() + chrome.width());
    // The flow layout's height depends on width, so it is asked at the width the areas will get;
    // at 1500, say 900 plus chrome 120 gives 1020.
    const int areasHeight = areas.hasHeightForWidth() ? areas.heightForWidth(width - chrome.width())
                                                      : areas.sizeHint().height();
    return {width, std::min(available.height(), areasHeight + chrome.height())};
}

void TSVForm::BuildMenus() {
    QMenu* controller = menuBar()->addMenu("Controller");
    QMenu* multrax = controller->addMenu("Multrax");
    // The Multrax submenu starts disabled; its Options action makes the options window on first
    // use.
    multrax->setEnabled(false);
    multrax->addAction("Options", this, [this] { multraxOptions().show(); });
    QMenu* debug = menuBar()->addMenu("Debug");
    debug->addAction("Options", this, &TSVForm::Options2Click)->setShortcut(QKeySequence::Preferences);
    debug->addAction("Open Log File", this, &TSVForm::LogFile1Click)->setShortcut(QKeySequence::Open);
    QMenu* help = menuBar()->addMenu("Help");
    showHints_ = help->addAction("Show Hints");
    showHints_->setCheckable(true);
    // Without a hint switch the item shows checked, and toggling it changes nothing.
    showHints_->setChecked(hints_ == nullptr || hints_->shown());
    connect(showHints_, &QAction::toggled, this, [this](bool on) {
        if (hints_) hints_->SetShown(on);
    });
    help->addAction("Open Specification", this, &TSVForm::OpenSpecification1Click)
        ->setShortcut(QKeySequence::HelpContents);
    QMenu* release = menuBar()->addMenu("Release");
    release->addAction("Description", this, &TSVForm::Description1Click);
}

// A button's own shortcut would go with its next caption (a caption sets its
// mnemonic), so the keys belong to the window and press the button.
void TSVForm::AddButtonShortcuts() {
    // Only buttons found by these object names get a key.
    struct ButtonKey {
        const char* button;
        QKeySequence key;
    };
    const ButtonKey keys[] = {
        {"Telegram", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"OpenSchedule", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"disconn", QKeySequence(Qt::CTRL | Qt::Key_D)},
    };
    for (const ButtonKey& entry : keys) {
        auto* button = findChild<QPushButton*>(entry.button);
        // A button that is not present is skipped.
        if (!button) continue;
        auto* action = new QAction(this);
        action->setObjectName(QString("%1Key").arg(entry.button));
        action->setShortcut(entry.key);
        // The key presses the button itself, so the button's own handler runs as for a mouse
        // click.
        connect(action, &QAction::triggered, button, &QPushButton::click);
        addAction(action);
    }
}

// Gives the tabs and the status panels the names screen readers announce.
void TSVForm::NameControlsForReaders() {
    tabs_->setAccessibleName("Requests");
    tabs_->tabBar()->setAccessibleName("Request pages");
    struct PanelName {
        StatusPanel panel;
        const char* name;
    };
    // What each status panel shows; its text is its description.
    static constexpr PanelName kPanels[] = {
        {kConnectionPanel, "Connection"},
        {kEventPanel, "Last status"},
        {kControllerVersionPanel, "Controller version"},
        {kSerialNumberPanel, "Serial number"},
        {kMemkeyPanel, "Memkey"},
        {kSystemTypePanel, "System type"},
        {kSystemSubtypePanel, "System subtype"},
        {kClientIdPanel, "Client id"},
        {kCommandErrorPanel, "Last command error"},
        {kLinkErrorPanel, "Last link error"},
    };
    StatusBarRow* bars[] = {statusBar1_, statusBar2_, statusBar3_};
    // Bar numbers start at 1, so bar 1 is statusBar1_ at index 0.
    for (const PanelName& entry : kPanels) bars[entry.panel.bar - 1]->SetPanelName(entry.panel.panel, entry.name);
    NameControls(this);
}

void TSVForm::ConnectSession() {
    connect(&session_, &SessionController::statusChanged, this, &TSVForm::OnStatus);
    connect(&session_, &SessionController::captionChanged, this, &TSVForm::OnCaption);
    // Only the flag is used; the text sent with it is dropped here.
    connect(&session_, &SessionController::connectedChanged, this, [this](bool on, const QString&) { OnConnected(on); });
    connect(&session_, &SessionController::lineOpened, this, [this](const QStringList& roles, bool actorPort) {
        // Once closing, the list row is already deleted, so late line events are not passed to the
        // list under this row index.
        if (list_ && !closing_) list_->LineOpened(rowIndex_, roles, actorPort);
    });
    connect(&session_, &SessionController::lineClosed, this, [this](const QStringList& roles, bool actorPort) {
        if (list_ && !closing_) list_->LineClosed(rowIndex_, roles, actorPort);
    });
    connect(&session_, &SessionController::titleChanged, this, [this](const QString& title, const QString&) {
        setWindowTitle(title);
        // Kept so a viewer created later gets the same title.
        viewerTitle_ = QString("View Telegrams %1").arg(title);
        if (viewer_) viewer_->setWindowTitle(viewerTitle_);
    });
    connect(&session_, &SessionController::telegramShown, this,
            [this](bool received, const QDateTime& at, const QString& name, const QByteArray& bytes) {
                AppendViewerTelegram(viewerLines_, received, at, name, bytes);
                // The telegram is stored even while no viewer exists.
                if (viewer_) viewer_->LinesAppended();
            });
    connect(&session_, &SessionController::doNotSendAckChanged, this,
            [this](bool on) {
                // Kept in debugSettings_ so a debug form made later shows it.
                debugSettings_.doNotSendAck = on;
                if (debugForm_) debugForm_->SetDoNotSendAck(on);
            });
    connect(&session_, &SessionController::errorBoxShown, this,
            [this](const QString& text) { prompts_.ErrorBox(this, text); });
    connect(&session_, &SessionController::logWriteFailed, this, &TSVForm::OnLogWriteFailed);
    connect(&session_, &SessionController::connectionDropped, this, &TSVForm::HideConnectionWindows);
    connect(&session_, &SessionController::sessionEnded, this, &TSVForm::OnEngineTerminated);
    connect(&session_, &SessionController::gapMarked, this,
            [this](const QString& text) { AppendViewerLine(SessionStamp() + text); });
    connect(&session_, &SessionController::subscriptionRestoring, this, &TSVForm::OnSubscriptionRestoring);
    ConnectRecords();
    // Double clicks on the result log open the stored result of that row.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TSVForm::gridDblClick);
}

// What this window shows of the session's records.
void TSVForm::ConnectRecords() {
    RecordRouter& records = session_.records();
    // Converts the records' std::string fields to QString.
    auto text = [](const std::string& t) { return QString::fromStdString(t); };
    records.On<SelectionShown>(this, [this, text](const SelectionShown& selection) {
        label11_->setText(text(selection.label));
        ps_->setText(text(selection.value));
        NameControl(ps_);
    });
    records.On<VantrelEnabledState>(this, [this](const VantrelEnabledState& state) {
        // Red when the record says so, green otherwise.
        vlEnabled_->SetColor(state.red ? QColor(Qt::red) : QColor(0, 255, 0));
    });
    records.On<ReceivedResult>(this, [this](const ReceivedResult& result) { OnTighteningResult(result); });
    records.On<SyncResultReceived>(this, [this](const SyncResultReceived& sync) { OnSyncResult(sync.shown); });
    records.On<AlarmShown>(this, [this, text](const AlarmShown& alarm) {
        OnAlarm(text(alarm.code), alarm.controllerReady, alarm.toolReady);
    });
    records.On<AlarmAcknowledgement>(this, [this](const AlarmAcknowledgement&) { OnAlarmAcknowledged(); });
    records.On<AlarmEventEntry>(this, [this, text](const AlarmEventEntry& entry) {
        const QString line = AlarmEventLine(text(entry.text), text(entry.eventNumber));
        // Until the event list exists its lines wait in eventsBeforeWindow_.
        if (alarmEvents_) alarmEvents_->Add(line);
        else eventsBeforeWindow_.append(line);
        // Every event is also checked against "Disconnect if Event occur".
        OnAlarmEvent(text(entry.eventNumber));
    });
    records.On<CommandErrorEntry>(this, [this, text](const CommandErrorEntry& error, const QDateTime& at) {
        const QString line = CommandErrorLine(at, text(error.text));
        if (errorCodes_) errorCodes_->Add(line);
        else errorsBeforeWindow_.append(line);
    });
    // Every program data upload, also while the program window is open.
    records.On<programming::ProgramDataUploaded>(
        programPset_, [this](const programming::ProgramDataUploaded& uploaded) { programPset_->Fill(uploaded.data); });
    traceSession_->Listen(records);  // every trace curve and plot parameter, also while its window is hidden
    SyncResultSession::Attach(*this, records);  // the newest sync result, for its window when shown
    MultiSpindleSession::Attach(*this, records);  // the last station result and the bolt store
    OperationResultSession::Attach(prompts_, *this, records);  // the result list and the last operation
    // The watched functions with their lamps, the inputs, the selector and the line-control lamps.
    MonitorSession::Attach(prompts_, *this, records, session_.watchedFunctions());
    JobWindowsSession::Attach(session_, *this, records);  // job status, identifiers, work orders, radio tool
    StatusWindowsSession::Attach(*this, records);  // sync status, pairing and the user data dialog
    records.On<JobInfo>(this, [this](const JobInfo& job) {
        // With keepsJobField the field shows "J" and the job id, e.g. "J3"; otherwise it is
        // cleared.
        if (job.keepsJobField) jb_->setText(QString("J%1").arg(job.jobId));
        else jb_->clear();
    });
}

void TSVForm::StartSession(const ConnectionParameters& parameters, int row) {
    // Stored so the log file name and a later reconnect use the same parameters.
    parameters_ = parameters;
    rowIndex_ = row;
    // Each session row adds its RefreshStagger to the base 250 ms render delay.
    resultRender_.setInterval(std::chrono::milliseconds(kResultRenderMs) + RefreshStagger(row));
    // The host text is cut to 47 characters and used in the title and the log file name.
    hostText_ = QString::fromStdString(parameters.host).left(47);
    viewerConnection_ = QString::fromStdString(CaptureConnectionText(parameters));
    if (viewer_) viewer_->SetConnection(viewerConnection_);
    setWindowTitle(QString("Vantrel Interface %1: %2:%3")
                       .arg(QString::fromUtf8(kProgramVersion.data(), static_cast<int>(kProgramVersion.size())),
                            hostText_)
                       .arg(parameters.portOrKind));
    // Set before the session starts; closeEvent deletes the list row only for a started window.
    started_ = true;
    session_.StartSession(parameters, row);
    // Shown before placing the viewer, whose position is taken from this window's frame.
    show();
    // The viewer opens beside the session window, not on top of it, as far
    // as the screen has room.
    TViewTelegram* viewer = telegramViewer();
    // The viewer gets the same stagger as the result rendering.
    viewer->SetRefreshStagger(RefreshStagger(row));
    // Eight pixels right of the session window, level with its top.
    viewer->move(frameGeometry().right() + 8, frameGeometry().top());
    viewer->show();
    // Runs after the viewer is shown, when its frame size is known, and pulls it back if it landed
    // off screen.
    KeepOnScreen(*viewer);
}

void TSVForm::Reconnect() {
    // Only one engine per window; with one running, this does nothing.
    if (session_.engine()) return;
    // The controller writes "Reconnect" to the log file; the viewer gets it too.
    AppendViewerLine(SessionStamp() + "Reconnect");
    telegramViewer()->show();
    session_.Reconnect();
}

void TSVForm::disconnClick() {
    // With an engine the button disconnects and hides the windows that need a connection.
    if (session_.engine()) {
        session_.disconnClick();
        HideConnectionWindows();
        return;
    }
    // Without an engine it reconnects: with a connection list when its row reads "Closed", and
    // without one when the session reports closed.
    if (list_ && list_->RowStatus(rowIndex_) == "Closed") Reconnect();
    else if (!list_ && session_.closed()) Reconnect();
}

// What a Disconnect hides; a line the engine drops (command errors 16 and 35,
// retransmissions used up) hides the same.
void TSVForm::HideConnectionWindows() {
    // The schedule window and the three session helpers are always present; the viewer and Multrax
    // options only once made.
    if (viewer_) viewer_->hide();
    seqExecution_->scheduleWindow()->hide();
    if (multraxOptions_) multraxOptions_->hide();
    MonitorSession::Of(*this)->HideWindows();
    JobWindowsSession::Of(*this)->HideWindows();
    StatusWindowsSession::Of(*this)->HideWindows();
}

// A relay or input function subscription made again: its monitor watches the
// function from before the request goes out, as when the user made it.
void TSVForm::OnSubscriptionRestoring(int mid, int, bool noAck, const QString& data) {
    struct Watched {
        int mid;
        MonitorKind monitor;
        const char* button;
    };
    // MID 216 is watched by the Relays monitor and 220 by the Digins monitor, each with its
    // button's name.
    static constexpr Watched kWatched[] = {{216, MonitorKind::Relays, "Relays"}, {220, MonitorKind::Digins, "Digins"}};
    MonitorSession* monitors = MonitorSession::Of(*this);
    for (const Watched& watched : kWatched) {
        if (watched.mid != mid || !monitors) continue;
        // The first three characters of the data give the function number. A watch that begins is
        // confirmed at once, since the request is going out.
        if (monitors->BeginWatch(watched.monitor, data.left(3).toInt(), noAck)) monitors->ConfirmWatch(watched.monitor);
        // The button is usable exactly while its monitor watches.
        if (auto* button = findChild<QPushButton*>(watched.button)) button->setEnabled(monitors->watching(watched.monitor));
    }
}

void TSVForm::SetRowIndex(int row) {
    rowIndex_ = row;
    // The running engine gets the new index too; without one, only the window keeps it.
    if (session_.engine()) session_.engine()->SetRowIndex(row);
}

// Goes through the session, as the other status texts do.
void TSVForm::ShowRoleText(const QString& text) { session_.ShowStatus(kConnectionPanel, text.toStdString()); }

QString TSVForm::statusText(int bar, int panel) const {
    const StatusBarRow* rows[] = {statusBar1_, statusBar2_, statusBar3_};
    // Bars are numbered 1 to 3; any other number gives an empty text.
    if (bar < 1 || bar > 3) return {};
    return rows[bar - 1]->text(panel);
}

void TSVForm::OnStatus(int bar, int panel, const QString& text) {
    StatusBarRow* rows[] = {statusBar1_, statusBar2_, statusBar3_};
    // A bar number outside 1 to 3 is ignored.
    if (bar >= 1 && bar <= 3) rows[bar - 1]->SetText(panel, text);
}

void TSVForm::OnCaption(const QString& button, const QString& caption) {
    if (auto* target = findChild<QPushButton*>(button)) {
        target->setText(caption);
        // Renamed so screen readers hear the new caption.
        NameControl(target);  // "Results: Unsub" once subscribed
    }
}

// False while the group has not been made.
bool TSVForm::addToSchedule() const { return seqExecution_ && seqExecution_->addMid(); }

void TSVForm::UncheckAddMid() { seqExecution_->UncheckAddMid(); }

void TSVForm::CheckScheduleSupport() {
    // Only warns; the caller decides whether the request is still sent.
    if (addToSchedule()) prompts_.ErrorBox(this, "Sequence execution add, not supported fort this MID");
}

void TSVForm::ClearAlarmPanel() {
    al_->clear();
    svrdy_->SetColor(Indicator::FaceColor());
    toolrdy_->SetColor(Indicator::FaceColor());
}

// A lost connection does nothing here; disabling happens in OnEngineTerminated.
void TSVForm::OnConnected(bool connected) {
    if (connected) {
        SetSessionButtonsEnabled(true);
        svrdy_->SetColor(Indicator::FaceColor());
        toolrdy_->SetColor(Indicator::FaceColor());
    }
}

// The controls a connection enables, and those that stay usable without one.
static const char* const kConnectedControls[] = {
    "enableTool", "disableTool", "time", "tool", "TagData", "psetId", "modeId", "jobId", "jobData", "selPset",
    "SelDynJobPset", "selMode", "selJob", "resBatch", "setBatch", "keepAlive", "restJob", "result", "sync",
    "syncRes", "pset", "job", "alarm", "vin", "resData", "vinSub", "batchInc", "batchDec", "AbJob",
    "LineCtrlButton", "textCompact", "graphText", "flashgreen", "IOStatus", "SetRelay", "DigInSub", "Histogram",
    "jobOff", "UnmountReq", "RemoteAck", "IdentSub", "BypassIdent", "ResetIdent", "ResetAllIdent", "Ident",
    "VLDisabledSub", "DoCalibration", "RelaySub", "digFuncSub", "ToolTagSub", "DynamicJob", "PsetData", "modeData",
    "selectorSocketSub", "SelectorLed", "LineCtrl", "setdigin", "resetdigin", "TestMID", "LockBatchDoneSub",
    "SetTool", "StartPairing", "ComStart", "ComStop", "AbortPairing", "PairingStatus", "Reboot", "MXResultSub",
    "AutoManModeSub", "UserDataReq", "UserData", "genericUnsubscribe", "genericSubscribe", "GenericDataRequest",
    "psetDownload"};
// Push buttons on the tabs with these names stay enabled when the session ends.
static const char* const kAlwaysUsable[] = {
    "ComStart", "DynPsetSel", "BMXBoltResultView", "AngleTrace", "TorqueTrace", "AngleTraceTable", "TorqueTraceTable",
    "RadioToolTightDataLoadStatus", "Tagview", "modeview", "modeDataView", "prpsetdataview", "OpenSchedule",
    "ExecuteSeq", "Telegram", "ViewErrorCodes", "ViewEvents"};
// Buttons whose caption goes back to "Subscribe" when the session ends.
static const char* const kSubscriptionButtons[] = {
    "result", "alarm", "pset", "job", "vinSub", "sync", "syncRes", "LineCtrlButton", "DigInSub", "IdentSub",
    "VLDisabledSub", "RelaySub", "selectorSocketSub", "digFuncSub", "ToolTagSub", "LockBatchDoneSub",
    "MXResultSub", "AutoManModeSub", "UserData"};

// Not symmetric: enabling turns on the listed controls found anywhere in the window, while
// disabling turns off every tab push button not in kAlwaysUsable, plus RemoteAck, and resets
// captions.
void TSVForm::SetSessionButtonsEnabled(bool enabled) {
    if (enabled) {
        for (const char* name : kConnectedControls)
            if (auto* control = findChild<QWidget*>(name)) control->setEnabled(true);
        return;
    }
    for (QPushButton* button : tabs_->findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        const bool usable = std::any_of(std::begin(kAlwaysUsable), std::end(kAlwaysUsable),
                                        [&](const char* kept) { return name == kept; });
        if (!usable) button->setEnabled(false);
    }
    remoteAck_->setEnabled(false);
    const auto setCaption = [this](const char* name, const QString& caption) {
        if (auto* button = tabs_->findChild<QPushButton*>(name)) {
            button->setText(caption);
            NameControl(button);
        }
    };
    // Resetting the captions also tells OnSyncResult that results are no longer subscribed.
    for (const char* name : kSubscriptionButtons) setCaption(name, "Subscribe");
    setCaption("genericUnsubscribe", "Unsub");
    setCaption("jobOff", "Job Off");
}

void TSVForm::ClearDisplayAreas() {
    // Stopping the timer and dropping the queue keeps results received before the clearing from
    // being drawn after it.
    resultRender_.stop();
    pendingPanel_.reset();
    pendingRows_.clear();
    grid_->setRowCount(1);
    // setRowCount(1) keeps row 0, so its items are deleted here to reach the empty state
    // AddResultLogRow checks.
    for (int column = 0; column < grid_->columnCount(); ++column) delete grid_->takeItem(0, column);
    for (QLineEdit* edit : {tq_, an_, ps_, jb_, al_}) edit->clear();
    for (QLabel* label : history_) label->clear();
    svrdy_->SetColor(Indicator::FaceColor());
    toolrdy_->SetColor(Indicator::FaceColor());
}

// Results are shown in batches: a controller may send a thousand a second,
// and the panel and the log need repainting only a few times a second.
void TSVForm::OnTighteningResult(const ReceivedResult& result) {
    // Only the newest panel is kept; each log row is queued.
    pendingPanel_ = result.panel;
    QueueResultLogRow(result.row);
}

// The result panel shows a sync result only while no tightening results are subscribed.
void TSVForm::OnSyncResult(const ReceivedResult& sync) {
    // The "result" button still reading "Subscribe" means tightening results are not subscribed.
    const auto* subscribe = tabs_->findChild<QPushButton*>("result");
    if (subscribe && subscribe->text() == "Subscribe") pendingPanel_ = sync.panel;
    QueueResultLogRow(sync.row);
}

void TSVForm::QueueResultLogRow(const ResultLogRow& row) {
    pendingRows_.push_back(row);
    // Only the newest 50 rows wait, since the grid keeps no more. Example: 60 results in one batch
    // leave 50 queued.
    if (pendingRows_.size() > static_cast<std::size_t>(kResultLogRows)) pendingRows_.pop_front();
    // Later results within the delay only queue; the running timer draws them all.
    if (!resultRender_.isActive()) resultRender_.start();
}

void TSVForm::RenderResults() {
    // The panel shows the newest queued result once, however many arrived.
    if (pendingPanel_) ShowResultPanel(*pendingPanel_);
    pendingPanel_.reset();
    // Qt draws the rows once, after this; turning updates off and on would
    // repaint the whole group around the grid as well.
    for (const ResultLogRow& row : pendingRows_) AddResultLogRow(row);
    // Rows are added in arrival order, each on top, so the newest ends up first.
    pendingRows_.clear();
}

void TSVForm::ShowResultPanel(const ResultPanel& panel) {
    // The text colour becomes readable on the field's base colour; an invalid result colour means
    // the palette's normal text colour.
    auto show = [](QLineEdit* edit, const std::string& text, ResultColor color) {
        edit->setText(QString::fromStdString(text));
        const QColor shown = ResultQColor(color);
        const QColor base = QApplication::palette(edit).color(QPalette::Base);
        const QColor textColor =
            shown.isValid() ? ReadableOn(shown, base) : QApplication::palette(edit).color(QPalette::Text);
        if (edit->palette().color(QPalette::Text) == textColor) return;  // a new palette repaints
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, textColor);
        edit->setPalette(palette);
    };
    show(tq_, panel.torque, panel.torqueColor);
    show(an_, panel.angle, panel.angleColor);
    // These fields are optional; when absent the previous text stays.
    if (panel.rundownAngleMin) rdAnMin_->setText(QString::fromStdString(*panel.rundownAngleMin));
    if (panel.rundownAngleMax) rdAnMax_->setText(QString::fromStdString(*panel.rundownAngleMax));
    // No status leaves the lamp's colour as it was.
    if (panel.statusLedGreen) statusLed_->SetColor(*panel.statusLedGreen ? QColor(0, 255, 0) : QColor(Qt::red));
}

void TSVForm::AddResultLogRow(const ResultLogRow& row) {
    // Newest first; the 51st result pushes the oldest out. The stored copy
    // travels with its row as the item's data.
    const bool firstRowEmpty = grid_->rowCount() == 1 && !grid_->item(0, 0);
    // A log of one row without an item is empty, so the first result fills row 0; after that each
    // result inserts a new row 0.
    if (!firstRowEmpty) grid_->insertRow(0);
    // The 51st insertion makes 51 rows and the bottom one, the oldest, is cut off.
    if (grid_->rowCount() > kResultLogRows) grid_->setRowCount(kResultLogRows);
    const std::string_view stamp = row.timeStamp();
    auto* time = new QTableWidgetItem(QString::fromUtf8(stamp.data(), static_cast<qsizetype>(stamp.size())));
    // The stored copy rides in the time cell's UserRole, where gridDblClick reads it.
    time->setData(Qt::UserRole, QByteArray::fromStdString(row.storedCopy));
    grid_->setItem(0, 0, time);
    grid_->setItem(0, 1, new QTableWidgetItem(QString::fromStdString(row.status)));
}

// Green for ready, red otherwise.
static QColor ReadyColor(bool ready) { return ready ? QColor(0, 255, 0) : QColor(Qt::red); }

void TSVForm::OnAlarm(const QString& code, bool controllerReady, bool toolReady) {
    al_->setText(code);
    svrdy_->SetColor(ReadyColor(controllerReady));
    toolrdy_->SetColor(ReadyColor(toolReady));
}

// The controller acknowledged the active alarm: it moves into the history.
void TSVForm::OnAlarmAcknowledged() {
    // With no active alarm nothing moves into the history.
    if (al_->text().isEmpty()) return;
    // e1 to e3 move to e2 to e4, and the oldest text in e4 is dropped.
    for (int i = 3; i > 0; --i) history_[i]->setText(history_[i - 1]->text());
    history_[0]->setText(al_->text());
    ClearAlarmPanel();
}

// "Disconnect if Event occur": the watched event ends the session and stops auto reconnect.
void TSVForm::OnAlarmEvent(const QString& eventNumber) {
    // A number that does not read gives no value and no disconnection.
    const std::optional<long long> number = EventNumberValue(eventNumber.toStdString());
    if (!debugSettings_.disconnectIfEvent || !number || *number != debugSettings_.eventNumber) return;
    // Auto reconnect is switched off, so Timer2 does not bring the session back.
    debugSettings_.autoReconnect = false;
    if (debugForm_) debugForm_->SetAutoReconnect(false);
    // Disconnects only while an engine runs.
    if (session_.engine()) disconnClick();
}

// The time stamp and the status of a row both open its stored result.
void TSVForm::gridDblClick(int row, int column) {
    // Only the time stamp and status columns open a result.
    if (column > 1) return;
    const QTableWidgetItem* item = grid_->item(row, 0);
    // Rows without a stored copy, such as the initial empty row, open nothing.
    if (!item || item->data(Qt::UserRole).isNull()) return;
    const QTableWidgetItem* status = grid_->item(row, 1);
    // A status starting with "SYNC" opens the sync result window; any other opens the result
    // window.
    if (status && status->text().startsWith("SYNC")) {
        SyncResultSession::Of(*this)->ShowLogged(item->data(Qt::UserRole).toByteArray().toStdString());
        return;
    }
    // Made once and reused for later rows.
    if (!resultWindow_) resultWindow_ = new TnewResForm(this);
    resultWindow_->Decode(item->data(Qt::UserRole).toByteArray().toStdString());
    resultWindow_->show();
    resultWindow_->raise();
}

void TSVForm::OnEngineTerminated() {
    SetSessionButtonsEnabled(false);
    session_.schedule()->SetRunning(false);  // a new engine must not pick the playback up
    // Timer2 keeps running while "Auto Reconnect" is ticked: it is what brings the session back.
    if (!debugSettings_.autoReconnect && !debugSettings_.autoExecuteAfterReboot) timer2_.stop();
    // "Closed" is what disconnClick and Timer2Tick look for to reconnect; when closing, the row is
    // already deleted.
    if (!closing_ && list_) list_->SetRowStatus(rowIndex_, "Closed");
    if (resultWindow_) resultWindow_->hide();
    SyncResultSession::Of(*this)->HideWindows();
    // A new connection starts with no watches.
    MonitorSession::Of(*this)->EndSession();  // a new connection starts watching nothing
    StatusWindowsSession::Of(*this)->HidePairing();  // no pairing goes on without the line
    ClearDisplayAreas();
    AppendViewerLine(SessionStamp() + "Connection closed");
    if (closing_) {
        emit finished();  // closed while connected: release once the engine has ended
        return;
    }
    // Auto Reconnect comes with the next tick of Timer2 while it is enabled.
}

void TSVForm::closeEvent(QCloseEvent* event) {
    // Accepted and hidden, since the window is not deleted on close.
    event->accept();
    hide();
    for (QWidget* window : {static_cast<QWidget*>(viewer_.get()), static_cast<QWidget*>(multraxOptions_),
                            static_cast<QWidget*>(releaseWindow_),
                            static_cast<QWidget*>(seqExecution_->scheduleWindow())})
        if (window) window->hide();
    MonitorSession::Of(*this)->HideWindows();
    JobWindowsSession::Of(*this)->HideWindows();
    StatusWindowsSession::Of(*this)->HideWindows();
    if (session_.engine()) {
        // finished waits for OnEngineTerminated, which emits it once the engine has ended.
        closing_ = true;
        session_.disconnClick();
        // Its sends would go nowhere now.
        if (TTestMIDForm* testMid = dialogs_->Find<TTestMIDForm>()) testMid->close();
        // The row goes at once, and closing_ keeps the session's line events from reaching it
        // afterwards.
        if (list_) list_->DeleteRow(rowIndex_);
        session_.WriteSessionLine("Connection closed");
        return;
    }
    // A window never started has no row in the list.
    if (list_ && started_) list_->DeleteRow(rowIndex_);
    closing_ = true;
    emit finished();
}

QString TSVForm::logFilePath() const {
    // Built from logFolder_, the host text and the port.
    return QString::fromStdString(LogFileName(logFolder_.toStdString(), hostText_.toStdString(), parameters_.portOrKind));
}

void TSVForm::logClick(bool checked) {
    // Unticking closes the file.
    if (!checked) {
        session_.CloseLogFile();
        return;
    }
    // Ticking while already logging does nothing.
    if (session_.logging()) return;
    QString error;
    if (!session_.OpenLogFile(logFilePath(), &error)) {
        prompts_.ErrorBox(this, QString("Unable to create the log file %1:\n%2").arg(logFilePath(), error));
        // On failure the box shows the reason and the tick is taken back.
        log_->setChecked(false);
    }
}

// The controller has closed the file already: the box tells why, "Log To File" shows it.
void TSVForm::OnLogWriteFailed(const QString& reason) {
    prompts_.ErrorBox(this, reason);
    // The tick is taken back to match the closed file.
    log_->setChecked(false);
}

void TSVForm::TelegramClick() {
    telegramViewer()->show();
    // The viewer exists after telegramViewer(), so raising it is valid here.
    viewer_->raise();
}

void TSVForm::ViewEventsClick() {
    alarmEventList()->show();
    // The list exists after alarmEventList().
    alarmEvents_->raise();
}

void TSVForm::ViewErrorCodesClick() {
    errorCodeList()->show();
    // The list exists after errorCodeList().
    errorCodes_->raise();
}

void TSVForm::Options2Click() {
    TDebugForm& form = debugForm();
    const int result = prompts_.ExecDialog(&form);
    // The settings are read back whatever the dialog's result, so a cancel also keeps changes the
    // form has made.
    debugSettings_ = form.settings();
    if (result == QDialog::Accepted) {
        // Interval and row limit change only on OK.
        timer2_.setInterval(debugSettings_.autoReconnectMs);
        const int rows = debugSettings_.clearTelegrams ? debugSettings_.maxRowCount : 0;
        // Without a viewer the limit goes to the stored lines, which a later viewer shows.
        if (viewer_) viewer_->SetRowLimit(rows);
        else viewerLines_.SetLimit(ViewerLineLimit(rows));
    }
    // Timer2 runs while either auto option is on, whatever the dialog's result.
    if (debugSettings_.autoExecuteAfterReboot || debugSettings_.autoReconnect) timer2_.start();
    else timer2_.stop();
}

void TSVForm::Timer2Tick() {
    // Reconnects through disconnClick: with a list when its row reads "Closed", and without one
    // when the session is closed and no engine runs.
    if (debugSettings_.autoReconnect && list_ && list_->RowStatus(rowIndex_) == "Closed") disconnClick();
    else if (debugSettings_.autoReconnect && !list_ && session_.closed() && !session_.engine()) disconnClick();
    // Tries every tick; ExecuteSeqClick returns quietly without an engine or rows.
    if (debugSettings_.autoExecuteAfterReboot) seqExecution_->ExecuteSeqClick();
}

// Beside the program in a build tree; in the shared data folder of an installed one.
QString TSVForm::DocumentsFolder() const {
    // The "Documents" folder beside the program wins when it exists.
    const QString beside = QCoreApplication::applicationDirPath() + "/Documents";
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/vantrel-interface-tester");
}

void TSVForm::LogFile1Click() {
    // Also sets logFolder_, which logFilePath builds on; mkpath creates it when missing.
    logFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Vantrel Interface Tester/";
    QDir().mkpath(logFolder_);
    const QString file = prompts_.OpenFileName(this, "Open Log File", logFolder_, "Log files (*.log);;All files (*)");
    if (file.isEmpty()) return;
    // OpenDocument opens the file with the program the system gives it.
    if (!prompts_.OpenDocument(QUrl::fromLocalFile(file)))
        prompts_.MessageBox(this, "Error.", "Unable to open Log File !");
}

void TSVForm::OpenSpecification1Click() {
    const QString file = DocumentsFolder() + "/Vantrel_Specification.pdf";
    // A missing file and a failed open both show the same message.
    if (!QFileInfo::exists(file) || !prompts_.OpenDocument(QUrl::fromLocalFile(file)))
        prompts_.MessageBox(this, "Error.", "Unable to open Vantrel specification.\nPlease Reinstall !");
}

void TSVForm::Description1Click() {
    releaseWindow().ShowDescription(QString::fromUtf8(kProgramVersion.data(), static_cast<int>(kProgramVersion.size())),
                                    DocumentsFolder() + "/ReleaseDescription.txt");
}

// Sent through SessionContext::Send, so without an engine nothing happens.
void TSVForm::RemoteAcknowledgeClick() { Send("acknowledge-alarm-remotely"); }

}  // namespace vantrel
