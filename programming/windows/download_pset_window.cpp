/*
 * Builds the "Download PSet" dialog: one line edit per entry of PsetDownloadFields in a scrolling
 * three-column grid, a MID revision chooser and Ok/Cancel. Every edit re-checks its field and
 * shows whether it is valid. OK gathers the texts in field order and hands them to
 * BuildPsetDownload. The window keeps the result only when no refusal comes back. Each showing
 * centres the window on its screen.
 */
#include "programming/windows/download_pset_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "programming/windows/typing_limit.h"
#include "session/windows/accessible_names.h"
#include "session/windows/fitting_scroll_area.h"
#include "session/windows/readable_colours.h"
#include "session/windows/screen_fit.h"
#include "session/windows/user_prompts.h"

namespace vantrel::programming {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Three columns of fields, filled column by column, so that the window fits a small screen.
constexpr int kFieldColumns = 3;
// Rounds up, so the last column may be shorter. For example, 25 fields give 9 rows per column.
constexpr int kFieldsPerColumn =
    static_cast<int>((kPsetDownloadFieldCount + kFieldColumns - 1) / kFieldColumns);

// Chooser entry i stands for revision i + 1.
constexpr int kLastRevision = 15;

int EditWidth(const QLineEdit& edit, int characters) {
    // Gives room for at least six digits plus one. A limit of 4 gives 7 widths of "0" plus 12
    // pixels.
    return edit.fontMetrics().horizontalAdvance(QLatin1Char('0')) * (std::max(characters, 6) + 1) + 12;
}

}  // namespace

TDownloadPsetForm::TDownloadPsetForm(UserPrompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("TDownloadPsetForm");
    setWindowTitle("Download PSet");
    auto* layout = new QVBoxLayout(this);

    // The fields in a container of their own: Tab runs down each column.
    auto* fieldArea = new QWidget;
    fieldArea->setObjectName("PsetFields");
    auto* grid = new QGridLayout(fieldArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    const std::span<const PsetDownloadField> fields = PsetDownloadFields();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const PsetDownloadField& field = fields[index];
        auto* edit = new QLineEdit(fieldArea);
        edit->setObjectName(Text(field.control));
        // Parented to the edit. limits_ and edits_ share the index of the field's entry in
        // PsetDownloadFields.
        limits_[index] = new TypingLimitValidator(field.inputLimit, edit);
        edit->setValidator(limits_[index]);
        edit->setFixedWidth(EditWidth(*edit, field.inputLimit));
        auto* caption = new QLabel(Text(field.caption), fieldArea);
        caption->setBuddy(edit);
        // Each field takes two grid columns, caption then edit. With 9 rows per column, index 10
        // lands on row 1, columns 2 and 3.
        const int row = static_cast<int>(index) % kFieldsPerColumn;
        const int column = static_cast<int>(index) / kFieldsPerColumn * 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1, Qt::AlignLeft);
        edits_[index] = edit;
        // Connected before the initial text is set, so FieldChanged runs for it and the validity
        // shows from the first opening.
        connect(edit, &QLineEdit::textChanged, this, [this, index] { FieldChanged(index); });
        edit->setText(Text(field.initialText));
    }
    layout->addWidget(new FittingScrollArea(fieldArea, "Parameter set fields", this), 1);

    auto* revisionRow = new QHBoxLayout;
    midRev_ = new QComboBox(this);
    midRev_->setObjectName("MIDrev");
    for (int revision = 1; revision <= kLastRevision; ++revision) midRev_->addItem(QString::number(revision));
    // Starts with no revision chosen, so revision() reports 0 until the user picks one.
    midRev_->setCurrentIndex(-1);
    auto* revisionCaption = new QLabel("MID Rev:", this);
    revisionCaption->setBuddy(midRev_);
    revisionRow->addWidget(revisionCaption);
    revisionRow->addWidget(midRev_);
    revisionRow->addStretch(1);
    layout->addLayout(revisionRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("Ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TDownloadPsetForm::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    NameControls(this);
}

// Turns the chooser index into a revision: index 0 is revision 1, and -1 (nothing chosen) is 0.
int TDownloadPsetForm::revision() const { return midRev_->currentIndex() < 0 ? 0 : midRev_->currentIndex() + 1; }

void TDownloadPsetForm::FieldChanged(std::size_t field) {
    QLineEdit& edit = *edits_[field];
    // A longer text put in by the program may still be shortened.
    limits_[field]->SetCurrentLength(static_cast<int>(edit.text().size()));
    // Checks the text against the description at the same index used to build the edit.
    const bool valid = IsAcceptable(PsetDownloadFields()[field], edit.text().toStdString());
    ShowValidity(edit, valid);
}

void TDownloadPsetForm::OkClick() {
    std::vector<std::string> texts;
    texts.reserve(edits_.size());
    // The texts follow the edit order, which is the order of PsetDownloadFields that
    // BuildPsetDownload receives.
    for (const QLineEdit* edit : edits_) texts.push_back(edit->text().toStdString());
    PsetDownload download = BuildPsetDownload(texts);
    // On a refusal the dialog stays open and the previous downloadText_ is kept.
    if (!download.refusal.empty()) {
        prompts_.ErrorBox(this, QString::fromStdString(download.refusal));
        return;
    }
    downloadText_ = std::move(download.downloadText);
    accept();
}

void TDownloadPsetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Falls back to the primary screen. With neither screen, the window is not centred and only
    // KeepOnScreen acts.
    if (const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
    KeepOnScreen(*this);
}

}  // namespace vantrel::programming
