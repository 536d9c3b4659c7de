/*
 * Shows the program's version and a release description file in a separate window with a
 * read-only, unwrapped text view. ShowDescription first puts the version into both the edit and
 * the view. It then replaces the view's text with the file's UTF-8 contents and brings the window
 * forward. If the file cannot be opened, it reports the path and the reason through UserPrompts
 * and leaves the window's visibility as it was.
 */
#include "session/windows/release_window.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

TVitarRel::TVitarRel(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window),
      prompts_(prompts),
      version_(new QLineEdit(this)),
      info_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Vitar Release"));

    auto* versionLabel = new QLabel(QStringLiteral("Version"), this);
    // The buddy links the label to the edit for keyboard focus and accessibility.
    versionLabel->setBuddy(version_);
    version_->setObjectName(QStringLiteral("EVersion"));

    info_->setObjectName(QStringLiteral("VitarReleaseInfo"));
    info_->setAccessibleName(QStringLiteral("Release description"));
    info_->setReadOnly(true);
    // No wrapping plus permanent scroll bars keep long lines of the description intact.
    info_->setLineWrapMode(QPlainTextEdit::NoWrap);
    info_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QGridLayout(this);
    layout->addWidget(versionLabel, 0, 0);
    layout->addWidget(version_, 0, 1);
    layout->setColumnStretch(2, 1);
    // The view spans all three columns of row 1; column 2 takes the stretch, so the version edit
    // keeps its own width.
    layout->addWidget(info_, 1, 0, 1, 3);
    resize(560, 400);
    NameControls(this);
}

void TVitarRel::ShowDescription(const QString& version, const QString& descriptionFile) {
    info_->clear();
    version_->setText(version);
    // The version goes into the view first, so that if the file cannot be read, the view still
    // shows it.
    info_->appendPlainText(version);

    QFile file(descriptionFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        prompts_.ErrorBox(this, QStringLiteral("Cannot open file \"%1\". %2")
                                    .arg(QDir::toNativeSeparators(descriptionFile), file.errorString()));
        return;
    }
    // setPlainText replaces the version line appended above with the file's text alone.
    info_->setPlainText(QString::fromUtf8(file.readAll()));
    // raise brings a window that is already open to the front.
    show();
    raise();
}

}  // namespace vantrel
