/*
 * Builds the window for an uploaded list of numbers and refills it from a kept reply. The
 * constructor creates the count row, a heading label, a scrolling label of numbers, the list box
 * and Ok, each with an object name. Fill reads the reply through ReadUploadList and sets the
 * caption, labels, numbers and lines. NameControls runs after building and again after each Fill,
 * because label texts are only set by Fill.
 */
#include "programming/windows/upload_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "programming/windows/number_list_label.h"
#include "programming/windows/view_lines.h"
#include "session/windows/accessible_names.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Fixed width of the numbers label; the scroll area adds a scroll bar's width to it, so the label
// never needs to scroll sideways.
constexpr int kNumbersWidth = 380;
// A long list scrolls in its label rather than pushing the window off the screen.
constexpr int kNumbersHeight = 120;

}  // namespace

TpsetIdForm::TpsetIdForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TpsetIdForm");
    setWindowTitle("Available Psets/Msets");
    auto* layout = new QVBoxLayout(this);

    auto* countRow = new QHBoxLayout;
    countLabel_ = new QLabel(this);
    countLabel_->setObjectName("LabelCount");
    no_ = new QLabel(this);
    no_->setObjectName("no");
    countRow->addWidget(countLabel_);
    countRow->addWidget(no_);
    countRow->addStretch(1);
    layout->addLayout(countRow);

    listLabel_ = new QLabel(this);
    listLabel_->setObjectName("LabelList");
    layout->addWidget(listLabel_);

    auto* numbersArea = new QScrollArea(this);
    numbersArea->setObjectName("psetsArea");
    numbersArea->setFrameShape(QFrame::NoFrame);
    numbersArea->setWidgetResizable(true);
    numbersArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numbersArea->setFocusPolicy(Qt::NoFocus);
    auto* numbers = new NumberListLabel(numbersArea);
    numbers->setObjectName("psets");
    numbers->setFixedWidth(kNumbersWidth);
    numbersArea->setWidget(numbers);
    psets_ = numbers;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    numbersArea->setFixedWidth(kNumbersWidth + scrollBar);
    numbersArea->setMaximumHeight(kNumbersHeight);
    layout->addWidget(numbersArea);

    list_ = new QListWidget(this);
    list_->setObjectName("PsetList");
    // The buddy links the list to its heading label, so the label's shortcut moves focus to the
    // list.
    listLabel_->setBuddy(list_);
    layout->addWidget(list_, 1);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Button1");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);

    NameControls(this);
    // First size: the numbers width plus 60 pixels, 480 high, reduced to the screen's free area
    // when that is smaller.
    ResizeWithinScreen(*this, QSize(kNumbersWidth + 60, 480));
}

// Each Fill replaces every text and line, so reopening the window shows only the latest kept
// reply.
void TpsetIdForm::Fill(UploadList kind, std::string_view kept) {
    const UploadListView view = ReadUploadList(kind, kept);
    setWindowTitle(Text(view.caption));
    countLabel_->setText(Text(view.countLabel));
    listLabel_->setText(Text(view.listLabel));
    no_->setText(QString::fromStdString(view.count));
    psets_->setText(QString::fromStdString(view.numbers));
    ShowLines(*list_, view.lines);
    NameControls(this);  // the list's name follows its label
}

}  // namespace vantrel::programming
