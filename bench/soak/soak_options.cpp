/*
 * Turns the soak runner's arguments into SoakOptions. Each option name takes the next argument as
 * its value, and that value is checked against a lower bound. The first missing, unknown or bad
 * value stops parsing with an error text, while --help only sets a flag and parsing goes on.
 * SoakUsage gives the help text; the defaults it shows in parentheses match the initial values in
 * SoakOptions.
 */
#include "bench/soak/soak_options.h"

#include <charconv>

namespace vantrel::soak {
namespace {

// The whole text must be consumed, so "1.5x" fails because parsing stops at 'x', and an empty text
// fails as an invalid argument.
bool ReadNumber(const std::string& text, double* value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

// A value under least is still stored before false comes back; the caller then stops with an
// error, so that value is never used.
bool ReadInt(const std::string& text, int* value, int least) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end && *value >= least;
}

}  // namespace

std::string SoakUsage() {
    return "vantrel-soak [options]\n"
           "  --minutes M            run for M minutes (30; fractions allowed)\n"
           "  --seconds S            run for S seconds instead\n"
           "  --connections N        sessions, each with a simulator of its own (19, at most 19)\n"
           "  --serial N             of them on pseudo-terminals, half ASCII, half 3964R (4)\n"
           "  --result-interval MS   a result to every subscriber this often (250)\n"
           "  --event-interval MS    an event (alarm, job info, ...) this often (700)\n"
           "  --reconnect-every S    each session is closed and opened again this often (90)\n"
           "  --fault-every S        a fault for the next session this often (10)\n"
           "  --sample-every S       resident memory sampled this often (60)\n"
           "  --log-folder DIR       the telegram log files (soak-logs)\n";
}

ParsedOptions ParseSoakOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    SoakOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            continue;
        }
        // Every option other than --help needs a following argument, so a trailing "--seconds"
        // gives "--seconds needs a value".
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // The pre-increment consumes the value, so the loop's own increment moves on to the next
        // option name.
        const std::string& value = arguments[++i];
        bool good = true;
        double number = 0;
        if (name == "--minutes") {
            // "--minutes 1.5" gives 90 seconds. --minutes and --seconds both write o.seconds, so
            // whichever comes later wins.
            good = ReadNumber(value, &number) && number > 0;
            o.seconds = number * 60;
        } else if (name == "--seconds") {
            good = ReadNumber(value, &number) && number > 0;
            o.seconds = number;
        } else if (name == "--connections") {
            good = ReadInt(value, &o.connections, 1) && o.connections <= 19;
        } else if (name == "--serial") {
            good = ReadInt(value, &o.serialConnections, 0);
        } else if (name == "--result-interval") {
            good = ReadInt(value, &o.resultIntervalMs, 0);
        } else if (name == "--event-interval") {
            good = ReadInt(value, &o.eventIntervalMs, 0);
        } else if (name == "--reconnect-every") {
            good = ReadInt(value, &o.reconnectEverySeconds, 1);
        } else if (name == "--fault-every") {
            good = ReadInt(value, &o.faultEverySeconds, 1);
        } else if (name == "--sample-every") {
            good = ReadInt(value, &o.sampleEverySeconds, 1);
        } else if (name == "--log-folder") {
            // The folder is assigned even when empty, but the empty case is then reported as a bad
            // value.
            good = !value.empty();
            o.logFolder = value;
        } else {
            parsed.error = "unknown option " + name;
            return parsed;
        }
        if (!good) {
            parsed.error = "bad value for " + name + ": " + value;
            return parsed;
        }
    }
    // This check runs only after every argument has been read, so the order of options does not
    // matter. "--connections 3" alone fails here, because --serial keeps its default of 4.
    if (o.serialConnections > o.connections) parsed.error = "--serial is more than --connections";
    return parsed;
}

}  // namespace vantrel::soak
