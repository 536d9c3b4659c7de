/*
 * Builds the named line edits and buttons, and the right-aligned confirm/cancel row, that the
 * small request dialogs are made of. It also reads number texts and words the error for a text
 * that is not a decimal number.
 */
#include "session/windows/request_dialogs.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

QLineEdit* NamedEdit(QWidget* parent, const char* name, const QString& text, int maxLength) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A maxLength of zero or below keeps QLineEdit's own limit, so callers pass a positive value
    // only where the field has a width in the protocol.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* AddConfirmRow(QDialog* dialog, QBoxLayout* layout, const QString& confirmCaption,
                           const char* confirmName, const QString& cancelCaption, const char* cancelName) {
    auto* row = new QHBoxLayout;
    QPushButton* confirm = NamedButton(dialog, confirmName, confirmCaption);
    // As the default button, confirm is pressed by Enter anywhere in the dialog.
    confirm->setDefault(true);
    QPushButton* cancel = NamedButton(dialog, cancelName, cancelCaption);
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Only cancel is wired here. The returned confirm button is left unconnected, so the dialog
    // can check its fields before it accepts.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return confirm;
}

// A failed QString::toInt gives 0, so "abc" or a blank field reads as 0, and trimming lets " 42 "
// read as 42.
int NumberOrZero(const QString& text) { return text.trimmed().toInt(); }

QString NotAFloatText(const QString& text) { return QString("'%1' is not a valid floating point value").arg(text); }

}  // namespace vantrel
