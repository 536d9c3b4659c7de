#pragma once
// Every request the tester can send, as one constant table: MID, header pair
// rules, data-field layout per revision, whether it may go into the sequence
// schedule and the reply the schedule waits for. Adding a request is adding a row.
#include <array>
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Where the header's revision comes from.
enum class RevisionRule { One, Caller };
// Where the header's no-ack flag comes from.
enum class NoAckRule { Zero, One, Caller };

// A data layout (see request_format.h) used for the revisions from..to.
struct DataVariant {
    int fromRevision = INT_MIN;
    int toRevision = INT_MAX;
    std::string_view format;
};

inline constexpr std::size_t kMaxDataVariants = 3;

struct RequestRow {
    std::string_view key;          // unique, lower case, for the command line
    int mid = 0;
    std::string_view description;
    RevisionRule revision = RevisionRule::One;
    NoAckRule noAck = NoAckRule::Zero;
    std::array<DataVariant, kMaxDataVariants> variants{};  // the first that covers the revision wins
    std::size_t variantCount = 0;                          // 0: header only
    bool schedulable = false;
    int expectedReply = 5;              // written into the schedule row
    std::string_view argumentNames;     // comma-separated, in argument order
    // What the capability probe may do with the row. A read-only row changes
    // nothing on the controller; a subscription counts as read-only only
    // because its unsubscription follows it at once.
    bool readOnly = false;
    int unsubscribeMid = 0;             // a subscription: the request that ends it (probed only when read-only)
    int highestRevision = 1;            // the highest revision this tester knows for the row
    std::string_view probeArguments{};  // comma-separated, for a probed row that reads arguments
    int probeAnswer = 0;                // the MID that accepts a probed row (0: command accepted)
};

// The arguments the probe sends with a row, split.
std::vector<std::string> ProbeArguments(const RequestRow& row);

// The whole catalogue, sorted by MID.
std::span<const RequestRow> RequestCatalogue();

// The row with this key, or nullptr.
const RequestRow* FindRequest(std::string_view key);
// The first row with this MID, or nullptr (MID 0047 has three rows).
const RequestRow* FindRequestByMid(int mid);

// The revision that goes into the header for the caller's choice.
int HeaderRevision(const RequestRow& row, int callerRevision);
bool HeaderNoAck(const RequestRow& row, bool callerNoAck);

// The layout of the data field for a header revision (empty for none).
std::string_view DataFormat(const RequestRow& row, int headerRevision);
// How many arguments the layout of that revision reads.
int ArgumentCount(const RequestRow& row, int headerRevision);
// The argument names, split.
std::vector<std::string_view> ArgumentNames(const RequestRow& row);

// A request made ready for the engine.
struct BuiltRequest {
    int mid = 0;
    int revision = 1;
    bool noAck = false;
    std::string data;
    bool schedulable = false;
    int expectedReply = 5;
};

BuiltRequest BuildRequest(const RequestRow& row, const std::vector<std::string>& arguments, int callerRevision,
                          bool callerNoAck);

}  // namespace vantrel
