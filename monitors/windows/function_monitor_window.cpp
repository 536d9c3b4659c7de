/*
 * Shows one monitor's watched functions as a lamp and caption per function, placed by hand on a
 * scrolled canvas under two reference combo lists. Render brings the rows_ map in line with the
 * model: rows whose function the model no longer finds are erased, new entries get a row, and each
 * entry's row is placed by its slot and painted. RenderFunction only repaints one existing row.
 * The canvas reports its minimum size as its size hint, so the scroll area gives it the room
 * SizeLampArea computes.
 */
#include "monitors/windows/function_monitor_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "monitors/windows/lamp_colours.h"
#include "monitors/windows/monitor_texts.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

constexpr int kLampLeft = 20;
constexpr int kCaptionLeft = 70;
constexpr int kLampSize = 20;
constexpr int kMargin = 8;
// Slots in view when the window opens, as far as the screen has room.
constexpr int kSlotsInView = 8;

// Builds the QString from the view's bytes with its explicit length, so text without a terminating
// null is read correctly.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The scrolled content: no layout, the lamps stand where their slots say;
// it asks for the room they take.
class LampCanvas : public QWidget {
public:
    // With no layout the canvas has no natural size; SizeLampArea sets its minimum size, and this
    // hint passes that on to the scroll area.
    QSize sizeHint() const override { return minimumSize(); }
};

// One combo list filled from FunctionListItems for the given kind, with the given object name.
QComboBox* ReferenceList(const char* name, FunctionKind kind, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    QStringList items;
    for (const std::string& item : FunctionListItems(kind)) items << Q(item);
    list->addItems(items);
    return list;
}

}  // namespace

TRelayMonitorForm::TRelayMonitorForm(MonitorKind kind, const FunctionMonitor& model, UserPrompts& prompts,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), kind_(kind), model_(model), prompts_(prompts) {
    setObjectName("TRelayMonitorForm");
    setWindowTitle(Q(MonitorCaption(kind)));
    lampArea_ = new LampCanvas;
    lampArea_->setObjectName("Lamps");
    header_ = BuildHeader(lampArea_);
    header_->move(kMargin, kMargin);
    header_->resize(header_->sizeHint());
    // The lamps start below the lists; a large font makes the lists taller than the room above the first slot.
    headerFits_ = std::max(0, header_->height() + 2 * kMargin - LampTop(1));
    scroll_ = new FittingScrollArea(lampArea_, "Watched functions", this);

    auto* save = new QPushButton("Save History...", this);
    save->setObjectName("SaveHistory");
    save->setToolTip("Save when each watched function switched, as CSV");
    connect(save, &QPushButton::clicked, this, &TRelayMonitorForm::SaveHistoryClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(save, 0, Qt::AlignRight);
    // Rendered before sizing, so the size hints already count the captions of the current entries.
    Render();
    // Room for a few lamps; more scroll.
    const int frame = 2 * scroll_->frameWidth();
    // The canvas height with kSlotsInView slots in use (the same sum SizeLampArea makes for a
    // lowest slot of 8), plus the scroll area's two frame edges.
    const int shown = LampTop(kSlotsInView) + kLampSize + kMargin + headerFits_ + frame;
    // The width adds a vertical scroll bar's width so the widest caption is not covered. The
    // height swaps the scroll area's own hint for the room of eight slots and keeps what the
    // button and margins take.
    resize(sizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width(),
           sizeHint().height() - scroll_->sizeHint().height() + shown);
}

QWidget* TRelayMonitorForm::BuildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* label;
        const char* list;
        FunctionKind kind;
    } kLists[] = {{"SVAlpha Relays :", "RelaySelection", FunctionKind::Relay},
                  {"SVAlpha Digins:", "DiginSelection", FunctionKind::Digin}};
    int row = 0;
    for (const auto& entry : kLists) {
        auto* label = new QLabel(entry.label, header);
        QComboBox* list = ReferenceList(entry.list, entry.kind, header);
        label->setBuddy(list);
        // "SVAlpha Relays": what the list is, whatever entry it shows.
        list->setAccessibleName(label->text().remove(':').simplified());
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        ++row;
    }
    return header;
}

TRelayMonitorForm::LampRow TRelayMonitorForm::MakeRow(const WatchedFunction& entry) {
    LampRow row;
    row.lamp = std::make_unique<Indicator>(lampArea_);
    row.lamp->setObjectName(QString("Lamp%1").arg(entry.function));
    row.lamp->setFixedSize(kLampSize, kLampSize);
    row.lamp->setAccessibleName(Q(LampName(kind_, entry)));
    row.caption = std::make_unique<QLabel>(Q(LampCaption(entry.function)), lampArea_);
    row.caption->setObjectName(QString("Caption%1").arg(entry.function));
    row.caption->setFixedHeight(kLampSize);
    row.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption is as wide as its text, so SizeLampArea can take the widest caption for the
    // canvas width.
    row.caption->resize(row.caption->sizeHint().width(), kLampSize);
    // Made while the window is shown: children show themselves only with their parent.
    row.lamp->show();
    row.caption->show();
    return row;
}

void TRelayMonitorForm::Place(const LampRow& row, int slot) {
    // The lamp's top edge for the slot, moved down by headerFits_ so an oversized header does not
    // overlap the first slot.
    const int top = LampTop(slot) + headerFits_;
    row.lamp->move(kLampLeft, top);
    row.caption->move(kCaptionLeft, top);
}

void TRelayMonitorForm::Paint(const LampRow& row, const WatchedFunction& entry) {
    row.lamp->SetColor(LampQColor(LampColourOf(entry)));
    row.lamp->setToolTip(Q(LampToolTip(entry)));
}

void TRelayMonitorForm::SizeLampArea(int lowestSlot) {
    int width = header_->width() + 2 * kMargin;
    // The width is the larger of the header with its margins and the widest caption's right edge
    // plus a margin.
    for (const auto& [function, row] : rows_) width = std::max(width, kCaptionLeft + row.caption->width() + kMargin);
    // With no entries (lowestSlot 0) the canvas only needs the header's height; otherwise it
    // reaches one margin below the lowest lamp.
    const int height = lowestSlot > 0 ? LampTop(lowestSlot) + kLampSize + kMargin + headerFits_
                                      : header_->height() + 2 * kMargin;
    lampArea_->setMinimumSize(width, height);
}

void TRelayMonitorForm::Render() {
    // Rows are dropped first, so a function the model no longer has loses its lamp and caption
    // before the remaining entries are placed.
    std::erase_if(rows_, [this](const auto& row) { return !model_.Find(row.first); });
    int lowestSlot = 0;
    for (const WatchedFunction& entry : model_.entries()) {
        auto found = rows_.find(entry.function);
        // A row is made only for a function without one; an existing lamp keeps its widget and is
        // just moved and repainted.
        if (found == rows_.end()) found = rows_.emplace(entry.function, MakeRow(entry)).first;
        Place(found->second, entry.slot);
        Paint(found->second, entry);
        // Slots are tracked for the deepest one, which sets the canvas height whatever order the
        // entries come in.
        lowestSlot = std::max(lowestSlot, entry.slot);
    }
    SizeLampArea(lowestSlot);
}

void TRelayMonitorForm::RenderFunction(int function) {
    const WatchedFunction* entry = model_.Find(function);
    const auto row = rows_.find(function);
    // Does nothing for a function the model does not know or that has no row yet, for example one
    // added since the last Render.
    if (entry && row != rows_.end()) Paint(row->second, *entry);
}

void TRelayMonitorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

void TRelayMonitorForm::SaveHistoryClick() {
    // An empty history gives an error box instead of a file prompt.
    if (model_.history().entries().empty()) {
        prompts_.ErrorBox(this, "No history to save");
        return;
    }
    const QString file =
        prompts_.SaveFileName(this, "Save History", QString(), "CSV files (*.csv);;All files (*)", "csv");
    // An empty file name means no file was chosen, and nothing is written.
    if (file.isEmpty()) return;
    const std::string text = model_.HistoryText();
    QString error;
    // On a failed write, the file name and the error text filled in by WriteWholeFile are shown
    // together.
    if (!WriteWholeFile(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error))
        prompts_.ErrorBox(this, QString("Unable to save the history to %1:\n%2").arg(file, error));
}

}  // namespace vantrel
