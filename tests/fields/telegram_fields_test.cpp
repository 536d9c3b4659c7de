/*
 * Checks DescribeTelegram, which turns the bytes of one telegram into rows, each with a name,
 * offset, width, raw characters, shown value and, for some rows, a number. The tests cover the
 * header, tightening results by revision, framing bytes in front, unknown or broken input, status
 * layouts picked by revision, and sent requests read through the request catalogue. Find picks a
 * row by name. ExpectRowsInside checks every row against the exact bytes given, so offsets count
 * from the start of the input, framing included.
 */
#include "fields/telegram_fields.h"

#include <gtest/gtest.h>

#include "sim/result_layout.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

// Returns the first row with the name, or nullptr. The pointer stays valid only while the vector
// lives.
const TelegramField* Find(const std::vector<TelegramField>& fields, std::string_view name) {
    for (const TelegramField& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

// Every row lies within the bytes given and shows exactly the bytes it covers.
void ExpectRowsInside(const std::vector<TelegramField>& fields, std::string_view bytes) {
    // Stops before substr could be asked for characters past the end.
    for (const TelegramField& field : fields) {
        ASSERT_LE(field.offset + field.width, bytes.size()) << field.name;
        EXPECT_EQ(field.raw, bytes.substr(field.offset, field.width)) << field.name;
    }
}

TEST(DescribeTelegram, HeaderFieldsAtTheirPlaces) {
    // MID 61, revision 2, no-ack set, sequence 7. Length "0023" is the 20-character header plus
    // the 3 data characters, and station and spindle are left blank.
    const std::string telegram = BuildTelegram({61, 2, true, 7}, "ABC");
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    ExpectRowsInside(fields, telegram);
    struct Expected {
        std::string_view name;
        std::size_t offset, width;
        std::string_view raw;
    };
    for (const Expected& expected : {Expected{"Length", 0, 4, "0023"}, Expected{"MID", 4, 4, "0061"},
                                     Expected{"revision", 8, 3, "002"}, Expected{"no-ack flag", 11, 1, "1"},
                                     Expected{"station", 12, 2, "  "}, Expected{"spindle", 14, 2, "  "},
                                     Expected{"sequence number", 16, 2, "07"}}) {
        const TelegramField* field = Find(fields, expected.name);
        ASSERT_NE(field, nullptr) << expected.name;
        EXPECT_EQ(field->offset, expected.offset) << expected.name;
        EXPECT_EQ(field->width, expected.width) << expected.name;
        EXPECT_EQ(field->raw, expected.raw) << expected.name;
    }
    EXPECT_EQ(Find(fields, "MID")->number, 61.0);
    // The shown value drops the leading zero of "07".
    EXPECT_EQ(Find(fields, "sequence number")->value, "7");
}

// The result's torque, angle and status at their offsets in each of the three layouts.
TEST(DescribeTelegram, TighteningResultInEveryLayout) {
    sim::TighteningSample sample;
    sample.torque = 2510;
    sample.angle = 93;
    sample.tighteningStatus = 0;
    struct Case {
        int revision;
        std::size_t torqueAt, angleAt, statusAt;
        std::string_view statusText;
    };
    // Revisions 2 and 6 share offsets; revision 999 puts torque at kData + 42. Torque 2510 is raw
    // "002510", shown as 25.10 in hundredths. Status 0 shows as "Nok" in every layout.
    for (const Case& c : {Case{1, 20 + 120, 20 + 149, 20 + 87, "Nok"}, Case{2, 20 + 163, 20 + 192, 20 + 100, "Nok"},
                          Case{6, 20 + 163, 20 + 192, 20 + 100, "Nok"}, Case{999, 20 + 42, 20 + 48, 20 + 39, "Nok"}}) {
        SCOPED_TRACE(c.revision);
        const std::string telegram = test::Telegram(61, c.revision, sim::TighteningResultData(c.revision, sample));
        const std::vector<TelegramField> fields = DescribeTelegram(telegram);
        ExpectRowsInside(fields, telegram);
        const TelegramField* torque = Find(fields, "torque");
        const TelegramField* angle = Find(fields, "angle");
        const TelegramField* status = Find(fields, "tightening status");
        ASSERT_TRUE(torque && angle && status);
        EXPECT_EQ(torque->offset, c.torqueAt);
        EXPECT_EQ(torque->raw, "002510");
        EXPECT_EQ(torque->value, "25.10");
        EXPECT_EQ(torque->number, 25.10);
        EXPECT_EQ(angle->offset, c.angleAt);
        EXPECT_EQ(angle->raw, "00093");
        EXPECT_EQ(angle->value, "93");
        EXPECT_EQ(status->offset, c.statusAt);
        EXPECT_EQ(status->raw, "0");
        EXPECT_EQ(status->value, c.statusText);
    }
}

TEST(DescribeTelegram, FieldsOfLaterRevisionsOnlyWhereCarried) {
    const sim::TighteningSample sample;
    const auto revision2 = DescribeTelegram(test::Telegram(61, 2, sim::TighteningResultData(2, sample)));
    const auto revision998 = DescribeTelegram(test::Telegram(61, 998, sim::TighteningResultData(998, sample)));
    // Revision 2 carries neither field. Revision 998 carries the stage count, which the default
    // sample makes 2.
    EXPECT_EQ(Find(revision2, "result type"), nullptr);
    EXPECT_EQ(Find(revision2, "number of stages"), nullptr);
    ASSERT_NE(Find(revision998, "number of stages"), nullptr);
    EXPECT_EQ(Find(revision998, "number of stages")->value, "2");
}

// Serial framing in front is skipped, offsets still count in the bytes given.
TEST(DescribeTelegram, FramingBeforeTheTelegramIsSkipped) {
    // One framing character in front moves the MID from offset 4 to 5 and the data field to 21.
    const std::string telegram = "\x02" + test::Telegram(4, 1, "001802") + "\x03";
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    ExpectRowsInside(fields, telegram);
    ASSERT_NE(Find(fields, "MID"), nullptr);
    EXPECT_EQ(Find(fields, "MID")->offset, 5u);
    const TelegramField* failed = Find(fields, "failed MID");
    const TelegramField* code = Find(fields, "error code");
    ASSERT_TRUE(failed && code);
    // The data "001802" reads as failed MID "0018", that is 18, and error code "02".
    EXPECT_EQ(failed->offset, 21u);
    EXPECT_EQ(failed->number, 18.0);
    EXPECT_EQ(code->raw, "02");
}

// Unknown MIDs, wrong lengths, short and empty input: the header fields that
// are there and the rest as raw data, never a read beyond the bytes.
TEST(DescribeTelegram, UnknownAndBrokenTelegrams) {
    struct Case {
        std::string_view what;
        std::string bytes;
        std::size_t headerRows;
        std::string_view data;  // empty: no data row
    };
    // headerRows is how many header rows are expected. A length that does not match the bytes
    // leaves the data raw. The 11 characters of "shorter than a header" hold only Length, MID and
    // revision: 4 + 4 + 3. The 29-character garbage line reads as a 20-character header plus "
    // garbage!".
    const Case cases[] = {
        {"unknown MID", test::Telegram(4711, 1, "XYZ"), 9, "XYZ"},
        {"length rule broken", "00990061001" "0" "    " "00" "  " "1234567", 9, "1234567"},
        {"shorter than a header", "00150061001", 3, ""},
        {"empty", "", 0, ""},
        {"only framing", "\x02\x03", 0, ""},
        {"not a telegram at all", "hello there, this is garbage!", 9, " garbage!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TelegramField> fields = DescribeTelegram(c.bytes);
        ExpectRowsInside(fields, c.bytes);
        // The header rows, plus one "data" row when data is expected.
        const std::size_t rows = c.headerRows + (c.data.empty() ? 0 : 1);
        ASSERT_EQ(fields.size(), rows);
        if (!c.data.empty()) {
            EXPECT_EQ(fields.back().name, "data");
            EXPECT_EQ(fields.back().raw, c.data);
        }
    }
}

// Status telegrams by revision: the layout the revision selects, texts to the end, records.
TEST(DescribeTelegram, StatusLayoutsByRevision) {
    const std::string time = "2026-12-12:10:00:00";
    const std::string identifier(25, 'I');
    struct Case {
        std::string what;
        std::string telegram;
        std::string_view field;
        std::size_t offset;
        std::string_view raw;
    };
    // Each value follows a two-character number such as "01" or "02", so the first value starts at
    // 22. The time follows 6 + 3 + 3 + 2 data characters, at 34. In revision 2 the wider alarm
    // code moves the tool flag to 32 and the text to 56, where it runs to the end. Job info has a
    // 2-character job in revision 1 and a 4-character one in revision 2. The identifier record's
    // second type lies at 27 + 25 + 2 = 54.
    const Case cases[] = {
        {"alarm", test::Telegram(71, 1, "01E401" "021" "031" "04" + time), "alarm code", 22, "E401"},
        {"alarm", test::Telegram(71, 1, "01E401" "021" "031" "04" + time), "time", 34, time},
        {"wide alarm", test::Telegram(71, 2, "01E4010" "021" "030" "04" + time + "05Tool hot"), "alarm code", 22, "E4010"},
        {"wide alarm", test::Telegram(71, 2, "01E4010" "021" "030" "04" + time + "05Tool hot"), "tool ready", 32, "0"},
        {"wide alarm", test::Telegram(71, 2, "01E4010" "021" "030" "04" + time + "05Tool hot"), "alarm text", 56,
         "Tool hot"},
        {"alarm status", test::Telegram(76, 1, "011" "02E402" "031" "041" "05" + time), "alarm code", 25, "E402"},
        {"job info 1", test::Telegram(35, 1, "0107" "021" "030" "040010" "050003" "06" + time), "job", 22, "07"},
        {"job info 1", test::Telegram(35, 1, "0107" "021" "030" "040010" "050003" "06" + time), "job batch size", 32,
         "0010"},
        {"job info 2", test::Telegram(35, 2, "010007" "021" "030" "040010" "050003" "06" + time), "job", 22, "0007"},
        {"job info 2", test::Telegram(35, 2, "010007" "021" "030" "040010" "050003" "06" + time), "job status", 28,
         "1"},
        {"identifiers", test::Telegram(152, 1, "01A0101" + identifier + "02B0002" + identifier),
         "identifier part 1 identifier", 27, identifier},
        {"identifiers", test::Telegram(152, 1, "01A0101" + identifier + "02B0002" + identifier),
         "identifier part 2 type", 54, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + " " + std::string(c.field));
        const std::vector<TelegramField> fields = DescribeTelegram(c.telegram);
        ExpectRowsInside(fields, c.telegram);
        const TelegramField* field = Find(fields, c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->offset, c.offset);
        EXPECT_EQ(field->raw, c.raw);
    }
}

// Sent telegrams are read with the request catalogue's layouts, named by their arguments.
TEST(DescribeTelegram, SentRequestsByTheCatalogue) {
    const std::string telegram = test::Telegram(45, 1, "01102001234");
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    ExpectRowsInside(fields, telegram);
    const TelegramField* unit = Find(fields, "unit");
    const TelegramField* value = Find(fields, "value");
    ASSERT_TRUE(unit && value);
    // "01" comes before the unit at 22 and "02" before the value at 25. The value "001234" is
    // shown as 12.34.
    EXPECT_EQ(unit->offset, 22u);
    EXPECT_EQ(unit->raw, "1");
    EXPECT_EQ(value->offset, 25u);
    EXPECT_EQ(value->value, "12.34");
    EXPECT_EQ(value->number, 12.34);

    // A text whose length goes before it.
    const auto generic = DescribeTelegram(test::Telegram(6, 1, "0061002" "05" "HELLO"));
    // The text starts at 20 + 7 + 2 = 29, and its length is read as 5 from the two characters
    // before it.
    ASSERT_NE(Find(generic, "extra"), nullptr);
    EXPECT_EQ(Find(generic, "extra")->raw, "HELLO");
    EXPECT_EQ(Find(generic, "extra")->offset, 29u);
    EXPECT_EQ(Find(generic, "extra length")->number, 5.0);

    // Of the rows with one MID, the one whose fixed characters match.
    const auto abort = DescribeTelegram(test::Telegram(47, 1, "0102"));
    ASSERT_FALSE(abort.empty());
    // The last row is named after the row whose fixed characters matched, not after some other row
    // with MID 47.
    EXPECT_EQ(abort.back().name, "abort pairing");
}

}  // namespace
}  // namespace vantrel
