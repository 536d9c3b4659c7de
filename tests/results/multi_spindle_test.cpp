// Station and bolt results of a multi-spindle system (MID 0106 and 0107): the
// fields and grids as laid out, counts bounded by the data there, the bolt
// store's slots and the bolt window's paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/telegram.h"
#include "results/multi_spindle.h"
#include "results/handled_telegram.h"

namespace vantrel {
namespace {

std::string Padded(std::string text, std::size_t width) {
    // resize both pads with spaces and cuts, so the result is always exactly width characters.
    text.resize(width, ' ');
    return text;
}

// Values behind two-digit parameter numbers 01, 02, ...
std::string Numbered(const std::vector<std::string>& values) {
    std::string data;
    // Numbers the values "01", "02", ... in order, as the decoders expect before each field.
    for (std::size_t i = 0; i < values.size(); ++i) data += ZeroPadded(static_cast<long long>(i + 1), 2) + values[i];
    return data;
}

std::string StationBolt(int ordinal) {
    // Parameter numbers restart at 01 inside each bolt. Ten values of 47 characters plus ten
    // numbers make 67 characters per bolt.
    return Numbered({ZeroPadded(ordinal, 2), "1", "0", "2", Padded("25.40", 7), Padded("181", 7), Padded("30.00", 7),
                     Padded("20.00", 7), Padded("360", 7), Padded("90", 7)});
}

std::string Station(const std::string& boltCount, int bolts, const std::string& valueCount,
                    const std::string& values) {
    // The twelve header fields take 145 characters, and the twelfth is the bolt count. Parameter
    // "13" then carries the value count and the values.
    std::string data = Numbered({"03", "01", "0000000042", "07", Padded("Station A", 20), "2026-12-12:10:00:00", "04",
                                 Padded("Mode four", 20), "1", "0", Padded("WP-9", 40), boltCount});
    for (int bolt = 1; bolt <= bolts; ++bolt) data += StationBolt(bolt);
    return data + "13" + valueCount + values;
}

std::string Value(const std::string& name, const std::string& type, const std::string& value) {
    // A value row is a 20-character name, a 2-character type, a two-digit length and then that
    // many characters.
    return Padded(name, 20) + type + ZeroPadded(static_cast<long long>(value.size()), 2) + value;
}

std::string Bolt(const std::string& message, const std::string& stepCount = "002") {
    // The header takes 160 characters and ends with a result count of "02". Each result row then
    // takes 29 characters.
    std::string data = Numbered({"03", message, "0000000042", "07", "2026-12-12:10:00:01", "0012", Padded("Bolt 12", 20),
                                 Padded("Prog 3", 20), "1", Padded("E12 loose", 50), "0042", "02"});
    data += Padded("Torque", 20) + "T " + Padded("26.00", 7);
    data += Padded("Angle", 20) + "A " + Padded("181", 7);
    // The step count has three digits. Each step row that follows takes 31 characters, with a
    // two-digit number at its end.
    data += "13" + stepCount + "14" + "0";
    data += Padded("Rundown", 20) + "T " + Padded("5.00", 7) + "01";
    data += Padded("Final", 20) + "T " + Padded("26.00", 7) + "02";
    // Parameter "15" carries a two-digit value count. Its row has five columns: the value row plus
    // the trailing "02".
    return data + "15" + "01" + Value("Spindle", "I ", "12") + "02";
}

TEST(StationResult, FieldsBoltRowsAndSpecialValuesAsLaidOut) {
    const std::string data = Station("02", 2, "02", Value("Cycle time", "I ", "1250") + Value("Text", "S ", "All OK"));
    const StationResult station = DecodeStationResult(data);
    EXPECT_EQ(station.Text("ETotalNoOfMessages"), "03");
    EXPECT_EQ(station.Text("EMsgNumber"), "01");
    EXPECT_EQ(station.Text("EDataNoSystem"), "0000000042");
    EXPECT_EQ(station.Text("EStationNo"), "07");
    EXPECT_EQ(station.Text("EStationName"), Padded("Station A", 20));
    EXPECT_EQ(station.Text("ETime"), "2026-12-12:10:00:00");
    EXPECT_EQ(station.Text("EModeNo"), "04");
    EXPECT_EQ(station.Text("EModeName"), Padded("Mode four", 20));
    EXPECT_EQ(station.Text("ESimplestatus"), "1");
    EXPECT_EQ(station.Text("EMXStatus"), "0");
    EXPECT_EQ(station.Text("EWpID"), Padded("WP-9", 40));
    EXPECT_EQ(station.Text("ENumberOfBolts"), "02");
    ASSERT_EQ(station.bolts.size(), 2u);
    EXPECT_EQ(station.bolts[1], (GridRow{"02", "1", "0", "2", Padded("25.40", 7), Padded("181", 7), Padded("30.00", 7),
                                         Padded("20.00", 7), Padded("360", 7), Padded("90", 7)}));
    ASSERT_EQ(station.values.size(), 2u);
    EXPECT_EQ(station.values[0], (GridRow{Padded("Cycle time", 20), "I ", "04", "1250"}));
    EXPECT_EQ(station.values[1], (GridRow{Padded("Text", 20), "S ", "06", "All OK"}));
    EXPECT_FALSE(station.cutShort);
    EXPECT_EQ(StationBoltColumns().size(), 10u);
}

// Counts come from the controller: rows stop where the data does, and a count
// that is no number gives none.
TEST(StationResult, CountsAreBoundedByTheData) {
    struct Case {
        const char* name;
        std::string data;
        std::size_t bolts;
        std::size_t values;
        bool cutShort;
    } cases[] = {
        {"99 bolts announced, one there", Station("99", 1, "", "").substr(0, 145 + 67), 1, 0, true},
        {"bolt count not a number", Station("xx", 0, "01", Value("A", "I ", "1")), 0, 1, false},
        {"value longer than the data", Station("00", 0, "01", Padded("Name", 20) + "S " + "40" + "short"), 0, 1, true},
        {"values announced, none there", Station("00", 0, "05", ""), 0, 0, true},
        {"empty data field", "", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StationResult station = DecodeStationResult(c.data);
        EXPECT_EQ(station.bolts.size(), c.bolts);
        EXPECT_EQ(station.values.size(), c.values);
        EXPECT_EQ(station.cutShort, c.cutShort);
        // All station fields are present even for an empty field, so Text lookups work on any
        // result.
        ASSERT_EQ(station.fields.size(), StationFields().size());
    }
    const StationResult cut = DecodeStationResult(Station("00", 0, "01", Padded("Name", 20) + "S " + "40" + "short"));
    EXPECT_EQ(cut.values[0][3], "short");
}

TEST(BoltResult, FieldsResultsStepsAndValuesAsLaidOut) {
    const BoltResult bolt = DecodeBoltResult(Bolt("02"));
    EXPECT_EQ(bolt.Text("ETotalNoOfMessages"), "03");
    EXPECT_EQ(bolt.Text("EMsgNumber"), "02");
    EXPECT_EQ(bolt.Text("EStationNo"), "07");
    EXPECT_EQ(bolt.Text("ETime"), "2026-12-12:10:00:01");
    EXPECT_EQ(bolt.Text("EBoltNr"), "0012");
    EXPECT_EQ(bolt.Text("EBoltName"), Padded("Bolt 12", 20));
    EXPECT_EQ(bolt.Text("EProgramName"), Padded("Prog 3", 20));
    EXPECT_EQ(bolt.Text("EMXStatus"), "1");
    EXPECT_EQ(bolt.Text("EErrors"), Padded("E12 loose", 50));
    EXPECT_EQ(bolt.Text("ECustomerErrorCode"), "0042");
    ASSERT_EQ(bolt.results.size(), 2u);
    EXPECT_EQ(bolt.results[1], (GridRow{Padded("Angle", 20), "A ", Padded("181", 7)}));
    ASSERT_EQ(bolt.steps.size(), 2u);
    EXPECT_EQ(bolt.steps[0], (GridRow{Padded("Rundown", 20), "T ", Padded("5.00", 7), "01"}));
    ASSERT_EQ(bolt.values.size(), 1u);
    EXPECT_EQ(bolt.values[0], (GridRow{Padded("Spindle", 20), "I ", "02", "12", "02"}));
    EXPECT_FALSE(bolt.cutShort);
}

// The step count has three digits: 120 steps announced and two there give two rows.
TEST(BoltResult, ThreeDigitStepCountIsBoundedByTheData) {
    // The cut at 160 + 2·29 + 8 + 2·31 ends right after two steps. No values follow, so 120
    // announced steps give two rows.
    const BoltResult bolt = DecodeBoltResult(Bolt("02", "120").substr(0, 160 + 2 * 29 + 8 + 2 * 31));
    EXPECT_EQ(bolt.steps.size(), 2u);
    EXPECT_TRUE(bolt.cutShort);
    EXPECT_TRUE(bolt.values.empty());
}

// Every data field cut anywhere decodes without reading past its end.
TEST(MultiSpindleDecoders, EveryPrefixDecodes) {
    const std::string station = Station("02", 2, "02", Value("Cycle time", "I ", "1250") + Value("T", "S ", "x"));
    for (std::size_t size = 0; size < station.size(); ++size)
        EXPECT_TRUE(DecodeStationResult(station.substr(0, size)).cutShort) << size;
    const std::string bolt = Bolt("02");
    for (std::size_t size = 0; size < bolt.size(); ++size)
        EXPECT_TRUE(DecodeBoltResult(bolt.substr(0, size)).cutShort) << size;
}

// A slot is the message number minus 2, so "99" is slot 97. Message numbers 00 and 01, blanks,
// negatives and non-digits have no slot.
TEST(BoltStore, MessageNumbersTwoToOneHundredHaveSlots) {
    struct Case {
        std::string message;
        std::optional<int> slot;
    } cases[] = {{"02", 0}, {"03", 1}, {"99", 97}, {"00", std::nullopt}, {"01", std::nullopt},
                 {"  ", std::nullopt}, {"-5", std::nullopt}, {"ab", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(BoltSlotOf(Bolt(c.message)), c.slot);
        BoltStore store;
        EXPECT_EQ(store.Store(Bolt(c.message)), c.slot.has_value());
        // Storing fills only the computed slot, and storing fails and fills nothing when there is
        // no slot.
        for (int slot = 0; slot < kBoltSlots; ++slot) EXPECT_EQ(store.Filled(slot), c.slot == slot);
    }
    EXPECT_EQ(BoltSlotOf("0100"), std::nullopt);  // too short for its message number
}

// A data field is kept as long as it is, never more than 16384 characters.
TEST(BoltStore, KeepsTheDataFieldsOwnLengthUpToTheLimit) {
    BoltStore store;
    const std::string normal = Bolt("02");
    const std::string huge = Bolt("03") + std::string(20000, 'x');
    ASSERT_TRUE(store.Store(normal));
    ASSERT_TRUE(store.Store(huge));
    EXPECT_EQ(store.Slot(0), normal);
    // Data beyond kBoltDataLimit is dropped on storing, and indexes outside the slots read empty.
    EXPECT_EQ(store.Slot(1), std::string_view(huge).substr(0, kBoltDataLimit));
    EXPECT_TRUE(store.Slot(2).empty());
    EXPECT_TRUE(store.Slot(-1).empty());
    EXPECT_TRUE(store.Slot(kBoltSlots).empty());
    // The same message number again replaces its slot.
    ASSERT_TRUE(store.Store(Bolt("02", "001")));
    EXPECT_EQ(store.Slot(0), Bolt("02", "001"));
}

std::string BoltOf(int message, int total) {
    std::string data = Bolt(ZeroPadded(message, 2));
    // Offset 2 holds the total-messages value right after "01", so the bolt reads as message
    // "message" of "total".
    data.replace(2, 2, ZeroPadded(total, 2));
    return data;
}

// Previous is off at slot 0. Next is off when the message number equals the total or the page is
// empty. Requested slots clamp to 0..98, so −7 shows 0 and 500 shows 98.
TEST(BoltPage, PreviousAndNextStayWithinTheSlotsAndTheMessages) {
    BoltStore store;
    for (int message = 2; message <= 4; ++message) ASSERT_TRUE(store.Store(BoltOf(message, 4)));
    ASSERT_TRUE(store.Store(BoltOf(99, 99)));
    struct Case {
        int slot;
        int shown;
        const char* caption;
        bool previous;
        bool next;
    } cases[] = {
        {0, 0, "Bolt Nr 0", false, true},     // message 2: nothing before it
        {1, 1, "Bolt Nr 1", true, true},
        {2, 2, "Bolt Nr 2", true, false},     // message 4 of 4
        {3, 3, "Bolt Nr 3", true, false},     // empty, and so is the next
        {-7, 0, "Bolt Nr 0", false, true},    // clamped
        {97, 97, "Bolt Nr 97", true, false},  // message 99 of 99
        {98, 98, "Bolt Nr 98", true, false},  // the last slot
        {500, 98, "Bolt Nr 98", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const BoltPage page = PageOfSlot(store, c.slot);
        EXPECT_EQ(page.slot, c.shown);
        EXPECT_EQ(page.caption, c.caption);
        EXPECT_EQ(page.previousEnabled, c.previous);
        EXPECT_EQ(page.nextEnabled, c.next);
    }
    EXPECT_EQ(PageOfSlot(store, 1).bolt.Text("EMsgNumber"), "03");
    // NeighbourSlot clamps at the ends in the same way and steps by one inside them.
    EXPECT_EQ(NeighbourSlot(0, -1), 0);
    EXPECT_EQ(NeighbourSlot(98, 1), 98);
    EXPECT_EQ(NeighbourSlot(4, 1), 5);
}

using testing::Delivered;
using testing::Handle;

TEST(MultiSpindleHandlers, StationResultIsDeliveredAndItsButtonEnabled) {
    // The handler delivers the decoded station, enables its view button and sets no status text.
    const Delivered out = Handle(kStationResultMid, Station("01", 1, "00", ""));
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(std::any_cast<const StationResult&>(out.records[0]).bolts.size(), 1u);
    EXPECT_EQ(out.enabled, std::vector<std::string>{"BMXStationResultsView"});
    EXPECT_TRUE(out.statuses.empty());
}

TEST(MultiSpindleHandlers, BoltDataGoesToItsSlotAtMostTheLimitLong) {
    const std::string huge = Bolt("05") + std::string(30000, 'y');
    // Message "05" goes to slot 3, and the delivered data is cut to kBoltDataLimit like the
    // store's.
    const Delivered out = Handle(kBoltResultMid, huge);
    ASSERT_EQ(out.records.size(), 1u);
    const auto& bolt = std::any_cast<const BoltDataReceived&>(out.records[0]);
    EXPECT_EQ(bolt.slot, 3);
    EXPECT_EQ(bolt.data.size(), kBoltDataLimit);
    EXPECT_EQ(bolt.bolt.Text("EBoltNr"), "0012");
    EXPECT_EQ(out.enabled, std::vector<std::string>{"BMXBoltResultView"});
}

// A message number without a slot is dropped and said so; the button stays as it is.
TEST(MultiSpindleHandlers, BoltDataWithoutASlotIsDroppedAndReported) {
    // Neither message number has a slot, so nothing is delivered or enabled, and only the range
    // message is shown.
    for (const char* message : {"00", "01"}) {
        SCOPED_TRACE(message);
        const Delivered out = Handle(kBoltResultMid, Bolt(message));
        EXPECT_TRUE(out.records.empty());
        EXPECT_TRUE(out.enabled.empty());
        EXPECT_EQ(out.statuses, std::vector<std::string>{"Bolt message number out of range"});
    }
}

}  // namespace
}  // namespace vantrel
