#pragma once
// Prompts that answer at once: boxes are recorded, file choosers return what
// the test put in, modal dialogs are handed to the test's callback.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "session/windows/user_prompts.h"

namespace vantrel::testing {

class ScriptedPrompts : public UserPrompts {
public:
    void ErrorBox(QWidget*, const QString& text) override { errors << text; }
    void MessageBox(QWidget*, const QString& title, const QString& text) override { messages << title + ": " + text; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return saveFileName;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return openFileName; }
    int ExecDialog(QDialog* dialog) override {
        ++dialogsShown;
        return answerDialog ? answerDialog(dialog) : QDialog::Rejected;
    }
    bool OpenDocument(const QUrl& url) override {
        openedDocuments << url.toString();
        return openSucceeds;
    }

    QStringList errors, messages, openedDocuments;
    QString saveFileName, openFileName;
    bool openSucceeds = true;
    int dialogsShown = 0;
    // Fills the dialog as a user would and returns QDialog::Accepted or Rejected.
    std::function<int(QDialog*)> answerDialog;
};

}  // namespace vantrel::testing
