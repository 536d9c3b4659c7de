#include "programming/windows/pset_data_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text a value label has until a revision fills it.
const QString kNotFilled = QStringLiteral("NA");

// Fields 01 to 12 (and the file version) on the left, the rest of revision 3
// on the right, so that the window stays low.
constexpr auto kFirstRightField = static_cast<std::size_t>(PsetField::CycleStart);
constexpr int kColumnsPerSide = 2;

}  // namespace

TPsetDataForm::TPsetDataForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TPsetDataForm");
    setWindowTitle("Pset Data");
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (const PsetFieldRow& row : PsetFieldRows()) {
        const auto at = static_cast<std::size_t>(row.field);
        const bool right = at >= kFirstRightField;
        const int gridRow = static_cast<int>(right ? at - kFirstRightField : at);
        const int column = right ? kColumnsPerSide + 1 : 0;  // a spacing column between the sides
        auto* caption = new QLabel(Text(row.caption), this);
        caption->setObjectName(QStringLiteral("C") + Text(row.name));
        auto* value = new QLabel(kNotFilled, this);
        value->setObjectName(QStringLiteral("V") + Text(row.name));
        value->setTextFormat(Qt::PlainText);
        value->setAccessibleName(NameFromLabel(caption->text()));
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(25, QLatin1Char('W'))) / 2);
        grid->addWidget(caption, gridRow, column);
        grid->addWidget(value, gridRow, column + 1);
        captions_[at] = caption;
        values_[at] = value;
    }
    grid->setColumnMinimumWidth(kColumnsPerSide, 24);
    grid->setColumnStretch(2 * kColumnsPerSide + 1, 1);  // room left over goes to the right
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    NameControls(this);
    Fill({});
}

void TPsetDataForm::Fill(std::string_view kept) {
    const PsetDataView view = ReadPsetData(kept);
    for (const PsetFieldRow& row : PsetFieldRows()) {
        const auto at = static_cast<std::size_t>(row.field);
        const bool shown = view.shown(row.field);
        values_[at]->setText(shown ? QString::fromStdString(view.values[at]) : kNotFilled);
        captions_[at]->setVisible(shown);
        values_[at]->setVisible(shown);
    }
    // The window shrinks to the fields of the revision.
    layout()->activate();
    adjustSize();
}

}  // namespace vantrel::programming
