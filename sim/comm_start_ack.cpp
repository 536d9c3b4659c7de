/*
 * Builds the data field of the communication start acknowledge from a fixed table. Each entry
 * names the revision it first appears in, its offset and width, its format and a function giving
 * its value from the simulator config or a constant. CommStartAckData keeps the entries the asked
 * revision covers and hands them to LayOutFields, which places each value at its offset.
 */
#include "sim/comm_start_ack.h"

#include <vector>

#include "sim/field_layout.h"

namespace vantrel::sim {
namespace {

using Value = std::string (*)(const SimulatorConfig&);

// fromRevision is the first revision that carries the field; offset and width place its value in
// the data field.
struct CommStartField {
    int fromRevision;
    std::size_t offset;
    std::size_t width;
    FieldFormat format;
    Value value;
};

// N marks a number field and T a text field, the two formats LayOutFields is given.
constexpr auto N = FieldFormat::Number;
constexpr auto T = FieldFormat::Text;

// The offsets are those a tester reads; the fields between them keep the
// parameter numbers running.
constexpr CommStartField kFields[] = {
    {1, 2, 4, N, [](const SimulatorConfig& c) { return std::to_string(c.cellId); }},
    {1, 8, 2, N, [](const SimulatorConfig& c) { return std::to_string(c.channelId); }},
    {1, 12, 25, T, [](const SimulatorConfig& c) { return c.controllerName; }},
    {2, 39, 3, T, [](const SimulatorConfig&) { return std::string("SIM"); }},  // supplier code
    {3, 44, 19, T, [](const SimulatorConfig&) { return std::string("SIM PROTOCOL 1.0"); }},
    {3, 65, 19, T, [](const SimulatorConfig& c) { return c.softwareVersion; }},
    {3, 86, 19, T, [](const SimulatorConfig&) { return std::string("SIM TOOL 1.0"); }},
    {4, 107, 24, T, [](const SimulatorConfig& c) { return c.memkeyType; }},
    {4, 133, 10, T, [](const SimulatorConfig& c) { return c.serialNumber; }},
    {5, 145, 3, N, [](const SimulatorConfig& c) { return std::to_string(c.systemType); }},
    {5, 150, 3, N, [](const SimulatorConfig& c) { return std::to_string(c.systemSubtype); }},
    {6, 155, 1, N,
     [](const SimulatorConfig& c) { return std::string(c.sequenceNumberSupport ? "1" : "0"); }},
    {6, 158, 1, N, [](const SimulatorConfig&) { return std::string("0"); }},  // linking handling
    {6, 161, 10, T, [](const SimulatorConfig&) { return std::string("STATION 01"); }},
    {6, 173, 25, T, [](const SimulatorConfig&) { return std::string("Simulated station"); }},
    {6, 200, 1, N, [](const SimulatorConfig& c) { return std::to_string(c.clientId); }},
};

}  // namespace

std::string CommStartAckData(int revision, const SimulatorConfig& config) {
    std::vector<PlacedField> fields;
    for (const CommStartField& field : kFields) {
        // Revision-1 fields are kept for any revision, so revision 0 or below gets the same three
        // fields as revision 1; revision 4 gets the fields of revisions 1 to 4, and revision 9 the
        // same as 6.
        if (field.fromRevision > 1 && field.fromRevision > revision) continue;
        fields.push_back({field.offset, field.width, field.format, field.value(config)});
    }
    return LayOutFields(fields, true);
}

}  // namespace vantrel::sim
