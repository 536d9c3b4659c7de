/*
 * Checks how the simulator pads or cuts values to their widths and lays placed fields out so that
 * FieldNumber and FieldText read each value back at its offset, with gaps filled by numbered
 * fillers or by blanks.
 */
#include "sim/field_layout.h"

#include <gtest/gtest.h>

#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

TEST(FieldLayout, FitsNumbersAndTextsToTheirWidth) {
    EXPECT_EQ(FitNumber(42, 4), "0042");
    EXPECT_EQ(FitNumber(123456, 4), "3456");  // the lowest digits stay
    EXPECT_EQ(FitField("abc", 5, FieldFormat::Text), "abc  ");
    EXPECT_EQ(FitField("abcdefg", 5, FieldFormat::Text), "abcde");
}

TEST(FieldLayout, GapsBecomeNumberedFillersSoEveryValueLandsAtItsOffset) {
    const PlacedField fields[] = {
        {2, 4, FieldFormat::Number, "12"},
        {8, 2, FieldFormat::Number, "3"},
        {20, 3, FieldFormat::Text, "XY"},  // 8 characters of gap before its number
    };
    const std::string data = LayOutFields(fields, true);
    // Traced: "01" precedes the value at 2, "02" the one at 8, the gap from 10 is numbered "03"
    // and zero-filled up to 18, and "04" precedes XY at 20.
    EXPECT_EQ(data, "010012" "0203" "03000000" "04XY ");
    EXPECT_EQ(FieldNumber(data, 2, 4), 12);
    EXPECT_EQ(FieldNumber(data, 8, 2), 3);
    EXPECT_EQ(FieldText(data, 20, 3), "XY ");
}

TEST(FieldLayout, WithoutParameterNumbersGapsAreBlanks) {
    const PlacedField fields[] = {
        {0, 2, FieldFormat::Number, "7"},
        {4, 1, FieldFormat::Number, "1"},
    };
    // Without numbers, "07" fills offsets 0 and 1 and two blanks pad up to the "1" at offset 4.
    EXPECT_EQ(LayOutFields(fields, false), "07  1");
}

}  // namespace
}  // namespace vantrel::sim
