#pragma once
// Everything modal a window asks of the user goes through this seam: error and
// message boxes, file choosers, modal dialogs, opening documents. The program
// passes the Qt one; tests pass one that answers at once, so that no test ever
// blocks on exec().
#include <QString>
#include <QUrl>

class QDialog;
class QWidget;

namespace vantrel {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A modal error box with one OK button.
    virtual void ErrorBox(QWidget* parent, const QString& text) = 0;
    // A plain message box with a title and one OK button.
    virtual void MessageBox(QWidget* parent, const QString& title, const QString& text) = 0;
    // Empty when the user cancels.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // Shows the dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int ExecDialog(QDialog* dialog) = 0;
    // Opens a document with the program the desktop associates with it.
    virtual bool OpenDocument(const QUrl& url) = 0;
};

// The real thing: QMessageBox, QFileDialog, QDialog::exec, QDesktopServices.
class QtUserPrompts : public UserPrompts {
public:
    void ErrorBox(QWidget* parent, const QString& text) override;
    void MessageBox(QWidget* parent, const QString& title, const QString& text) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    int ExecDialog(QDialog* dialog) override;
    bool OpenDocument(const QUrl& url) override;
};

}  // namespace vantrel
