// How one control's value becomes its entry.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "programming/program_model.h"

namespace vantrel::programming {
namespace {

using test::FullSendEntry;
using test::Id;

TEST(EntryWriting, FreshWindow) {
    const ProgramModel model;
    struct Case {
        std::string_view control;
        std::string expected;
    };
    const Case cases[] = {
        {"EtqMin", "02003000030010000"},                  // empty text: Length 000
        {"EMaxCohNok", "010200010100000000"},             // starts with "0"
        {"TightStrategy", "01005002010000000-1"},         // nothing selected
        {"TighteningControlType", "010020010100000000"},  // position + 1 with nothing selected
        {"ERotationDirection", "020600010100000001"},     // starts on "CW"
        {"RundownAngle", "020430010100000000"},
        {"EStep1Speed", "020520010180000010"},            // percent: no digits read as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(FullSendEntry(model, c.control), c.expected);
    }
}

TEST(EntryWriting, ListsSendTheirPosition) {
    struct Case {
        std::string_view control;
        int position;
        std::string expected;
    };
    const Case cases[] = {
        {"ESoftStop", 0, "010270010600000000"},  // "Yes" stands first
        {"ESoftStop", 1, "010270010600000001"},
        {"ELockBatchDone", 0, "020580010600000000"},  // "No"
        {"ELockBatchDone", 1, "020580010600000001"},
        {"ERotationDirection", 1, "020600010100000002"},   // "CCW" as position + 1
        {"TighteningControlType", 28, "0100200201000000029"},
        {"EToolType", 17, "0120300201000000017"},
        {"EBatchCount", 4, "001030010100000004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.position));
        ProgramModel model;
        EXPECT_EQ(model.SelectEntry(Id(c.control), c.position).error, "");
        EXPECT_EQ(FullSendEntry(model, c.control), c.expected);
    }
}

TEST(EntryWriting, SpeedRuleInBothUnits) {
    ProgramModel percent;
    percent.EditText(Id("EStep1Speed"), "45");
    EXPECT_EQ(FullSendEntry(percent, "EStep1Speed"), "020520040180000014500");
    percent.EditText(Id("EStep2Speed"), "-5x");  // leading sign and digits, like the integer reading everywhere
    EXPECT_EQ(FullSendEntry(percent, "EStep2Speed"), "02052004018000002-500");
    percent.EditText(Id("ERundownSpeed"), "99999999999999999999999");  // saturates, never overflows
    EXPECT_EQ(FullSendEntry(percent, "ERundownSpeed"), "01022021018000000922337203685477580700");

    ProgramModel rpm;
    ASSERT_EQ(rpm.SelectEntry(Id("SpeedUnit"), 1).error, "");  // nothing loaded: nothing to convert
    rpm.EditText(Id("EStep1Speed"), "450");
    EXPECT_EQ(FullSendEntry(rpm, "EStep1Speed"), "02052003011010001450");
    EXPECT_EQ(FullSendEntry(rpm, "EZoomStepSpeed"), "01013000011010000");  // empty: as typed
    // Ramps stay percent whatever the speed unit.
    rpm.EditText(Id("EStep1Ramp"), "20");
    EXPECT_EQ(FullSendEntry(rpm, "EStep1Ramp"), "0205600201800000120");
}

// Length counts what is written: a longer text, a character of more than one
// byte or a control character would otherwise shift every later entry.
TEST(EntryWriting, TextsAreSingleByteAndAtMostSixtyCharacters) {
    struct Case {
        std::string typed;
        std::string expected;  // of EAbortTime, PID 01019
    };
    const Case cases[] = {
        {"12.5", "01019004032000000" "12.5"},
        {std::string(70, 'x'), "01019060032000000" + std::string(60, 'x')},
        {"Gr\xC3\xBC\xC3\x9F" "e", "01019005032000000" "Gr\xFC\xDF" "e"},  // Latin-1 kept as its byte
        {"a\xE2\x82\xAC" "b", "01019003032000000" "a?b"},                // outside Latin-1
        {std::string("a\0b\tc", 5), "01019005032000000" "a?b?c"},           // NUL and tab
        {"\xFF\xC3", "01019002032000000" "??"},                            // no UTF-8
        {"\xF0\x9F\x94\xA7x", "01019002032000000" "?x"},                   // one character, one "?"
    };
    for (const Case& c : cases) {
        ProgramModel model;
        model.EditText(Id("EAbortTime"), c.typed);
        EXPECT_EQ(FullSendEntry(model, "EAbortTime"), c.expected);
    }
}

}  // namespace
}  // namespace vantrel::programming
