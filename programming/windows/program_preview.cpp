/*
 * Builds a dialog with a choice of send, a heading and a read-only table, and fills the table from
 * the program model for the send chosen. Offer sets the choices and shows the first of them. Each
 * change of choice and each Refresh rebuilds the heading and every row from the model as it stands
 * now, so the preview keeps no copy of the values. The dialog holds only a reference to the model,
 * which must outlive it.
 */
#include "programming/windows/program_preview.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "programming/windows/program_texts.h"
#include "session/windows/accessible_names.h"

namespace vantrel::programming {
namespace {

// The size is passed explicitly, as a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Six headers, in the order of the PreviewRow fields that Refresh writes into each row.
const QStringList kColumns{"PID", "Step", "Parameter", "From controller", "To send", "Unit"};

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Selectable but never editable, on top of the table's NoEditTriggers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

TProgramPreview::TProgramPreview(const ProgramModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("TProgramPreview");
    setWindowTitle("Preview of the sends");
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    auto* label = new QLabel("Send:", this);
    send_ = new QComboBox(this);
    send_->setObjectName("PreviewSend");
    label->setBuddy(send_);
    choice->addWidget(label);
    choice->addWidget(send_);
    choice->addStretch(1);
    layout->addLayout(choice);
    heading_ = new QLabel(this);
    heading_->setObjectName("PreviewHeading");
    layout->addWidget(heading_);
    entries_ = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
    entries_->setObjectName("PreviewEntries");
    entries_->setAccessibleName("Entries to send");
    entries_->setHorizontalHeaderLabels(kColumns);
    entries_->verticalHeader()->hide();
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entries_->horizontalHeader()->setStretchLastSection(true);
    entries_->setWordWrap(false);
    layout->addWidget(entries_, 1);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("PreviewClose");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Offer blocks this signal while it refills the list and then calls Refresh once itself.
    connect(send_, &QComboBox::currentIndexChanged, this, &TProgramPreview::Refresh);
    NameControls(this);
    const QScreen* shownOn = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed size bounds the window; the wanted 760 by 520 shrinks to
    // fit a smaller screen.
    const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize(1366, 768);
    resize(QSize(760, 520).boundedTo(available));
}

void TProgramPreview::Offer(const std::vector<SendKind>& sends) {
    sends_ = sends;
    // Kept quiet while clearing and refilling; otherwise each index change would call Refresh
    // midway, with sends_ already replaced.
    const QSignalBlocker quiet(send_);
    send_->clear();
    for (const SendKind kind : sends_) send_->addItem(Text(SendButtonCaption(kind)));
    // No selection when no send is offered; Refresh then empties the view.
    send_->setCurrentIndex(sends_.empty() ? -1 : 0);
    Refresh();
}

SendKind TProgramPreview::shownSend() const {
    const int index = send_->currentIndex();
    // Falls back to Changed when no valid entry is chosen. Refresh returns before calling this
    // when the list is empty.
    return index >= 0 && static_cast<std::size_t>(index) < sends_.size() ? sends_[static_cast<std::size_t>(index)]
                                                                          : SendKind::Changed;
}

void TProgramPreview::Refresh() {
    if (sends_.empty()) {
        heading_->clear();
        entries_->setRowCount(0);
        return;
    }
    const SendKind kind = shownSend();
    heading_->setText(QString::fromStdString(SendHeading(kind, model_)));
    const std::vector<PreviewEntry> preview = model_.Preview(kind);
    // Updates are off while the rows are replaced, so the table repaints once, after the columns
    // are resized.
    entries_->setUpdatesEnabled(false);
    // Setting the count drops the surplus rows of a larger earlier send; setItem replaces the
    // items of the rows that are kept.
    entries_->setRowCount(static_cast<int>(preview.size()));
    for (int at = 0; at < static_cast<int>(preview.size()); ++at) {
        const PreviewRow row = PreviewRowOf(preview[static_cast<std::size_t>(at)]);
        // Pointers into row, in column order; row lives until the end of this iteration, after
        // Cell has copied each text.
        const std::string* texts[] = {&row.pid, &row.step, &row.parameter, &row.fromController, &row.toSend, &row.unit};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
            entries_->setItem(at, column, Cell(*texts[column]));
    }
    entries_->resizeColumnsToContents();
    entries_->setUpdatesEnabled(true);
}

}  // namespace vantrel::programming
