// The program window's fill from a program data upload (MID 2501), and the
// listing of the same data.
// Input: the data field.
#include "fuzz/fuzz_support.h"
#include "programming/program_data_listing.h"
#include "programming/program_model.h"
#include "protocol/parameter_entry.h"

namespace {

using namespace vantrel;
using namespace vantrel::programming;

// A download text: its count, then exactly that many whole entries.
void CheckEntries(std::string_view text, std::size_t prefixLength, std::size_t expected) {
    FUZZ_CHECK(text.size() >= prefixLength);
    FUZZ_CHECK(static_cast<std::size_t>(FieldNumber(text, prefixLength - 3, 3)) == expected);
    ParameterEntryReader reader(text.substr(prefixLength));
    std::size_t count = 0;
    while (const auto entry = reader.Next()) {
        FUZZ_CHECK(entry->complete());
        FUZZ_CHECK(entry->length <= static_cast<std::size_t>(kTextLimit));
        ++count;
    }
    FUZZ_CHECK(reader.rest().empty());
    FUZZ_CHECK(count == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view field = fuzz::Bytes(data, size);

    ProgramModel model;
    const FillReport report = model.Fill(field);
    FUZZ_CHECK(report.entriesRead <= report.declaredEntries);
    FUZZ_CHECK(report.parameterSet || report.entriesRead == 0);
    FUZZ_CHECK(!(model.toolMaxSpeed() < 0.0f));

    const std::string full = model.FullSend();
    CheckEntries(full, 6, kProgramRowCount);
    // A fill marks nothing changed: the changed send writes the set's identity only.
    CheckEntries(model.ChangedSend(), 6, AlwaysWrittenControls().size());
    const DynamicSend dynamic = model.DynamicSelectionSend();
    if (dynamic.error.empty()) CheckEntries(dynamic.downloadText, 3, AlwaysWrittenControls().size());
    FUZZ_CHECK(model.Preview(SendKind::Full).size() == kProgramRowCount);

    // What the window sends, uploaded again, is sent again unchanged; only a
    // tool type never selected (sent as -1) comes back as "None".
    ProgramModel again;
    again.Fill(full);
    const std::string fullAgain = again.FullSend();
    if (model.value(*FindControl("EToolType")).position >= 0) FUZZ_CHECK(fullAgain == full);
    ProgramModel third;
    third.Fill(fullAgain);
    FUZZ_CHECK(third.FullSend() == fullAgain);

    const ProgramDataListing listing = ListProgramData(field);
    FUZZ_CHECK(static_cast<int>(listing.lines.size()) <= listing.declaredEntries);
    FUZZ_CHECK(listing.wholeEntries() == report.entriesRead);
    FormatProgramData(listing);
    return 0;
}
