/*
 * Decodes the multi-spindle station and bolt data fields into field texts and grid rows, and keeps
 * the bolt data fields a session received. Both decoders read the fixed fields from tables and
 * then walk the counted sections in order. The end of each section, computed from its announced
 * count, locates the next count and section. A section stops early and sets cutShort when the data
 * ends. PageOfSlot decodes a stored slot and decides which neighbours the buttons may reach.
 */
#include "results/multi_spindle.h"

#include <algorithm>

#include "protocol/telegram.h"
#include "results/tightening_result.h"

namespace vantrel {
namespace {

using Field = MultiSpindleField;

constexpr std::array kStationFields{
    Field{"ETotalNoOfMessages", "Total Nr Of Msg:", 2, 2},
    Field{"EMsgNumber", "Msg Nr:", 6, 2},
    Field{"EDataNoSystem", "Data No System:", 10, 10},
    Field{"EStationNo", "Station No:", 22, 2},
    Field{"EStationName", "Station Name:", 26, 20},
    Field{"ETime", "Time:", 48, 19},
    Field{"EModeNo", "Mode No:", 69, 2},
    Field{"EModeName", "Mode Name:", 73, 20},
    Field{"ESimplestatus", "Simple Status", 95, 1},
    Field{"EMXStatus", "MX Staus", 98, 1},
    Field{"EWpID", "WP.ID:", 101, 40},
    Field{"ENumberOfBolts", "Nr Of Bolts:", 143, 2},
};

constexpr std::array kBoltFields{
    Field{"ETotalNoOfMessages", "Total Nr Of Msg:", 2, 2},
    Field{"EMsgNumber", "Msg Nr:", 6, 2},
    Field{"EDataNoSystem", "Data No System:", 10, 10},
    Field{"EStationNo", "Station No:", 22, 2},
    Field{"ETime", "Time:", 26, 19},
    Field{"EBoltNr", "Bolt number:", 47, 4},
    Field{"EBoltName", "Bolt name:", 53, 20},
    Field{"EProgramName", "Program name:", 75, 20},
    Field{"EMXStatus", "MX Staus", 97, 1},
    Field{"EErrors", "Errors:", 100, 50},
    Field{"ECustomerErrorCode", "Customer error code:", 152, 4},
};

constexpr std::string_view kStationBoltColumns[]{
    "Ordinal Bolt Nr",   "Simple Bolt Status", "Tq status",         "Ang Status",        "Bolt T",
    "Bolt A",            "Bolt T High Limit",  "Bolt T Low Limit",  "Bolt A High Limit", "Bolt A Low Limit"};
constexpr std::string_view kStationValueColumns[]{"Variable name", "Type", "Length", "Value:"};
constexpr std::string_view kBoltResultColumns[]{"Variable name", "Type", "Value:"};
constexpr std::string_view kBoltStepColumns[]{"Variable name", "Type", "Value", "Step number"};
constexpr std::string_view kBoltValueColumns[]{"Variable name", "Type", "Length", "Value", "Step number"};

// A part of a record: its place from the record's start and its width.
struct Part {
    std::size_t offset;
    std::size_t width;
};

// A station's bolt record; each value follows a two-character parameter number.
constexpr std::size_t kStationBoltWidth = 67;
// Offsets within one 67-character record: Bolt T is at 15 for 7 characters, so the second record's
// Bolt T starts at 145 + 67 + 15 = 227.
constexpr Part kStationBoltParts[]{{2, 2},  {6, 1},  {9, 1},  {12, 1}, {15, 7},
                                   {24, 7}, {33, 7}, {42, 7}, {51, 7}, {60, 7}};
constexpr std::size_t kStationBoltsAt = 145;
// The bolt count is the two characters just before the records, the same place as the
// ENumberOfBolts field.
constexpr Part kStationBoltCount{143, 2};

// A bolt's results: name, type, value; its steps: and the step number.
constexpr std::size_t kBoltResultWidth = 29;
constexpr Part kBoltResultParts[]{{0, 20}, {20, 2}, {22, 7}};
constexpr std::size_t kBoltStepWidth = 31;
constexpr Part kBoltStepParts[]{{0, 20}, {20, 2}, {22, 7}, {29, 2}};
constexpr std::size_t kBoltResultsAt = 160;
constexpr Part kBoltResultCount{158, 2};

constexpr Part kMessageNumber{6, 2};
constexpr std::size_t kNameWidth = 20;
constexpr std::size_t kTypeWidth = 2;
constexpr std::size_t kLengthWidth = 2;
constexpr std::size_t kStepNumberWidth = 2;

// A negative count is clamped to 0 so it cannot wrap to a huge size_t.
std::size_t Count(std::string_view data, Part part) {
    return static_cast<std::size_t>(std::max(0LL, ResultNumber(data, part.offset, part.width)));
}

std::string Text(std::string_view data, std::size_t offset, std::size_t width) {
    return std::string(FieldText(data, offset, width));
}

bool Whole(std::string_view data, std::size_t offset, std::size_t width) { return offset + width <= data.size(); }

// A count the data must carry whole.
std::size_t CountAt(std::string_view data, Part part, bool& cutShort) {
    if (!Whole(data, part.offset, part.width)) cutShort = true;
    return Count(data, part);
}

template <std::size_t N>
std::vector<FieldValue> FixedFields(const std::array<Field, N>& fields, std::string_view data, bool& cutShort) {
    std::vector<FieldValue> values;
    values.reserve(N);
    for (const Field& field : fields) {
        values.push_back({field.edit, Text(data, field.offset, field.width)});
        // Every field is recorded even when cut short, with whatever part the data holds, so
        // values stays in table order.
        if (!Whole(data, field.offset, field.width)) cutShort = true;
    }
    return values;
}

// Count records of a fixed width from `at`, as far as they begin within the
// data. Returns the position just after the announced records.
std::size_t FixedRecords(std::string_view data, std::size_t at, std::size_t count, std::size_t width,
                         std::span<const Part> parts, std::vector<GridRow>& rows, bool& cutShort) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t start = at + i * width;
        // Only records that begin beyond the data are dropped; a record that starts inside but
        // ends past the data is kept with partial texts and marks cutShort.
        if (start >= data.size()) {
            cutShort = true;
            break;
        }
        GridRow row;
        for (const Part part : parts) row.push_back(Text(data, start + part.offset, part.width));
        if (!Whole(data, start, width)) cutShort = true;
        rows.push_back(std::move(row));
    }
    // Based on the announced count, not on the records read. For example, 3 station bolts end at
    // 145 + 3 * 67 = 346, so the special value count is read at 348 and the values start at 350.
    return at + count * width;
}

// Special values from `at`: name, type, length L, value of L characters and,
// for a bolt, a step number; each begins where the one before ended.
void SpecialValues(std::string_view data, std::size_t at, std::size_t count, bool withStep, std::vector<GridRow>& rows,
                   bool& cutShort) {
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= data.size()) {
            cutShort = true;
            return;
        }
        GridRow row;
        row.push_back(Text(data, at, kNameWidth));
        at += kNameWidth;
        row.push_back(Text(data, at, kTypeWidth));
        at += kTypeWidth;
        row.push_back(Text(data, at, kLengthWidth));
        // The length field decides how far the value reaches: length 05 gives a five-character
        // value and puts the next entry 29 characters on (31 with a step number).
        const std::size_t length = Count(data, {at, kLengthWidth});
        at += kLengthWidth;
        row.push_back(Text(data, at, length));
        at += length;
        if (withStep) {
            row.push_back(Text(data, at, kStepNumberWidth));
            at += kStepNumberWidth;
        }
        // Checked after all of the entry's parts, so an entry cut inside still yields its row.
        if (at > data.size()) cutShort = true;
        rows.push_back(std::move(row));
    }
}

// The first field with that edit wins; an unknown edit gives an empty view. The view points into
// the result and lasts only as long as the result does.
std::string_view TextOf(const std::vector<FieldValue>& fields, std::string_view edit) {
    for (const FieldValue& field : fields)
        if (field.edit == edit) return field.text;
    return {};
}

}  // namespace

std::span<const MultiSpindleField> StationFields() { return kStationFields; }
std::span<const MultiSpindleField> BoltFields() { return kBoltFields; }
std::span<const std::string_view> StationBoltColumns() { return kStationBoltColumns; }
std::span<const std::string_view> StationValueColumns() { return kStationValueColumns; }
std::span<const std::string_view> BoltResultColumns() { return kBoltResultColumns; }
std::span<const std::string_view> BoltStepColumns() { return kBoltStepColumns; }
std::span<const std::string_view> BoltValueColumns() { return kBoltValueColumns; }

std::string_view StationResult::Text(std::string_view edit) const { return TextOf(fields, edit); }
std::string_view BoltResult::Text(std::string_view edit) const { return TextOf(fields, edit); }

StationResult DecodeStationResult(std::string_view data) {
    StationResult station;
    station.fields = FixedFields(kStationFields, data, station.cutShort);
    // Count rather than CountAt here, because the ENumberOfBolts fixed field covers the same two
    // characters and already flags them cut short.
    const std::size_t afterBolts = FixedRecords(data, kStationBoltsAt, Count(data, kStationBoltCount),
                                                kStationBoltWidth, kStationBoltParts, station.bolts, station.cutShort);
    // Past the bolts: a parameter number, the count of special values, then the values.
    SpecialValues(data, afterBolts + 4, CountAt(data, {afterBolts + 2, 2}, station.cutShort), false, station.values,
                  station.cutShort);
    return station;
}

BoltResult DecodeBoltResult(std::string_view data) {
    BoltResult bolt;
    bolt.fields = FixedFields(kBoltFields, data, bolt.cutShort);
    // With 2 results, the results end at 160 + 58 = 218, so the three-digit step count is read at
    // 220 and the steps start at 226.
    const std::size_t afterResults = FixedRecords(data, kBoltResultsAt, CountAt(data, kBoltResultCount, bolt.cutShort),
                                                  kBoltResultWidth, kBoltResultParts, bolt.results, bolt.cutShort);
    // A parameter number, the three-digit count of steps, and one character not shown before them.
    const std::size_t afterSteps = FixedRecords(data, afterResults + 8, CountAt(data, {afterResults + 2, 3}, bolt.cutShort),
                                                kBoltStepWidth, kBoltStepParts, bolt.steps, bolt.cutShort);
    // As in a station, the count of special values is two characters after the steps' end, and the
    // values begin two characters later.
    SpecialValues(data, afterSteps + 4, CountAt(data, {afterSteps + 2, 2}, bolt.cutShort), true, bolt.values,
                  bolt.cutShort);
    return bolt;
}

std::optional<int> BoltSlotOf(std::string_view data) {
    const long long message = ResultNumber(data, kMessageNumber.offset, kMessageNumber.width);
    // Message 2 goes to slot 0 and message 100 to slot 98; any other message number gives none.
    if (message < 2 || message > kBoltSlots + 1) return std::nullopt;
    return static_cast<int>(message - 2);
}

bool BoltStore::Store(std::string_view data) {
    const std::optional<int> slot = BoltSlotOf(data);
    if (!slot) return false;
    // A later field with the same message number replaces the earlier one; anything beyond
    // kBoltDataLimit characters is dropped.
    slots_[static_cast<std::size_t>(*slot)] = std::string(data.substr(0, kBoltDataLimit));
    return true;
}

bool BoltStore::Filled(int slot) const {
    return slot >= 0 && slot < kBoltSlots && slots_[static_cast<std::size_t>(slot)].has_value();
}

std::string_view BoltStore::Slot(int slot) const {
    if (!Filled(slot)) return {};
    return *slots_[static_cast<std::size_t>(slot)];
}

int NeighbourSlot(int shown, int step) { return std::clamp(shown + step, 0, kBoltSlots - 1); }

BoltPage PageOfSlot(const BoltStore& store, int slot) {
    BoltPage page;
    page.slot = std::clamp(slot, 0, kBoltSlots - 1);
    page.caption = "Bolt Nr " + std::to_string(page.slot);
    // An empty slot still decodes; with no data, its fixed fields are all flagged cut short.
    const std::string_view data = store.Slot(page.slot);
    page.bolt = DecodeBoltResult(data);
    const long long message = ResultNumber(data, kMessageNumber.offset, kMessageNumber.width);
    const long long total = ResultNumber(data, 2, 2);
    // Message 2 is the first bolt field, so previous stays off there even in a later slot. Next
    // also needs the following slot filled, and it stays off for message 5 of a total of 5.
    page.previousEnabled = page.slot > 0 && message != 2;
    page.nextEnabled = page.slot < kBoltSlots - 1 && message != total && store.Filled(page.slot + 1);
    return page;
}

}  // namespace vantrel
