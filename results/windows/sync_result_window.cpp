#include "results/windows/sync_result_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "results/windows/result_colors.h"
#include "results/windows/sync_spindle_model.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/indicator.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

QString Latin1(std::string_view text) {
    // Controller text is bytes; each one stays one character, whatever it is.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Where each group of fields stands; "Result" holds the shape and the grid too.
struct GroupPlace {
    std::string_view title;
    int row, column;
};
constexpr std::string_view kResultGroup = "Result";
constexpr GroupPlace kGroups[]{
    {"Identity", 0, 0}, {"Batch", 1, 0}, {"Time", 0, 1}, {"Tightening Range", 1, 1},
};

// Characters of the narrowest value label: "Not Completed".
constexpr int kShortestValue = 13;
// Rows of the grid in view before it scrolls.
constexpr int kVisibleSpindles = 4;

}  // namespace

TsyncResForm::TsyncResForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TsyncResForm");
    setWindowTitle("Sync Result");
    auto* content = new QWidget;
    auto* columns = new QGridLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    // The value labels of one group, in the order of the field table.
    const auto addValues = [this](QGroupBox* box, QFormLayout* form, std::string_view group) {
        for (const SyncField& field : SyncResultFields()) {
            if (field.group != group) continue;
            auto* value = new QLabel(box);
            value->setObjectName(Latin1(field.name));
            value->setTextFormat(Qt::PlainText);  // received text is never markup
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Room for the widest text the field can show, so the columns stand while empty.
            const int characters = std::max(static_cast<int>(field.width), kShortestValue);
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))));
            form->addRow(Latin1(field.caption), value);
            values_[value->objectName()] = value;
        }
    };
    for (const GroupPlace& place : kGroups) {
        auto* box = new QGroupBox(Latin1(place.title), content);
        addValues(box, new QFormLayout(box), place.title);
        columns->addWidget(box, place.row, place.column);
    }

    auto* result = new QGroupBox(Latin1(kResultGroup), content);
    auto* resultLayout = new QVBoxLayout(result);
    auto* statusRow = new QHBoxLayout;
    auto* status = new QFormLayout;
    addValues(result, status, kResultGroup);
    statusRow->addLayout(status);
    shape_ = new Indicator(result);
    shape_->setObjectName("Shape1");
    shape_->setAccessibleName("Sync overall status shape");
    statusRow->addWidget(shape_);
    statusRow->addStretch();
    resultLayout->addLayout(statusRow);
    spindles_ = new SyncSpindleModel(this);
    grid_ = new QTableView(result);
    grid_->setObjectName("grid");
    grid_->setAccessibleName("Spindle results");
    grid_->setModel(spindles_);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                            kVisibleSpindles * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth());
    resultLayout->addWidget(grid_, 1);
    columns->addWidget(result, 2, 0, 1, 2);
    columns->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new FittingScrollArea(content, "Sync result values", this), 1);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // "Identity: VIN Number", "Result: Sync Overall Status".
    NameControls(this, NameContext::GroupAndLabel);
    shape_->SetColor(Indicator::FaceColor());
    // Everything in view where the screen has room (a window is otherwise
    // opened at most two thirds of the screen high); KeepOnScreen fits it to a smaller one.
    resize(sizeHint());
}

void TsyncResForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

void TsyncResForm::Render(const SyncResultTexts& texts) {
    const std::span<const SyncField> fields = SyncResultFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QLabel* value = values_.at(Latin1(fields[i].name));
        value->setText(i < texts.fields.size() ? Latin1(texts.fields[i]) : QString());
        // A reader hears the caption as the name and the value as its description.
        value->setAccessibleDescription(value->text());
    }
    shape_->SetColor(ResultQColor(texts.overallColor));
    shape_->setAccessibleDescription(shape_->stateName());
    spindles_->SetRows(texts.spindles);
}

QString TsyncResForm::fieldText(const QString& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? QString() : found->second->text();
}

}  // namespace vantrel
