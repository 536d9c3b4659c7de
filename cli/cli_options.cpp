#include "cli/cli_options.h"

#include <algorithm>
#include <charconv>

namespace vantrel::cli {
namespace {

std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// MID[/REV][:DATA]
std::optional<MidToSend> ParseMid(std::string_view text, bool allowData) {
    MidToSend result;
    std::string_view head = text;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        if (!allowData) return std::nullopt;
        result.data = std::string(text.substr(colon + 1));
        head = text.substr(0, colon);
    }
    std::string_view midText = head;
    if (const auto slash = head.find('/'); slash != std::string_view::npos) {
        const auto revision = ParseInteger(head.substr(slash + 1));
        if (!revision || *revision < 0 || *revision > 999) return std::nullopt;
        result.revision = static_cast<int>(*revision);
        midText = head.substr(0, slash);
    }
    const auto mid = ParseInteger(midText);
    if (!mid || *mid < 1 || *mid > 9999) return std::nullopt;
    result.mid = static_cast<int>(*mid);
    if (result.data.size() > 9999 - 20) return std::nullopt;
    return result;
}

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
};

struct FlagOption {
    std::string_view name;
    bool CliOptions::*field;
};
constexpr FlagOption kFlagOptions[] = {
    {"--demo", &CliOptions::demo},
    {"--log-keep-alive", &CliOptions::logKeepAlive},
    {"--log-link-ack", &CliOptions::logLinkAck},
    {"--print-telegrams", &CliOptions::printTelegrams},
    {"--help", &CliOptions::help},
    {"-h", &CliOptions::help},
    {"--version", &CliOptions::version},
};

}  // namespace

const std::vector<int>& SubscribeMids() {
    static const std::vector<int> kMids{14, 21, 34, 51, 60, 70, 90, 120, 151, 210, 241, 250, 261, 400, 420};
    return kMids;
}

ParseResult ParseCliOptions(const std::vector<std::string>& arguments) {
    CliOptions options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };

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
            if (!number || *number < ranged->minimum || *number > ranged->maximum)
                return fail(std::string(ranged->name) + " needs a number from " + std::to_string(ranged->minimum) +
                            " to " + std::to_string(ranged->maximum));
            options.*(ranged->field) = static_cast<int>(*number);
            continue;
        }
        if (argument == "--for") {
            const auto text = value();
            const auto seconds = text ? ParseSeconds(*text) : std::nullopt;
            if (!seconds) return fail("--for needs a number of seconds");
            options.forSeconds = *seconds;
        } else if (argument == "--send") {
            const auto text = value();
            const auto mid = text ? ParseMid(*text, true) : std::nullopt;
            if (!mid) return fail("--send needs MID[/REV][:DATA], for example 0018/1:005");
            options.sends.push_back(*mid);
        } else if (argument == "--subscribe") {
            const auto text = value();
            const auto mid = text ? ParseMid(*text, false) : std::nullopt;
            const auto& known = SubscribeMids();
            if (!mid || std::find(known.begin(), known.end(), mid->mid) == known.end())
                return fail("--subscribe needs one of the subscribe MIDs (see --help), optionally with /REV");
            options.subscriptions.push_back(*mid);
        } else if (argument == "--log") {
            const auto text = value();
            if (!text || text->empty()) return fail("--log needs a file name");
            options.logFile = *text;
        } else if (!argument.empty() && argument[0] == '-') {
            return fail("unknown option " + argument);
        } else {
            if (!options.host.empty()) return fail("only one controller address may be given");
            const auto colon = argument.rfind(':');
            options.host = argument.substr(0, colon);
            if (colon != std::string::npos) {
                const auto port = ParseInteger(std::string_view(argument).substr(colon + 1));
                if (!port || *port < 1 || *port > 65535) return fail("invalid port in " + argument);
                options.port = static_cast<int>(*port);
            }
            if (options.host.empty()) return fail("missing controller address in " + argument);
        }
    }
    if (options.help || options.version) return {options, {}};
    if (options.demo && !options.host.empty()) return fail("--demo connects to its own simulator; give no address");
    if (!options.demo && options.host.empty()) return fail("give a controller address HOST[:PORT] or --demo");
    return {options, {}};
}

std::string CliUsage() {
    std::string mids;
    for (int mid : SubscribeMids()) {
        std::string text = std::to_string(mid);
        mids += (mids.empty() ? "" : " ") + std::string(4 - text.size(), '0') + text;
    }
    return "Usage: vantrel-cli [options] HOST[:PORT]\n"
           "       vantrel-cli --demo [options]\n"
           "\n"
           "Runs a protocol session with one tightening controller (TCP, port 4545 by\n"
           "default), prints its status texts as they change, and ends with MID 0003.\n"
           "\n"
           "  --demo                 start the built-in simulator on a loopback port and connect to it\n"
           "  --for SECONDS          end the session after this time (default: at SIGINT/SIGTERM)\n"
           "  --send MID[/REV][:DATA]  send any telegram after the communication start (repeatable)\n"
           "  --subscribe MID[/REV]  subscribe after the communication start (repeatable): " + mids + "\n"
           "  --log FILE             write the telegram log (title line and hex dump) to FILE\n"
           "  --log-keep-alive       include keep-alive telegrams in the log\n"
           "  --log-link-ack         include link-level acknowledges in the log\n"
           "  --print-telegrams      print the log entries on standard output too\n"
           "  --keep-alive SECONDS   keep-alive time, 1 to 300 (default 10)\n"
           "  --link-timeout MS      link acknowledge time-out, 1 to 5000 (default 1000)\n"
           "  --retries N            retransmissions of an unanswered telegram, 0 to 20 (default 3)\n"
           "  --start-revision N     revision of the first communication start (default 6)\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 after a normal end, 1 when the connection failed or was dropped,\n"
           "2 for a wrong command line.\n";
}

}  // namespace vantrel::cli
