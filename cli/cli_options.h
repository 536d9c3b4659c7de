#pragma once
// Command line of vantrel-cli, parsed without side effects.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fields/telegram_filter.h"

namespace vantrel {
struct RequestRow;
}

namespace vantrel::cli {

struct MidToSend {
    int mid = 0;
    int revision = 1;
    std::string data;
};

// --request NAME[/REV[/NOACK]][:ARG,...]: a request of the catalogue.
struct NamedRequest {
    const RequestRow* row = nullptr;  // never null after parsing
    int revision = 1;                 // used where the request lets the caller choose
    bool noAck = false;
    std::vector<std::string> arguments;
};

// What goes out after the communication start acknowledge, in command-line order.
using Outgoing = std::variant<MidToSend, NamedRequest>;

enum class LineType { Tcp, SerialAscii, Serial3964R };

struct CliOptions {
    std::string host;          // empty with --demo and --serial
    int port = 4545;
    LineType line = LineType::Tcp;  // serial with --serial (or --demo --type)
    std::string serialDevice;
    int baudRate = 9600;
    bool oddParity = false;
    bool keepAliveEnabled = true;   // serial lines: keep-alive by idle time
    std::string scheduleFile;       // played after the communication start acknowledge
    bool scheduleRepeat = false;
    bool demo = false;
    double forSeconds = -1;    // < 0: until SIGINT/SIGTERM; otherwise 0 to kMaxForSeconds
    std::vector<Outgoing> sends;  // --send and --request
    std::vector<MidToSend> subscriptions;
    std::string logFile;
    std::string captureFile;      // every telegram on the line as pcapng
    std::string readCaptureFile;  // print this capture as the log would, then end
    std::string dissectorFile;    // write the analyser's dissector for captures, then end
    std::string traceCsvDirectory;  // each trace curve received as a CSV file there
    bool logKeepAlive = false;
    bool logLinkAck = false;
    bool printTelegrams = false;
    bool printFields = false;        // --fields: each printed telegram's fields after it
    TelegramFilter telegramFilter;   // --filter: which telegrams are printed (the log keeps all)
    bool programEntries = false;  // text mode: the entries of each parameter set upload (MID 2501)
    bool json = false;  // JSON Lines on standard output instead of text
    // A lost or refused connection is tried again (1 s, doubling to 30 s) and
    // the accepted --subscribe list made again, until --for ends or a signal.
    bool reconnect = false;
    int keepAliveSeconds = 10;
    int linkTimeoutMs = 1000;
    int retries = 3;
    int startRevision = 6;
    bool probe = false;          // --probe HOST[:PORT]: report what the controller supports
    int probeTimeoutMs = 3000;   // --probe-timeout: how long an answer is awaited
    bool help = false;
    bool version = false;
};

// The longest --for: the run timer counts milliseconds in an int.
inline constexpr int kMaxForSeconds = 2147483;

struct ParseResult {
    std::optional<CliOptions> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCliOptions(const std::vector<std::string>& arguments);
std::string CliUsage();

// MIDs --subscribe accepts: the subscriptions sent as a header only.
const std::vector<int>& SubscribeMids();

}  // namespace vantrel::cli
