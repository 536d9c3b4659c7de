// The upload views as windows: filled from kept replies, read back by the
// names of their widgets; refilling replaces everything; every control named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <string>

#include "programming/windows/mode_data_view.h"
#include "programming/windows/pset_data_view.h"
#include "programming/windows/upload_list_view.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

using programming::TmodeDataF;
using programming::TPsetDataForm;
using programming::TpsetIdForm;
using programming::UploadList;

// Looks a widget up by object name anywhere below window. A missing widget is recorded as a
// failure, and the test goes on with nullptr.
template <class Widget>
Widget* Find(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QString LabelText(QWidget& window, const char* name) {
    const QLabel* label = Find<QLabel>(window, name);
    // A missing label reads as an empty string, so the comparison that follows fails instead of
    // crashing.
    return label ? label->text() : QString();
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    // A null list gives an empty list of texts.
    for (int row = 0; list && row < list->count(); ++row) items << list->item(row)->text();
    return items;
}

// Every control a user reaches by keyboard has a name of its own.
void ExpectControlsNamed(QWidget& window) {
    // Holds the names seen so far, so a second control with the same name fails the test.
    QSet<QString> names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Controls that Tab cannot reach are skipped. So are controls with a focus proxy, because
        // focus goes to the proxy and the proxy is checked itself.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy()) continue;
        // Qt names a button by its caption when it has no name of its own.
        const auto* button = qobject_cast<QPushButton*>(widget);
        const QString name = widget->accessibleName();
        // Only a QPushButton falls back to its caption; every other control needs an accessible
        // name.
        const QString shown = name.isEmpty() && button ? button->text() : name;
        EXPECT_FALSE(shown.isEmpty()) << widget->objectName().toStdString();
        EXPECT_FALSE(names.contains(shown)) << shown.toStdString();
        names << shown;
    }
}

void ExpectFitsSmallScreen(QWidget& window) {
    // The window is shown first because frameGeometry includes the window frame only once the
    // window is on screen.
    window.show();
    EXPECT_LE(window.frameGeometry().width(), 1366) << window.objectName().toStdString();
    EXPECT_LE(window.frameGeometry().height(), 768) << window.objectName().toStdString();
    window.hide();
}

TEST(UploadListWindow, FillShowsTheListAndRefillReplacesIt) {
    TpsetIdForm form(nullptr);
    // Fill takes the kind of list and the kept reply. The same form is refilled below with the
    // other kinds.
    form.Fill(UploadList::PsetIds, "003003001002003050403P001P002P003");
    EXPECT_EQ(form.objectName(), "TpsetIdForm");
    EXPECT_EQ(form.windowTitle(), "Available Psets and Msets");
    EXPECT_EQ(LabelText(form, "LabelCount"), "Number of Psets/Msets:");
    EXPECT_EQ(LabelText(form, "LabelList"), "Pset/Mset list");
    EXPECT_EQ(LabelText(form, "no"), "3");
    EXPECT_EQ(LabelText(form, "psets"), "1,2,3.");
    auto* list = Find<QListWidget>(form, "PsetList");
    EXPECT_EQ(Items(list), QStringList({"P001 ID = 1  Tightening stages = 5", "P002 ID = 2  Tightening stages = 4",
                                        "P003 ID = 3  Tightening stages = 3"}));
    EXPECT_EQ(list->accessibleName(), "Pset/Mset list");

    // Refilling with a Job list must clear the Pset numbers label and the rows left by the Pset
    // fill. It must also rename the list's accessible name.
    form.Fill(UploadList::JobIds, "00102");
    EXPECT_EQ(form.windowTitle(), "Available Job");
    EXPECT_EQ(LabelText(form, "LabelCount"), "Number of Jobs:");
    EXPECT_EQ(LabelText(form, "no"), "2");
    EXPECT_EQ(LabelText(form, "psets"), "");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->accessibleName(), "Job list");

    form.Fill(UploadList::ModeIds, "00100200010012");
    EXPECT_EQ(form.windowTitle(), "Available Modes");
    EXPECT_EQ(Items(list), QStringList({" ID = 1", " ID = 12"}));
    ExpectControlsNamed(form);
}

TEST(UploadListWindow, LongListWrapsWithinItsWidthAndTheWindowStaysOnScreen) {
    std::string kept = "001999";
    // Builds a reply with 999 entries. Each n is padded to three digits by taking 1000 + n without
    // its leading 1, so 7 becomes "007" and 999 stays "999".
    for (int n = 1; n <= 999; ++n) kept += std::to_string(1000 + n).substr(1);
    TpsetIdForm form(nullptr);
    form.Fill(UploadList::PsetIds, kept);
    auto* numbers = Find<QLabel>(form, "psets");
    EXPECT_TRUE(numbers->text().startsWith("1,2,3,"));
    EXPECT_TRUE(numbers->text().endsWith(",998,999."));
    // The numbers label keeps a fixed width of 380 and wraps. At that width it needs more than ten
    // lines of text.
    EXPECT_EQ(numbers->width(), 380);
    EXPECT_GT(numbers->heightForWidth(380), 10 * numbers->fontMetrics().height());
    EXPECT_EQ(Find<QListWidget>(form, "PsetList")->count(), 999);
    // The window must still fit 1366 by 768 with all 999 rows in it.
    ExpectFitsSmallScreen(form);
}

TEST(UploadListWindow, OkCloses) {
    TpsetIdForm form(nullptr);
    form.show();
    // Clicking Button1 hides the form and leaves Accepted as its result.
    QTest::mouseClick(Find<QPushButton>(form, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Adjacent literals join into one reply string. It is kept in pieces only for readability.
const std::string kRevision3Pset =
    "003" "00000101" "01001" "02Enter Name               " "031" "0400" "05003050" "06005000" "07999990" "0800000"
    "0909999" "1000000" "11002500" "12002500" "13000500" "14000300" "1510000" "1604000" "1702" "181000" "19000"
    "20020" "21000300" "2200000" "2309999" "240";

class PsetDataWindow : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    // Declared after prompts, so prompts already exists when the form is built with it.
    TPsetDataForm form{prompts, nullptr};

    QString Value(const char* name) { return LabelText(form, name); }
    bool Shown(const char* name) {
        const QWidget* widget = Find<QWidget>(form, name);
        // isHidden tells whether the form hid the widget itself. It does not depend on whether the
        // form is on screen, and here the form mostly is not.
        return widget && !widget->isHidden();
    }
};

TEST_F(PsetDataWindow, Revision1ShowsFieldsOneToTenWithTheirHundredths) {
    // The Torque Min field "05003050" shows as 30.50, while the angle field keeps its digits as
    // sent. The later-revision fields are hidden and read "NA".
    form.Fill("001" "01005" "02Pset five                " "032" "0405" "05003050" "06004000" "07003500" "0800010"
              "0900090" "1000045");
    EXPECT_EQ(form.windowTitle(), "Pset Data");
    EXPECT_EQ(Value("VPsetId"), "005");
    EXPECT_EQ(Value("VRotation"), "CCW");
    EXPECT_EQ(Value("VTqMin"), "30.50");
    EXPECT_EQ(Value("VAngleMax"), "00090");
    EXPECT_EQ(LabelText(form, "CTqMin"), "Torque Min:");
    EXPECT_TRUE(Shown("VTqMin") && Shown("CTqMin"));
    for (const char* hidden :
         {"CPsetFileVersion", "VPsetFileVersion", "VFirstTarget", "CStartFinalAngle", "VCycleStart", "VRundownAngle"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(Value("VFirstTarget"), "NA");
}

TEST_F(PsetDataWindow, Revision3ShowsEveryFieldAndALaterRevision1HidesThemAgain) {
    form.Fill(kRevision3Pset);
    EXPECT_TRUE(Shown("CPsetFileVersion"));
    EXPECT_EQ(Value("VPsetFileVersion"), "00000101");
    EXPECT_EQ(Value("VTqMin"), "30.50");
    EXPECT_EQ(Value("VAngleMax"), "9999");
    EXPECT_EQ(Value("VSoftStartTime"), "0.20");
    EXPECT_EQ(Value("VStep1Speed"), "100");
    EXPECT_EQ(Value("VRundownComplete"), "3.00");
    EXPECT_TRUE(Shown("VRundownAngleMax"));
    ExpectFitsSmallScreen(form);

    // A later, short revision 2 reply. Fields it lacks are emptied rather than left over from the
    // revision 3 fill, and the revision 3 fields are hidden again and read "NA".
    form.Fill("002" "01007");
    EXPECT_EQ(Value("VPsetId"), "007");
    EXPECT_EQ(Value("VPsetName"), "");
    EXPECT_TRUE(Shown("VFirstTarget"));
    EXPECT_EQ(Value("VFirstTarget"), "");
    EXPECT_FALSE(Shown("CPsetFileVersion"));
    EXPECT_EQ(Value("VPsetFileVersion"), "NA");
    EXPECT_EQ(Value("VSoftStartTime"), "NA");
    ExpectControlsNamed(form);
}

TEST(ModeDataWindow, BoltLinesUnderTheHeadingInFixedPitch) {
    ScriptedPrompts prompts;
    TmodeDataF form(prompts, nullptr);
    // Each bolt becomes a line whose columns start under the heading's captions. The columns only
    // line up because the list uses a fixed-pitch font.
    form.Fill("001" "0003" "05Mode3" "002" "005001000106Bolt A" "012002001000");
    EXPECT_EQ(form.windowTitle(), "Mode data upload");
    EXPECT_EQ(LabelText(form, "labelModeId"), "0003");
    EXPECT_EQ(LabelText(form, "labelModeName"), "Mode3");
    EXPECT_EQ(LabelText(form, "labelNoBolts"), "002");
    auto* lines = Find<QListWidget>(form, "modeData");
    const QStringList items = Items(lines);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], "BoltNumber:     PsetId:          Channel Id:          Bolt Name:");
    EXPECT_EQ(items[1], "");
    EXPECT_EQ(items[2], "0001            005              001                  Bolt A");
    EXPECT_EQ(items[3].left(4), "0010");
    EXPECT_TRUE(QFontInfo(lines->font()).fixedPitch());
    ExpectControlsNamed(form);
    ExpectFitsSmallScreen(form);

    // A refill without bolt data leaves just the heading and its blank line, and it clears the
    // bolt count.
    form.Fill("001" "0004" "20Mo");
    EXPECT_EQ(LabelText(form, "labelModeName"), "Mo");
    EXPECT_EQ(LabelText(form, "labelNoBolts"), "");
    EXPECT_EQ(lines->count(), 2);

    form.show();
    QTest::mouseClick(Find<QPushButton>(form, "Ok"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vantrel::testing
