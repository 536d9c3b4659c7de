/*
 * Builds a window for one kind of trace table: read-only edits filled from the table's EditText, a
 * CellChoosingView over a TraceTableModelAdapter of the same table, and a Reset Table button.
 * Session writes arrive in GroupWritten, which marks the group in written_. A shown window lets
 * refresh_ run ShowWrittenGroups later for the whole batch, while a hidden one runs it at once.
 * ShowWrittenGroups tells the adapter of each marked group and then refreshes the edits. A chosen
 * cell goes to the table's ReplotCell, whose outcome leads to nothing, an error box or a
 * replotRequested signal.
 */
#include "results/windows/trace_table_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

#include "results/windows/cell_choosing_view.h"
#include "results/windows/trace_table_model_adapter.h"
#include "results/windows/trace_table_text.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/accessible_names.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

// Object names, captions and screen-reader names that tell the angle window from the torque
// window.
struct TableLook {
    TraceKind kind;
    const char* objectName;
    const char* caption;
    const char* gridName;
    const char* gridReadName;  // what a screen reader calls the grid
};

constexpr TableLook kLooks[]{
    {TraceKind::Angle, "TAngleCurveTable", "Trace Table Angle", "TraceAngleValues", "Angle trace values"},
    {TraceKind::Torque, "TTorqueCurveTable", "Trace Table Torque", "TraceTorqueValues", "Torque trace values"},
};

// Any kind other than Angle gets the torque look.
const TableLook& LookOf(TraceKind kind) { return kind == TraceKind::Angle ? kLooks[0] : kLooks[1]; }

struct EditCaption {
    std::string_view edit;
    const char* caption;
};

constexpr EditCaption kEditCaptions[]{
    {"ETraceType", "Trace type:"},
    {"EResultId", "Result Id:"},
    {"ETimeStamp", "Time stamp:"},
    {"ETransducerType", "Transducer type:"},
    {"EUnitType", "Unit type:"},
    {"ENumberOfSamples", "Number of samples:"},
    {"EProgramId", "Program Id:"},
    {"EJobId", "Job Id:"},
    {"EJobSeqNr", "Job Seq Nr:"},
    {"ECoefficientMpy", "Coefficient Mpy:"},
    {"ECoefficientDiv", "Coefficient Div:"},
    {"ENumbSampleStage1", "Samples step 1:"},
    {"ENumbSampleStage2", "Samples step 2:"},
    {"ENumbSampleStage3", "Samples step 3:"},
    {"ENumbSampleStage4", "Samples step 4:"},
};

// A known edit name gets its caption. Any other name is shown as itself with a colon, so "EFoo"
// becomes "EFoo:".
QString CaptionOf(std::string_view edit) {
    for (const EditCaption& row : kEditCaptions)
        if (row.edit == edit) return QString::fromLatin1(row.caption);
    return TraceTableText(edit) + QLatin1Char(':');
}

constexpr int kEditsPerLine = 5;
// Default width in pixels of each grid column.
constexpr int kColumnWidth = 120;
// Wide enough for an identifier of 10 characters; the time stamp's for its 19.
constexpr int kEditCharacters = 12;
constexpr int kTimeStampCharacters = 20;

}  // namespace

TraceTableWindow::TraceTableWindow(TraceTableModel& model, UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(model),
      prompts_(prompts),
      refresh_(kRefreshInterval, [this] { ShowWrittenGroups(); }, this) {
    const TableLook& look = LookOf(model.kind());
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    auto* layout = new QVBoxLayout(this);
    // The edits scroll on a screen too small for them (a scale factor of 2).
    layout->addWidget(new FittingScrollArea(BuildEdits(), "Trace parameters", this));

    // The adapter works on the same table the edits read, so grid and edits show one state.
    adapter_ = new TraceTableModelAdapter(model_, this);
    values_ = new CellChoosingView(this);
    values_->setObjectName(look.gridName);
    values_->setAccessibleName(look.gridReadName);
    values_->setToolTip("Click trace result Id cell for trace curve ");
    values_->setModel(adapter_);
    values_->setWordWrap(false);
    values_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // Fixed row heights: the view never measures the thousands of rows it does not show.
    values_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the view's font height plus 6 pixels.
    values_->verticalHeader()->setDefaultSectionSize(values_->fontMetrics().height() + 6);
    values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    values_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view reports an item index, and ChooseCell shifts it into table coordinates.
    connect(values_, &CellChoosingView::cellChosen, this, &TraceTableWindow::ChooseCell);
    layout->addWidget(values_, 1);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton("Reset Table", this);
    reset->setObjectName("BResetTable");
    connect(reset, &QPushButton::clicked, this, &TraceTableWindow::BResetTableClick);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Fills the edits with the table's current values before any write arrives.
    ShowEdits();
    NameControls(this);
    resize(1180, 640);
}

QWidget* TraceTableWindow::BuildEdits() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    int position = 0;
    for (std::string_view name : TraceTableModel::EditNames()) {
        auto* label = new QLabel(CaptionOf(name), area);
        auto* edit = new QLineEdit(area);
        edit->setObjectName(TraceTableText(name));
        // Filled by the received traces only.
        edit->setReadOnly(true);
        const int characters = name == "ETimeStamp" ? kTimeStampCharacters : kEditCharacters;
        // The minimum width is that of 12 zeros, or 20 for the time stamp, in the edit's own font.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))));
        label->setBuddy(edit);
        const int line = position / kEditsPerLine;
        const int column = 2 * (position % kEditsPerLine);
        grid->addWidget(label, line, column);
        grid->addWidget(edit, line, column + 1);
        // Only edit columns stretch, so labels keep their natural width.
        grid->setColumnStretch(column + 1, 1);
        // Keyed by the name's bytes, the same key ShowEdits passes to EditText and editText looks
        // up.
        edits_.emplace(std::string(name), edit);
        ++position;
    }
    return area;
}

void TraceTableWindow::ShowEdits() {
    for (const auto& [name, edit] : edits_) {
        const QString text = TraceTableText(model_.EditText(name));
        // Only changed texts are set, so edits whose value is unchanged are left alone.
        if (edit->text() != text) edit->setText(text);
    }
}

QString TraceTableWindow::editText(const QString& name) const {
    // A name with no edit gives an empty string.
    const auto found = edits_.find(TraceTableBytes(name));
    return found == edits_.end() ? QString() : found->second->text();
}

void TraceTableWindow::GroupWritten(int group) {
    // Groups outside 1 to kGroups are ignored, so bit 0 of written_ is never set.
    if (group < 1 || group > TraceTableModel::kGroups) return;
    // Marking a group twice before a refresh is the same as marking it once.
    written_.set(static_cast<std::size_t>(group));
    // Hidden, nothing is drawn: the view follows at once.
    if (isVisible()) refresh_.Request();
    else ShowWrittenGroups();
}

void TraceTableWindow::ShowWrittenGroups() {
    // Reports marked groups in ascending order. The adapter re-reads the table's row count for
    // each one.
    for (int group = 1; group <= TraceTableModel::kGroups; ++group)
        if (written_.test(static_cast<std::size_t>(group))) adapter_->GroupWritten(group);
    // Cleared after reporting, so the next batch starts empty.
    written_.reset();
    ShowEdits();
}

void TraceTableWindow::BResetTableClick() {
    // Pending marks are dropped first, so a later refresh does not report groups of the emptied
    // table.
    written_.reset();
    adapter_->ResetTable();
    ShowEdits();
}

void TraceTableWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs after the base show handling, once the window has its size and place.
    KeepOnScreen(*this);
}

void TraceTableWindow::ChooseCell(const QModelIndex& index) {
    // Item (0, 0) becomes table cell (1, 1).
    ValuesSelectCell(TraceTableModelAdapter::TableRow(index), TraceTableModelAdapter::TableColumn(index));
}

void TraceTableWindow::ValuesSelectCell(int row, int column) {
    // ReplotCell decides what a cell means. Only its outcome is acted on here.
    const TraceTableModel::Replot replot = model_.ReplotCell(row, column);
    switch (replot.outcome) {
        case TraceTableModel::Replot::Outcome::Nothing: return;
        case TraceTableModel::Replot::Outcome::Refused: prompts_.ErrorBox(this, TraceTableText(replot.error)); return;
        case TraceTableModel::Replot::Outcome::Plotted: emit replotRequested(replot.plot); return;
    }
}

}  // namespace vantrel
