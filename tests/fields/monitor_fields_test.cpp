// The field view of the I/O, selector, tag and histogram telegrams, built by
// the simulator as a controller sends them: each value at the offset its
// decoder reads it from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fields/telegram_fields.h"
#include "sim/histogram_data.h"
#include "sim/io_data.h"
#include "sim/tool_status_data.h"
#include "tests/fields/telegram_text.h"

namespace vantrel {
namespace {

constexpr std::size_t kData = 20;  // where the data field starts

// One field ExpectFields looks for: its name, its raw characters and the value text it shows.
struct Expected {
    std::string_view name;
    std::size_t offset;  // in the telegram
    std::string_view raw;
    std::string_view value;
};

// First, every row must lie inside the telegram and show exactly the characters it covers. No row
// may be named "data" or "rest", so the whole data field was decoded into named fields. Then each
// expected name is matched with its first row, and that row's offset, raw characters and value are
// compared.
void ExpectFields(const std::string& telegram, std::initializer_list<Expected> expected) {
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    for (const TelegramField& field : fields) {
        ASSERT_LE(field.offset + field.width, telegram.size()) << field.name;
        EXPECT_EQ(field.raw, telegram.substr(field.offset, field.width)) << field.name;
        EXPECT_NE(field.name, "data") << "read as raw data";
        EXPECT_NE(field.name, "rest") << "bytes left over at " << field.offset;
    }
    for (const Expected& e : expected) {
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const TelegramField& field) { return field.name == e.name; });
        // Stops the helper when a name is missing, before the end iterator is dereferenced.
        ASSERT_NE(found, fields.end()) << e.name;
        EXPECT_EQ(found->offset, e.offset) << e.name;
        EXPECT_EQ(found->raw, e.raw) << e.name;
        EXPECT_EQ(found->value, e.value) << e.name;
    }
}

TEST(MonitorFields, RelayAndInputFunctionStatus) {
    // MIDs 217 and 221 are checked with the same expected offsets. The function ends at kData + 5,
    // and the status starts two characters later.
    for (const int mid : {217, 221}) {
        SCOPED_TRACE(mid);
        ExpectFields(test::Telegram(mid, 1, sim::FunctionStatusData(284, true)),
                     {{"function", kData + 2, "284", "284"}, {"status", kData + 7, "1", "1"}});
    }
    ExpectFields(test::Telegram(22, 1, sim::LockAtBatchDoneData(true)), {{"lock at batch done", kData, "1", "1"}});
}

TEST(MonitorFields, ExternalInputsOneCharacterEach) {
    // Eight inputs of one character each, so input n lies at kData + n − 1.
    ExpectFields(test::Telegram(211, 1, sim::ExternalInputsData({true, false, false, false, false, false, false, true})),
                 {{"input 1", kData, "1", "1"}, {"input 2", kData + 1, "0", "0"}, {"input 8", kData + 7, "1", "1"}});
}

TEST(MonitorFields, IoDeviceGroupsAtTheirPlaces) {
    // Only lamps 1 and 8 of each group are set; the others keep their default values.
    std::array<sim::IoPoint, sim::kIoLamps> relays{}, inputs{};
    relays[0] = {17, true};
    relays[7] = {250, false};
    inputs[0] = {3, false};
    inputs[7] = {284, true};
    const std::string telegram = test::Telegram(215, 1, sim::IoDeviceStatusData(5, relays, inputs));
    // Each point takes four characters: a 3-digit function and a 1-digit status. Relay n's
    // function lies at kData + 6 + 4(n − 1), so relay 8 is at +34. The inputs start at +40, so
    // input 8 is at +68. Values drop leading zeros, so "017" shows as 17.
    ExpectFields(telegram, {{"device", kData + 2, "05", "5"},
                            {"relay 1 function", kData + 6, "017", "17"},
                            {"relay 1 status", kData + 9, "1", "1"},
                            {"relay 8 function", kData + 34, "250", "250"},
                            {"relay 8 status", kData + 37, "0", "0"},
                            {"digital input 1 function", kData + 40, "003", "3"},
                            {"digital input 8 function", kData + 68, "284", "284"},
                            {"digital input 8 status", kData + 71, "1", "1"}});
}

// The statuses are records, one a socket sent.
TEST(MonitorFields, SelectorSocketsAsRecords) {
    // Three sockets: the count "03" sits at kData + 6, and the one-character statuses start at
    // +10, so socket 3 is at +12.
    const std::string telegram = test::Telegram(251, 1, sim::SelectorSocketsData(2, {true, false, true}));
    ExpectFields(telegram, {{"device", kData + 2, "02", "2"},
                            {"number of sockets", kData + 6, "03", "3"},
                            {"socket 1", kData + 10, "1", "1"},
                            {"socket 3", kData + 12, "1", "1"}});
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    // Exactly one row per socket. "number of sockets" does not start with "socket", so it is not
    // counted.
    EXPECT_EQ(std::count_if(fields.begin(), fields.end(), [](const TelegramField& f) { return f.name.starts_with("socket"); }), 3);

    // With no sockets there are no socket rows at all.
    const std::vector<TelegramField> none = DescribeTelegram(test::Telegram(251, 1, sim::SelectorSocketsData(2, {})));
    EXPECT_TRUE(std::none_of(none.begin(), none.end(), [](const TelegramField& f) { return f.name.starts_with("socket"); }));
}

// Each hexadecimal pair shows the number the tag window shows; an
// acknowledge without data shows its header only.
TEST(MonitorFields, ToolTagBytesDecoded) {
    for (const int mid : {262, 263}) {
        SCOPED_TRACE(mid);
        // Each hex pair is shown as a 3-digit decimal: "0A" as 010 and "FF" as 255. Lowercase "2c"
        // is read as well, giving 044.
        ExpectFields(test::Telegram(mid, 1, sim::ToolTagData("0A1B2cFF")),
                     {{"tag id byte 1", kData + 2, "0A", "010"},
                      {"tag id byte 2", kData + 4, "1B", "027"},
                      {"tag id byte 3", kData + 6, "2c", "044"},
                      {"tag id byte 4", kData + 8, "FF", "255"}});
    }
    // MID 263 with empty data ends at the header's last row, so no data row is added.
    const std::vector<TelegramField> acknowledge = DescribeTelegram(test::Telegram(263, 1, ""));
    ASSERT_FALSE(acknowledge.empty());
    EXPECT_EQ(acknowledge.back().name, "message part number");
}

TEST(MonitorFields, HistogramValuesAndClasses) {
    sim::HistogramValues values;
    values.set = 12;
    values.type = 1;
    values.sigmaHundredths = 150;
    values.meanHundredths = 1234;
    values.classWidthHundredths = 50;
    // The hundredths are shown with two decimals: 150 as 1.50 and 1234 as 12.34. Class frequencies
    // lie 6 characters apart from kData + 35, so class 5 is at +59 and class 9 at +83. The
    // simulator supplies the frequencies, since they are not set here.
    const std::string telegram = test::Telegram(301, 1, sim::HistogramData(values));
    ExpectFields(telegram, {{"parameter set", kData + 2, "012", "12"},
                            {"histogram type", kData + 7, "01", "1"},
                            {"standard deviation", kData + 11, "000150", "1.50"},
                            {"mean", kData + 19, "001234", "12.34"},
                            {"width of a class", kData + 27, "000050", "0.50"},
                            {"class 1 frequency", kData + 35, "0001", "1"},
                            {"class 5 frequency", kData + 59, "0020", "20"},
                            {"class 9 frequency", kData + 83, "0001", "1"}});
    const std::vector<TelegramField> fields = DescribeTelegram(telegram);
    // The parsed number of the "mean" row must hold the same 12.34 that its text shows.
    EXPECT_EQ(std::find_if(fields.begin(), fields.end(), [](const TelegramField& f) { return f.name == "mean"; })->number,
              12.34);
}

// The line control telegrams carry nothing the tester reads: header fields,
// and whatever a controller adds as raw data.
TEST(MonitorFields, LineControlIsHeaderOnly) {
    for (const int mid : {121, 122, 123, 124}) {
        SCOPED_TRACE(mid);
        // With no data, the last row is the header's last field.
        const std::vector<TelegramField> bare = DescribeTelegram(test::Telegram(mid, 1, ""));
        ASSERT_FALSE(bare.empty());
        EXPECT_EQ(bare.back().name, "message part number");
        // Data that the layout does not describe comes back whole as one raw "data" row.
        const std::vector<TelegramField> extra = DescribeTelegram(test::Telegram(mid, 1, "XY"));
        ASSERT_FALSE(extra.empty());
        EXPECT_EQ(extra.back().name, "data");
        EXPECT_EQ(extra.back().raw, "XY");
    }
}

}  // namespace
}  // namespace vantrel
