/*
 * Window that runs one probe at a time against an IPv4 address and port, shows its results as they
 * come in and saves them as CSV. Start checks the address, creates a new ProbeRun and connects its
 * progress and finished signals. Each progress update resizes the bar and refreshes the table
 * through CellsOf, and OnFinished sets the status from whether the run connected and completed.
 * UpdateButtons derives every control's enabled state from running() and the last run, so it is
 * called after each start and finish. Closing the window stops a running probe.
 */
#include "probe/windows/probe_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "probe/probe_report.h"
#include "probe/probe_run.h"
#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

constexpr int kDefaultPort = 4545;

}  // namespace

ProbeWindow::ProbeWindow(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window),
      prompts_(prompts),
      host_(new QLineEdit(this)),
      port_(new QSpinBox(this)),
      start_(new QPushButton("Start", this)),
      stop_(new QPushButton("Stop", this)),
      save_(new QPushButton("Save As CSV...", this)),
      progress_(new QProgressBar(this)),
      table_(new QTableWidget(0, 4, this)),
      status_(new QLabel(this)) {
    setObjectName("ProbeWindow");
    setWindowTitle("Probe");

    auto* hostLabel = new QLabel("Controller &address", this);
    hostLabel->setBuddy(host_);
    host_->setObjectName("probeHost");
    host_->setPlaceholderText("127.0.0.1");
    auto* portLabel = new QLabel("&Port", this);
    portLabel->setBuddy(port_);
    port_->setObjectName("probePort");
    port_->setRange(1, 65535);
    port_->setValue(kDefaultPort);
    start_->setObjectName("probeStart");
    start_->setAccessibleName("Start probe");
    stop_->setObjectName("probeStop");
    stop_->setAccessibleName("Stop probe");
    save_->setObjectName("probeSave");
    save_->setAccessibleName("Save probe table as CSV");
    progress_->setObjectName("probeProgress");
    progress_->setAccessibleName("Probe progress");
    // Range 0..1 with value 0 shows an empty bar until the first progress report gives the real
    // total.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setObjectName("probeStatus");
    status_->setAccessibleName("Probe status");

    table_->setObjectName("probeTable");
    table_->setAccessibleName("Probe results");
    // Four columns in the order of ReportCells.
    table_->setHorizontalHeaderLabels({"MID", "Name", "Revision", "Result"});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 50);
    table_->setColumnWidth(1, 230);
    table_->setColumnWidth(2, 70);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(hostLabel);
    addressRow->addWidget(host_, 1);
    addressRow->addWidget(portLabel);
    addressRow->addWidget(port_);
    addressRow->addWidget(start_);
    addressRow->addWidget(stop_);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(status_, 1);
    bottomRow->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(addressRow);
    layout->addWidget(progress_);
    layout->addWidget(table_, 1);
    layout->addLayout(bottomRow);

    setTabOrder(table_, save_);  // the table reads before the button under it

    connect(start_, &QPushButton::clicked, this, &ProbeWindow::Start);
    connect(stop_, &QPushButton::clicked, this, &ProbeWindow::Stop);
    connect(save_, &QPushButton::clicked, this, &ProbeWindow::SaveAsCsv);
    resize(640, 520);
    NameControls(this);
    UpdateButtons();
}

ProbeWindow::~ProbeWindow() = default;

void ProbeWindow::SetAddress(const QString& host, int port) {
    host_->setText(host);
    port_->setValue(port);
}

// run_ is null until the first Start.
bool ProbeWindow::running() const { return run_ && run_->running(); }

void ProbeWindow::Start() {
    if (running()) return;
    const QString host = host_->text().trimmed();
    // Only IPv4 text passes; an empty field also fails and is reported.
    if (QHostAddress(host).protocol() != QAbstractSocket::IPv4Protocol) {
        prompts_.ErrorBox(this, QString("\"%1\" is no IPv4 address, such as 127.0.0.1.").arg(host));
        return;
    }
    // Replaces any earlier run, which is destroyed together with its session and its report.
    run_ = std::make_unique<probe::ProbeRun>(
        probe::ProbeSettings{.host = host.toStdString(), .port = port_->value(), .answerTimeoutMs = answerTimeoutMs_});
    connect(run_.get(), &probe::ProbeRun::progress, this, [this](int finished, int total) {
        // The total is only known from the run, so the range is set on every update.
        progress_->setRange(0, total);
        progress_->setValue(finished);
        ShowReport();
    });
    connect(run_.get(), &probe::ProbeRun::finished, this, &ProbeWindow::OnFinished);
    status_->setText(QString("Probing %1:%2").arg(host).arg(port_->value()));
    run_->Start();
    UpdateButtons();
}

void ProbeWindow::Stop() {
    if (running()) run_->Stop();
}

void ProbeWindow::OnFinished() {
    ShowReport();
    // A failed connection is checked first, because such a run is never complete.
    if (!run_->everConnected())
        status_->setText(QString("Could not connect to %1:%2").arg(host_->text().trimmed()).arg(port_->value()));
    else if (run_->complete())
        status_->setText("Probe complete");
    else
        status_->setText("Probe stopped before every MID was answered");
    UpdateButtons();
    emit probeFinished();
}

void ProbeWindow::ShowReport() {
    if (!run_) return;
    const auto& results = run_->report().results;
    table_->setRowCount(static_cast<int>(results.size()));
    // Existing items are reused and only changed text is set, so repeated refreshes leave
    // unchanged cells alone.
    for (int row = 0; row < static_cast<int>(results.size()); ++row) {
        const probe::ReportCells cells = probe::CellsOf(results[static_cast<std::size_t>(row)]);
        const std::string* texts[] = {&cells.mid, &cells.name, &cells.revision, &cells.result};
        for (int column = 0; column < 4; ++column) {
            const QString text = QString::fromStdString(*texts[column]);
            QTableWidgetItem* item = table_->item(row, column);
            // Rows added by setRowCount start without items.
            if (item == nullptr)
                table_->setItem(row, column, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
}

void ProbeWindow::SaveAsCsv() {
    if (!run_) return;
    const QString path = prompts_.SaveFileName(this, "Save Probe As CSV", {}, "CSV files (*.csv)", "csv");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    QString error;
    if (!WriteWholeFile(path, QByteArray::fromStdString(probe::ReportCsv(run_->report())), &error))
        prompts_.ErrorBox(this, error);
}

void ProbeWindow::UpdateButtons() {
    const bool busy = running();
    start_->setEnabled(!busy);
    stop_->setEnabled(busy);
    host_->setEnabled(!busy);
    port_->setEnabled(!busy);
    // Saving needs a run that connected and has ended.
    save_->setEnabled(!busy && run_ && run_->everConnected());
}

void ProbeWindow::closeEvent(QCloseEvent* event) {
    // Stop only asks the run to end; finished and OnFinished may follow after the window has
    // closed.
    Stop();
    event->accept();
}

}  // namespace vantrel
