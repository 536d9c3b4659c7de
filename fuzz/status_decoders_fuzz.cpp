// The decoders of the controller's status telegrams.
// Input: MID as four digits, revision as three, then the data field.
#include "fuzz/fuzz_support.h"
#include "protocol/status_decoders.h"
#include "results/sync_result.h"

namespace {

using namespace vantrel;

// A decoded text is cut from the data field, never longer than it (plus the
// fixed words around it).
void AlarmIndicationCheck(int revision, std::string_view data) {
    const AlarmIndication alarm = DecodeAlarmIndication(data, revision);
    FUZZ_CHECK(data.find(alarm.code) != std::string_view::npos);
    FUZZ_CHECK(alarm.eventNumber.size() <= alarm.code.size());
    EventNumberValue(alarm.eventNumber);
}

void AlarmStatusCheck(int, std::string_view data) {
    const AlarmStatus status = DecodeAlarmStatus(data);
    FUZZ_CHECK(status.code.size() <= 4);
}

void JobInfoCheck(int revision, std::string_view data) {
    const JobInfo job = DecodeJobInfo(data, revision);
    FUZZ_CHECK(job.jobId >= 0);
    FUZZ_CHECK(!job.statusText.empty());
}

void VehicleIdCheck(int revision, std::string_view data) {
    const VehicleId vin = DecodeVehicleId(data, revision);
    FUZZ_CHECK(vin.parts.size() <= 4);
    for (const std::string& part : vin.parts) FUZZ_CHECK(part.size() <= data.size());
}

void RadioToolCheck(int, std::string_view data) { DecodeRadioToolStatus(data); }

// The same identifiers twice: the second time nothing changed.
void MultipleIdentifiersCheck(int, std::string_view data) {
    WorkOrderState state;
    state.Apply(data);
    for (const WorkOrderRow& row : state.Apply(data)) {
        FUZZ_CHECK(!row.changeCount);
        FUZZ_CHECK(row.identifier.size() <= 25);
    }
}

void SyncResultCheck(int, std::string_view data) {
    const ReceivedResult sync = DecodeSyncResult(data);
    FUZZ_CHECK(sync.row.storedCopy.size() == data.size() + 3);
    FUZZ_CHECK(sync.row.timeStamp().size() <= 19);
}

using fuzz::DecoderRow;

// A new decoder is one row here and a seed or two in its corpus.
constexpr DecoderRow kDecoders[] = {
    {35, JobInfoCheck},
    {52, VehicleIdCheck},
    {71, AlarmIndicationCheck},
    {76, AlarmStatusCheck},
    {101, SyncResultCheck},
    {152, MultipleIdentifiersCheck},
    {700, RadioToolCheck},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunDecoderRow(kDecoders, fuzz::Bytes(data, size));
    return 0;
}
