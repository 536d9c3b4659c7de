#pragma once
// Prompts for a benchmark that asks the user nothing: every box is dismissed,
// every chooser cancelled.
#include "session/windows/user_prompts.h"

namespace vantrel::bench {

class NoPrompts : public UserPrompts {
public:
    void ErrorBox(QWidget*, const QString&) override {}
    void MessageBox(QWidget*, const QString&, const QString&) override {}
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int ExecDialog(QDialog*) override { return 0; }
    bool OpenDocument(const QUrl&) override { return false; }
};

}  // namespace vantrel::bench
