/*
 * Decodes session reply data fields into records and numbers, reading each fixed field named in
 * session_layouts through FieldText and FieldNumber. The start acknowledge decoder fills its
 * optional fields only for the revisions that carry them. Code-to-text lookups search small tables
 * and fall back to a fixed text.
 */
#include "protocol/session_decoders.h"

#include <algorithm>
#include <iterator>

#include "protocol/session_layouts.h"
#include "protocol/telegram.h"

namespace vantrel {
namespace {

using namespace session_layouts;
using Field = LayoutField;

std::string_view Text(std::string_view data, Field field) {
    return FieldText(data, field.offset, field.width);
}

int Number(std::string_view data, Field field) {
    return static_cast<int>(FieldNumber(data, field.offset, field.width));
}

std::string TrimmedText(std::string_view data, Field field) {
    return Trimmed(Text(data, field));
}

struct CodeText {
    int code;
    std::string_view text;
};

// An unlisted code gets the fallback text: SystemTypeText(3) gives "System type not set".
constexpr CodeText kSystemTypes[] = {
    {1, "Strovan Alpha"},
    {2, "Multrax Alpha"},
};
constexpr std::string_view kSystemTypeNotSet = "System type not set";

// The trailing blanks belong to the texts.
constexpr CodeText kSystemSubtypes[] = {
    {0, "No subtype exists "},
    {1, "A normal tightening system"},
    {2, "System running presses "},
};
// Unlike table entry 0, this text has no trailing blank, so code 0 and an unknown code show
// slightly different texts.
constexpr std::string_view kNoSubtype = "No subtype exists";

template <std::size_t N>
std::string_view TextOf(const CodeText (&table)[N], int code, std::string_view otherwise) {
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [code](const CodeText& entry) { return entry.code == code; });
    return found == std::end(table) ? otherwise : found->text;
}

}  // namespace

CommStartAck DecodeCommStartAck(std::string_view data, int revision) {
    CommStartAck ack;
    // Revision 4, for example, sets software version, memkey type and serial number but leaves
    // system type, subtype, sequence support and client id empty.
    ack.cellId = Number(data, kCellId);
    ack.channelId = Number(data, kChannelId);
    ack.controllerName = TrimmedText(data, kControllerName);
    // Fields of the telegram's revision are present even when a short data
    // field ends before them; they then read as empty or 0.
    if (revision >= kVersionRevision) {
        ack.softwareVersion = TrimmedText(data, kSoftwareVersion);
    }
    if (revision >= kIdentityRevision) {
        ack.memkeyType = TrimmedText(data, kMemkeyType);
        ack.serialNumber = TrimmedText(data, kSerialNumber);
    }
    if (revision >= kSystemRevision) {
        ack.systemType = Number(data, kSystemType);
        ack.systemSubtype = Number(data, kSystemSubtype);
    }
    if (revision >= kLinkRevision) {
        // Any nonzero number counts as support.
        ack.sequenceNumberSupport = Number(data, kSequenceSupport) != 0;
        ack.linkingHandling = Number(data, kLinkingHandling);
        // '\0' when the data field ends before it: nothing to show after the label.
        const std::string_view clientId = Text(data, kClientId);
        ack.clientId = clientId.empty() ? '\0' : clientId.front();
    }
    return ack;
}

std::string_view SystemTypeText(int systemType) {
    return TextOf(kSystemTypes, systemType, kSystemTypeNotSet);
}

std::string_view SystemSubtypeText(int systemSubtype) {
    return TextOf(kSystemSubtypes, systemSubtype, kNoSubtype);
}

CommandError DecodeCommandError(std::string_view data) {
    return {Number(data, kFailedMid), Number(data, kErrorCode)};
}

int DecodeAcceptedMid(std::string_view data) {
    return Number(data, kAcceptedMid);
}

int DecodeSelectedPset(std::string_view data) {
    return Number(data, kSelectedPset);
}

int DecodeSelectedMode(std::string_view data) {
    return Number(data, kSelectedMode);
}

std::string ShortFormCopy(int revision, std::string_view data, int itemWidth) {
    // With item width 3 and data "002010020", the count is 2 and the copy is 3 + 3 * 2 = 9
    // characters.
    const std::size_t count = static_cast<std::size_t>(Number(data, kShortFormCount));
    // A negative item width counts as 0, so only the count is copied.
    const std::size_t width = static_cast<std::size_t>(std::max(itemWidth, 0));
    // A count larger than the list really holds keeps what is there.
    const std::size_t length = std::min(kShortFormCount.width + width * count, data.size());
    return RevisionTagged(revision, data.substr(0, length));
}

bool VantrelDisabledRed(std::string_view data) {
    // Only exactly "1" turns the indicator red; "0", a blank or a data field too short all read as
    // not red.
    return Text(data, kDisabledFlag) == "1";
}

int ProgramDataType(std::string_view data) {
    return Number(data, kProgramDataType);
}

}  // namespace vantrel
