#pragma once
// The release description: the program's version and the description text
// shipped beside the program.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace vantrel {

class UserPrompts;

class TVitarRel : public QWidget {
    Q_OBJECT
public:
    explicit TVitarRel(UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the version and the text of descriptionFile. A file that cannot be
    // read is reported; the memo then holds only the version, and the window is
    // not shown.
    void ShowDescription(const QString& version, const QString& descriptionFile);

    QLineEdit* EVersion() const { return version_; }
    QPlainTextEdit* VitarReleaseInfo() const { return info_; }

private:
    UserPrompts& prompts_;
    QLineEdit* version_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
};

}  // namespace vantrel
