#include "results/windows/old_result_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "results/old_result.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

QString Latin1(std::string_view text) {
    // Controller text is bytes; each one stays one character, whatever it is.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

struct ValueGroup {
    std::string_view title;
    int column;  // Identity on the left, the short groups stacked on the right
};

constexpr ValueGroup kGroups[]{
    {"Identity", 0}, {"Tightening Status", 1}, {"Tightening Result", 1},
    {"Batch", 1},    {"Time", 1},              {"Event codes", 1},
};

struct ValueRow {
    std::string_view group;
    std::string_view caption;
    std::string_view name;  // as the decoder names the field
};

constexpr ValueRow kRows[]{
    {"Identity", "Tightening Id:", "tid"},
    {"Identity", "VIN Number:", "vin"},
    {"Identity", "Pset Number:", "pid"},
    {"Identity", "Job Number :", "jobid"},
    {"Identity", "Tool serial nbr:", "tool"},
    {"Identity", "Result type:", "type"},
    {"Identity", "Part A:", "part2"},
    {"Identity", "Part B:", "part3"},
    {"Identity", "Part C:", "part4"},
    {"Tightening Status", "Tightening:", "tstat"},
    {"Tightening Status", "Torque status:", "tqstat"},
    {"Tightening Status", "Angle status:", "anstat"},
    {"Tightening Result", "PVT Comp:", "pvtCompTq"},
    {"Tightening Result", "Torque:", "tq"},
    {"Tightening Result", "Angle:", "an"},
    {"Batch", "Batch counter:", "batch"},
    {"Batch", "Batch status:", "bstat"},
    {"Time", "Time stamp:", "time"},
    {"Event codes", "Event code:", "ED"},
};

// The widest value is a 25-character VIN or result part; the columns keep
// their width while the window is empty.
constexpr int kValueCharacters = 25;

}  // namespace

TresultForm::TresultForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TresultForm");
    setWindowTitle("Old Result Data");
    auto* layout = new QVBoxLayout(this);
    auto* content = new QWidget;
    auto* columns = new QGridLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    int rowInColumn[2]{};
    for (const ValueGroup& group : kGroups) {
        auto* box = new QGroupBox(Latin1(group.title), content);
        auto* form = new QFormLayout(box);
        for (const ValueRow& row : kRows) {
            if (row.group != group.title) continue;
            auto* value = new QLabel(box);
            value->setObjectName(Latin1(row.name));
            value->setTextFormat(Qt::PlainText);  // received text is never markup
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(kValueCharacters, QLatin1Char('X'))));
            form->addRow(Latin1(row.caption), value);
            values_[value->objectName()] = value;
        }
        columns->addWidget(box, rowInColumn[group.column]++, group.column);
    }
    // The right column's groups stay at the top beside the taller Identity.
    columns->setRowStretch(std::max(rowInColumn[0], rowInColumn[1]), 1);
    layout->addWidget(new FittingScrollArea(content, "Old result values", this), 1);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // "Identity: Tightening Id", "Tightening Result: Torque".
    NameControls(this, NameContext::GroupAndLabel);
}

void TresultForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepOnScreen(*this);
}

void TresultForm::Fill(std::string_view keptCopy) {
    const OldResultTexts texts = DecodeOldResult(keptCopy);
    for (const auto& [name, value] : values_) value->clear();
    for (const auto& [name, text] : texts.labels) {
        const auto found = values_.find(Latin1(name));
        if (found == values_.end()) continue;
        found->second->setText(Latin1(text));
        // A reader hears the caption as the name and the value as its description.
        found->second->setAccessibleDescription(found->second->text());
    }
}

}  // namespace vantrel
