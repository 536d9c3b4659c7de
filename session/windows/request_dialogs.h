#pragma once
// Pieces the small request dialogs of the session window are built from: a
// named edit, a named button, the confirm/cancel row, a red-when-invalid font.
#include <QString>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantrel {

QLineEdit* NamedEdit(QWidget* parent, const char* name, const QString& text = {}, int maxLength = 0);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);

// Adds a right-aligned row with the confirm button (the default one) and a
// cancel button that rejects the dialog; returns the confirm button, whose
// click the dialog connects to its own check.
QPushButton* AddConfirmRow(QDialog* dialog, QBoxLayout* layout, const QString& confirmCaption = "OK",
                           const char* confirmName = "OkBtn", const QString& cancelCaption = "Cancel",
                           const char* cancelName = "CancelBtn");

// A text read as an integer the way the dialogs read numbers: 0 for anything else.
int NumberOrZero(const QString& text);

// The text of the standard exception box for a text that is no decimal number.
QString NotAFloatText(const QString& text);

}  // namespace vantrel
