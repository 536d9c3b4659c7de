/*
 * Builds the data fields of tightening results from tables of positioned fields. Each row names
 * the revision it first appears in, an offset, a width, a format and a function that reads its
 * value from a sample. LayOut keeps the rows whose starting revision is at most the one asked for
 * and passes them to LayOutFields, which places them. The public functions only choose the table
 * and the revision to filter with. Numbers that could be negative are turned to zero before
 * formatting.
 */
#include "sim/result_layout.h"

#include <span>
#include <vector>

#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

using Value = std::string (*)(const TighteningSample&);

// One field of a layout: present from fromRevision on, written at offset with width characters,
// and rendered from the sample by value before it is fitted.
struct ResultField {
    int fromRevision;
    std::size_t offset;
    std::size_t width;
    FieldFormat format;
    Value value;
};

constexpr auto N = FieldFormat::Number;
constexpr auto T = FieldFormat::Text;
using S = TighteningSample;

// Negative values become "0", so a negative counter or torque never brings a minus sign into a
// Number field.
std::string Num(long long value) { return std::to_string(value < 0 ? 0 : value); }

// Two stages, each with a 6-character torque and a 5-character angle, give 22 characters, the
// width of the 998 field that carries the block. The stage values go to FitNumber without passing
// through Num.
std::string StageBlock(const S& s) {
    std::string block;
    for (int stage = 0; stage < 2; ++stage) {
        block += FitNumber(s.stageTorque[stage], 6);
        block += FitNumber(s.stageAngle[stage], 5);
    }
    return block;
}

// The revision 1 layout, also used for every revision without a layout of its own. Every row
// starts at 1, so filtering keeps them all. Each offset leaves two characters free after the
// previous field: cellId ends at 6 and channelId starts at 8.
constexpr ResultField kRevision1[] = {
    {1, 2, 4, N, [](const S& s) { return Num(s.cellId); }},
    {1, 8, 2, N, [](const S& s) { return Num(s.channelId); }},
    {1, 12, 25, T, [](const S& s) { return s.controllerName; }},
    {1, 39, 25, T, [](const S& s) { return s.vin; }},
    {1, 66, 2, N, [](const S& s) { return Num(s.jobId); }},
    {1, 70, 3, N, [](const S& s) { return Num(s.psetId); }},
    {1, 75, 4, N, [](const S& s) { return Num(s.batchSize); }},
    {1, 81, 4, N, [](const S& s) { return Num(s.batchCounter); }},
    {1, 87, 1, N, [](const S& s) { return Num(s.tighteningStatus); }},
    {1, 90, 1, N, [](const S& s) { return Num(s.torqueStatus); }},
    {1, 93, 1, N, [](const S& s) { return Num(s.angleStatus); }},
    {1, 96, 6, N, [](const S& s) { return Num(s.torqueMin); }},
    {1, 104, 6, N, [](const S& s) { return Num(s.torqueMax); }},
    {1, 112, 6, N, [](const S& s) { return Num(s.torqueTarget); }},
    {1, 120, 6, N, [](const S& s) { return Num(s.torque); }},
    {1, 128, 5, N, [](const S& s) { return Num(s.angleMin); }},
    {1, 135, 5, N, [](const S& s) { return Num(s.angleMax); }},
    {1, 142, 5, N, [](const S& s) { return Num(s.angleTarget); }},
    {1, 149, 5, N, [](const S& s) { return Num(s.angle); }},
    {1, 156, 19, T, [](const S& s) { return s.time; }},
    {1, 177, 19, T, [](const S& s) { return s.psetTime; }},
    {1, 198, 1, N, [](const S& s) { return Num(s.batchStatus); }},
    {1, 201, 10, N, [](const S& s) { return Num(s.tighteningId); }},
};

// Grows with the revision; 998 carries everything and the stage block.
constexpr ResultField kLong[] = {
    {2, 2, 4, N, [](const S& s) { return Num(s.cellId); }},
    {2, 8, 2, N, [](const S& s) { return Num(s.channelId); }},
    {2, 12, 25, T, [](const S& s) { return s.controllerName; }},
    {2, 39, 25, T, [](const S& s) { return s.vin; }},
    {2, 66, 4, N, [](const S& s) { return Num(s.jobId); }},
    {2, 72, 3, N, [](const S& s) { return Num(s.psetId); }},
    {2, 77, 2, N, [](const S& s) { return Num(s.strategy); }},
    {2, 81, 5, N, [](const S&) { return std::string("00000"); }},  // strategy options
    {2, 88, 4, N, [](const S& s) { return Num(s.batchSize); }},
    {2, 94, 4, N, [](const S& s) { return Num(s.batchCounter); }},
    {2, 100, 1, N, [](const S& s) { return Num(s.tighteningStatus); }},
    {2, 103, 1, N, [](const S& s) { return Num(s.batchStatus); }},
    {2, 106, 1, N, [](const S& s) { return Num(s.torqueStatus); }},
    {2, 109, 1, N, [](const S& s) { return Num(s.angleStatus); }},
    {2, 112, 1, N, [](const S& s) { return Num(s.rundownAngleStatus); }},
    {2, 139, 6, N, [](const S& s) { return Num(s.torqueMin); }},
    {2, 147, 6, N, [](const S& s) { return Num(s.torqueMax); }},
    {2, 155, 6, N, [](const S& s) { return Num(s.torqueTarget); }},
    {2, 163, 6, N, [](const S& s) { return Num(s.torque); }},
    {2, 171, 5, N, [](const S& s) { return Num(s.angleMin); }},
    {2, 178, 5, N, [](const S& s) { return Num(s.angleMax); }},
    {2, 185, 5, N, [](const S& s) { return Num(s.angleTarget); }},
    {2, 192, 5, N, [](const S& s) { return Num(s.angle); }},
    {2, 199, 5, N, [](const S& s) { return Num(s.rundownAngleMin); }},
    {2, 206, 5, N, [](const S& s) { return Num(s.rundownAngleMax); }},
    {2, 213, 5, N, [](const S& s) { return Num(s.rundownAngle); }},
    {2, 283, 10, N, [](const S& s) { return Num(s.tighteningId); }},
    {2, 309, 14, T, [](const S& s) { return s.toolSerial; }},
    {2, 325, 19, T, [](const S& s) { return s.time; }},
    {2, 346, 19, T, [](const S& s) { return s.psetTime; }},
    {3, 397, 2, N, [](const S& s) { return Num(s.resultType); }},
    {4, 401, 25, T, [](const S& s) { return s.resultParts[0]; }},
    {4, 428, 25, T, [](const S& s) { return s.resultParts[1]; }},
    {4, 455, 25, T, [](const S& s) { return s.resultParts[2]; }},
    {5, 482, 4, T, [](const S& s) { return s.customerEventCode; }},
    {6, 488, 6, N, [](const S& s) { return Num(s.prevailingTorqueCompensation); }},
    {6, 496, 10, N, [](const S&) { return std::string("0"); }},  // keeps revision 6 as long as 998's prefix
    {998, 508, 2, N, [](const S& s) { return Num(s.stages); }},
    {998, 512, 2, N, [](const S& s) { return Num(s.stagesRun); }},
    {998, 516, 22, N, StageBlock},
};

// The revision 999 layout packs its fields back to back from offset 0 with no gaps: vin fills 0 to
// 24 and jobId starts at 25. That is why it is laid out without parameter numbers. Every row
// starts at 999, so only revision 999 shows them.
constexpr ResultField kShort[] = {
    {999, 0, 25, T, [](const S& s) { return s.vin; }},
    {999, 25, 2, N, [](const S& s) { return Num(s.jobId); }},
    {999, 27, 3, N, [](const S& s) { return Num(s.psetId); }},
    {999, 30, 4, N, [](const S& s) { return Num(s.batchSize); }},
    {999, 34, 4, N, [](const S& s) { return Num(s.batchCounter); }},
    {999, 38, 1, N, [](const S& s) { return Num(s.batchStatus); }},
    {999, 39, 1, N, [](const S& s) { return Num(s.tighteningStatus); }},
    {999, 40, 1, N, [](const S& s) { return Num(s.torqueStatus); }},
    {999, 41, 1, N, [](const S& s) { return Num(s.angleStatus); }},
    {999, 42, 6, N, [](const S& s) { return Num(s.torque); }},
    {999, 48, 5, N, [](const S& s) { return Num(s.angle); }},
    {999, 53, 19, T, [](const S& s) { return s.time; }},
    {999, 72, 19, T, [](const S& s) { return s.psetTime; }},
    {999, 91, 10, N, [](const S& s) { return Num(s.tighteningId); }},
};

// MID 0065, revisions 2 to 6: the fields grow with the revision.
constexpr ResultField kOldResultLong[] = {
    {2, 2, 10, N, [](const S& s) { return Num(s.tighteningId); }},
    {2, 14, 25, T, [](const S& s) { return s.vin; }},
    {2, 41, 4, N, [](const S& s) { return Num(s.jobId); }},
    {2, 47, 3, N, [](const S& s) { return Num(s.psetId); }},
    {2, 52, 2, N, [](const S& s) { return Num(s.strategy); }},
    {2, 56, 5, N, [](const S&) { return std::string("00000"); }},  // strategy options
    {2, 63, 4, N, [](const S& s) { return Num(s.batchSize); }},
    {2, 69, 4, N, [](const S& s) { return Num(s.batchCounter); }},
    {2, 75, 1, N, [](const S& s) { return Num(s.tighteningStatus); }},
    {2, 78, 1, N, [](const S& s) { return Num(s.batchStatus); }},
    {2, 81, 1, N, [](const S& s) { return Num(s.torqueStatus); }},
    {2, 84, 1, N, [](const S& s) { return Num(s.angleStatus); }},
    {2, 87, 1, N, [](const S& s) { return Num(s.rundownAngleStatus); }},
    {2, 90, 6, N, [](const S& s) { return Num(s.torqueMin); }},
    {2, 98, 6, N, [](const S& s) { return Num(s.torqueMax); }},
    {2, 106, 6, N, [](const S& s) { return Num(s.torqueTarget); }},
    {2, 114, 6, N, [](const S& s) { return Num(s.torque); }},
    {2, 122, 5, N, [](const S& s) { return Num(s.angle); }},
    {2, 129, 5, N, [](const S& s) { return Num(s.angleMin); }},
    {2, 136, 5, N, [](const S& s) { return Num(s.angleMax); }},
    {2, 143, 5, N, [](const S& s) { return Num(s.angleTarget); }},
    {2, 150, 5, N, [](const S& s) { return Num(s.rundownAngleMin); }},
    {2, 157, 5, N, [](const S& s) { return Num(s.rundownAngleMax); }},
    {2, 164, 5, N, [](const S& s) { return Num(s.rundownAngle); }},
    {2, 171, 14, T, [](const S& s) { return s.toolSerial; }},
    {2, 187, 19, T, [](const S& s) { return s.time; }},
    {3, 211, 2, N, [](const S& s) { return Num(s.resultType); }},
    {4, 215, 25, T, [](const S& s) { return s.resultParts[0]; }},
    {4, 242, 25, T, [](const S& s) { return s.resultParts[1]; }},
    {4, 269, 25, T, [](const S& s) { return s.resultParts[2]; }},
    {5, 296, 4, T, [](const S& s) { return s.customerEventCode; }},
    {6, 302, 6, N, [](const S& s) { return Num(s.prevailingTorqueCompensation); }},
};

// MID 0065 in every other revision; the batch status closes it at 97.
constexpr ResultField kOldResultShort[] = {
    {1, 2, 10, N, [](const S& s) { return Num(s.tighteningId); }},
    {1, 14, 25, T, [](const S& s) { return s.vin; }},
    {1, 41, 3, N, [](const S& s) { return Num(s.psetId); }},
    {1, 46, 4, N, [](const S& s) { return Num(s.batchCounter); }},
    {1, 52, 1, N, [](const S& s) { return Num(s.tighteningStatus); }},
    {1, 55, 1, N, [](const S& s) { return Num(s.torqueStatus); }},
    {1, 58, 1, N, [](const S& s) { return Num(s.angleStatus); }},
    {1, 61, 6, N, [](const S& s) { return Num(s.torque); }},
    {1, 69, 5, N, [](const S& s) { return Num(s.angle); }},
    {1, 76, 19, T, [](const S& s) { return s.time; }},
    {1, 97, 1, N, [](const S& s) { return Num(s.batchStatus); }},
};

// The filter on fromRevision lets one table serve several revisions. In kLong, revision 3 keeps
// the rows from 2 and 3 and ends at resultType, revision 6 stops after the padding field at 496,
// and 998 keeps every row, including the stage fields.
std::string LayOut(std::span<const ResultField> table, int revision, const S& sample,
                   bool parameterNumbers) {
    std::vector<PlacedField> fields;
    fields.reserve(table.size());
    for (const ResultField& field : table) {
        if (field.fromRevision > revision) continue;
        // value runs only for the rows kept, so a field of a later revision is never rendered for
        // an earlier one.
        fields.push_back({field.offset, field.width, field.format, field.value(sample)});
    }
    return LayOutFields(fields, parameterNumbers);
}

// Revisions 2 to 6 and 998 share kLong. Revisions 7 to 997 are not part of it and fall through to
// the revision 1 table.
bool LongLayout(int revision) { return (revision >= 2 && revision <= 6) || revision == 998; }

}  // namespace

std::string TighteningResultData(int revision, const TighteningSample& sample) {
    // The short table is filtered with 999 itself because all its rows start at 999; any lower
    // number would drop every field.
    if (revision == 999) return LayOut(kShort, 999, sample, false);
    if (LongLayout(revision)) return LayOut(kLong, revision, sample, true);
    // Any other revision, including 0, negatives and 7 to 997, gets the revision 1 table.
    // Filtering with 1 keeps all of its rows.
    return LayOut(kRevision1, 1, sample, true);
}

std::string OldResultData(int revision, const TighteningSample& sample) {
    // Revision 2 keeps the rows that start at 2, and each later revision adds its own. For
    // example, 3 adds the result type at 211, and 6 adds prevailing torque compensation at 302.
    if (revision >= 2 && revision <= 6) return LayOut(kOldResultLong, revision, sample, true);
    // Revision 1, 0, negatives and 7 and above all take the short table with every row kept,
    // ending with the batch status at 97.
    return LayOut(kOldResultShort, 1, sample, true);
}

}  // namespace vantrel::sim
