/*
 * Tests the release window: its controls, loading a release description file into the read-only
 * text view with the version in `EVersion`, and reporting a file that cannot be read. The fixture
 * writes the description into a temporary folder and hands its path to `ShowDescription`. Errors
 * are caught by `ScriptedPrompts`, which the window is built with.
 */
#include "session/windows/release_window.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/scripted_prompts.h"

namespace vantrel {
namespace {

class ReleaseWindow : public ::testing::Test {
protected:
    // Always the same file name, so a second call overwrites the first. The `QFile` closes on
    // return, so the content is on disk before the path is used.
    QString WriteFile(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("ReleaseDescription.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir dir;
    testing::ScriptedPrompts prompts;
    // Declared after `prompts`, so the reference it takes is to a constructed object; it is
    // destroyed before it.
    TVitarRel window{prompts};
};

TEST_F(ReleaseWindow, Controls) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vitar Release"));
    EXPECT_EQ(window.EVersion()->objectName(), QStringLiteral("EVersion"));
    EXPECT_EQ(window.VitarReleaseInfo()->objectName(), QStringLiteral("VitarReleaseInfo"));
    EXPECT_TRUE(window.VitarReleaseInfo()->isReadOnly());
    EXPECT_EQ(window.VitarReleaseInfo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window.VitarReleaseInfo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ReleaseWindow, LoadsTheDescriptionInPlaceOfTheVersionLine) {
    // The file has CR LF line ends and UTF-8 bytes. The expected text has LF only and the decoded
    // letters.
    const QString path = WriteFile("Release 2.7.3\r\n- Faster viewer\r\n- Gr\xc3\xbc\xc3\x9f" "e\r\n");
    window.ShowDescription(QStringLiteral("2.7.3"), path);

    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(window.EVersion()->text(), QStringLiteral("2.7.3"));
    EXPECT_EQ(window.VitarReleaseInfo()->toPlainText(), QStringLiteral("Release 2.7.3\n- Faster viewer\n- Grüße\n"));
    EXPECT_TRUE(window.isVisible());
}

// The window is first loaded with text and hidden. A missing file then reports an error naming the
// path, puts the new version in both fields and leaves the window hidden.
TEST_F(ReleaseWindow, MissingFileIsReportedAndLeavesTheVersionLine) {
    window.ShowDescription(QStringLiteral("2.7.3"), WriteFile("old text"));
    window.hide();

    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    window.ShowDescription(QStringLiteral("2.7.4"), missing);
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(missing)) << prompts.errors[0].toStdString();
    EXPECT_EQ(window.EVersion()->text(), QStringLiteral("2.7.4"));
    EXPECT_EQ(window.VitarReleaseInfo()->toPlainText(), QStringLiteral("2.7.4"));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace vantrel
