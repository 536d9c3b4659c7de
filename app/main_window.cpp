/*
 * Runs the main window: a table of controller connections, each row paired with a TSVForm session
 * window kept in sessions_ under the same row number. OpenConnection, reached from the connection
 * dialog or from main, fills the first empty row and appends another, so one empty grid row always
 * trails the data. LineOpened and LineClosed set a row's status and its Actor, Viewer or Classic
 * type. The context menu and its shortcuts act on the selected row. List row r is shown in grid
 * row r - 1, so every grid access subtracts one.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTableWidget>
#include <QUdpSocket>
#include <QVBoxLayout>

#include "app/connection_dialog.h"
#include "app/discovery.h"
#include "probe/windows/probe_window.h"
#include "session/windows/accessible_names.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/hint_switch.h"
#include "session/windows/screen_fit.h"
#include "session/windows/session_window.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// kColumns counts two untitled columns beyond the four named ones.
enum Column { kIp = 0, kPort = 1, kStatus = 2, kType = 3, kColumns = 6 };

}  // namespace

TForm1::TForm1(UserPrompts& prompts, const QString& addressesFile, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts) {
    setObjectName("TForm1");
    setWindowTitle("Vantrel Interface Tester");
    hints_ = new HintSwitch(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* newConnection = new QGroupBox("New connection", central);
    auto* buttonRow = new QHBoxLayout(newConnection);
    auto* connButt = new QPushButton("Controller", newConnection);
    connButt->setObjectName("connButt");
    connButt->setShortcut(QKeySequence::New);
    buttonRow->addWidget(connButt);
    buttonRow->addStretch();
    connect(connButt, &QPushButton::clicked, this, &TForm1::connButtClick);

    auto* available = new QGroupBox("Available Controllers", central);
    auto* gridLayout = new QVBoxLayout(available);
    // The grid starts with one empty row, which OpenConnection fills before it appends the next.
    grid_ = new QTableWidget(1, kColumns, available);
    grid_->setObjectName("grid");
    grid_->setAccessibleName(available->title());
    grid_->setHorizontalHeaderLabels({"IP", "Port", "Status", "Type", "", ""});
    grid_->verticalHeader()->hide();
    const int widths[] = {100, 50, 100, 100, 50, 50};
    for (int column = 0; column < kColumns; ++column) grid_->setColumnWidth(column, widths[column]);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    gridLayout->addWidget(grid_);
    // The cell coordinates are ignored; gridDblClick uses the current row, which the double click
    // has selected.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { gridDblClick(); });

    auto* popup = new QMenu(this);
    popup->setObjectName("PopupMenu1");
    // The keys act on the selected row without the menu open; the menu shows them.
    QAction* reconnect = popup->addAction("Reconnect", this, &TForm1::Reconnect1Click);
    reconnect->setShortcut(QKeySequence::Refresh);
    QAction* disconnect = popup->addAction("Disconnect", this, &TForm1::Disconnect1Click);
    disconnect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Adding the actions to the window makes their shortcuts work anywhere in it, not only in the
    // open menu.
    addActions({reconnect, disconnect});
    connect(grid_, &QTableWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(grid_->viewport()->mapToGlobal(at)); });

    QMenu* controllerMenu = menuBar()->addMenu("&Controller");
    controllerMenu->setObjectName("ControllerMenu");
    QAction* probe = controllerMenu->addAction("&Probe...", this, &TForm1::ProbeClick);
    probe->setObjectName("ProbeAction");

    layout->addWidget(newConnection);
    layout->addWidget(available, 1);
    setCentralWidget(central);
    resize(560, 360);

    // One dialog is built here and reused for every new connection; Activate resets it each time.
    connForm_ = new TconnForm(prompts_, addressesFile, this);
    dialogs_ = std::make_unique<AppDialogs>(prompts_, this);
    NameControls(this, NameContext::GroupAndLabel);  // "New connection: Controller"
}

TForm1::~TForm1() = default;

QString TForm1::Cell(int row, int column) const {
    // A cell that was never written has no item and reads as empty, which the empty-row checks
    // rely on.
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void TForm1::SetCell(int row, int column, const QString& text) {
    if (row < 0 || row >= grid_->rowCount()) return;
    grid_->setItem(row, column, new QTableWidgetItem(text));
}

TSVForm* TForm1::sessionAt(int row) const {
    // Row 0 is not a data row, and rows from kMaxRows on have no slot, so both give nullptr.
    if (row < 1 || row >= kMaxRows) return nullptr;
    return sessions_[static_cast<std::size_t>(row)].data();
}

// The trailing empty row is not counted.
int TForm1::connectionCount() const { return grid_->rowCount() - 1; }

QStringList TForm1::SerialPorts() const {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) ports << info.systemLocation();
    ports << demoPorts_;
    return ports;
}

void TForm1::connButtClick() {
    // The port list is set first, so the reset in Activate selects its first entry.
    connForm_->SetComPorts(SerialPorts());
    connForm_->Activate();
    if (prompts_.ExecDialog(connForm_) != QDialog::Accepted) return;
    OpenConnection(connForm_->parameters());
}

TSVForm* TForm1::OpenConnection(const ConnectionParameters& parameters) {
    // Grid rows are 0-based here with the header outside the grid: data row r is grid row r - 1.
    int row = 1;
    while (row < grid_->rowCount() && (!Cell(row - 1, kIp).isEmpty() || !Cell(row - 1, kPort).isEmpty())) ++row;
    // Trace: with a single empty grid row, row stays 1. Once that row is filled and another
    // appended, the loop stops at row 2, the new empty row. If no slot is left, nothing is added
    // and nullptr is returned.
    if (row >= kMaxRows) return nullptr;

    auto* window = new TSVForm(prompts_, this, hints_, dialogs_.get(), this);
    // The window has this main window as its parent but shows as a top-level window of its own.
    window->setWindowFlag(Qt::Window);
    sessions_[static_cast<std::size_t>(row)] = window;
    // A finished session window deletes itself later.
    connect(window, &TSVForm::finished, window, &QObject::deleteLater);
    SetCell(row - 1, kIp, QString::fromStdString(parameters.host).trimmed());
    SetCell(row - 1, kPort, QString::number(parameters.portOrKind));
    SetCell(row - 1, kStatus, "Connecting");
    // The window receives its row so it can report back under that number.
    window->StartSession(parameters, row);
    // Appending keeps one empty grid row at the end for the next connection.
    grid_->setRowCount(grid_->rowCount() + 1);
    return window;
}

// The grid shows data rows only; the row numbers of the list start at 1.
QString TForm1::RowStatus(int row) const { return Cell(row - 1, kStatus); }

void TForm1::SetRowStatus(int row, const QString& status) { SetCell(row - 1, kStatus, status); }

void TForm1::LineOpened(int row, const QStringList& roles, bool actorPort) {
    // Roles that are missing give empty texts, since value() returns an empty string out of range.
    const QString actor = roles.value(0), viewer = roles.value(1), classic = roles.value(2);
    SetRowStatus(row, "Connected");
    TSVForm* window = sessionAt(row);
    if (actorPort) {
        SetCell(row - 1, kType, "Actor");
        if (window) window->ShowRoleText(actor);
        // Every row whose port cell reads "4545" becomes a Viewer, and its window gets the viewer
        // text.
        for (int other = 1; other < grid_->rowCount(); ++other) {
            if (Cell(other - 1, kPort) != "4545") continue;
            SetCell(other - 1, kType, "Viewer");
            if (TSVForm* otherWindow = sessionAt(other)) otherWindow->ShowRoleText(viewer);
        }
        return;
    }
    SetCell(row - 1, kType, "Classic");
    if (window) window->ShowRoleText(classic);
    const QString port = Cell(row - 1, kPort);
    if (port == "0" || port == "1") return;  // serial lines are always classic
    for (int other = 1; other < grid_->rowCount(); ++other) {
        // If any row uses port 4546, this classic row is shown as a Viewer instead; the search
        // stops at the first match.
        if (Cell(other - 1, kPort) != "4546") continue;
        SetCell(row - 1, kType, "Viewer");
        if (window) window->ShowRoleText(viewer);
        break;
    }
}

void TForm1::LineClosed(int row, const QStringList& roles, bool actorPort) {
    SetRowStatus(row, "Closed");
    // A closed line that is not on the actor port only changes its status.
    if (!actorPort) return;
    SetCell(row - 1, kType, "Actor");
    // Rows on port 4545 fall back to Classic and get the classic role text.
    for (int other = 1; other < grid_->rowCount(); ++other) {
        if (Cell(other - 1, kPort) != "4545") continue;
        SetCell(other - 1, kType, "Classic");
        if (TSVForm* otherWindow = sessionAt(other)) otherWindow->ShowRoleText(roles.value(2));
    }
}

void TForm1::Reconnect1Click() {
    // With no current row, currentRow gives -1, so row is 0 and sessionAt returns nullptr.
    const int row = grid_->currentRow() + 1;
    TSVForm* window = sessionAt(row);
    // Only a closed line is reconnected, and its status changes before the window is asked to
    // reconnect.
    if (!window || RowStatus(row) != "Closed") return;
    SetRowStatus(row, "Connecting");
    window->Reconnect();
}

void TForm1::Disconnect1Click() {
    const int row = grid_->currentRow() + 1;
    TSVForm* window = sessionAt(row);
    // Rows that are already Closed are not disconnected again.
    if (!window || RowStatus(row) == "Closed") return;
    window->disconnClick();
}

void TForm1::ProbeClick() {
    // The probe window is created on first use and kept afterwards.
    if (!probeWindow_) probeWindow_ = new ProbeWindow(prompts_, this);
    const int row = grid_->currentRow() + 1;
    bool numeric = false;
    // An empty or non-numeric port cell leaves numeric false, so the probe keeps its own address.
    const int port = Cell(row - 1, kPort).toInt(&numeric);
    // Ports 0 and 1 stand for the serial lines, which the probe does not use.
    if (!probeWindow_->running() && !Cell(row - 1, kIp).isEmpty() && numeric && port > 1)
        probeWindow_->SetAddress(Cell(row - 1, kIp), port);
    ShowInFront(*probeWindow_);
}

void TForm1::gridDblClick() {
    const int row = grid_->currentRow() + 1;
    // The trailing empty row and a call with no selection are ignored.
    if (Cell(row - 1, kIp).isEmpty()) return;
    if (TSVForm* window = sessionAt(row)) {
        ShowInFront(*window);
    }
}

void TForm1::DeleteRow(int row) {
    // row < rowCount means the last grid row, which is the empty trailing one, is never removed.
    if (row < 1 || row >= grid_->rowCount()) return;
    sessions_[static_cast<std::size_t>(row)] = nullptr;
    // Each later window moves down one slot and is told its new row, so sessions_ stays aligned
    // with the grid after removeRow; deleting row 2 moves row 3's window to slot 2.
    for (int moved = row + 1; moved < kMaxRows; ++moved) {
        sessions_[static_cast<std::size_t>(moved - 1)] = sessions_[static_cast<std::size_t>(moved)];
        sessions_[static_cast<std::size_t>(moved)] = nullptr;
        if (TSVForm* window = sessionAt(moved - 1)) window->SetRowIndex(moved - 1);
    }
    grid_->removeRow(row - 1);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, even while session windows, which are separate
    // top-level windows, are still open.
    QApplication::quit();
}

bool TForm1::SendDiscovery(const QString& address, quint16 port) {
    // The socket is made on first use and reused for later sends.
    if (!udpSocket1_) udpSocket1_ = new QUdpSocket(this);
    const auto datagram = DiscoveryDatagram();
    const QByteArray bytes(reinterpret_cast<const char*>(datagram.data()), static_cast<qsizetype>(datagram.size()));
    // This is true only when the whole datagram was written; a failed write returns -1, which
    // never equals the size.
    return udpSocket1_->writeDatagram(bytes, QHostAddress(address), port) == bytes.size();
}

}  // namespace vantrel
