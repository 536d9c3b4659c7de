/*
 * Checks the text forms a telegram filter is written in, and how a parsed filter picks telegrams.
 * ParseMidList turns a MID list into ranges, and ParseFieldCondition splits a condition into
 * field, comparison and value. ParseTelegramFilter combines these with a direction and a name
 * text. Matches applies the result to a direction, a telegram name and the raw telegram text,
 * built here through the simulator's MID 61 result data.
 */
#include "fields/telegram_filter.h"

#include <gtest/gtest.h>

#include "sim/result_layout.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

// Flattens the ranges into "first-last;" text so a whole list compares in one EXPECT_EQ, e.g.
// {61,61},{900,900} gives "61-61;900-900;".
std::string Ranges(const std::vector<MidRange>& ranges) {
    std::string text;
    for (const MidRange& range : ranges) text += std::to_string(range.first) + "-" + std::to_string(range.last) + ";";
    return text;
}

TEST(ParseMidList, ListsAndRanges) {
    struct Case {
        std::string_view text;
        std::string_view ranges;
    };
    // A single MID becomes a range one wide. Blanks around items and around the dash are accepted,
    // and leading zeros drop ("0061" reads 61). Both bounds, 0 and 9999, are accepted.
    for (const Case& c : {Case{"61", "61-61;"}, Case{"61,900", "61-61;900-900;"}, Case{"1-99", "1-99;"},
                          Case{"61, 100-110", "61-61;100-110;"}, Case{" 0061 , 9999 ", "61-61;9999-9999;"},
                          Case{"5 - 5", "5-5;"}, Case{"0-9999", "0-9999;"}}) {
        std::string error;
        const auto ranges = ParseMidList(c.text, &error);
        ASSERT_TRUE(ranges) << c.text << ": " << error;
        EXPECT_EQ(Ranges(*ranges), c.ranges) << c.text;
    }
}

TEST(ParseMidList, BadInputIsNamed) {
    struct Case {
        std::string_view text;
        std::string_view inMessage;
    };
    // Each refused text must have its cause named in the error. The causes are blank input, an
    // empty item after a trailing comma (quoted as ""), letters, 10000 (while 9999 passes), a
    // range running backwards, a half range, a blank inside a number and a second dash.
    for (const Case& c : {Case{"", "empty"}, Case{"  ", "empty"}, Case{"61,", "\"\""}, Case{"abc", "\"abc\""},
                          Case{"10000", "\"10000\""}, Case{"99-1", "runs backwards"}, Case{"1-", "\"1-\""},
                          Case{"-5", "\"-5\""}, Case{"6 1", "\"6 1\""}, Case{"1-2-3", "\"1-2-3\""}}) {
        std::string error;
        EXPECT_FALSE(ParseMidList(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << ": " << error;
    }
    // Parsing does not depend on having somewhere to write the message.
    EXPECT_FALSE(ParseMidList("x", nullptr));  // no place for a message: still refused
}

TEST(ParseFieldCondition, OperatorsNamesAndValues) {
    struct Case {
        std::string_view text;
        std::string_view field;
        CompareOp op;
        std::string_view value;
    };
    // A field name may hold blanks and digits and keeps the case it was written in. "<>" and "!="
    // both give NotEqual, and "=" and "==" both give Equal. A quoted value loses its quotes but
    // keeps its inner blank.
    for (const Case& c : {Case{"torque > 25", "torque", CompareOp::Greater, "25"},
                          Case{"angle<=90", "angle", CompareOp::LessOrEqual, "90"},
                          Case{"tightening status = OK", "tightening status", CompareOp::Equal, "OK"},
                          Case{"Torque >= 1.5", "Torque", CompareOp::GreaterOrEqual, "1.5"},
                          Case{"vin != \"ABC 1\"", "vin", CompareOp::NotEqual, "ABC 1"},
                          Case{"MID <> 61", "MID", CompareOp::NotEqual, "61"},
                          Case{"angle < 3", "angle", CompareOp::Less, "3"},
                          Case{"angle == 3", "angle", CompareOp::Equal, "3"},
                          Case{"spindle 3 = x", "spindle 3", CompareOp::Equal, "x"},
                          Case{"identifier part 2 type = B", "identifier part 2 type", CompareOp::Equal, "B"}}) {
        std::string error;
        const auto condition = ParseFieldCondition(c.text, &error);
        ASSERT_TRUE(condition) << c.text << ": " << error;
        EXPECT_EQ(condition->field, c.field);
        EXPECT_EQ(condition->op, c.op) << c.text;
        EXPECT_EQ(condition->value, c.value);
    }
}

TEST(ParseFieldCondition, BadInputIsNamed) {
    struct Case {
        std::string_view text;
        std::string_view inMessage;
    };
    // Field names are checked against the known telegram fields. So "torq" is refused, and
    // "spindle x" is refused where "spindle 3" passes. The error quotes the name it could not
    // place.
    for (const Case& c : {Case{"torque 25", "no comparison"}, Case{"> 25", "names no field"},
                          Case{"torque >", "no value"}, Case{"torq > 25", "no telegram has a field named \"torq\""},
                          Case{"torque ! 25", "unknown comparison"}, Case{"", "no comparison"},
                          Case{"spindle x = 1", "\"spindle x\""},
                          Case{"identifier part 2 colour = 1", "\"identifier part 2 colour\""}}) {
        std::string error;
        EXPECT_FALSE(ParseFieldCondition(c.text, &error)) << c.text;
        // Both texts are lowered so the check holds whatever capitals the message uses, e.g. "No
        // comparison" against "no comparison".
        std::string lower = error;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string wanted(c.inMessage);
        for (char& ch : wanted) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(lower.find(wanted), std::string::npos) << c.text << ": " << error;
    }
}

TEST(ParseTelegramFilter, TermsAndQuotes) {
    std::string error;
    // Terms are split at blanks unless quoted, so "Result Data" and the whole condition each stay
    // one term. "from" selects received telegrams.
    const auto filter = ParseTelegramFilter("from mid:61,900 name:\"Result Data\" field:\"torque > 25\"", &error);
    ASSERT_TRUE(filter) << error;
    EXPECT_EQ(filter->direction, TelegramDirection::Received);
    EXPECT_EQ(Ranges(filter->mids), "61-61;900-900;");
    EXPECT_EQ(filter->nameText, "Result Data");
    ASSERT_TRUE(filter->condition);
    EXPECT_EQ(filter->condition->field, "torque");
    EXPECT_EQ(filter->condition->op, CompareOp::Greater);
    EXPECT_EQ(filter->condition->value, "25");
    EXPECT_FALSE(filter->empty());

    // The direction keyword matches without regard to case, surrounding blanks are dropped, and an
    // unquoted single word is a valid name text.
    const auto sent = ParseTelegramFilter("  TO   name:Keep  ", &error);
    ASSERT_TRUE(sent) << error;
    EXPECT_EQ(sent->direction, TelegramDirection::Sent);
    EXPECT_EQ(sent->nameText, "Keep");

    const auto none = ParseTelegramFilter("", &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(ParseTelegramFilter, BadInputIsNamed) {
    struct Case {
        std::string_view text;
        std::string_view inMessage;
    };
    // Errors from the field condition come through unchanged ("no comparison", the unknown
    // "speed"). The filter parser adds its own: unknown terms, a direction or mid: given twice, an
    // unclosed quote and a bare name:.
    for (const Case& c : {Case{"sideways", "Unknown filter term \"sideways\""}, Case{"mid:", "empty"},
                          Case{"mid:1-x", "\"1-x\""}, Case{"name:\"open", "quote is not closed"},
                          Case{"field:\"torque\"", "no comparison"}, Case{"field:\"speed > 3\"", "\"speed\""},
                          Case{"from to", "direction twice"}, Case{"mid:1 mid:2", "mid: twice"}, Case{"name:", "needs a text"}}) {
        std::string error;
        EXPECT_FALSE(ParseTelegramFilter(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << c.text << ": " << error;
    }
}

class MatchesTest : public ::testing::Test {
protected:
    // Builds a MID 61 result with the given torque and status in the given revision, 2 by default.
    // The cases below show that a torque of 2500 compares as 25.
    static std::string Result(int torque, int status, int revision = 2) {
        sim::TighteningSample sample;
        sample.torque = torque;
        sample.tighteningStatus = status;
        return test::Telegram(61, revision, sim::TighteningResultData(revision, sample));
    }
    // A parse failure is reported without stopping the test. A default filter is returned so the
    // test can go on.
    static TelegramFilter Filter(std::string_view text) {
        std::string error;
        auto filter = ParseTelegramFilter(text, &error);
        EXPECT_TRUE(filter) << text << ": " << error;
        return filter.value_or(TelegramFilter{});
    }
    static constexpr auto kFrom = TelegramDirection::Received;
    static constexpr auto kTo = TelegramDirection::Sent;
};

TEST_F(MatchesTest, DirectionMidAndName) {
    const std::string result = Result(2000, 1);
    const std::string select = test::Telegram(18, 1, "005");
    const std::string name = "Last Tightening Result Upload Reply";
    EXPECT_TRUE(Matches(Filter(""), kFrom, name, result));
    EXPECT_TRUE(Matches(Filter("from"), kFrom, name, result));
    EXPECT_FALSE(Matches(Filter("to"), kFrom, name, result));
    EXPECT_TRUE(Matches(Filter("mid:61"), kFrom, name, result));
    EXPECT_TRUE(Matches(Filter("mid:1-99"), kTo, "Select Parameter Set", select));
    // 61 lies outside both 19-60 and 62, so no range matches.
    EXPECT_FALSE(Matches(Filter("mid:19-60,62"), kFrom, name, result));
    // The name term matches as a substring without case: "tightening result" lies inside "Last
    // Tightening Result Upload Reply".
    EXPECT_TRUE(Matches(Filter("name:\"tightening result\""), kFrom, name, result));
    EXPECT_FALSE(Matches(Filter("name:Alarm"), kFrom, name, result));
    // The MID behind serial framing.
    EXPECT_TRUE(Matches(Filter("mid:61"), kFrom, name, "\x02" + result + "\x03"));
    // Garbage is not a MID in a range that starts above 0.
    EXPECT_FALSE(Matches(Filter("mid:1-9999"), kFrom, "Received Garbage", "garbage"));
}

TEST_F(MatchesTest, NumbersCompareAsNumbers) {
    struct Case {
        std::string_view condition;
        int torque;
        bool matches;
    };
    // With torque read as hundredths, 2510 is 25.10 > 25 and 2500 is exactly 25. So "= 25.00"
    // matches by number, not by text. "TORQUE" finds the field regardless of case, and 9999 is
    // 99.99, not above 100.
    for (const Case& c : {Case{"torque > 25", 2510, true}, Case{"torque > 25", 2500, false},
                          Case{"torque >= 25", 2500, true}, Case{"torque = 25", 2500, true},
                          Case{"torque = 25.00", 2500, true}, Case{"torque != 25", 2500, false},
                          Case{"torque < 9", 850, true}, Case{"torque <= 8.5", 850, true},
                          Case{"TORQUE > 100", 9999, false}}) {
        const TelegramFilter filter = Filter("field:\"" + std::string(c.condition) + "\"");
        EXPECT_EQ(Matches(filter, kFrom, "", Result(c.torque, 1)), c.matches) << c.condition << " " << c.torque;
        // Each case is checked again with revision 999, which the test calls the short layout, and
        // expects the same outcome.
        EXPECT_EQ(Matches(filter, kFrom, "", Result(c.torque, 1, 999)), c.matches) << c.condition << " short layout";
    }
}

TEST_F(MatchesTest, TextsCompareAsTextWithoutCase) {
    EXPECT_TRUE(Matches(Filter("field:\"tightening status = OK\""), kFrom, "", Result(2000, 1)));
    EXPECT_FALSE(Matches(Filter("field:\"tightening status = OK\""), kFrom, "", Result(2000, 0)));
    EXPECT_TRUE(Matches(Filter("field:\"tightening status != ok\""), kFrom, "", Result(2000, 0)));
    // The digit as it stands works too.
    EXPECT_TRUE(Matches(Filter("field:\"tightening status = 0\""), kFrom, "", Result(2000, 0)));
    // The simulator's VIN matches although the condition is written in lower case.
    EXPECT_TRUE(Matches(Filter("field:\"vin = simvin0000001\""), kFrom, "", Result(2000, 0)));
}

TEST_F(MatchesTest, TelegramsWithoutTheFieldDoNotMatch) {
    const TelegramFilter filter = Filter("field:\"torque > 0\"");
    // MID 18 has no torque, so even "> 0" fails. Empty or garbage text fails the same way rather
    // than erroring.
    EXPECT_FALSE(Matches(filter, kTo, "", test::Telegram(18, 1, "005")));
    EXPECT_FALSE(Matches(filter, kFrom, "", "garbage"));
    EXPECT_FALSE(Matches(filter, kFrom, "", ""));
    // Cut before the torque.
    EXPECT_FALSE(Matches(filter, kFrom, "", Result(2000, 1).substr(0, 150)));
}

}  // namespace
}  // namespace vantrel
