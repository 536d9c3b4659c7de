#pragma once
// The last result of a multi-spindle station: its station data (MID 0106) and
// the data of each bolt (MID 0107), decoded into the texts of the station and
// bolt windows, and the store of bolt data fields those windows page through.
// Every layout is declared once as a table; every count is bounded by the data
// actually there. Pure.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr int kStationResultMid = 106;
inline constexpr int kBoltResultMid = 107;

// One fixed field: the edit it fills, the caption beside it, its place.
struct MultiSpindleField {
    std::string_view edit;
    std::string_view caption;
    std::size_t offset;
    std::size_t width;
};
std::span<const MultiSpindleField> StationFields();
std::span<const MultiSpindleField> BoltFields();

// Column headers of the grids.
std::span<const std::string_view> StationBoltColumns();    // BoltGrid
std::span<const std::string_view> StationValueColumns();   // grid
std::span<const std::string_view> BoltResultColumns();     // Boltgrid
std::span<const std::string_view> BoltStepColumns();       // Stepgrid
std::span<const std::string_view> BoltValueColumns();      // valuegrid

using GridRow = std::vector<std::string>;

struct FieldValue {
    std::string_view edit;
    std::string text;  // as received; empty when the data ends before the field
};

struct StationResult {
    std::vector<FieldValue> fields;  // in the order of StationFields()
    std::vector<GridRow> bolts;      // one row per bolt record there is
    std::vector<GridRow> values;     // the special values
    // The data field ended before something it announced.
    bool cutShort = false;

    std::string_view Text(std::string_view edit) const;
};
StationResult DecodeStationResult(std::string_view data);

struct BoltResult {
    std::vector<FieldValue> fields;  // in the order of BoltFields()
    std::vector<GridRow> results;
    std::vector<GridRow> steps;
    std::vector<GridRow> values;
    bool cutShort = false;

    std::string_view Text(std::string_view edit) const;
};
BoltResult DecodeBoltResult(std::string_view data);

// Bolt data fields are numbered from 2; message number m goes to slot m - 2.
inline constexpr int kBoltSlots = 99;
inline constexpr std::size_t kBoltDataLimit = 16384;
inline constexpr std::string_view kBoltNumberOutOfRange = "Bolt message number out of range";

// The slot of a MID 0107 data field; none for a message number outside 2..100.
std::optional<int> BoltSlotOf(std::string_view data);

// The bolt data fields of a session, one per slot, each at most
// kBoltDataLimit characters. A slot costs nothing until it is filled.
class BoltStore {
public:
    // Keeps the data field in the slot of its message number. False, and
    // nothing kept, for a message number outside 2..100.
    bool Store(std::string_view data);
    bool Filled(int slot) const;
    // The kept data field; empty for a slot never filled or outside the store.
    std::string_view Slot(int slot) const;

private:
    std::array<std::optional<std::string>, kBoltSlots> slots_;
};

// What MID 0107 delivers: its data field (at most kBoltDataLimit characters)
// for the slot it goes to, and what that data field shows.
struct BoltDataReceived {
    int slot = 0;
    std::string data;
    BoltResult bolt;
};

// What the bolt window shows of a slot, and where its buttons lead.
struct BoltPage {
    int slot = 0;
    std::string caption;  // "Bolt Nr <slot>"
    BoltResult bolt;
    bool previousEnabled = false;
    bool nextEnabled = false;
};
// The page of a slot, clamped to the store. Previous leads nowhere from slot 0
// or from message number 2; next leads nowhere from the last message
// (message number equal to the total), from the last slot or to an empty slot.
BoltPage PageOfSlot(const BoltStore& store, int slot);

// The slot one step (-1 or +1) from the shown one, kept within the store.
int NeighbourSlot(int shown, int step);

}  // namespace vantrel
