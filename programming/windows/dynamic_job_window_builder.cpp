/*
 * Builds the widgets of the "Dynamic Job" dialog into the given window and returns, in a
 * DynamicJobWindowParts, pointers to the ones the window later wires up and fills. The field
 * controls come from the DynamicJobFieldRules table. FieldColumn places each one in the left or
 * right column of a single grid layout, chosen by its telegram field number, and the job name and
 * component count edits go in right after field 1. Below the fields come the component table with
 * its popup menu. The button row sits in the outer layout, outside the scroll area. Every widget
 * has the window as its Qt parent, so the returned pointers last as long as the window does.
 */
#include "programming/windows/dynamic_job_window_builder.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/windows/fitting_scroll_area.h"

namespace vantrel::programming {
namespace {

// Reads exactly size bytes as UTF-8, so a view that has no terminating null is still converted
// correctly.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The right column starts with field 12.
constexpr int kFirstRightField = 12;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The minimum width fits characters + 1 copies of the wide glyph W in the edit's font; for
// example, 2 characters leave room for "WWW".
QLineEdit* Edit(QWidget* parent, const char* name, int characters) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('W'))));
    return edit;
}

// Places caption and control on the next row of a column of the field grid.
class FieldColumn {
public:
    // The caption goes in column and the control in column + 1. Each FieldColumn counts its own
    // rows, so the left and right columns both fill downward from row 0.
    FieldColumn(QGridLayout& grid, int column) : grid_(grid), column_(column) {}
    void Add(QWidget* parent, std::string_view caption, QWidget* control) {
        auto* label = new QLabel(Text(caption), parent);
        // A null control gives a caption row with nothing beside it, as for "19 Reserved".
        if (control) {
            label->setBuddy(control);
            grid_.addWidget(control, row_, column_ + 1, Qt::AlignLeft);
        }
        grid_.addWidget(label, row_, column_);
        ++row_;
    }

private:
    QGridLayout& grid_;
    int column_;
    int row_ = 0;
};

QTableWidget* MakeGrid(QWidget* parent) {
    auto* grid = new QTableWidget(0, static_cast<int>(kGridHeaders.size()), parent);
    grid->setObjectName("grid");
    QStringList headers;
    for (std::string_view header : kGridHeaders) headers << Text(header);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The table is at least five default row heights tall, so a few components are always visible.
    grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() * 5);
    // With a custom policy, a right-click raises customContextMenuRequested for the window to
    // handle, and no built-in menu appears.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

}  // namespace

DynamicJobWindowParts BuildDynamicJobWindow(QDialog& window) {
    window.setObjectName("TDynamicJobForm");
    window.setWindowTitle("Dynamic Job");
    DynamicJobWindowParts parts;
    auto* outer = new QVBoxLayout(&window);
    // Fields and components scroll on a screen too small for them; the buttons stay in view.
    auto* content = new QWidget;
    content->setObjectName("JobContent");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new FittingScrollArea(content, "Job fields and components", &window), 1);
    auto* fieldGrid = new QGridLayout;
    // Column 2 stays empty as a gap two line heights wide between the columns at 0 and 3. The
    // empty column 5 takes all spare width, so both columns keep their natural width on the left.
    fieldGrid->setColumnMinimumWidth(2, 2 * window.fontMetrics().height());
    fieldGrid->setColumnStretch(5, 1);
    layout->addLayout(fieldGrid);
    FieldColumn left(*fieldGrid, 0);
    FieldColumn right(*fieldGrid, 3);

    // Created in reading order, which Tab follows: down the left column, then the right.
    parts.fields.reserve(kDynamicJobFieldCount);
    // parts.fields is filled in the order of the rule table, and that order is also the Tab order.
    for (const JobFieldRule& rule : DynamicJobFieldRules()) {
        const JobFieldControl& control = parts.fields.emplace_back(rule, &window);
        (rule.telegramField < kFirstRightField ? left : right).Add(&window, rule.caption, control.widget());
        // Fields 02 and 03 are not in the rule table. They are plain edits added right after field
        // 01, so the left column reads 01, 02, 03.
        if (rule.telegramField != 1) continue;
        parts.jobName = Edit(&window, "jobName", static_cast<int>(kJobNameLength));
        parts.jobName->setMaxLength(static_cast<int>(kJobNameLength));
        left.Add(&window, kJobNameCaption, parts.jobName);
        parts.nbrComp = Edit(&window, "nbrComp", 2);
        // The user cannot type the component count.
        parts.nbrComp->setReadOnly(true);
        left.Add(&window, "03 Number of Components", parts.nbrComp);
    }
    right.Add(&window, "19 Reserved", nullptr);

    auto* gridCaption = new QLabel("04 Component List:", &window);
    layout->addWidget(gridCaption);
    parts.grid = MakeGrid(&window);
    gridCaption->setBuddy(parts.grid);
    layout->addWidget(parts.grid, 1);
    // The menu's parent is the grid, so Qt deletes it with the grid.
    parts.popupMenu = new QMenu(parts.grid);
    parts.popupMenu->setObjectName("PopupMenu1");
    parts.removeComponent = parts.popupMenu->addAction("Remove Component");
    parts.removeComponent->setObjectName("Cut1");
    // With WidgetShortcut, Delete fires only while the grid has focus, so Delete pressed in a
    // field edit still deletes text. The action must also be added to the grid, or the shortcut
    // never fires.
    parts.removeComponent->setShortcut(QKeySequence::Delete);
    parts.removeComponent->setShortcutContext(Qt::WidgetShortcut);
    parts.grid->addAction(parts.removeComponent);

    auto* buttons = new QHBoxLayout;
    parts.add = Button(&window, "Button1", "Add");
    parts.clearAll = Button(&window, "Button2", "Clear All");
    parts.save = Button(&window, "SaveJob", "Save...");
    parts.load = Button(&window, "LoadJob", "Load...");
    parts.ok = Button(&window, "Ok", "Ok");
    parts.cancel = Button(&window, "Cancel", "Cancel");
    for (QPushButton* button : {parts.add, parts.clearAll, parts.save, parts.load}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    // Enter in a field sends no job: only a press of "Ok" does.
    for (QPushButton* button : window.findChildren<QPushButton*>()) button->setAutoDefault(false);
    outer->addLayout(buttons);
    return parts;
}

}  // namespace vantrel::programming
