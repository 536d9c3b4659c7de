/*
 * Builds a window of read-only value labels, one per field of a stored tightening result, grouped
 * in boxes that fill a grid four boxes high, plus a multistage box with eight stages of torque and
 * angle cells. AddValue records each value label in values_ under its object name. Decode looks
 * decoded texts up by those same names, so it only works after the constructor has filled values_.
 * labelText reads a label back by name.
 */
#include "results/windows/result_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "results/windows/result_colors.h"
#include "results/tightening_result.h"
#include "session/windows/accessible_names.h"
#include "session/windows/readable_colours.h"

namespace vantrel {
namespace {

// Values keep at least this width, so that the columns stand while empty;
// a longer text widens its column (and the window) rather than being cut.
constexpr int kValueWidth = 60;

// The groups of the window and their labels: (caption, label name).
struct LabelRow {
    const char* caption;
    const char* name;
};
struct Group {
    const char* title;
    std::vector<LabelRow> rows;
};

// Built on the first call as a function-local static and returned by reference. The order of the
// groups sets their place in the grid, and the order of the rows sets the row order inside each
// box.
const std::vector<Group>& Groups() {
    static const std::vector<Group> kGroups{
        {"Identity",
         {{"Res Part 1 (VIN no):", "vin"}, {"Job Id:", "job"}, {"Pset Id:", "pid"}, {"Tightening Id:", "tid"},
          {"Strategy :", "strat"}, {"Tool serial nbr :", "toolnbr"}, {"Result type:", "type"},
          {"Res Part 2:", "part2"}, {"Res Part 3:", "part3"}, {"Res Part 4:", "part4"}}},
        {"Batch", {{"Batch status:", "bstat"}, {"Batch size:", "bsize"}, {"Batch counter:", "batch"}}},
        {"Tightening Status",
         {{"Tightening status:", "tstat"}, {"Torque status:", "tqstat"}, {"Angle status:", "anstat"},
          {"Rundown Angle Status:", "anRdstat"}}},
        {"Tightening Results",
         {{"Torque min:", "mintq"}, {"Torque max:", "maxtq"}, {"Torque target:", "ttq"}, {"Torque:", "tq"},
          {"Angle min:", "minan"}, {"Angle max:", "maxan"}, {"Angle target:", "tan"}, {"Angle:", "an"},
          {"PVT Comp:", "pvtCompTq"}}},
        {"Time", {{"Tightening Time:", "time"}, {"Pset Time:", "ptime"}}},
        {"Event codes", {{"Event code:", "ED"}}},
        {"Rundown Angle", {{"Min:", "rundownAnMin"}, {"Max:", "rundownAnMax"}, {"Angle:", "rundownAn"}}},
    };
    return kGroups;
}

}  // namespace

TnewResForm::TnewResForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("newResForm");
    setWindowTitle("Result");
    // The values scroll on a screen smaller than the window (a laptop at a
    // large scale factor); the Ok button stays in view below them.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QGridLayout;
    // Counts the boxes placed so far. at % 4 is the grid row and at / 4 the column, so the boxes
    // fill one column of four, top to bottom, before starting the next: the seven groups land at
    // (0,0) to (3,0), then (0,1), (1,1) and (2,1).
    int at = 0;
    for (const Group& group : Groups()) {
        auto* box = new QGroupBox(group.title, this);
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const LabelRow& label : group.rows) {
            auto* caption = new QLabel(label.caption, box);
            QLabel* value = AddValue(box, label.name);
            caption->setBuddy(value);
            grid->addWidget(caption, row, 0);
            grid->addWidget(value, row, 1);
            ++row;
        }
        grid->setColumnMinimumWidth(1, kValueWidth);
        columns->addWidget(box, at % 4, at / 4);
        ++at;
    }
    auto* stages = new QGroupBox("Multistage Result", this);
    auto* stageGrid = new QGridLayout(stages);
    // Puts a caption and its value side by side in row 0, at column and column + 1, so the two
    // pairs below take columns 0–1 and 2–3.
    const auto captioned = [&](const char* caption, const char* name, int column) {
        auto* label = new QLabel(caption, stages);
        QLabel* value = AddValue(stages, name);
        label->setBuddy(value);
        stageGrid->addWidget(label, 0, column);
        stageGrid->addWidget(value, 0, column + 1);
    };
    captioned("Nbr of stage:", "Nos", 0);
    captioned("Nbr of valid stage:", "Novs", 2);
    // The stage box has four rows: 0 for the two counts, 1 for the stage numbers, 2 for torque and
    // 3 for angle. Column 0 holds the row captions and columns 1 to 8 the stages.
    stageGrid->addWidget(new QLabel("Tq:", stages), 2, 0);
    stageGrid->addWidget(new QLabel("An:", stages), 3, 0);
    for (int n = 1; n <= 8; ++n) {
        stageGrid->setColumnMinimumWidth(n, kValueWidth);
        stageGrid->addWidget(new QLabel(QString::number(n), stages), 1, n);
        // A cell of the stage table is named by its row and column.
        QLabel* torque = AddValue(stages, QString("mtq%1").arg(n));
        torque->setAccessibleName(QualifiedName(stages->title(), QString("Tq %1").arg(n)));
        QLabel* angle = AddValue(stages, QString("man%1").arg(n));
        angle->setAccessibleName(QualifiedName(stages->title(), QString("An %1").arg(n)));
        stageGrid->addWidget(torque, 2, n);
        stageGrid->addWidget(angle, 3, n);
    }
    // After the loop at is 7, so this box lands at row 3, column 1, under the last group of the
    // second column.
    columns->addWidget(stages, at % 4, at / 4);
    layout->addLayout(columns);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ResultValues");
    scroll->setAccessibleName("Result values");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // content was made without a parent; setWidget reparents it to the scroll area, which owns it
    // from then on.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(scroll, 1);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    // Ok hides the window instead of closing it, so the window and its labels remain for a later
    // Decode to fill.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    outer->addWidget(ok, 0, Qt::AlignRight);
    // All the values in view where the screen has room for them.
    resize(content->sizeHint() + QSize(outer->contentsMargins().left() + outer->contentsMargins().right(),
                                       outer->contentsMargins().top() + outer->contentsMargins().bottom() +
                                           outer->spacing() + ok->sizeHint().height()));
    // "Tightening Results: Torque"; the value a label shows is its description.
    NameControls(this, NameContext::GroupAndLabel);
}

// The object name doubles as the key in values_. A repeated name overwrites the map entry, and the
// earlier label is then unreachable from Decode.
QLabel* TnewResForm::AddValue(QWidget* group, const QString& name) {
    auto* label = new QLabel(group);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_[name] = label;
    return label;
}

// The caption replaces the window title only when the decoded result has one. Labels that the
// texts do not name keep whatever they showed before.
void TnewResForm::Decode(const std::string& storedCopy) {
    const ResultWindowTexts texts = DecodeStoredResult(storedCopy);
    if (texts.caption) setWindowTitle(QString::fromStdString(*texts.caption));
    for (const auto& [name, text] : texts.labels) {
        const auto found = values_.find(QString::fromStdString(name));
        // A decoded name with no matching label is skipped.
        if (found == values_.end()) continue;
        found->second->setText(QString::fromStdString(text.text));
        found->second->setAccessibleDescription(found->second->text());
        // The label's current palette is copied and changed only for a valid colour. For an
        // invalid colour, background fill is switched off, so no colour from an earlier result
        // stays painted behind the text.
        QPalette palette = found->second->palette();
        const QColor color = ResultQColor(text.color);
        found->second->setAutoFillBackground(color.isValid());
        if (color.isValid()) {
            palette.setColor(QPalette::Window, color);
            palette.setColor(QPalette::WindowText, TextOn(color));  // a dark palette's light text would not read
        }
        found->second->setPalette(palette);
    }
}

// Returns an empty string for an unknown name, the same as for a label that has no text.
QString TnewResForm::labelText(const QString& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? QString() : found->second->text();
}

}  // namespace vantrel
