#include "sim/revision_replies.h"

#include <optional>
#include <vector>

#include "protocol/telegram.h"
#include "sim/classic_pset.h"
#include "sim/field_layout.h"
#include "sim/numbered_fields.h"
#include "sim/program_store.h"

namespace vantrel::sim {
namespace {

constexpr auto N = FieldFormat::Number;
constexpr auto T = FieldFormat::Text;

struct ListedPset {
    int id;
    int stages;
    std::string_view tag;
};
constexpr ListedPset kListedPsets[] = {{1, 5, "P001"}, {2, 4, "P002"}, {3, 3, "P003"}};
constexpr int kJobIds[] = {1, 2, 3};

struct JobStep {
    int channel;
    int pset;
    int autoSelect;
    int batchSize;
    int socket;
    std::string_view name;
    int type;
};
constexpr JobStep kJobSteps[] = {
    {1, 1, 1, 5, 1, "Step one", 1},
    {1, 2, 0, 10, 2, "Step two", 1},
    {1, 3, 0, 2, 3, "Step three", 2},
};

// Revisions 1 and 2: 12 characters; revision 3: 44, with socket, step name and type.
std::string JobEntry(const JobStep& step, bool named) {
    std::string entry = FitNumber(step.channel, 2) + ':' + FitNumber(step.pset, 3) + ':' +
                        FitNumber(step.autoSelect, 1) + ':' + FitNumber(step.batchSize, 2);
    if (named)
        entry += ':' + FitNumber(step.socket, 2) + ':' + FitField(step.name, 25, T) + ':' + FitNumber(step.type, 2);
    return entry + ';';
}

// File version and fields 01 to 24 of the built-in set; every value differs
// from its neighbours, and the torques carry hundredths.
std::string SimulatedClassicPset(int set) {
    const std::string number = std::to_string(set);
    return ClassicPsetText("101", {number, "Simulated pset", "1", "10", "3050", "5000", "4000", "10", "360", "180",
                                   "2525", "2750", "525", "310", "10000", "4000", "2", "1000", "5", "20", "325", "10",
                                   "9999", "1"});
}

// The set a parameter set data request names: three digits, four in a
// generic data request; set 1 when it names none a classic set can hold.
int RequestedPset(const ReplyContext& context) {
    constexpr int kDefaultSet = 1;
    constexpr long long kHighestSet = 999;
    const std::size_t width = context.genericRequest ? 4 : 3;
    const std::string_view set = FieldText(context.request, 0, width);
    if (set.size() != width || !AllDigits(set)) return kDefaultSet;
    const long long number = FieldNumber(set, 0, width);
    return number <= kHighestSet ? static_cast<int>(number) : kDefaultSet;
}

}  // namespace

std::string PsetListData(int revision) {
    std::string data = FitNumber(static_cast<long long>(std::size(kListedPsets)), 3);
    for (const ListedPset& pset : kListedPsets) data += FitNumber(pset.id, 3);
    if (revision >= 2)
        for (const ListedPset& pset : kListedPsets) data += FitNumber(pset.stages, 2);
    if (revision >= 3)
        for (const ListedPset& pset : kListedPsets) data += FitField(pset.tag, 4, T);
    return data;
}

std::string JobListData(int revision) {
    const std::size_t width = revision == 2 ? 4 : 2;
    std::string data = FitNumber(static_cast<long long>(std::size(kJobIds)), width);
    for (const int job : kJobIds) data += FitNumber(job, width);
    return data;
}

std::string PsetListReply(const ReplyContext& context) { return PsetListData(context.revision); }
std::string JobListReply(const ReplyContext& context) { return JobListData(context.revision); }

std::string PsetDataReply(const ReplyContext& context) {
    const int set = RequestedPset(context);
    if (context.programs != nullptr)
        if (const std::optional<std::string> given = context.programs->ClassicPset(set))
            return PsetDataInRevision(*given, context.revision);
    return PsetDataInRevision(SimulatedClassicPset(set), context.revision);
}

// Job, name, type, the two times, batch mode, lock, line control, repeat,
// loosening, reserved, the count and the entries; every position after the job
// number moves with its width (2, 4 from revision 2 on).
std::string JobDataReply(const ReplyContext& context) {
    const std::size_t w = context.revision >= 2 ? 4 : 2;
    std::string entries;
    for (const JobStep& step : kJobSteps) entries += JobEntry(step, context.revision >= 3);
    const PlacedField fields[] = {
        {2, w, N, "1"},      {4 + w, 25, T, "Simulated job"},
        {31 + w, 1, N, "0"}, {34 + w, 4, N, "30"},
        {40 + w, 5, N, "60"}, {47 + w, 1, N, "0"},
        {50 + w, 1, N, "0"}, {53 + w, 1, N, "0"},
        {56 + w, 1, N, "0"}, {59 + w, 1, N, "0"},
        {62 + w, 1, N, "0"}, {65 + w, 2, N, std::to_string(std::size(kJobSteps))},
        {69 + w, entries.size(), T, entries},
    };
    return LayOutFields(fields, true);
}

}  // namespace vantrel::sim
