/*
 * Shows an uploaded mode read-only: three value labels and a list with one line per bolt. Fill
 * passes the kept reply to ReadModeData, puts the three texts into the labels and hands the lines
 * to ShowLines. The constructor takes the prompts but does not keep them, and the Ok button just
 * accepts the dialog.
 */
#include "programming/windows/mode_data_view.h"

#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "programming/upload_views.h"
#include "programming/windows/view_lines.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fixed_pitch_font.h"

namespace vantrel::programming {
namespace {

QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so a received text containing markup characters shows as it is.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TmodeDataF::TmodeDataF(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TmodeDataF");
    setWindowTitle("Mode data upload");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    modeId_ = ValueLabel(this, "labelModeId");
    modeName_ = ValueLabel(this, "labelModeName");
    boltCount_ = ValueLabel(this, "labelNoBolts");
    form->addRow("Mode Id:", modeId_);
    form->addRow("Mode Name:", modeName_);
    form->addRow("Number of Bolts:", boltCount_);
    for (QLabel* value : {modeId_, modeName_, boltCount_})
        value->setAccessibleName(NameFromLabel(qobject_cast<QLabel*>(form->labelForField(value))->text()));
    layout->addLayout(form);

    auto* boltsLabel = new QLabel("Bolts:", this);
    lines_ = new QListWidget(this);
    lines_->setObjectName("modeData");
    // Fixed pitch, so that the bolt lines stand under the heading's columns.
    lines_->setFont(FixedPitchFont());
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    boltsLabel->setBuddy(lines_);
    layout->addWidget(boltsLabel);
    layout->addWidget(lines_, 1);

    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Ok");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    NameControls(this);

    // Wide enough for the heading and a short bolt name; longer names scroll.
    const int lineWidth = QFontMetrics(lines_->font()).horizontalAdvance(QString(100, QLatin1Char('0')));
    ResizeWithinScreen(*this, QSize(lineWidth + 60, 460));
}

void TmodeDataF::Fill(std::string_view kept) {
    const ModeDataView view = ReadModeData(kept);
    // fromStdString reads the view's texts as UTF-8.
    modeId_->setText(QString::fromStdString(view.modeId));
    modeName_->setText(QString::fromStdString(view.modeName));
    boltCount_->setText(QString::fromStdString(view.boltCount));
    ShowLines(*lines_, view.lines);
}

}  // namespace vantrel::programming
