// Every layout, walked: no two fields overlap, none lies beyond its layout,
// and every MID the tester receives or sends is described or has no data.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "fields/layout_table.h"
#include "protocol/dispatch_table.h"
#include "protocol/header_layout.h"
#include "protocol/request_catalogue.h"
#include "protocol/request_format.h"

namespace vantrel {
namespace {

// A named character range, from offset for width characters, that ExpectNoOverlap checks against
// the others.
struct Span {
    std::string name;
    std::size_t offset, width;
};

// Takes the spans by value, so sorting them by offset leaves the caller's list alone. Once sorted,
// comparing each span with the one before it is enough: each must end at or before the next one's
// start. For example {a, 0, 4} and {b, 3, 2} sort as a, b, and a ends at 4, past 3, so "a overlaps
// b" is reported. Every span must also have a width above 0 and end within length.
void ExpectNoOverlap(std::vector<Span> spans, std::size_t length, const std::string& layout) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // A span of width 0 fails here even where it touches nothing.
        EXPECT_GT(spans[i].width, 0u) << layout << ": " << spans[i].name;
        EXPECT_LE(spans[i].offset + spans[i].width, length) << layout << ": " << spans[i].name;
        if (i > 0) {
            EXPECT_LE(spans[i - 1].offset + spans[i - 1].width, spans[i].offset)
                << layout << ": " << spans[i - 1].name << " overlaps " << spans[i].name;
        }
    }
}

// Disjoint fields that lie inside 20 characters and whose widths add up to 20 cover every header
// character, with no gap.
TEST(LayoutWalk, HeaderFieldsTileTheHeader) {
    std::vector<Span> spans;
    std::size_t total = 0;
    for (const LayoutField& field : header_layout::kFields) {
        spans.push_back({std::string(field.name), field.offset, field.width});
        total += field.width;
    }
    ExpectNoOverlap(spans, 20, "header");
    EXPECT_EQ(total, 20u);
}

// Read with a data field long enough for every field, the fields of every
// revision a layout covers stay apart and inside the data field.
TEST(LayoutWalk, ReceivedLayoutsHaveNoOverlapsAndFitTheirLength) {
    // Each received layout gets a data field of '0' characters long enough for all its fixed
    // fields and three records. It is then read at each listed revision the layout covers.
    for (const ReceivedLayout& layout : ReceivedLayouts()) {
        std::size_t length = 0;
        // A field of width 0 runs to the end: give it one character.
        for (const LayoutField& field : layout.fields)
            length = std::max(length, field.offset + std::max<std::size_t>(field.width, 1));
        // Records may not start before the fixed fields end. Three records are added after the
        // later of the two: fixed end 16, firstRecord 20 and recordWidth 5 give a length of 35.
        if (layout.recordWidth > 0) {
            EXPECT_GE(layout.firstRecord, length) << layout.title << ": records start inside the fixed fields";
            length = std::max(length, layout.firstRecord) + 3 * layout.recordWidth;
        }
        const std::string data(length, '0');
        // Only these revisions are tried. A layout that covers none of them is skipped here.
        for (int revision : {0, 1, 2, 3, 4, 5, 6, 7, 998, 999}) {
            if (!layout.covers(revision)) continue;
            std::vector<Span> spans;
            for (const DataFieldValue& field : ReadReceived(layout, revision, data))
                spans.push_back({field.name, field.offset, field.width});
            ExpectNoOverlap(spans, data.size(), layout.title + " revision " + std::to_string(revision));
            if (layout.recordWidth > 0) {
                // A span counts as a record row when its name starts with recordName followed by a
                // space.
                const auto records = std::count_if(spans.begin(), spans.end(), [&](const Span& span) {
                    return span.name.starts_with(std::string(layout.recordName) + " ");
                });
                // A length-given field shows nothing while its length is 0.
                const auto shown = std::count_if(layout.recordFields.begin(), layout.recordFields.end(),
                                                 [](const LayoutField& field) { return field.width > 0; });
                // A layout without record fields shows each record as one row. Otherwise only
                // record fields of nonzero width count: widths {2, 0, 3} give 2 per record, so 6
                // rows are expected.
                const auto perRecord = layout.recordFields.empty() ? 1L : static_cast<long>(shown);
                EXPECT_EQ(records, 3 * perRecord) << layout.title;
            }
        }
    }
}

// Writes a length of two into every Length field of the fields placed at start
// and gives the characters they then add.
std::size_t WithLengthsOfTwo(std::span<const LayoutField> fields, std::string& data, std::size_t start) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind != FieldKind::Length) continue;
        // The fields are placed again for each Length field, because the length just written moves
        // everything after it. Offsets from an earlier placement would be stale.
        const PlacedField placed = PlaceFields(fields, data, start).fields[i];
        // Writes 2 right-aligned and padded with '0'; a width of 3 becomes "002".
        data.replace(placed.offset, placed.width, std::string(placed.width - 1, '0') + "2");
    }
    // This final placement, made once every length holds 2, gives the characters the length-given
    // fields add.
    return PlaceFields(fields, data, start).grown;
}

// Layouts with length-given fields, each two characters long: every field
// moves by the lengths before it, and fields and records still tile the data.
TEST(LayoutWalk, LengthGivenFieldsMoveWhatFollows) {
    // The count checked at the end shows that the loop did not skip every layout.
    int walked = 0;
    for (const ReceivedLayout& layout : ReceivedLayouts()) {
        const auto isLength = [](const LayoutField& field) { return field.kind == FieldKind::Length; };
        if (std::none_of(layout.fields.begin(), layout.fields.end(), isLength) &&
            std::none_of(layout.recordFields.begin(), layout.recordFields.end(), isLength))
            continue;
        ++walked;
        // The 1024 characters give room for every write made below, and the string is cut to end
        // afterwards.
        std::string data(1024, '0');
        std::size_t end = 0;
        // End of the fixed fields at their listed widths, before the lengths of two make them
        // longer.
        for (const LayoutField& field : layout.fields) end = std::max(end, field.offset + field.width);
        end += WithLengthsOfTwo(layout.fields, data, 0);
        constexpr std::size_t kRecords = 3;
        if (layout.recordWidth > 0) {
            // Records start at firstRecord, moved on by what the fixed fields grew, unless the
            // fixed fields already end later. Each record then adds its width plus what its own
            // lengths of two add, with those lengths written at the record's start.
            end = std::max(end, layout.firstRecord + PlaceFields(layout.fields, data).grown);
            for (std::size_t record = 0; record < kRecords; ++record)
                end += layout.recordWidth + WithLengthsOfTwo(layout.recordFields, data, end);
        }
        data.resize(end);
        std::vector<Span> spans;
        std::size_t covered = 0;
        for (const DataFieldValue& field : ReadReceived(layout, 1, data)) {
            spans.push_back({field.name, field.offset, field.width});
            // A field with a parameter id also owns two characters for that id. The sum equals the
            // data size only when every character belongs to a field or its id.
            covered += field.width + (field.parameterId > 0 ? 2 : 0);
            // A "rest" row would mean characters that no named field took.
            EXPECT_NE(field.name, "rest") << layout.title;
        }
        ExpectNoOverlap(spans, data.size(), layout.title);
        EXPECT_EQ(covered, data.size()) << layout.title;
        // Each fixed field once, and each record field once in each of the three records.
        EXPECT_EQ(spans.size(), layout.fields.size() + kRecords * layout.recordFields.size()) << layout.title;
    }
    EXPECT_GE(walked, 2) << "mode data and program data have length-given fields";
}

// Every sent layout of the catalogue, filled with arguments of every kind.
TEST(LayoutWalk, SentLayoutsHaveNoOverlapsAndCoverTheirData) {
    for (const RequestRow& row : RequestCatalogue()) {
        for (std::size_t v = 0; v < row.variantCount; ++v) {
            const DataVariant& variant = row.variants[v];
            // Picks revision 1 when the variant's range holds it, else the nearer end; a range
            // from 2 to 5 gives 2.
            const int revision = std::clamp(1, variant.fromRevision, variant.toRevision);
            const int count = ArgumentCount(row, revision);
            // Every argument is "1". A format that yields no data has nothing to walk and is
            // skipped.
            const std::string data = FormatData(DataFormat(row, revision), std::vector<std::string>(count, "1"));
            if (data.empty()) continue;
            std::vector<Span> spans;
            std::size_t covered = 0;
            for (const DataFieldValue& field : ReadSent(row.mid, revision, data)) {
                spans.push_back({field.name, field.offset, field.width});
                covered += field.width + (field.parameterId > 0 ? 2 : 0);
            }
            const std::string where = std::string(row.key) + " revision " + std::to_string(revision);
            ExpectNoOverlap(spans, data.size(), where);
            EXPECT_EQ(covered, data.size()) << where << ": every byte of a built request belongs to a field or its parameter id";
        }
    }
}

TEST(LayoutWalk, EveryMidIsDescribedOrCarriesNoData) {
    // A MID counts as described if it has a received layout or a catalogue row with at least one
    // variant.
    std::set<int> described;
    for (const ReceivedLayout& layout : ReceivedLayouts()) described.insert(layout.mid);
    for (const RequestRow& row : RequestCatalogue())
        if (row.variantCount > 0) described.insert(row.mid);
    const std::set<int> headerOnly(HeaderOnlyMids().begin(), HeaderOnlyMids().end());
    // No MID may be both described and listed as header-only.
    for (int mid : described) EXPECT_FALSE(headerOnly.contains(mid)) << mid << " is described and listed header-only";

    // Every MID in the dispatch rows and in the catalogue must be one or the other. A MID missing
    // from both lists is added once per table it appears in.
    std::vector<int> missing;
    for (const DispatchRow& row : DispatchRows())
        if (!described.contains(row.mid) && !headerOnly.contains(row.mid)) missing.push_back(row.mid);
    for (const RequestRow& row : RequestCatalogue())
        if (!described.contains(row.mid) && !headerOnly.contains(row.mid)) missing.push_back(row.mid);
    EXPECT_TRUE(missing.empty()) << "MIDs neither described nor header-only: " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace vantrel
