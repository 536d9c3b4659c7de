/*
 * Builds the two dialogs that collect user text: four graph lines with a duration and an
 * acknowledge flag, and one short text for the compact display. Both only hold what the user
 * typed; OK accepts the dialog whatever the fields contain, and the getters return the fields'
 * text as typed.
 */
#include "session/windows/text_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/windows/accessible_names.h"
#include "session/windows/readable_colours.h"
#include "session/windows/request_dialogs.h"

namespace vantrel {
namespace {

constexpr int kGraphLineLength = 25;
constexpr int kCompactLength = 4;

}  // namespace

bool ValidGraphDuration(const QString& text) {
    // toInt sets ok only when the whole text parses as an int: "5" and "120" pass, while "", "5s"
    // and "abc" fail. The range on the label is not checked here.
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

TgraphTextForm::TgraphTextForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TgraphTextForm");
    setWindowTitle("Display text on Strovan Graph");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kGraphTextLines; ++i) {
        const QByteArray name = QByteArray("Line") + QByteArray::number(i + 1);
        auto* label = new QLabel(QString("Enter text line%1, max 25 characters:").arg(i + 1), this);
        layout->addWidget(label);
        lines_[i] = NamedEdit(this, name.constData(), {}, kGraphLineLength);
        label->setBuddy(lines_[i]);
        lines_[i]->setMinimumWidth(240);
        layout->addWidget(lines_[i]);
    }
    auto* options = new QHBoxLayout;
    auto* durationLabel = new QLabel("Duration range", this);
    options->addWidget(durationLabel);
    // Starts at "5". The validity connection below is made after this, so the initial text is not
    // checked until the user edits it.
    duration_ = NamedEdit(this, "Duration", "5");
    durationLabel->setBuddy(duration_);
    duration_->setFixedWidth(60);
    options->addWidget(duration_);
    options->addWidget(new QLabel("0-9999 sec", this));
    options->addStretch();
    ack_ = new QCheckBox("Acknowledge", this);
    ack_->setObjectName("Ack");
    options->addWidget(ack_);
    layout->addLayout(options);
    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Each edit rechecks the duration and passes the result to ShowValidity; the OK button accepts
    // regardless of it.
    connect(duration_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ShowValidity(*duration_, ValidGraphDuration(text)); });
    NameControls(this);
}

void TgraphTextForm::ClearLines() {
    for (QLineEdit* line : lines_) line->clear();
}

QStringList TgraphTextForm::lines() const {
    QStringList texts;
    // Always four entries in label order, with blank lines as empty strings, so an entry's
    // position gives its line number.
    for (const QLineEdit* line : lines_) texts << line->text();
    return texts;
}

QString TgraphTextForm::duration() const { return duration_->text(); }
bool TgraphTextForm::acknowledge() const { return ack_->isChecked(); }

TtextCompactForm::TtextCompactForm(UserPrompts&, QWidget* parent) : QDialog(parent) {
    setObjectName("TtextCompactForm");
    setWindowTitle("Display text on Strovan Compact ");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Enter text to be displayed max 4 characters:", this);
    layout->addWidget(label);
    // Passes kCompactLength (4) to NamedEdit, matching the limit of 4 characters that the label
    // states.
    textCompact_ = NamedEdit(this, "textCompact", {}, kCompactLength);
    label->setBuddy(textCompact_);
    textCompact_->setFixedWidth(80);
    layout->addWidget(textCompact_);
    QPushButton* ok = AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    NameControls(this);
}

QString TtextCompactForm::text() const { return textCompact_->text(); }

}  // namespace vantrel
