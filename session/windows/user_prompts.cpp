/*
 * Implements UserPrompts with standard Qt widgets. Message boxes, file dialogs and the dialogs
 * passed to ExecDialog run modally through exec. Documents open through QDesktopServices. The save
 * dialog also watches the user's filter choice to keep the default suffix in step with it.
 */
#include "session/windows/user_prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace vantrel {
namespace {

// "pcapng captures (*.pcapng)" gives "pcapng"; a filter of several or no patterns gives nothing.
QString SuffixOfFilter(const QString& filter) {
    // The pattern must close the filter: "Logs (*.log)" gives "log", while "Logs (*.log *.txt)" or
    // "All (*)" give an empty string.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)\\s*$"));
    const QRegularExpressionMatch match = single.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

void QtUserPrompts::ErrorBox(QWidget* parent, const QString& text) {
    // The application name serves as the title.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtUserPrompts::MessageBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtUserPrompts::SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // With several filters a name typed without a suffix gets the chosen filter's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& chosen) {
        const QString suffix = SuffixOfFilter(chosen);
        // When the chosen filter yields no suffix, the caller's default suffix is restored.
        dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
    });
    // A cancel, or an accepted dialog with no file selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString QtUserPrompts::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

// The return value is whatever the dialog's exec returns.
int QtUserPrompts::ExecDialog(QDialog* dialog) { return dialog->exec(); }

bool QtUserPrompts::OpenDocument(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vantrel
