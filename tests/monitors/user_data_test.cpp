/*
 * Checks how a user data entry (text, offset and an offset-use flag) becomes a request.
 * BuildUserDataRequest either refuses the entry with an error text and an empty data field, or
 * returns a request key and a data field. Accepted requests are then passed through FindRequest
 * and BuildRequest, so the test compares the MID and data that actually go out. Without offset
 * use, the text goes out alone under MID 240. With it, a three-digit offset is put in front and
 * MID 245 is used.
 */
#include "monitors/user_data.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/request_catalogue.h"

namespace vantrel {
namespace {

struct RequestCase {
    const char* name;
    UserDataEntry entry;
    int mid;            // 0: refused
    std::string data;   // the telegram's data field, or the error text
};

// What reaches the wire, through the catalogue row the request names.
TEST(UserDataRequest, DataFieldOrError) {
    // 200 characters is the largest length accepted; one more gives the length error.
    const std::string longest(200, 'x');
    // The limit counts characters rather than bytes, so this UTF-8 text of 201 bytes is accepted.
    const std::string accents = std::string(199, 'a').append("\xC3\xA9");  // 200 characters, 201 bytes
    // The offset is trimmed of surrounding blanks before it is padded, but a blank inside it, a
    // sign, a letter or a fourth digit refuses it. "1a" is refused only when OffsetUse is set.
    // Control characters, including NUL, tab, line end and DEL, refuse the data.
    const RequestCase kCases[] = {
        {"plain", {"Hello", "", false}, 240, "Hello"},
        {"offset ignored without OffsetUse", {"Hello", "1a", false}, 240, "Hello"},
        {"empty offset sends 000", {"Hello", "", true}, 245, "000Hello"},
        {"one digit padded", {"Hello", "5", true}, 245, "005Hello"},
        {"two digits padded", {"Hello", "42", true}, 245, "042Hello"},
        {"three digits", {"Hello", "099", true}, 245, "099Hello"},
        {"blanks around the offset", {"Hello", " 7 ", true}, 245, "007Hello"},
        {"blank offset", {"Hello", "   ", true}, 245, "000Hello"},
        {"offset only", {"", "12", true}, 245, "012"},
        {"empty data", {"", "", false}, 240, ""},
        {"200 characters", {longest, "", false}, 240, longest},
        {"200 characters with an accent", {accents, "", false}, 240, accents},
        {"data with blanks kept", {" a b ", "", false}, 240, " a b "},
        {"offset over 99", {"Hello", "100", true}, 0, "Offset must be three digits 000-099"},
        {"offset of four digits", {"Hello", "0005", true}, 0, "Offset must be three digits 000-099"},
        {"offset with a letter", {"Hello", "1a", true}, 0, "Offset must be three digits 000-099"},
        {"negative offset", {"Hello", "-5", true}, 0, "Offset must be three digits 000-099"},
        {"blank inside the offset", {"Hello", "0 5", true}, 0, "Offset must be three digits 000-099"},
        {"201 characters", {longest + "y", "", false}, 0, "User data must be at most 200 characters"},
        {"line end", {"Hel\nlo", "", false}, 0, "User data must not contain control characters"},
        {"NUL", {std::string("Hel\0lo", 6), "", true}, 0, "User data must not contain control characters"},
        {"tab", {"\tHello", "", false}, 0, "User data must not contain control characters"},
        {"delete", {"Hello\x7f", "", false}, 0, "User data must not contain control characters"},
    };
    for (const RequestCase& c : kCases) {
        const UserDataRequest request = BuildUserDataRequest(c.entry);
        if (c.mid == 0) {
            EXPECT_EQ(request.error, c.data) << c.name;
            // A refusal carries no data field, so nothing can be sent by mistake alongside the
            // error.
            EXPECT_TRUE(request.dataField.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(request.error.empty()) << c.name << ": " << request.error;
        // The request key has to name a catalogue row; without one there would be no MID to check.
        const RequestRow* row = FindRequest(request.requestKey);
        ASSERT_NE(row, nullptr) << c.name;
        const BuiltRequest built = BuildRequest(*row, {request.dataField}, 1, false);
        EXPECT_EQ(built.mid, c.mid) << c.name;
        EXPECT_EQ(built.data, c.data) << c.name;
    }
}

TEST(UserDataOffset, ThreeDigitsUpToNinetyNine) {
    // An empty field reads as offset 0, and shorter values are padded to three digits.
    EXPECT_EQ(UserDataOffsetField(""), "000");
    EXPECT_EQ(UserDataOffsetField("0"), "000");
    EXPECT_EQ(UserDataOffsetField("9"), "009");
    EXPECT_EQ(UserDataOffsetField("99"), "099");
    EXPECT_EQ(UserDataOffsetField("099"), "099");
    // Anything above 99 is refused, even though it has three digits.
    EXPECT_EQ(UserDataOffsetField("100"), std::nullopt);
    EXPECT_EQ(UserDataOffsetField("999"), std::nullopt);
    EXPECT_EQ(UserDataOffsetField("+5"), std::nullopt);
    // A trailing tab is not trimmed the way blanks are, so "5\t" is refused.
    EXPECT_EQ(UserDataOffsetField("5\t"), std::nullopt);
}

}  // namespace
}  // namespace vantrel
