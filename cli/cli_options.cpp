/*
 * Parses the vantrel-cli command line into CliOptions and builds its usage text. ParseCliOptions
 * walks the arguments once. It looks each one up first in the table of boolean flags, then in the
 * table of ranged integers, then in a chain of options with their own parsers, and any other
 * argument not starting with '-' is taken as the controller address. The first error ends parsing
 * with its message. After the walk, the modes that exclude one another are checked in a fixed
 * order, with help/version, dissector writing, capture reading and probing each returning early.
 * RequestSyntax and RequestList render the same request catalogue that ParseRequest checks
 * against.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "protocol/request_catalogue.h"
#include "protocol/request_format.h"

namespace vantrel::cli {
namespace {

// Accepts only a whole decimal integer, with an optional leading '-' as from_chars allows. Empty
// text, a leading '+' or space, trailing characters ("12a") and a value too large for long long
// all give nullopt.
std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value of --for, or why it cannot be honoured.
std::variant<double, std::string> ParseRunTime(const std::optional<std::string>& text) {
    double value = 0;
    // A missing value becomes an empty view, so a "--for" at the end of the line fails with the
    // same message as bad text.
    const std::string_view digits = text ? std::string_view(*text) : std::string_view();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars for double also accepts forms such as "1e3", "inf" and "nan". NaN is refused
    // here, and infinity is refused by the upper bound below.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || std::isnan(value))
        return std::string("--for needs a number of seconds");
    // Zero passes, so "--for 0" is a valid run time.
    if (value < 0) return std::string("--for cannot be negative (leave it out to run until SIGINT/SIGTERM)");
    if (value > kMaxForSeconds)
        return "--for can be at most " + std::to_string(kMaxForSeconds) +
               " seconds (about 24.8 days; leave it out to run until SIGINT/SIGTERM)";
    return value;
}

// MID[/REV][:DATA]
std::optional<MidToSend> ParseMid(std::string_view text, bool allowData) {
    // The data is split off at the first colon, so later colons stay inside DATA. The revision is
    // split at the first slash of what is left. For example, "0018/1:005" gives MID 18, revision 1
    // and data "005", because from_chars reads the leading zeros of "0018" as 18.
    MidToSend result;
    std::string_view head = text;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        // With allowData false, any colon is refused, even one with empty data after it.
        if (!allowData) return std::nullopt;
        result.data = std::string(text.substr(colon + 1));
        head = text.substr(0, colon);
    }
    std::string_view midText = head;
    if (const auto slash = head.find('/'); slash != std::string_view::npos) {
        const auto revision = ParseInteger(head.substr(slash + 1));
        // A slash with nothing after it fails, because ParseInteger refuses empty text; otherwise
        // the revision must be 0 to 999.
        if (!revision || *revision < 0 || *revision > 999) return std::nullopt;
        result.revision = static_cast<int>(*revision);
        midText = head.substr(0, slash);
    }
    const auto mid = ParseInteger(midText);
    // The MID must be 1 to 9999, so "0" or "10000" is refused.
    if (!mid || *mid < 1 || *mid > 9999) return std::nullopt;
    result.mid = static_cast<int>(*mid);
    // The same bound as kMaxDataLength below, applied to raw --send data.
    if (result.data.size() > 9999 - 20) return std::nullopt;
    return result;
}

// Upper bound on a request's data field, checked against the request as built from its arguments.
constexpr std::size_t kMaxDataLength = 9999 - 20;
constexpr std::string_view kRequestSyntax =
    "--request needs NAME[/REV[/NOACK]][:ARG[,ARG...]], for example select-pset:5";

// Splits at most maxParts - 1 times, so the last part keeps any separators left: Split("a,b,c",
// ',', 2) gives "a" and "b,c". The result always has at least one part; empty text, or a maxParts
// of 0 or 1, gives the whole text as a single part.
std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t maxParts) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

// Joins the first count names with commas; a count beyond the list stops at its end.
std::string Joined(const std::vector<std::string_view>& names, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < names.size(); ++i) text += (i ? "," : "") + std::string(names[i]);
    return text;
}

// The text shown in error messages for a row whose no-ack flag is fixed; the final return only
// covers a value outside the enumeration.
std::string_view NoAckText(NoAckRule rule) {
    switch (rule) {
        case NoAckRule::Zero: return "0";
        case NoAckRule::One: return "1";
        case NoAckRule::Caller: return "NOACK";
    }
    return "";
}

// NAME[/REV[/NOACK]][:ARG[,ARG...]]; the last argument takes the rest, commas included.
std::variant<NamedRequest, std::string> ParseRequest(std::string_view text) {
    // Without a colon, substr with npos takes the whole text as the head and there are no
    // arguments.
    const auto colon = text.find(':');
    const std::string_view head = text.substr(0, colon);
    // Splitting into at most four parts lets a fourth slash segment be seen and refused:
    // "name/1/0/x" gives four parts and fails the size check, where a limit of three would have
    // read "0/x" as the flag.
    const std::vector<std::string_view> parts = Split(head, '/', 4);
    // parts[0] always exists, because Split returns at least one part.
    if (parts.size() > 3 || parts[0].empty()) return std::string(kRequestSyntax);
    const std::string name(parts[0]);
    NamedRequest request;
    request.row = FindRequest(name);
    if (request.row == nullptr) return "unknown request name '" + name + "' (--help lists them)";
    const RequestRow& row = *request.row;

    if (parts.size() >= 2) {
        const auto revision = ParseInteger(parts[1]);
        if (!revision || *revision < 0 || *revision > 999) return "the revision of " + name + " must be 0 to 999";
        // A row whose revision rule is One accepts an explicit revision only when it is 1; leaving
        // the revision out is still allowed.
        if (row.revision == RevisionRule::One && *revision != 1) return name + " is always sent with revision 1";
        request.revision = static_cast<int>(*revision);
    }
    if (parts.size() == 3) {
        const auto noAck = ParseInteger(parts[2]);
        if (!noAck || (*noAck != 0 && *noAck != 1)) return "the no-ack flag of " + name + " must be 0 or 1";
        // For rows with a fixed flag, the given flag must match it: NoAckRule::One needs 1 and
        // Zero needs 0. Only Caller rows take either value.
        if (row.noAck != NoAckRule::Caller && *noAck != (row.noAck == NoAckRule::One ? 1 : 0))
            return name + " is always sent with no-ack flag " + std::string(NoAckText(row.noAck));
        request.noAck = *noAck == 1;
    }

    // The arguments a request takes may depend on its revision.
    const int headerRevision = HeaderRevision(row, request.revision);
    // The number of arguments comes from the revision that goes in the header, which can differ
    // from the one typed, so the count is checked against the telegram that will actually be
    // built.
    const std::size_t needed = static_cast<std::size_t>(ArgumentCount(row, headerRevision));
    // The revision is named only for rows with more than one variant, so a message for a row with
    // a single variant reads "select-pset takes ...".
    const std::string subject = name + (row.variantCount > 1 ? " revision " + std::to_string(headerRevision) : "");
    if (colon != std::string_view::npos) {
        // A colon counts as arguments given, even with nothing after it, so a row without
        // arguments refuses "name:".
        if (needed == 0) return subject + " takes no arguments";
        // Splitting into needed parts lets the last argument keep its commas: with two arguments
        // needed, "5,a,b" gives "5" and "a,b". An empty text after the colon yields one empty
        // argument.
        for (std::string_view argument : Split(text.substr(colon + 1), ',', needed))
            request.arguments.emplace_back(argument);
    }
    // Without a colon the list is empty, so a row needing arguments fails here and names them. For
    // example, a row needing 2 arguments given ":5" reports "got 1" with the first two argument
    // names.
    if (request.arguments.size() != needed)
        return subject + " takes " + std::to_string(needed) + (needed == 1 ? " argument (" : " arguments (") +
               Joined(ArgumentNames(row), needed) + "), got " + std::to_string(request.arguments.size());
    // The request is built here only to measure its data field against kMaxDataLength; the built
    // telegram is not kept, and NamedRequest holds the row, revision, flag and arguments.
    if (BuildRequest(row, request.arguments, request.revision, request.noAck).data.size() > kMaxDataLength)
        return "the data field of " + name + " would be longer than " + std::to_string(kMaxDataLength) +
               " characters";
    return request;
}

// How a row is written on the command line: "select-pset:PSET",
// "pset-data-upload[/REV]:PSET[,NUMBER]", "relay-function-subscribe[/1/NOACK]:RELAY".
std::string RequestSyntax(const RequestRow& row) {
    std::string text(row.key);
    // A caller-chosen flag with a fixed revision shows "[/1/NOACK]", because the flag is the third
    // slash segment and can only be reached by writing the revision 1 before it.
    if (row.noAck == NoAckRule::Caller)
        text += row.revision == RevisionRule::Caller ? "[/REV[/NOACK]]" : "[/1/NOACK]";
    else if (row.revision == RevisionRule::Caller)
        text += "[/REV]";
    const std::vector<std::string_view> names = ArgumentNames(row);
    std::size_t required = names.size();
    // required becomes the smallest argument count of any variant, where a format with no known
    // count counts as 0. Names from that index on are shown as optional.
    for (std::size_t v = 0; v < row.variantCount; ++v)
        required = std::min(required, static_cast<std::size_t>(FormatArgumentCount(row.variants[v].format).value_or(0)));
    std::string closing;
    // Each optional name opens a bracket and all brackets close at the end, nesting them. With
    // names PSET and NUMBER and required 1, the result is ":PSET[,NUMBER]"; with required 0 it
    // would be "[:PSET[,NUMBER]]".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i >= required) {
            text += '[';
            closing += ']';
        }
        text += i == 0 ? ':' : ',';
        text += names[i];
    }
    return text + closing;
}

std::string RequestList() {
    constexpr std::size_t kColumn = 42;
    std::string list;
    for (const RequestRow& row : RequestCatalogue()) {
        std::string line = "  " + RequestSyntax(row);
        // The MID must start at column 42 with at least two spaces before it. A syntax longer than
        // 40 characters goes on its own line, and the MID and description follow on a line padded
        // with spaces only.
        if (line.size() + 2 > kColumn) {
            list += line + "\n";
            line.clear();
        }
        line.resize(kColumn, ' ');
        const std::string mid = std::to_string(row.mid);
        // The MID is zero-padded to four digits, so 18 is listed as "0018".
        list += line + std::string(4 - mid.size(), '0') + mid + " " + std::string(row.description) + "\n";
    }
    return list;
}

// Binds an option name to an int member of CliOptions through a pointer to member, with inclusive
// bounds, so one lookup and one range check serve every such option.
struct RangedOption {
    std::string_view name;
    int CliOptions::*field;
    long long minimum;
    long long maximum;
};
constexpr RangedOption kRangedOptions[] = {
    {"--keep-alive", &CliOptions::keepAliveSeconds, 1, 300},
    {"--link-timeout", &CliOptions::linkTimeoutMs, 1, 5000},
    {"--retries", &CliOptions::retries, 0, 20},
    {"--start-revision", &CliOptions::startRevision, 0, 998},
    {"--probe-timeout", &CliOptions::probeTimeoutMs, 1, 60000},
};

// Naming a flag only ever sets its member to true, so a repeated flag changes nothing.
struct FlagOption {
    std::string_view name;
    bool CliOptions::*field;
};
// "--help" and "-h" set the same member.
constexpr FlagOption kFlagOptions[] = {
    {"--demo", &CliOptions::demo},
    {"--log-keep-alive", &CliOptions::logKeepAlive},
    {"--log-link-ack", &CliOptions::logLinkAck},
    {"--print-telegrams", &CliOptions::printTelegrams},
    {"--fields", &CliOptions::printFields},
    {"--program-entries", &CliOptions::programEntries},
    {"--json", &CliOptions::json},
    {"--reconnect", &CliOptions::reconnect},
    {"--help", &CliOptions::help},
    {"-h", &CliOptions::help},
    {"--version", &CliOptions::version},
};

// The only rates --baud accepts; any other number is refused.
constexpr int kBaudRates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};

// HOST[:PORT] into the options; the message when it is no address.
std::optional<std::string> ReadAddress(const std::string& argument, CliOptions& options) {
    // Only one address may be given, counting both the positional argument and the one of --probe.
    if (!options.host.empty()) return "only one controller address may be given";
    // The text is split at the last colon. "host:4545" gives a host and a port, while text without
    // a colon is all host and leaves the port unchanged. "host:" fails, because the empty port
    // text does not parse, and ":4545" fails for its empty host.
    const auto colon = argument.rfind(':');
    options.host = argument.substr(0, colon);
    if (colon != std::string::npos) {
        const auto port = ParseInteger(std::string_view(argument).substr(colon + 1));
        if (!port || *port < 1 || *port > 65535) return "invalid port in " + argument;
        options.port = static_cast<int>(*port);
    }
    if (options.host.empty()) return "missing controller address in " + argument;
    return std::nullopt;
}

}  // namespace

// The MIDs --subscribe accepts and the usage lists; the function-local static is built once, on
// first use.
const std::vector<int>& SubscribeMids() {
    static const std::vector<int> kMids{14, 21, 34, 51, 60, 70, 90, 120, 151, 210, 241, 250, 261, 400, 420};
    return kMids;
}

ParseResult ParseCliOptions(const std::vector<std::string>& arguments) {
    CliOptions options;
    bool haveFilter = false;
    // A failure carries no options, only the message; each error returns at once, so the arguments
    // after it are not looked at.
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // value() takes the next argument by advancing i, so an option's value is never parsed as
        // an option itself. At the end of the list it returns nullopt and leaves i unchanged. Each
        // option calls it at most once.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };

        // Flags are looked up first, then ranged options, so a name in either table never reaches
        // the chain below.
        if (const auto* flag = std::find_if(std::begin(kFlagOptions), std::end(kFlagOptions),
                                            [&](const FlagOption& o) { return o.name == argument; });
            flag != std::end(kFlagOptions)) {
            options.*(flag->field) = true;
            continue;
        }
        if (const auto* ranged = std::find_if(std::begin(kRangedOptions), std::end(kRangedOptions),
                                              [&](const RangedOption& o) { return o.name == argument; });
            ranged != std::end(kRangedOptions)) {
            const auto text = value();
            const auto number = text ? ParseInteger(*text) : std::nullopt;
            // A missing value, text that is not an integer and a number out of bounds all give the
            // same message: "--retries 21" fails with "--retries needs a number from 0 to 20". The
            // bounds all fit in int, so the cast below keeps the value.
            if (!number || *number < ranged->minimum || *number > ranged->maximum)
                return fail(std::string(ranged->name) + " needs a number from " + std::to_string(ranged->minimum) +
                            " to " + std::to_string(ranged->maximum));
            options.*(ranged->field) = static_cast<int>(*number);
            continue;
        }
        if (argument == "--for") {
            auto seconds = ParseRunTime(value());
            if (auto* error = std::get_if<std::string>(&seconds)) return fail(std::move(*error));
            options.forSeconds = std::get<double>(seconds);
        } else if (argument == "--send") {
            const auto text = value();
            const auto mid = text ? ParseMid(*text, true) : std::nullopt;
            if (!mid) return fail("--send needs MID[/REV][:DATA], for example 0018/1:005");
            // --send and --request both append to sends, so the telegrams keep their command-line
            // order.
            options.sends.emplace_back(*mid);
        } else if (argument == "--request") {
            const auto text = value();
            if (!text) return fail(std::string(kRequestSyntax));
            auto request = ParseRequest(*text);
            if (auto* error = std::get_if<std::string>(&request)) return fail(std::move(*error));
            options.sends.emplace_back(std::get<NamedRequest>(std::move(request)));
        } else if (argument == "--subscribe") {
            const auto text = value();
            const auto mid = text ? ParseMid(*text, false) : std::nullopt;
            const auto& known = SubscribeMids();
            // The MID must be one from SubscribeMids, with an optional revision: "0060/2" gives
            // MID 60, revision 2.
            if (!mid || std::find(known.begin(), known.end(), mid->mid) == known.end())
                return fail("--subscribe needs one of the subscribe MIDs (see --help), optionally with /REV");
            options.subscriptions.push_back(*mid);
        } else if (argument == "--serial") {
            const auto text = value();
            if (!text || text->empty()) return fail("--serial needs a device, for example /dev/ttyUSB0");
            options.serialDevice = *text;
            // A TCP line becomes the ASCII framing, but a framing already chosen with --type is
            // kept. As a result, "--type 3964r --serial X" and "--serial X --type 3964r" both end
            // with 3964R.
            if (options.line == LineType::Tcp) options.line = LineType::SerialAscii;
        } else if (argument == "--type") {
            const auto text = value();
            // A missing value compares unequal to each literal and falls through to the error.
            if (text == "ascii") options.line = LineType::SerialAscii;
            else if (text == "3964r" || text == "3964R") options.line = LineType::Serial3964R;
            else return fail("--type needs ascii or 3964r");
        } else if (argument == "--baud") {
            const auto text = value();
            const auto rate = text ? ParseInteger(*text) : std::nullopt;
            if (!rate || std::find(std::begin(kBaudRates), std::end(kBaudRates), *rate) == std::end(kBaudRates))
                return fail("--baud needs one of 2400 4800 9600 19200 38400 57600 115200");
            options.baudRate = static_cast<int>(*rate);
        } else if (argument == "--parity") {
            const auto text = value();
            // As with --type, a missing value compares unequal to both words and gives the error.
            if (text == "none") options.oddParity = false;
            else if (text == "odd") options.oddParity = true;
            else return fail("--parity needs none or odd");
        } else if (argument == "--no-keep-alive") {
            options.keepAliveEnabled = false;
        } else if (argument == "--schedule") {
            const auto text = value();
            if (!text || text->empty()) return fail("--schedule needs a schedule file");
            options.scheduleFile = *text;
        } else if (argument == "--repeat") {
            options.scheduleRepeat = true;
        } else if (argument == "--trace-csv") {
            const auto text = value();
            if (!text || text->empty()) return fail("--trace-csv needs a directory");
            options.traceCsvDirectory = *text;
        } else if (argument == "--capture") {
            const auto text = value();
            if (!text || text->empty()) return fail("--capture needs a file name");
            options.captureFile = *text;
        } else if (argument == "--read-capture") {
            const auto text = value();
            if (!text || text->empty()) return fail("--read-capture needs a capture file");
            options.readCaptureFile = *text;
        } else if (argument == "--write-dissector") {
            const auto text = value();
            if (!text || text->empty()) return fail("--write-dissector needs a file name, for example vantrel.lua");
            options.dissectorFile = *text;
        } else if (argument == "--filter") {
            const auto text = value();
            // An empty expression is not refused here; ParseTelegramFilter decides whether it is
            // valid.
            if (!text) return fail("--filter needs an expression, for example --filter 'from mid:61 field:\"torque > 25\"'");
            std::string error;
            // A later --filter replaces an earlier one; haveFilter records that one was given, for
            // the checks after the walk.
            auto filter = ParseTelegramFilter(*text, &error);
            if (!filter) return fail("--filter: " + error);
            options.telegramFilter = std::move(*filter);
            haveFilter = true;
        } else if (argument == "--log") {
            const auto text = value();
            if (!text || text->empty()) return fail("--log needs a file name");
            options.logFile = *text;
        } else if (argument == "--probe") {
            const auto text = value();
            if (!text || text->empty()) return fail("--probe needs a controller address HOST[:PORT]");
            // The probe's address goes through ReadAddress, so a positional address as well fails
            // as a second address.
            if (auto error = ReadAddress(*text, options)) return fail(*error);
            options.probe = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return fail("unknown option " + argument);
        } else {
            if (auto error = ReadAddress(argument, options)) return fail(*error);
        }
    }
    // Help and version return before any check of option combinations, so they win over any
    // conflict.
    if (options.help || options.version) return {options, {}};
    // The checks on --fields and --filter come before the mode returns, so they also hold when
    // --write-dissector is given.
    if ((options.printFields || haveFilter) && !options.readCaptureFile.empty())
        return fail("--fields and --filter go with --print-telegrams during a session, not with --read-capture");
    if ((options.printFields || haveFilter) && !options.printTelegrams)
        return fail("--fields and --filter choose what --print-telegrams prints; give --print-telegrams");
    // Writing the dissector needs no connection, so the session checks below are skipped.
    if (!options.dissectorFile.empty()) return {options, {}};
    if (!options.readCaptureFile.empty()) {
        // Reading a capture opens no connection, so any address, serial device or simulator is
        // refused.
        if (options.demo || !options.host.empty() || !options.serialDevice.empty())
            return fail("--read-capture prints a capture file; give no address, --serial or --demo");
        if (options.json || !options.logFile.empty() || !options.captureFile.empty())
            return fail("--read-capture prints text; it takes no --json, --log or --capture");
        return {options, {}};
    }
    // Any forSeconds of 0 or more counts here as --for having been given.
    if (options.probe) {
        // The probe sends nothing but its own requests, on a session of its own.
        if (options.demo || !options.serialDevice.empty() || !options.sends.empty() ||
            !options.subscriptions.empty() || !options.scheduleFile.empty() || !options.logFile.empty() ||
            !options.captureFile.empty() || !options.traceCsvDirectory.empty() || options.printTelegrams ||
            options.forSeconds >= 0 || options.reconnect)
            return fail("--probe runs on its own: it takes --json, --probe-timeout and --start-revision only");
        return {options, {}};
    }
    // The session checks run in this order, which decides the message shown when several things
    // are wrong.
    if (options.scheduleRepeat && options.scheduleFile.empty()) return fail("--repeat needs --schedule FILE");
    if (options.demo && !options.host.empty()) return fail("--demo connects to its own simulator; give no address");
    if (!options.serialDevice.empty() && (options.demo || !options.host.empty()))
        return fail("--serial connects to a serial device; give no address and no --demo");
    // --type without --serial is refused, except with --demo, whose simulator serves that framing.
    if (options.line != LineType::Tcp && options.serialDevice.empty() && !options.demo)
        return fail("--type needs --serial DEVICE (or --demo)");
    // The checks above already make the demo, the host and the serial device exclusive; this one
    // requires one of them.
    if (!options.demo && options.host.empty() && options.serialDevice.empty())
        return fail("give a controller address HOST[:PORT], --serial DEVICE or --demo");
    return {options, {}};
}

std::string CliUsage() {
    std::string mids;
    // The subscribe MIDs are zero-padded to four digits and joined with spaces for the --subscribe
    // line.
    for (int mid : SubscribeMids()) {
        std::string text = std::to_string(mid);
        mids += (mids.empty() ? "" : " ") + std::string(4 - text.size(), '0') + text;
    }
    // kMaxForSeconds, the MID list and RequestList are joined into the literal text, so those
    // parts of the usage always show the limits the parser applies.
    return "Usage: vantrel-cli [options] HOST[:PORT]\n"
           "   or: vantrel-cli --serial DEVICE [--type ascii|3964r] [--baud N] [--parity none|odd] [options]\n"
           "   or: vantrel-cli --demo [--type ascii|3964r] [options]\n"
           "   or: vantrel-cli --read-capture FILE [--log-keep-alive] [--log-link-ack]\n"
           "   or: vantrel-cli --write-dissector FILE\n"
           "   or: vantrel-cli --probe HOST[:PORT] [--json] [--probe-timeout MS] [--start-revision N]\n"
           "\n"
           "Runs a protocol session with one tightening controller (TCP, port 4545 by\n"
           "default), prints its status texts as they change, and ends with MID 0003.\n"
           "\n"
           "  --demo                 start the built-in simulator on a loopback port and connect to it\n"
           "  --serial DEVICE        use a serial line instead of TCP (e.g. /dev/ttyUSB0, a pseudo-terminal)\n"
           "  --type ascii|3964r     serial framing: STX/ETX (default) or the 3964R procedure;\n"
           "                         with --demo the simulator serves that framing on a pseudo-terminal\n"
           "  --baud N               2400 4800 9600 19200 38400 57600 115200 (default 9600)\n"
           "  --parity none|odd      parity of the ASCII line (3964R always runs without)\n"
           "  --no-keep-alive        serial lines: send no keep-alives when the line is idle\n"
           "  --schedule FILE        play a schedule (rows of MID, revision, data, pause ms, expected reply,\n"
           "                         TAB-separated, as the schedule window saves it) after the start;\n"
           "                         the session ends after the last row unless --for is given\n"
           "  --repeat               play the schedule again from its second row until stopped\n"
           "  --for SECONDS          end the session after this time, 0 to " + std::to_string(kMaxForSeconds) +
           " (about 24.8 days);\n"
           "                         without it the session runs until SIGINT/SIGTERM\n"
           "  --reconnect            connect again when the connection fails or ends, after 1 s\n"
           "                         doubling to 30 s, and subscribe again to the accepted --subscribe\n"
           "                         MIDs; ends with --for or a signal (status 1 only if it never connected)\n"
           "  --send MID[/REV][:DATA]  send any telegram after the communication start (repeatable)\n"
           "  --request NAME[/REV[/NOACK]][:ARG[,ARG...]]\n"
           "                         send a named request after the communication start (repeatable;\n"
           "                         with --send in command-line order); the last argument takes the\n"
           "                         rest of the text, commas included\n"
           "  --subscribe MID[/REV]  subscribe after the communication start (repeatable): " + mids + "\n"
           "  --log FILE             write the telegram log (title line and hex dump) to FILE\n"
           "  --log-keep-alive       include keep-alive telegrams in the log\n"
           "  --log-link-ack         include link-level acknowledges in the log\n"
           "  --print-telegrams      print the log entries on standard output too\n"
           "  --fields               with --print-telegrams: after each telegram, one line a field:\n"
           "                         name, @OFFSET+WIDTH in the telegram's bytes, the characters in\n"
           "                         quotes, the decoded value (with --json: a \"fields\" array)\n"
           "  --filter EXPR          with --print-telegrams: print only the telegrams that match all\n"
           "                         terms of EXPR (the --log file still gets every telegram):\n"
           "                           from | to            received / sent telegrams\n"
           "                           mid:LIST             MIDs and ranges, e.g. mid:61,900 or mid:1-99\n"
           "                           name:TEXT            part of the name, any case; name:\"Result Data\"\n"
           "                           field:\"CONDITION\"    a decoded field, e.g. field:\"torque > 25\",\n"
           "                                                field:\"tightening status = OK\"; numbers\n"
           "                                                compare as numbers, texts without case\n"
           "  --capture FILE         write every telegram on the line, keep-alives and link-level\n"
           "                         acknowledges included, to FILE as a pcapng capture (link type\n"
           "                         USER0: time in microseconds, direction, connection, the bytes as\n"
           "                         on the line) that a protocol analyser opens\n"
           "  --read-capture FILE    print a capture as the log shows it (--log-keep-alive and\n"
           "                         --log-link-ack choose as for the log) and end\n"
           "  --write-dissector FILE write the protocol analyser's Lua dissector for such captures\n"
           "                         (tshark -X lua_script:FILE -r CAPTURE -V) and end\n"
           "  --trace-csv DIR        write each trace curve received (MID 0900) to DIR (made when missing)\n"
           "                         as RESULTID-TYPE.csv, TYPE angle, torque or typeN; a name taken\n"
           "                         already gets -2, -3, ... (no file is overwritten). A header line,\n"
           "                         then one line a sample: time (sample index times the trace's time\n"
           "                         step, column time_ms, time_s or time_min; without a step the\n"
           "                         index, column sample), raw value, real value\n"
           "  --program-entries      after the \"program data:\" line of a parameter set upload (MID 2501),\n"
           "                         one line per entry: PID, step, caption, value as received, unit\n"
           "                         (with --json the programData line always carries its entries)\n"
           "  --json                 print one JSON object a line (JSON Lines) instead of text: status\n"
           "                         texts, connection, title, records and, with --print-telegrams,\n"
           "                         telegrams, each with \"time\" and \"type\"; messages stay on stderr\n"
           "  --keep-alive SECONDS   keep-alive time, 1 to 300 (default 10)\n"
           "  --link-timeout MS      link acknowledge time-out, 1 to 5000 (default 1000)\n"
           "  --retries N            retransmissions of an unanswered telegram, 0 to 20 (default 3)\n"
           "  --start-revision N     revision of the first communication start (default 6)\n"
           "  --probe HOST[:PORT]    find what the controller supports: the highest communication start\n"
           "                         revision it accepts (from --start-revision down), then for every\n"
           "                         request that changes nothing on the controller (uploads, data\n"
           "                         requests, subscriptions each ended at once) the highest revision\n"
           "                         it accepts, or its refusal, or silence; one request at a time.\n"
           "                         Prints a table (with --json one JSON object) and exits 0 once\n"
           "                         every MID has its answer, 1 when it never connected\n"
           "  --probe-timeout MS     how long the probe waits for an answer, 1 to 60000 (default 3000)\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 after a normal end, 1 when the connection failed or was dropped or\n"
           "the log, the capture or a trace file could not be written or the capture to read\n"
           "could not be read, 2 for a wrong command line or a\n"
           "--trace-csv directory that cannot be written.\n"
           "\n"
           "Named requests for --request, with their MID. /REV chooses the revision (default 1)\n"
           "and /NOACK the no-ack flag (0 or 1, default 0) where shown; other requests have fixed\n"
           "values. Numbers fill their fixed-width fields, texts go as given or cut to their field.\n" +
           RequestList();
}

}  // namespace vantrel::cli
