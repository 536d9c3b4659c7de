/*
 * Tests decoders of reply data fields. Most of the tests cover the communication start
 * acknowledge, where the revision decides which fields are read. The rest cover the command error,
 * single numbers at offset 0, the disabled-red flag, system type texts and ShortFormCopy. The
 * fixture writes a full revision 6 acknowledge, with each value behind its two-digit parameter
 * number at a fixed offset. Tests cut, overwrite or decode it at lower revisions to show revision
 * gating, short data and trimming.
 */
#include "protocol/session_decoders.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vantrel {
namespace {

// A revision 6 communication start acknowledge as a controller fills it: every
// field behind its two-digit parameter number, blanks in between.
class CommStartAckTest : public ::testing::Test {
protected:
    // Parameter 13 sits at 198 and 199 with its one-character value at 200, so the field ends at
    // 201.
    static constexpr std::size_t kFullLength = 201;

    // Offsets follow the field widths. For example "01" and "0042" fill 0 to 5, "02" starts at 6,
    // the name value runs from 12 to 36, and "04" starts at 37.
    static std::string FullRevision6() {
        std::string data(kFullLength, ' ');
        Put(data, 0, "01" "0042");
        Put(data, 6, "02" "07");
        Put(data, 10, "03" "  Line 3  Station A      ");
        Put(data, 37, "04" "0000000000000000000");  // fields this tester does not read
        Put(data, 63, "05" "  V 12.4.1         ");
        Put(data, 84, "06" "0000000000000000000");
        Put(data, 105, "07" "MK-III  \t               ");
        Put(data, 131, "08" " 123456789");
        Put(data, 143, "09" "002");
        Put(data, 148, "10" "001");
        Put(data, 153, "11" "1");
        Put(data, 156, "12" "1");
        Put(data, 198, "13" "5");
        return data;
    }

    // Overwrites exactly text.size() characters, so the data keeps its length as long as the text
    // fits.
    static void Put(std::string& data, std::size_t offset, std::string_view text) {
        data.replace(offset, text.size(), text);
    }
};

TEST_F(CommStartAckTest, Revision6ReadsEveryField) {
    const CommStartAck ack = DecodeCommStartAck(FullRevision6(), 6);
    // Trimmed values: the name loses its outer blanks, the memkey type its tab and blanks, the
    // serial number its leading blank. clientId is the character '5', and the "1" after parameter
    // 11 reads as true.
    EXPECT_EQ(ack.cellId, 42);
    EXPECT_EQ(ack.channelId, 7);
    EXPECT_EQ(ack.controllerName, "Line 3  Station A");
    EXPECT_EQ(ack.softwareVersion, "V 12.4.1");
    EXPECT_EQ(ack.memkeyType, "MK-III");
    EXPECT_EQ(ack.serialNumber, "123456789");
    EXPECT_EQ(ack.systemType, 2);
    EXPECT_EQ(ack.systemSubtype, 1);
    EXPECT_EQ(ack.sequenceNumberSupport, true);
    EXPECT_EQ(ack.linkingHandling, 1);
    EXPECT_EQ(ack.clientId, '5');
}

TEST_F(CommStartAckTest, RevisionDecidesWhichFieldsArePresent) {
    const struct {
        int revision;
        bool version, identity, system, link;
    } cases[] = {
        {1, false, false, false, false}, {2, false, false, false, false}, {3, true, false, false, false},
        {4, true, true, false, false},   {5, true, true, true, false},    {6, true, true, true, true},
        {7, true, true, true, true},
    };
    const std::string data = FullRevision6();
    // Revisions 1 and 2 give only cell, channel and name. 3 adds the version, 4 memkey and serial,
    // 5 the system pair, and 6 and 7 the link fields. linkingHandling is a plain number that reads
    // 0 when absent.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "revision " << c.revision);
        const CommStartAck ack = DecodeCommStartAck(data, c.revision);
        EXPECT_EQ(ack.cellId, 42);
        EXPECT_EQ(ack.controllerName, "Line 3  Station A");
        EXPECT_EQ(ack.softwareVersion.has_value(), c.version);
        EXPECT_EQ(ack.memkeyType.has_value(), c.identity);
        EXPECT_EQ(ack.serialNumber.has_value(), c.identity);
        EXPECT_EQ(ack.systemType.has_value(), c.system);
        EXPECT_EQ(ack.systemSubtype.has_value(), c.system);
        EXPECT_EQ(ack.sequenceNumberSupport.has_value(), c.link);
        EXPECT_EQ(ack.clientId.has_value(), c.link);
        EXPECT_EQ(ack.linkingHandling, c.link ? 1 : 0);
    }
}

TEST_F(CommStartAckTest, ShortDataFieldGivesEmptyFieldsOfItsRevision) {
    // 40 characters end just after parameter 04 begins. Every revision 6 field is still present,
    // but as empty text, 0, false or NUL.
    const std::string data = FullRevision6().substr(0, 40);
    const CommStartAck ack = DecodeCommStartAck(data, 6);
    EXPECT_EQ(ack.cellId, 42);
    EXPECT_EQ(ack.controllerName, "Line 3  Station A");
    EXPECT_EQ(ack.softwareVersion, "");
    EXPECT_EQ(ack.memkeyType, "");
    EXPECT_EQ(ack.serialNumber, "");
    EXPECT_EQ(ack.systemType, 0);
    EXPECT_EQ(ack.systemSubtype, 0);
    EXPECT_EQ(ack.sequenceNumberSupport, false);
    EXPECT_EQ(ack.linkingHandling, 0);
    EXPECT_EQ(ack.clientId, '\0');
}

TEST_F(CommStartAckTest, DataEndingInsideAFieldReadsWhatIsThere) {
    // Cut in the middle of the serial number and just before the client id.
    const std::string full = FullRevision6();
    // The serial value starts at 133, so cutting at 138 leaves " 1234", trimmed to "1234". Cutting
    // at 200 drops only the client id character.
    EXPECT_EQ(DecodeCommStartAck(full.substr(0, 138), 6).serialNumber, "1234");
    EXPECT_EQ(DecodeCommStartAck(full.substr(0, 200), 6).clientId, '\0');
    EXPECT_EQ(DecodeCommStartAck(full.substr(0, 200), 6).sequenceNumberSupport, true);
}

TEST_F(CommStartAckTest, EmptyDataFieldDecodesToZeros) {
    const CommStartAck ack = DecodeCommStartAck("", 6);
    EXPECT_EQ(ack.cellId, 0);
    EXPECT_EQ(ack.channelId, 0);
    EXPECT_EQ(ack.controllerName, "");
    EXPECT_EQ(ack.clientId, '\0');
}

TEST_F(CommStartAckTest, SequenceSupportZeroKeepsLinkLevelOff) {
    std::string data = FullRevision6();
    // Offset 155 holds the value behind parameter 11, which is what sequenceNumberSupport reads.
    Put(data, 155, "0");
    EXPECT_EQ(DecodeCommStartAck(data, 6).sequenceNumberSupport, false);
}

TEST_F(CommStartAckTest, NameLosesOuterBlanksAndControlCharactersOnly) {
    std::string data = FullRevision6();
    // Offset 12 is the first character of the name value. Tab, control character, blank, CR and LF
    // at the ends go, and the inner double blank stays. Revision 1 is enough because the name is
    // read from revision 1 on.
    Put(data, 12, "\t\x01 Press  7 \r\n          ");
    EXPECT_EQ(DecodeCommStartAck(data, 1).controllerName, "Press  7");
}

TEST_F(CommStartAckTest, NameFillingItsWholeFieldEndsAtTheNextParameter) {
    std::string data = FullRevision6();
    // A name using all 25 characters is read whole and does not run into "04" at 37.
    Put(data, 12, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(DecodeCommStartAck(data, 1).controllerName, "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(SystemTextTest, TypesAndSubtypesWithTheirBlanks) {
    // The returned texts are compared exactly, trailing blanks included. Subtype 0 gives a text
    // that ends in a blank, unlike 3 and -1.
    EXPECT_EQ(SystemTypeText(1), "Strovan Alpha");
    EXPECT_EQ(SystemTypeText(2), "Multrax Alpha");
    EXPECT_EQ(SystemTypeText(0), "System type not set");
    EXPECT_EQ(SystemTypeText(3), "System type not set");
    EXPECT_EQ(SystemSubtypeText(1), "A normal tightening system");
    EXPECT_EQ(SystemSubtypeText(2), "System running presses ");
    EXPECT_EQ(SystemSubtypeText(0), "No subtype exists ");
    EXPECT_EQ(SystemSubtypeText(3), "No subtype exists");
    EXPECT_EQ(SystemSubtypeText(-1), "No subtype exists");
}

TEST(ReplyDecoderTest, CommandError) {
    const struct {
        std::string_view data;
        int failedMid, code;
    } cases[] = {
        {"004327", 43, 27}, {"000197", 1, 97}, {"0043", 43, 0},
        {"00439", 43, 9},   {"", 0, 0},        {"xx4327", 0, 27},
    };
    for (const auto& c : cases) {
        const CommandError error = DecodeCommandError(c.data);
        EXPECT_EQ(error.failedMid, c.failedMid) << c.data;
        EXPECT_EQ(error.code, c.code) << c.data;
    }
}

TEST(ReplyDecoderTest, NumbersAtOffsetZero) {
    // Only the leading field is read: four characters for the accepted MID ("00031234" gives 3),
    // three for the pset ("0051234" gives 5), four for the mode ("00031" gives 3). Shorter data
    // reads what is there.
    EXPECT_EQ(DecodeAcceptedMid("0130"), 130);
    EXPECT_EQ(DecodeAcceptedMid("00031234"), 3);
    EXPECT_EQ(DecodeAcceptedMid(""), 0);
    EXPECT_EQ(DecodeSelectedPset("0051234"), 5);
    EXPECT_EQ(DecodeSelectedPset("12"), 12);
    EXPECT_EQ(DecodeSelectedMode("00031"), 3);
    EXPECT_EQ(ProgramDataType("001xyz"), 1);
    EXPECT_EQ(ProgramDataType("003"), 3);
    EXPECT_EQ(ProgramDataType(""), 0);
}

TEST(ReplyDecoderTest, VantrelDisabledIsRedOnlyForOneAtOffsetZero) {
    // True only when the first character is '1'.
    EXPECT_TRUE(VantrelDisabledRed("1"));
    EXPECT_TRUE(VantrelDisabledRed("10"));
    EXPECT_FALSE(VantrelDisabledRed("0"));
    EXPECT_FALSE(VantrelDisabledRed("21"));
    EXPECT_FALSE(VantrelDisabledRed(""));
}

TEST(ShortFormCopyTest, KeepsCountAndItemsBehindTheRevisionTag) {
    const struct {
        const char* what;
        int revision;
        std::string_view data;
        int itemWidth;
        std::string_view want;
    } cases[] = {
        {"three psets", 2, "003001002003 2024-01-01:10:00:00", kPsetIdItemWidth, "002003001002003"},
        {"count larger than the data", 1, "005001002", kPsetIdItemWidth, "001005001002"},
        {"no psets", 1, "000xyz", kPsetIdItemWidth, "001000"},
        {"count not a number", 1, "abc001", kPsetIdItemWidth, "001abc"},
        {"empty data", 3, "", kPsetIdItemWidth, "003"},
        {"two modes", 1, "00200010002Mode one", kModeIdItemWidth, "00100200010002"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortFormCopy(c.revision, c.data, c.itemWidth), c.want) << c.what;
    }
}

TEST(ShortFormCopyTest, ThreePsetsKeepTagAndTwelveCharacters) {
    // 3 for the tag, 3 for the count and 3 times 3 for the pset ids.
    EXPECT_EQ(ShortFormCopy(1, "003001002003 and the rest", kPsetIdItemWidth).size(), 3u + 12u);
}

}  // namespace
}  // namespace vantrel
