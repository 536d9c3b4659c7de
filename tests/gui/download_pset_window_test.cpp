// The "Download PSet" window as the session window uses it: made once by the
// application's dialogs, opened modally, read after OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>
#include <string>

#include "programming/pset_download.h"
#include "programming/windows/download_pset_window.h"
#include "session/windows/app_dialogs.h"
#include "session/windows/readable_colours.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

using programming::PsetDownloadField;
using programming::PsetDownloadFields;
using programming::TDownloadPsetForm;

constexpr char kInitialText[] =
    "000001010100102Enter Name               031040005003000060050000799999008000000909999100000011002500120025"
    "00130005001400030015100001604000170218100019000200202100030022000002309999240";

// Builds the QString from the view's explicit size, since a string_view need not end in a
// terminator.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class DownloadPsetWindow : public ::testing::Test {
protected:
    // AppDialogs is asked for the form by type on every call. KeepsTheUsersValuesBetweenOpenings
    // checks that the same instance comes back, so typed values persist between openings.
    TDownloadPsetForm& form() { return dialogs.Get<TDownloadPsetForm>(); }

    template <class Widget>
    Widget* Found(const char* name) {
        auto* widget = form().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) { return Found<QLineEdit>(name); }
    // Reads the edit's kValidProperty dynamic property. An unset property converts to false.
    bool Valid(const char* name) { return Edit(name)->property(kValidProperty).toBool(); }

    // Replaces the text key by key after erasing the selection, so the edit's length limits and
    // input rules apply as they would to a user. TypingStopsAtTheFieldsLimit relies on this, which
    // setText would bypass.
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = Edit(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void Click(const char* button) { QTest::mouseClick(Found<QPushButton>(button), Qt::LeftButton); }

    // Opens the window modally, as the session window does, and lets the user
    // act on it; the user leaves it with Ok or Cancel.
    int Open(const std::function<void()>& user) {
        // The reply presets Rejected, so a window closed without Ok reads as rejected. The user
        // callback must close the window, or the visibility check fails. The reference capture of
        // user is only used before ExecDialog returns.
        prompts.answerDialog = [&](QDialog* dialog) {
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            user();
            EXPECT_FALSE(dialog->isVisible()) << "still open";
            return dialog->result();
        };
        return prompts.ExecDialog(&form());
    }

    ScriptedPrompts prompts;
    // Declared before dialogs so the parent widget exists when AppDialogs is built and outlives
    // it.
    QWidget host;
    AppDialogs dialogs{prompts, &host};
};

TEST_F(DownloadPsetWindow, ShowsEveryFieldWithItsCaptionAndInitialValue) {
    EXPECT_EQ(form().objectName(), "TDownloadPsetForm");
    EXPECT_EQ(form().windowTitle(), "Download PSet");
    QSet<QString> names;
    for (const PsetDownloadField& field : PsetDownloadFields()) {
        SCOPED_TRACE(std::string(field.control));
        QLineEdit* edit = Edit(std::string(field.control).c_str());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), Q(field.initialText));
        // The initial values were checked as they were put in.
        EXPECT_EQ(edit->property(kValidProperty), QVariant(true));
        // The caption is the label whose buddy is this edit. If several labels match, the last one
        // wins.
        const QLabel* caption = nullptr;
        for (const QLabel* label : form().findChildren<QLabel*>())
            if (label->buddy() == edit) caption = label;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), Q(field.caption));
        names << edit->accessibleName();
    }
    auto* revision = Found<QComboBox>("MIDrev");
    // The revision list holds "1" to "15" and starts with nothing chosen.
    ASSERT_EQ(revision->count(), 15);
    EXPECT_EQ(revision->itemText(0), "1");
    EXPECT_EQ(revision->itemText(14), "15");
    EXPECT_EQ(revision->currentIndex(), -1);
    names << revision->accessibleName();
    // Named by their captions, no two alike (the buttons by their own texts).
    EXPECT_FALSE(names.contains(QString()));
    // The set only grows for distinct names. Its size equals the field count plus one (for the
    // revision list) only if no accessible name repeats.
    EXPECT_EQ(names.size(), static_cast<int>(PsetDownloadFields().size()) + 1) << "a name is taken twice";
    EXPECT_TRUE(names.contains("Pset File Version") && names.contains("MID Rev"));
    const QSize size = form().sizeHint();
    // The window must fit within 1366 by 700 pixels.
    EXPECT_TRUE(size.width() <= 1366 && size.height() <= 700) << size.width() << "x" << size.height();
}

TEST_F(DownloadPsetWindow, OkWithTheInitialValuesGivesTheirDataFieldAndRevisionZero) {
    EXPECT_EQ(Open([&] { Click("Ok"); }), QDialog::Accepted);
    EXPECT_EQ(form().downloadText(), kInitialText);
    // With no revision chosen (index -1), revision() gives 0.
    EXPECT_EQ(form().revision(), 0);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(DownloadPsetWindow, TheRevisionChosenIsRead) {
    EXPECT_EQ(Open([&] {
                  auto* revision = Found<QComboBox>("MIDrev");
                  // Home chooses the first item, "1", and two Downs choose "3", which is what
                  // revision() reports.
                  QTest::keyClick(revision, Qt::Key_Home);
                  QTest::keyClick(revision, Qt::Key_Down);
                  QTest::keyClick(revision, Qt::Key_Down);
                  Click("Ok");
              }),
              QDialog::Accepted);
    EXPECT_EQ(form().revision(), 3);
}

TEST_F(DownloadPsetWindow, RedFieldIsRefusedAtOkAndTheWindowStaysOpen) {
    EXPECT_EQ(Open([&] {
                  // 10000 fits the field's six characters but is refused by its rule. The invalid
                  // state shows as a text colour differing from the application palette's.
                  Type("EtqMax", "10000");
                  EXPECT_FALSE(Valid("EtqMax"));
                  QLineEdit* edit = Edit("EtqMax");
                  EXPECT_NE(edit->palette().color(QPalette::Text), QApplication::palette(edit).color(QPalette::Text));
                  Click("Ok");
                  EXPECT_EQ(prompts.errors, QStringList{"Invalid Tq max"});
                  EXPECT_TRUE(form().isVisible());

                  // A comma is accepted as the decimal separator, and a valid text restores the
                  // normal text colour.
                  Type("EtqMax", "0,29");
                  EXPECT_TRUE(Valid("EtqMax"));
                  EXPECT_EQ(edit->palette().color(QPalette::Text), QApplication::palette(edit).color(QPalette::Text));
                  Click("Ok");
              }),
              QDialog::Accepted);
    // Only the first Ok recorded an error, so the second Ok was accepted without a prompt.
    EXPECT_EQ(prompts.errors.size(), 1);
    const std::string text = form().downloadText();
    ASSERT_EQ(text.size(), programming::kPsetDownloadTextLength);
    // The typed value lands at its fixed position in the data field, eight characters from offset
    // 55.
    EXPECT_EQ(text.substr(55, 8), "06000029");
}

TEST_F(DownloadPsetWindow, TypingStopsAtTheFieldsLimit) {
    // Typing stops at each field's limit: six characters here, two for the soft start speed and 25
    // for the name.
    Type("EtqMax", "1234567");
    EXPECT_EQ(Edit("EtqMax")->text(), "123456");
    Type("ESoftStartSpeed", "123");
    EXPECT_EQ(Edit("ESoftStartSpeed")->text(), "12");
    Type("EpsetName", QString(30, 'n'));
    EXPECT_EQ(Edit("EpsetName")->text(), QString(25, 'n'));
}

TEST_F(DownloadPsetWindow, KeepsTheUsersValuesBetweenOpenings) {
    EXPECT_EQ(Open([&] {
                  Type("EpsetName", "Wheel nut");
                  Type("EangleMin", "10");
                  Click("Ok");
              }),
              QDialog::Accepted);
    const std::string sent = form().downloadText();
    // The name is padded with spaces to its 25-character slot, which starts at offset 15: "Wheel
    // nut" is 9 characters, followed by 16 spaces.
    EXPECT_EQ(sent.substr(15, 25), "Wheel nut                ");

    EXPECT_EQ(Open([&] {
                  EXPECT_EQ(Edit("EpsetName")->text(), "Wheel nut");
                  EXPECT_EQ(Edit("EangleMin")->text(), "10");
                  Type("EangleMin", "x");
                  Click("Cancel");
              }),
              QDialog::Rejected);
    // Cancel drops the invalid edit, and the text read after the earlier Ok is unchanged.
    EXPECT_EQ(form().downloadText(), sent);
    EXPECT_EQ(&dialogs.Get<TDownloadPsetForm>(), &form());
}

}  // namespace
}  // namespace vantrel::testing
