// The "Old Result Data" window: every field of a kept MID 0065 reply in its
// label, the short layout's missing fields as "N/A", cut replies shown as far as
// they go, and a refill that leaves nothing of the reply before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <map>
#include <string>

#include "results/old_result.h"
#include "results/windows/old_result_window.h"
#include "session/windows/app_dialogs.h"
#include "support/scripted_prompts.h"

namespace vantrel::testing {
namespace {

// A data field of the given length, blank but for the values at their offsets.
std::string DataField(std::size_t length, const std::map<std::size_t, std::string>& values) {
    // Each value overwrites exactly its own length at its offset, so the string stays `length`
    // long as long as every value fits. For example, {2, "0000004711"} fills positions 2 to 11 and
    // leaves the rest blank.
    std::string text(length, ' ');
    for (const auto& [offset, value] : values) text.replace(offset, value.size(), value);
    return text;
}

// These are the data fields of a long-layout reply, with no revision. Tests put a three-digit
// revision in front, such as "006" + kLongData. The expectations below show how each value appears
// on screen: the ten digits "0000004711" at offset 2 come out as tid "4711".
const std::string kLongData =
    DataField(308, {{0, "01"},        {2, "0000004711"},  {12, "02"},       {14, "  WVW-123   "}, {41, "0012"},
                    {47, "005"},      {69, "0003"},       {75, "3"},        {78, "0"},          {81, "1"},
                    {84, "2"},        {114, "002550"},    {122, "00181"},   {171, "TL-0099"},
                    {187, "2026-12-13:12:00:01"},         {211, "02"},      {215, "First part"},
                    {242, "Second part"}, {269, "Third part"}, {296, "E042"}, {302, "000125"}});

// These are the data fields of a short-layout reply, which the window picks for revision "999".
// The offsets differ from kLongData, so the same label reads from another place.
const std::string kShortData = DataField(98, {{2, "0000000077"}, {14, "SHORT-VIN"}, {41, "009"}, {46, "0002"},
                                              {52, "1"},          {55, "0"},         {58, "1"},   {61, "001000"},
                                              {69, "00090"},      {76, "2026-01-02:03:04:05"},    {97, "1"}});

// A missing label fails the test but returns null, so the caller can skip it and go on.
QLabel* Value(QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
}

// A missing label yields "<missing>" rather than a null dereference, so the comparison fails with
// a readable value.
std::string Shown(QWidget& window, const char* name) {
    const QLabel* label = Value(window, name);
    return label ? label->text().toStdString() : "<missing>";
}

struct Expected {
    const char* name;
    const char* text;
};

// Each mismatch is reported with the context and the label's object name, so one call can check
// many labels.
void ExpectShown(QWidget& window, std::initializer_list<Expected> expected, const char* context) {
    for (const Expected& e : expected) EXPECT_EQ(Shown(window, e.name), e.text) << context << " " << e.name;
}

// Members are built in declaration order. The prompts and owner must exist before `dialogs`, and
// `form` is taken from `dialogs` once it is built; `dialogs` hands out the window and keeps it.
class OldResultWindow : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
    QWidget owner;
    AppDialogs dialogs{prompts, &owner};
    TresultForm& form = dialogs.Get<TresultForm>();
};

TEST_F(OldResultWindow, ShowsEveryFieldNamedByItsCaptionAndFitsASmallScreen) {
    EXPECT_EQ(form.objectName(), "TresultForm");
    EXPECT_EQ(form.windowTitle(), "Old Result Data");
    QSet<QString> names;
    // A label missing from the form has already failed inside Value and is skipped here.
    for (std::string_view label : OldResultLabels()) {
        const QLabel* value = Value(form, std::string(label).c_str());
        if (!value) continue;
        EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse) << label;
        EXPECT_FALSE(value->accessibleName().isEmpty()) << label;
        // Each accessible name must be unique across all the labels, so a name that repeats fails
        // on its second label.
        EXPECT_FALSE(names.contains(value->accessibleName())) << value->accessibleName().toStdString();
        names << value->accessibleName();
    }
    EXPECT_EQ(Value(form, "tid")->accessibleName(), "Identity: Tightening Id");
    EXPECT_EQ(Value(form, "jobid")->accessibleName(), "Identity: Job Number");
    EXPECT_EQ(Value(form, "tq")->accessibleName(), "Tightening Result: Torque");
    EXPECT_EQ(Value(form, "tqstat")->accessibleName(), "Tightening Status: Torque status");

    // The form is filled before it is shown, so the size check covers the longest texts a full
    // reply brings.
    form.Fill("006" + kLongData);
    form.show();
    EXPECT_LE(form.frameGeometry().width(), 1366);
    EXPECT_LE(form.frameGeometry().height(), 768);
}

// Shown the way the session shows it: filled, run through the prompts, closed by "Ok".
TEST_F(OldResultWindow, OkClosesTheWindowAsAccepted) {
    // This stands in for running the dialog modally: it shows the dialog, clicks "Button1", and
    // returns the result the dialog was closed with, or Rejected when the button is missing.
    prompts.answerDialog = [](QDialog* dialog) {
        dialog->show();
        auto* ok = dialog->findChild<QPushButton*>("Button1");
        EXPECT_NE(ok, nullptr);
        if (!ok) return int(QDialog::Rejected);
        EXPECT_EQ(ok->text(), "Ok");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        return dialog->result();
    };
    form.Fill("006" + kLongData);
    EXPECT_EQ(prompts.ExecDialog(&form), QDialog::Accepted);
    EXPECT_EQ(&dialogs.Get<TresultForm>(), &form);  // one window for every session
}

TEST_F(OldResultWindow, LongLayoutFillsEveryLabel) {
    form.Fill("006" + kLongData);
    ExpectShown(form,
                {{"tid", "4711"},
                 {"vin", "WVW-123"},
                 {"pid", "P5"},
                 {"jobid", "J12"},
                 {"tool", "TL-0099       "},
                 {"type", "Loosening"},
                 {"part2", "First part               "},
                 {"tstat", "Rehit"},
                 {"tqstat", "Ok"},
                 {"anstat", "High"},
                 {"pvtCompTq", "1.25"},
                 {"tq", "25.50"},
                 {"an", "181"},
                 {"batch", "3"},
                 {"bstat", "Not Ready"},
                 {"time", "2026-12-13:12:00:01"},
                 {"ED", "E042"}},
                "revision 6");
    // Revision 3 carries the result type but neither the parts nor the later fields.
    form.Fill("003" + kLongData);
    // The same data read as revision 3 still fills the type and torque. Fields outside that
    // revision's layout read "N/A", not empty.
    ExpectShown(form, {{"type", "Loosening"}, {"part4", "N/A"}, {"ED", "N/A"}, {"pvtCompTq", "N/A"}, {"tq", "25.50"}},
                "revision 3");
}

TEST_F(OldResultWindow, RevisionOutsideTwoToSixUsesTheShortLayout) {
    form.Fill("999" + kShortData);
    ExpectShown(form,
                {{"tid", "77"},
                 {"vin", "SHORT-VIN"},
                 {"pid", "P9"},
                 {"batch", "2"},
                 {"tstat", "Ok"},
                 {"tqstat", "Low"},
                 {"anstat", "Ok"},
                 {"tq", "10.00"},
                 {"an", "90"},
                 {"time", "2026-01-02:03:04:05"},
                 {"bstat", "Ok"},
                 {"jobid", "N/A"},
                 {"tool", "N/A"},
                 {"type", "N/A"},
                 {"part2", "N/A"},
                 {"part3", "N/A"},
                 {"part4", "N/A"},
                 {"ED", "N/A"},
                 {"pvtCompTq", "N/A"}},
                "revision 999");
}

TEST_F(OldResultWindow, CutReplyShowsWhatItHolds) {
    // The angle field starts at offset 122, so 125 characters leave only three of its digits. A
    // field cut short shows empty, as do all fields after it, while fields the layout lacks would
    // show "N/A".
    form.Fill("006" + kLongData.substr(0, 125));  // ends inside the angle
    ExpectShown(form, {{"tid", "4711"}, {"tq", "25.50"}, {"an", ""}, {"tool", ""}, {"ED", ""}, {"pvtCompTq", ""}},
                "cut");
    // With fewer than three characters no revision can be read, and jobid shows "N/A". From "006"
    // on it is a long-layout field with no data, so it shows "". tid is empty in every case.
    for (const char* cut : {"", "0", "00", "006", "0060"}) {
        form.Fill(cut);
        EXPECT_EQ(Shown(form, "tid"), "") << '"' << cut << '"';
        EXPECT_EQ(Shown(form, "jobid"), std::string_view(cut).size() >= 3 ? "" : "N/A") << '"' << cut << '"';
    }
}

TEST_F(OldResultWindow, RefillLeavesNothingOfThePreviousReply) {
    form.Fill("006" + kLongData);
    // Only the id survives as readable data. Every label the long reply had filled must now show
    // empty, or "N/A" where the short layout has no such field.
    form.Fill("999" + kShortData.substr(0, 30));  // the id only, the rest cut
    ExpectShown(form,
                {{"tid", "77"},
                 {"vin", ""},
                 {"pid", ""},
                 {"tq", ""},
                 {"time", ""},
                 {"tool", "N/A"},
                 {"ED", "N/A"},
                 {"pvtCompTq", "N/A"}},
                "refilled");
    // Each label's accessible description must follow its visible text after the refill too.
    for (std::string_view label : OldResultLabels()) {
        const QLabel* value = Value(form, std::string(label).c_str());
        if (!value) continue;
        EXPECT_EQ(value->accessibleDescription(), value->text()) << label;
    }
}

// What the controller sends is shown as it is, never read as markup.
TEST_F(OldResultWindow, ReceivedTextIsPlainText) {
    // The 14 replaced characters match the markup's length exactly, so the reply stays 308 long
    // and every later field keeps its offset.
    std::string data = kLongData;
    data.replace(14, 14, "<b>VIN</b>&amp");
    form.Fill("006" + data);
    EXPECT_EQ(Shown(form, "vin"), "<b>VIN</b>&amp");
    EXPECT_EQ(Value(form, "vin")->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace vantrel::testing
