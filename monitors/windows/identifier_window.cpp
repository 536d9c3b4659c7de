/*
 * Shows the four identifier parts of the last result in disabled, read-only line edits, one row
 * per caption in kCaptions. Render only overwrites the parts it is given text for, so a part left
 * out keeps its old text.
 */
#include "monitors/windows/identifier_window.h"

#include <QFormLayout>
#include <QLineEdit>

#include "session/windows/accessible_names.h"
#include "session/windows/screen_fit.h"

namespace vantrel {
namespace {

constexpr const char* kCaptions[] = {"VIN :", "Result part 2 :", "Result part 3 :", "Result part 4 :"};
// The captions and the edits must match in number, or the loop would read past the end of
// kCaptions.
static_assert(std::size(kCaptions) == kIdentifierParts);

}  // namespace

TVINsForm::TVINsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TVINsForm");
    setWindowTitle("Identifier in result");
    auto* form = new QFormLayout(this);
    for (std::size_t part = 0; part < kIdentifierParts; ++part) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Resultpart%1").arg(part + 1));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        // Grey ground, but the text stays readable.
        QPalette palette = edit->palette();
        // A disabled edit gets the window colour as its ground and the active text colour, so it
        // looks greyed without fading the text.
        palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Window));
        palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
        edit->setPalette(palette);
        // Wide enough for kIdentifierWidth plus two characters, measured with a wide letter in the
        // current font.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(kIdentifierWidth + 2, 'W')));
        form->addRow(kCaptions[part], edit);
        parts_[part] = edit;
    }
    NameControls(this);
}

void TVINsForm::Render(const ResultPartTexts& parts) {
    for (std::size_t part = 0; part < kIdentifierParts; ++part)
        if (parts[part]) parts_[part]->setText(QString::fromStdString(*parts[part]));
}

void TVINsForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen(*this);
}

}  // namespace vantrel
