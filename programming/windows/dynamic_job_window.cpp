/*
 * Edits a dynamic job held in job_, showing it through the widgets that BuildDynamicJobWindow
 * returns into parts_. Field and name edits write into job_ at once. Render copies the whole job
 * back to the widgets, and RenderGrid refreshes only the component table. Adding goes through the
 * component dialog, and removing acts on the current grid row. Save and Load pass the job through
 * job files. OK checks the job against revision_, which SetRevision sets, and keeps the data text
 * for the caller.
 */
#include "programming/windows/dynamic_job_window.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>
#include <optional>

#include "programming/dynamic_job_file.h"
#include "programming/windows/job_component_dialog.h"
#include "session/windows/accessible_names.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel::programming {
namespace {

const QString kFileFilter = QStringLiteral("Dynamic jobs (*.job);;All files (*)");
constexpr char kFileSuffix[] = "job";
// Far more than 99 components take; a larger file is no job file.
constexpr qint64 kMaxFileBytes = 64 * 1024;

// On each failure, writes the reason through error (which must not be null) and returns nothing.
std::optional<QByteArray> ReadJobFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // Read no further than a job file can reach, whatever the path names.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    // Reading one byte past the limit is what shows the file is too long. A 65537-byte file is
    // refused.
    if (bytes.size() > kMaxFileBytes) {
        *error = QString("larger than %1 KiB: no dynamic job file").arg(kMaxFileBytes / 1024);
        return std::nullopt;
    }
    return bytes;
}

// Cells made here lack ItemIsEditable, so the grid changes only through job_. Text is set only
// when it differs.
void SetCell(QTableWidget& grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid.setItem(row, column, item);
    }
    if (item->text() != text) item->setText(text);
}

}  // namespace

TDynamicJobForm::TDynamicJobForm(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), parts_(BuildDynamicJobWindow(*this)) {
    componentDialog_ = new TjobCompForm(prompts_, this);
    Connect();
    Render();
    NameControls(this);
}

TDynamicJobForm::~TDynamicJobForm() = default;

void TDynamicJobForm::Connect() {
    for (std::size_t i = 0; i < parts_.fields.size(); ++i) {
        const auto field = static_cast<DynamicJobField>(i);
        // The index into parts_.fields doubles as the DynamicJobField value, so both follow the
        // same order.
        parts_.fields[i].OnChanged(this, [this, field](const QString& text) { FieldChanged(field, text); });
    }
    connect(parts_.jobName, &QLineEdit::textChanged, this,
            [this](const QString& text) { job_.SetName(text.toStdString()); });
    connect(parts_.add, &QPushButton::clicked, this, &TDynamicJobForm::Button1Click);
    connect(parts_.clearAll, &QPushButton::clicked, this, &TDynamicJobForm::Button2Click);
    connect(parts_.removeComponent, &QAction::triggered, this, &TDynamicJobForm::Cut1Click);
    connect(parts_.grid, &QWidget::customContextMenuRequested, this, &TDynamicJobForm::ShowPopupMenu);
    connect(parts_.save, &QPushButton::clicked, this, &TDynamicJobForm::SaveClick);
    connect(parts_.load, &QPushButton::clicked, this, &TDynamicJobForm::LoadClick);
    connect(parts_.ok, &QPushButton::clicked, this, &TDynamicJobForm::OkClick);
    connect(parts_.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDynamicJobForm::SetRevision(int revision) {
    revision_ = revision;
    // Also used by Button1Click, which reapplies it before every run of the component dialog.
    componentDialog_->ShowBatchCounter(BatchCounterShown(revision));
}

void TDynamicJobForm::FieldChanged(DynamicJobField field, const QString& text) {
    job_.SetText(field, text.toStdString());
    // The check runs on the text just stored in job_, not on the widget.
    parts_.fields[static_cast<std::size_t>(field)].ShowValidity(job_.Acceptable(field));
}

void TDynamicJobForm::Render() {
    for (std::size_t i = 0; i < parts_.fields.size(); ++i) {
        const auto field = static_cast<DynamicJobField>(i);
        parts_.fields[i].SetText(QString::fromStdString(job_.text(field)));
        parts_.fields[i].ShowValidity(job_.Acceptable(field));
    }
    const QString name = QString::fromStdString(job_.name());
    // Unlike the fields, the name is set only when it differs from the one shown.
    if (parts_.jobName->text() != name) parts_.jobName->setText(name);
    RenderGrid();
}

// One row per component and the empty row below them.
void TDynamicJobForm::RenderGrid() {
    QTableWidget& grid = *parts_.grid;
    const std::vector<JobComponent>& components = job_.components();
    const int count = static_cast<int>(components.size());
    // One more row than components. For example, 2 components give rows 0 and 1 filled and row 2
    // empty.
    grid.setRowCount(count + 1);
    for (int row = 0; row <= count; ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            // Blanks every cell of the last row and any column past the component fields, clearing
            // text left from earlier, longer renders.
            const bool filled = row < count && column < static_cast<int>(kComponentFieldCount);
            SetCell(
                grid, row, column,
                filled ? QString::fromStdString(components[static_cast<std::size_t>(row)].texts[column]) : QString());
        }
    }
    parts_.nbrComp->setText(QString::number(count));
    // Add is turned off once job_ refuses more components.
    parts_.add->setEnabled(job_.CanAdd());
}

void TDynamicJobForm::Button1Click() {
    // Checked again here, so a click while the job is full does nothing.
    if (!job_.CanAdd()) return;
    componentDialog_->ShowBatchCounter(BatchCounterShown(revision_));
    if (prompts_.ExecDialog(componentDialog_) != QDialog::Accepted) return;
    job_.Add(componentDialog_->component());
    RenderGrid();
    parts_.grid->scrollToBottom();
}

void TDynamicJobForm::Button2Click() {
    job_.ClearAll();
    RenderGrid();
}

void TDynamicJobForm::Cut1Click() {
    const int row = parts_.grid->currentRow();
    // Ignores the empty last row and the case of no current row.
    if (row < 0 || row >= static_cast<int>(job_.components().size())) return;
    job_.Remove(static_cast<std::size_t>(row));
    RenderGrid();
    // The component that moved up into its place, or the empty row.
    parts_.grid->setCurrentCell(row, 0);
}

void TDynamicJobForm::ShowPopupMenu(const QPoint& at) {
    const int row = parts_.grid->rowAt(at.y());
    // Makes the right-clicked row current, so Remove acts on it. Clicks right of the last column
    // pick column 0, since columnAt gives -1 there.
    if (row >= 0) parts_.grid->setCurrentCell(row, std::max(parts_.grid->columnAt(at.x()), 0));
    parts_.popupMenu->popup(parts_.grid->viewport()->mapToGlobal(at));
}

void TDynamicJobForm::OkClick() {
    // The refusal depends on the revision chosen through SetRevision.
    const std::string refusal = OkRefusal(job_, revision_);
    if (!refusal.empty()) {
        prompts_.ErrorBox(this, QString::fromStdString(refusal));
        return;
    }
    downloadText_ = DynamicJobData(job_, revision_);
    accept();
}

void TDynamicJobForm::SaveClick() {
    // Checks the job before asking for a file name, so a job that cannot be saved prompts for
    // none.
    const std::string refusal = JobFileRefusal(job_);
    if (!refusal.empty()) {
        prompts_.ErrorBox(this, QString::fromStdString(refusal));
        return;
    }
    const QString file = prompts_.SaveFileName(this, "Save Dynamic Job", QString(), kFileFilter, kFileSuffix);
    if (file.isEmpty()) return;
    QString error;
    if (!WriteWholeFile(file, QByteArray::fromStdString(JobFileText(job_)), &error))
        prompts_.ErrorBox(this, QString("Unable to save the dynamic job to %1:\n%2").arg(file, error));
}

void TDynamicJobForm::LoadClick() {
    const QString file = prompts_.OpenFileName(this, "Load Dynamic Job", QString(), kFileFilter);
    if (file.isEmpty()) return;
    QString error;
    const std::optional<QByteArray> bytes = ReadJobFile(file, &error);
    // If the read fails, loaded.job stays empty and the read error is shown.
    LoadedJob loaded;
    if (bytes) {
        loaded = LoadJobFile(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
        // After a successful read, the parser's error replaces the read error.
        error = QString::fromStdString(loaded.error);
    }
    if (!loaded.job) {
        prompts_.ErrorBox(this, QString("Unable to load the dynamic job %1:\n%2").arg(file, error));
        return;
    }
    // Replaces the whole job, then Render copies all fields, the name and the grid back to the
    // widgets.
    job_ = std::move(*loaded.job);
    Render();
}

void TDynamicJobForm::showEvent(QShowEvent* event) {
    // Sizes only on the first showing, so later openings keep the user's size. The size hint is
    // bounded by the screen's free area, or by 1366×768 when no screen is known.
    if (!sized_) {
        sized_ = true;
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize(1366, 768);
        resize(sizeHint().boundedTo(available));
    }
    QDialog::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel::programming
