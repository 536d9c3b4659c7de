// The decoders of the session and reply telegrams and the kept upload copies.
// Input: MID as four digits, revision as three, then the data field.
#include "fuzz/fuzz_support.h"
#include "protocol/session_decoders.h"

namespace {

using namespace vantrel;

void CommStartAckCheck(int revision, std::string_view data) {
    const CommStartAck ack = DecodeCommStartAck(data, revision);
    FUZZ_CHECK(ack.controllerName.size() <= 25);
    FUZZ_CHECK(ack.softwareVersion.has_value() == (revision >= 3));
    FUZZ_CHECK(ack.clientId.has_value() == (revision >= 6));
    SystemTypeText(ack.systemType.value_or(0));
    SystemSubtypeText(ack.systemSubtype.value_or(0));
}

// The short form keeps the revision tag and a prefix of the data field.
void ShortFormCheck(int revision, std::string_view data, int itemWidth) {
    const std::string copy = ShortFormCopy(revision, data, itemWidth);
    FUZZ_CHECK(copy.size() >= 3 && copy.substr(0, 3) == ZeroPadded(revision, 3));
    FUZZ_CHECK(data.starts_with(std::string_view(copy).substr(3)));
}

using fuzz::DecoderRow;

constexpr DecoderRow kDecoders[] = {
    {2, CommStartAckCheck},
    {4, [](int, std::string_view data) { FUZZ_CHECK(DecodeCommandError(data).code >= 0); }},
    {5, [](int, std::string_view data) { FUZZ_CHECK(DecodeAcceptedMid(data) >= 0); }},
    {11, [](int revision, std::string_view data) { ShortFormCheck(revision, data, kPsetIdItemWidth); }},
    {15, [](int, std::string_view data) { FUZZ_CHECK(DecodeSelectedPset(data) >= 0); }},
    {421, [](int, std::string_view data) { VantrelDisabledRed(data); }},
    {2501, [](int, std::string_view data) { FUZZ_CHECK(ProgramDataType(data) >= 0); }},
    {2601, [](int revision, std::string_view data) { ShortFormCheck(revision, data, kModeIdItemWidth); }},
    {2604, [](int, std::string_view data) { FUZZ_CHECK(DecodeSelectedMode(data) >= 0); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunDecoderRow(kDecoders, fuzz::Bytes(data, size));
    return 0;
}
