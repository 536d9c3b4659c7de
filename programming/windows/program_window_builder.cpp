/*
 * Creates every widget of the program window from the parameter, group, page and button tables and
 * returns pointers to them in ProgramWindowParts. Top fields go into a two-pair grid, each page
 * becomes a scrolling tab of group boxes, and the buttons form a row with the preview button
 * placed before Cancel. parts.controls is indexed by ControlId: a row gets a control only where a
 * top field or a group places it, so other slots stay empty. Every widget has a parent in the
 * dialog's tree, so Qt owns them; the struct only points at them.
 */
#include "programming/windows/program_window_builder.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "programming/windows/typing_limit.h"
#include "session/windows/accessible_names.h"

namespace vantrel::programming {
namespace {

// Converts with an explicit length, as the views need not be null-terminated.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What each button does, for its hint.
struct ButtonHint {
    std::string_view button;
    std::string_view hint;
};
// A button missing from this table gets an empty tooltip from HintOf.
constexpr ButtonHint kButtonHints[] = {
    {"SendChanged", "MID 2500: tool type, name and number, and every parameter changed since it was loaded"},
    {kDynamicSendButton, "MID 2505: the changed parameters as a dynamic parameter set, selected at once"},
    {"SendProgramPset", "MID 2500: every parameter of the program"},
    {kPreviewButton, "Lists the entries each send would write, beside the values the controller gave"},
};

QString HintOf(std::string_view button) {
    for (const ButtonHint& hint : kButtonHints)
        if (hint.button == button) return Text(hint.hint);
    return {};
}

// Wide enough for the characters the field takes, within reason: a field
// the table gives no limit mostly holds a number.
constexpr int kUnlimitedFieldCharacters = 12;

int EditWidth(const QLineEdit& edit, int characters) {
    // Shows between 6 and 24 characters, whatever the limit, plus one digit's width and 12 pixels.
    // Example: a limit of 3 shows 6, so the width is 7 digit widths plus 12.
    const int shown = std::clamp(characters, 6, 24);
    return edit.fontMetrics().horizontalAdvance(QLatin1Char('0')) * (shown + 1) + 12;
}

// A page's groups scroll as one; it asks for room for all of them, the
// window decides how much it gets.
class PageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        // Asks for the content's whole hint plus the frame on both sides, so the dialog's size
        // hint grows with its pages.
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

ParameterControl MakeControl(const ParameterRow& row, QWidget* parent) {
    ParameterControl control;
    // List rows get a combo box filled from their list definition; every other kind gets a line
    // edit with a typing limit.
    if (KindOf(row) == ControlKind::List) {
        control.list = new QComboBox(parent);
        // A row with no list definition keeps an empty combo box.
        if (const ListDefinition* list = FindList(row.control)) {
            for (std::string_view entry : list->entries) control.list->addItem(Text(entry));
            control.list->setPlaceholderText(Text(list->initialText));
        }
        // No entry is chosen until RenderControl sets the model's position; the placeholder shows
        // in the meantime.
        control.list->setCurrentIndex(-1);
    } else {
        control.edit = new QLineEdit(parent);
        // The limit when the unit is not rpm; RenderControl sets it again for the unit actually
        // shown.
        const int limit = TypingLimit(row, false);
        // The validator is a child of the edit, so it is deleted along with it.
        control.limit = new TypingLimitValidator(limit, control.edit);
        control.edit->setValidator(control.limit);
        // Sized for the larger of the two unit limits, so the field keeps its width on a unit
        // change; a row with no input limit shows 12 characters.
        const int shown = row.inputLimit > 0 ? std::max(limit, TypingLimit(row, true)) : kUnlimitedFieldCharacters;
        control.edit->setFixedWidth(EditWidth(*control.edit, shown));
    }
    QWidget* widget = control.widget();
    // Names from the table let Configure and the window find widgets by name.
    widget->setObjectName(Text(row.control));
    if (!row.hint.empty()) widget->setToolTip(Text(row.hint));
    control.caption = new QLabel(Text(row.caption), parent);
    if (!row.label.empty()) control.caption->setObjectName(Text(row.label));
    control.caption->setBuddy(widget);
    if (!row.unitLabel.empty()) {
        control.unitLabel = new QLabel(parent);
        control.unitLabel->setObjectName(Text(row.unitLabel));
        // Room for the wider unit, so that a unit change moves nothing.
        control.unitLabel->setMinimumWidth(control.unitLabel->fontMetrics().horizontalAdvance(QStringLiteral("rpm")));
    }
    return control;
}

void AddRow(QGridLayout& grid, const ParameterControl& control) {
    // Appends below the rows already placed.
    const int at = grid.rowCount();
    grid.addWidget(control.caption, at, 0);
    grid.addWidget(control.widget(), at, 1, Qt::AlignLeft);
    if (control.unitLabel) grid.addWidget(control.unitLabel, at, 2);
}

// The fields above the pages, two to a line (so that the window fits a
// small screen), in their order.
QWidget* BuildTopFields(QWidget* parent, ProgramWindowParts& parts) {
    constexpr int kPerLine = 2;
    auto* top = new QWidget(parent);
    top->setObjectName("TopFields");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    for (std::string_view name : TopFieldOrder()) {
        const int line = at / kPerLine;
        const int column = (at % kPerLine) * 2;
        ++at;
        // The last-updated field is no parameter: it becomes a read-only edit kept in
        // parts.lastUpdated, which Render fills from the model.
        if (name == kLastUpdatedField.control) {
            auto* edit = new QLineEdit(top);
            edit->setObjectName(Text(name));
            edit->setReadOnly(true);
            edit->setFixedWidth(EditWidth(*edit, kLastUpdatedField.inputLimit));
            auto* caption = new QLabel(Text(kLastUpdatedField.caption), top);
            caption->setBuddy(edit);
            grid->addWidget(caption, line, column);
            grid->addWidget(edit, line, column + 1, Qt::AlignLeft);
            parts.lastUpdated = edit;
            continue;
        }
        const std::optional<ControlId> id = FindControl(name);
        // A name missing from the parameter table is skipped, but its grid slot is still used up,
        // since at was already counted.
        if (!id) continue;
        ParameterControl control = MakeControl(ParameterRows()[*id], top);
        grid->addWidget(control.caption, line, column);
        grid->addWidget(control.widget(), line, column + 1, Qt::AlignLeft);
        parts.controls[*id] = control;
    }
    // A stretch column after the last pair keeps the fields at their width on the left.
    grid->setColumnStretch(kPerLine * 2, 1);
    return top;
}

// A group box per group of the page, a row per parameter of the group in the
// order of the table; the groups side by side, the page scrolling.
QWidget* BuildPage(const PageDefinition& page, QWidget* parent, ProgramWindowParts& parts) {
    auto* scroll = new PageScrollArea(parent);
    scroll->setObjectName(Text(page.name));
    scroll->setAccessibleName(QualifiedName(Text(page.caption), "parameters"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* columns = new QHBoxLayout(content);
    for (const GroupDefinition& group : Groups()) {
        // All groups are scanned for each page, and all rows for each group; each row lands in the
        // group it names.
        if (group.page != page.page) continue;
        auto* box = new QGroupBox(Text(group.caption), content);
        box->setObjectName(Text(group.name));
        auto* grid = new QGridLayout(box);
        for (ControlId id = 0; id < ParameterRows().size(); ++id) {
            if (ParameterRows()[id].group != group.group) continue;
            parts.controls[id] = MakeControl(ParameterRows()[id], box);
            AddRow(*grid, parts.controls[id]);
        }
        // Column 3, after the caption, control and unit columns, takes the spare width.
        grid->setColumnStretch(3, 1);
        columns->addWidget(box, 0, Qt::AlignTop);
    }
    // A stretch after the boxes keeps them packed to the left.
    columns->addStretch(1);
    // Set once the page is whole: the scroll area sizes what it is given.
    scroll->setWidget(content);
    return scroll;
}

QWidget* BuildButtons(QWidget* parent, ProgramWindowParts& parts) {
    auto* row = new QWidget(parent);
    row->setObjectName("SendButtons");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto make = [row](std::string_view name, std::string_view caption) {
        auto* button = new QPushButton(Text(caption), row);
        button->setObjectName(Text(name));
        // Not auto-default, so pressing Enter in a field does not trigger a send.
        button->setAutoDefault(false);
        button->setToolTip(HintOf(name));
        return button;
    };
    for (const ButtonDefinition& definition : Buttons()) {
        // The preview stands beside the send buttons, before Cancel.
        if (definition.name == "Cancel") {
            // The preview button's caption is its name.
            parts.preview = make(kPreviewButton, kPreviewButton);
            layout->addWidget(parts.preview);
            layout->addStretch(1);
        }
        QPushButton* button = make(definition.name, definition.caption);
        layout->addWidget(button);
        // Only the table's buttons are listed in parts.buttons; the preview is held in
        // parts.preview, so the window's Button lookup never finds it by name.
        parts.buttons.push_back(button);
    }
    return row;
}

}  // namespace

QWidget* ParameterControl::widget() const {
    // The one control the row has; nullptr when the slot was never filled.
    return edit ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(list);
}

ProgramWindowParts BuildProgramWindow(QDialog& window) {
    ProgramWindowParts parts;
    // One slot per parameter row, so that BuildTopFields and BuildPage can store each control at
    // its ControlId.
    parts.controls.resize(ParameterRows().size());
    window.setObjectName(Text(kWindowClass));
    window.setWindowTitle(Text(kWindowCaption));
    auto* outer = new QVBoxLayout(&window);
    outer->addWidget(BuildTopFields(&window, parts));

    parts.pages = new QTabWidget(&window);
    parts.pages->setObjectName("PageControl1");
    parts.pages->tabBar()->setAccessibleName("Parameter pages");
    for (const PageDefinition& page : Pages()) {
        const int index = parts.pages->addTab(BuildPage(page, parts.pages, parts), Text(page.caption));
        // The tab shown first is picked by its page, not by its position in the table.
        if (page.page == kFirstPageShown) parts.pages->setCurrentIndex(index);
    }
    outer->addWidget(parts.pages, 1);

    parts.fillReport = new QLabel(&window);
    parts.fillReport->setObjectName("LFillReport");
    // Word wrap lets a long report take several lines rather than widen the window.
    parts.fillReport->setWordWrap(true);
    outer->addWidget(parts.fillReport);
    outer->addWidget(BuildButtons(&window, parts));
    // "Torque: Torque Min" beside "Self Tap Monitoring: Torque Min".
    NameControls(&window, NameContext::GroupAndLabel);
    return parts;
}

}  // namespace vantrel::programming
