/*
 * Shows an uploaded job read-only. The constructor builds one read-only edit per JobFieldRows
 * entry, split over two form columns, and a grid with a fixed row count. Fill decodes the data
 * field for the given revision through DecodeJobData. It writes each decoded field into the edit
 * at that field's index and each decoded row into the grid. Fill can be called again for a new
 * upload: it overwrites every edit and clears every grid cell first.
 */
#include "programming/windows/job_data_window.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"

namespace vantrel::programming {
namespace {

// The controller's texts are single-byte.
QString Received(std::string_view text) {
    // Latin-1 maps each byte to exactly one character, so every received byte shows and none is
    // dropped as invalid UTF-8.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// For the program's own captions, headers and control names, which are UTF-8.
QString Caption(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The fields in two columns, so that the grid keeps most of the height.
constexpr std::size_t kFieldsInFirstColumn = 6;

QTableWidgetItem* Cell(std::string_view text) {
    auto* item = new QTableWidgetItem(Received(text));
    // Leaving out ItemIsEditable makes a cell selectable but never editable, on top of the grid's
    // NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TJobDataForm::TJobDataForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TJobDataForm");
    setWindowTitle("Job Data");
    auto* layout = new QVBoxLayout(this);

    auto* columns = new QHBoxLayout;
    QFormLayout* forms[] = {new QFormLayout, new QFormLayout};
    // The first six table rows fill the left form and the rest the right; for example, the entry
    // at index 6 is the first one on the right.
    for (std::size_t at = 0; at < JobFieldRows().size(); ++at) {
        const JobFieldRow& row = JobFieldRows()[at];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(Caption(row.control));
        edit->setReadOnly(true);
        forms[at < kFieldsInFirstColumn ? 0 : 1]->addRow(Caption(row.caption), edit);
        // fields_ is indexed by the row's field value, not its table position, so Fill's index
        // matches job.fields whatever order the table lists them in.
        fields_[static_cast<std::size_t>(row.field)] = edit;
    }
    for (QFormLayout* form : forms) columns->addLayout(form, 1);
    layout->addLayout(columns);

    // The row count is fixed at kJobListMaxRows, not set from each upload.
    grid_ = new QTableWidget(kJobListMaxRows, static_cast<int>(kJobColumnCount), this);
    grid_->setObjectName("grid");
    grid_->setAccessibleName("Job list");
    QStringList headers;
    for (const JobColumnRow& column : JobColumnRows()) headers << Caption(column.header);
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Sizes the columns to their header texts while the grid is still empty.
    grid_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    layout->addWidget(grid_, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Ok");
    ok->setAccessibleName("Close job data");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);

    NameControls(this);
    const QScreen* shownOn = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1366x768 screen is assumed. boundedTo takes the smaller value in
    // each dimension, so 820x640 stays on that screen but becomes 800x600 on an 800x600 one.
    const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize(1366, 768);
    resize(QSize(820, 640).boundedTo(available));
}

void TJobDataForm::Fill(int revision, std::string_view data) {
    const JobData job = DecodeJobData(data, revision);
    for (std::size_t at = 0; at < fields_.size(); ++at) {
        fields_[at]->setText(Received(job.fields[at]));
        // Putting the cursor at 0 shows the start of a text longer than its edit.
        fields_[at]->setCursorPosition(0);
    }
    // Turning updates off stops the grid repainting after every cell, and they are turned back on
    // once all rows are in.
    grid_->setUpdatesEnabled(false);
    // clearContents deletes every item but keeps the headers and the row count.
    grid_->clearContents();
    for (std::size_t row = 0; row < job.rows.size(); ++row)
        for (std::size_t column = 0; column < kJobColumnCount; ++column)
            grid_->setItem(static_cast<int>(row), static_cast<int>(column), Cell(job.rows[row][column]));
    // A step name keeps its blank padding: the column is as wide as it, not elided.
    grid_->resizeColumnsToContents();
    grid_->setUpdatesEnabled(true);
}

}  // namespace vantrel::programming
