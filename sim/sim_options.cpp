/*
 * Parses the simulator's command line into a SimulatorConfig with help, version and error results,
 * and supplies the usage and version texts. Most options are driven by tables of three kinds:
 * numbers with a range and a setter, words picked from fixed rows, and texts handed to a reader
 * function. A few flags, --name and --reply-data are handled inline. Parsing stops at the first
 * bad option and returns with the error set. After the loop, the ports are checked against serial
 * mode and get the default port when none was named.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <charconv>

namespace vantrel::sim {
namespace {

constexpr int kDefaultPort = 4545;

// Accepts only a text that is, as a whole, a decimal int within min to max. An empty text, "12x",
// "+5" and leading spaces all fail, because from_chars must consume every character and does not
// take a sign or spaces. Values outside int also fail. value is written only on success.
bool ReadInt(const std::string& text, int min, int max, int* value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (ec != std::errc() || ptr != end || parsed < min || parsed > max) return false;
    *value = parsed;
    return true;
}

using IntSetter = void (*)(SimulatorConfig&, int);

struct IntOption {
    const char* name;
    int min;
    int max;
    IntSetter set;
};

// --port appends instead of setting, so it can repeat. --result-revision accepts 0, while
// --revision starts at 1. The upper bound of --spindles follows kMostSpindles.
constexpr IntOption kIntOptions[] = {
    {"--port", 0, 65535, [](SimulatorConfig& c, int v) { c.ports.push_back(v); }},
    {"--revision", 1, 999, [](SimulatorConfig& c, int v) { c.commStartAckRevision = v; }},
    {"--cell", 0, 9999, [](SimulatorConfig& c, int v) { c.cellId = v; }},
    {"--channel", 0, 99, [](SimulatorConfig& c, int v) { c.channelId = v; }},
    {"--result-revision", 0, 999, [](SimulatorConfig& c, int v) { c.resultRevision = v; }},
    {"--result-interval", 0, 3600000, [](SimulatorConfig& c, int v) { c.resultIntervalMs = v; }},
    {"--event-interval", 0, 3600000, [](SimulatorConfig& c, int v) { c.eventIntervalMs = v; }},
    {"--serial-timeout", 1, 3600000, [](SimulatorConfig& c, int v) { c.serialTimeoutMs = v; }},
    {"--serial-retries", 0, 99, [](SimulatorConfig& c, int v) { c.serialRetries = v; }},
    {"--sockets", 0, 99, [](SimulatorConfig& c, int v) { c.selectorSockets = v; }},
    {"--spindles", 0, kMostSpindles, [](SimulatorConfig& c, int v) { c.spindles = v; }},
};

using ChoiceSetter = void (*)(SimulatorConfig&);

// An option that takes one of a few words; one row per word.
struct ChoiceOption {
    const char* name;
    const char* word;
    ChoiceSetter set;
};

// Two rows share each option name, and ReadChoice walks every row with that name.
constexpr ChoiceOption kChoiceOptions[] = {
    {"--serial", "ascii", [](SimulatorConfig& c) { c.serial = SerialFraming::Ascii; }},
    {"--serial", "3964r", [](SimulatorConfig& c) { c.serial = SerialFraming::R3964; }},
    {"--serial-repeat", "block", [](SimulatorConfig& c) { c.serialRepeat = SerialRepeat::Block; }},
    {"--serial-repeat", "stx", [](SimulatorConfig& c) { c.serialRepeat = SerialRepeat::Stx; }},
};

bool IsChoiceOption(const std::string& arg) {
    for (const ChoiceOption& option : kChoiceOptions)
        if (arg == option.name) return true;
    return false;
}

// False with the message when the word is none of the option's.
bool ReadChoice(const std::string& name, const std::string* word, SimulatorConfig& config, std::string* error) {
    // Gathers the option's words while searching, so a wrong or missing word gives, for example,
    // "--serial needs one of: ascii, 3964r".
    std::string words;
    for (const ChoiceOption& option : kChoiceOptions) {
        if (name != option.name) continue;
        if (word != nullptr && *word == option.word) {
            option.set(config);
            return true;
        }
        words += words.empty() ? "" : ", ";
        words += option.word;
    }
    *error = name + " needs one of: " + words;
    return false;
}

// "MID=DATA": the data field of that reply MID. The data must fit a telegram
// and carry no control character, which would cut the telegram short.
bool ReadReplyData(const std::string& text, SimulatorConfig& config) {
    constexpr int kHighestMid = 9999;
    // The length field counts the header as well, so with its four-digit limit of 9999 the data
    // may hold at most 9979 characters.
    constexpr std::size_t kLongestData = 9999 - 20;  // the Length field counts the header too
    const std::size_t equals = text.find('=');
    int mid = 0;
    // An empty MID, as in "=ABC", fails in ReadInt. "12=" is accepted and stores empty data.
    if (equals == std::string::npos || !ReadInt(text.substr(0, equals), 1, kHighestMid, &mid)) return false;
    std::string data = text.substr(equals + 1);
    // Bytes below 0x20 and the byte 0x7F fail. Bytes from 0x80 up pass, because the test compares
    // the unsigned value and excludes only 0x7F.
    const bool printable = std::all_of(data.begin(), data.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    });
    if (!printable || data.size() > kLongestData) return false;
    // A later --reply-data for the same MID replaces the earlier data.
    config.replyData[mid] = std::move(data);
    return true;
}

// The bound on MIDs shared by the readers below. ReadReplyData keeps its own local copy.
constexpr int kHighestMid = 9999;

// "N": the highest communication start revision; "MID=REV": the highest
// revision of that MID.
bool ReadMaxRevision(const std::string& text, SimulatorConfig& config) {
    const std::size_t equals = text.find('=');
    // Without '=', the whole text is the highest start revision, and 0 is allowed. "7=3" instead
    // caps MID 7 at revision 3.
    if (equals == std::string::npos) return ReadInt(text, 0, 999, &config.maxStartRevision);
    int mid = 0;
    int revision = 0;
    // Both parts must parse before anything is stored, so a half-valid "7=abc" leaves the config
    // unchanged.
    if (!ReadInt(text.substr(0, equals), 1, kHighestMid, &mid) || !ReadInt(text.substr(equals + 1), 0, 999, &revision))
        return false;
    config.maxRevisions[mid] = revision;
    return true;
}

// "MID=CODE": every request of that MID is refused with that command error.
bool ReadRefusal(const std::string& text, SimulatorConfig& config) {
    const std::size_t equals = text.find('=');
    int mid = 0;
    int code = 0;
    if (equals == std::string::npos || !ReadInt(text.substr(0, equals), 1, kHighestMid, &mid) ||
        !ReadInt(text.substr(equals + 1), 1, 99, &code))
        return false;
    // The code must be 1 to 99. A repeated MID keeps the last code given.
    config.refusedMids[mid] = code;
    return true;
}

bool ReadSilent(const std::string& text, SimulatorConfig& config) {
    int mid = 0;
    if (!ReadInt(text, 1, kHighestMid, &mid)) return false;
    // A set, so naming the same MID twice has no further effect.
    config.silentMids.insert(mid);
    return true;
}

using TextReader = bool (*)(const std::string&, SimulatorConfig&);

// An option that takes one text, read by its reader.
struct TextOption {
    const char* name;
    TextReader read;
    const char* needs;  // the message when the text cannot be used
};

constexpr TextOption kTextOptions[] = {
    {"--max-revision", ReadMaxRevision, "--max-revision needs N (0 to 999) or MID=REV (MID 1 to 9999, REV 0 to 999)"},
    {"--refuse", ReadRefusal, "--refuse needs MID=CODE: a MID from 1 to 9999 and an error code from 1 to 99"},
    {"--silent", ReadSilent, "--silent needs a MID from 1 to 9999"},
};

const TextOption* FindTextOption(const std::string& arg) {
    for (const TextOption& option : kTextOptions)
        if (arg == option.name) return &option;
    return nullptr;
}

}  // namespace

// Walks the arguments in order, consuming the next argument for options that take a value. The
// chain of branches fixes the precedence: plain flags, --name, --reply-data, text options, choice
// options, and then number options or an unknown option.
SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    // Cleared first so that only ports named on the command line count, both for the serial check
    // and for the default.
    options.config.ports.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --help and --version only set flags and parsing goes on, so a later bad option still
        // sets the error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--seq") {
            options.config.sequenceNumberSupport = true;
        } else if (arg == "--full-programs") {
            options.config.fullPrograms = true;
        } else if (arg == "--name") {
            // A trailing --name with nothing after it fails here instead of reading past the end.
            if (i + 1 >= args.size()) {
                options.error = "--name needs a text";
                return options;
            }
            options.config.controllerName = args[++i];
        } else if (arg == "--reply-data") {
            if (i + 1 >= args.size() || !ReadReplyData(args[i + 1], options.config)) {
                options.error = "--reply-data needs MID=DATA: a MID from 1 to 9999 and printable data";
                return options;
            }
            ++i;
        } else if (const TextOption* text = FindTextOption(arg)) {
            if (i + 1 >= args.size() || !text->read(args[i + 1], options.config)) {
                options.error = text->needs;
                return options;
            }
            ++i;
        } else if (IsChoiceOption(arg)) {
            // A wrong word is consumed. A missing word passes nullptr, so ReadChoice still reports
            // the allowed words.
            const std::string* word = i + 1 < args.size() ? &args[++i] : nullptr;
            if (!ReadChoice(arg, word, options.config, &options.error)) return options;
        } else {
            const IntOption* option = nullptr;
            // Every argument not matched by an earlier branch lands here. A stray value such as
            // "5" is therefore reported as an unknown option.
            for (const IntOption& candidate : kIntOptions)
                if (arg == candidate.name) option = &candidate;
            if (option == nullptr) {
                options.error = "unknown option " + arg;
                return options;
            }
            int value = 0;
            // For example, "--channel 100" fails with "--channel needs a number from 0 to 99".
            if (i + 1 >= args.size() || !ReadInt(args[i + 1], option->min, option->max, &value)) {
                options.error = arg + " needs a number from " + std::to_string(option->min) + " to " +
                                std::to_string(option->max);
                return options;
            }
            ++i;
            // The setter runs only after the range check, so the config never holds an
            // out-of-range number.
            option->set(options.config, value);
        }
    }
    // Any --port given together with --serial is an error, whatever its value. The check comes
    // after the loop, so the order of the two options does not matter.
    if (options.config.serial != SerialFraming::None && !options.config.ports.empty()) {
        options.error = "--port has no use with --serial: nothing listens on TCP then";
        return options;
    }
    // The default is added after the serial check, so it never triggers that error itself.
    if (options.config.ports.empty()) options.config.ports.push_back(kDefaultPort);
    return options;
}

// One literal joined at compile time from adjacent strings. It must be kept in step with the
// option tables when an option is added or its range changes.
std::string SimUsage() {
    return "Usage: vantrel-sim [options]\n"
           "A simulated tightening controller on 127.0.0.1, or on a serial line.\n"
           "  --port N             listen on port N (repeatable; default 4545, 0 picks a free port)\n"
           "  --serial ascii|3964r\n"
           "                       serve a serial line on a pseudo-terminal instead of TCP;\n"
           "                       its device is printed as \"Serial device: /dev/pts/N\"\n"
           "  --serial-repeat block|stx\n"
           "                       3964R: after a NAK repeat the block at once (default) or\n"
           "                       ask for the line again with STX\n"
           "  --serial-timeout MS  3964R: wait MS milliseconds for a DLE (default 2000)\n"
           "  --serial-retries N   3964R: repeat a block N times before giving it up (default 6)\n"
           "  --revision N         answer communication start with MID 0002 revision N\n"
           "                       (default: the revision asked for)\n"
           "  --max-revision N     refuse communication start above revision N (default 6)\n"
           "  --max-revision MID=REV\n"
           "                       refuse MID above revision REV with error 97 (repeatable)\n"
           "  --refuse MID=CODE    refuse every MID request with command error CODE (repeatable)\n"
           "  --silent MID         never answer MID (repeatable)\n"
           "  --seq                report sequence number support (link level, revision 6)\n"
           "  --full-programs      program data uploads (MID 2501) carry every parameter of the\n"
           "                       program window, not a short program\n"
           "  --name TEXT          controller name\n"
           "  --cell N             cell id\n"
           "  --channel N          channel id\n"
           "  --result-revision N  revision of the results sent (MID 0061)\n"
           "  --result-interval MS\n"
           "                       send a result every MS milliseconds to subscribers\n"
           "  --event-interval MS  send an event every MS milliseconds to subscribers, in turn:\n"
           "                       alarm, alarm acknowledged, job info, VIN, identifiers,\n"
           "                       sync result, radio tool status, then the I/O: watched relay\n"
           "                       functions flip, external inputs, watched input functions\n"
           "                       flip, selector, line control, lock at batch done\n"
           "  --sockets N          the selector has N sockets, 0 to 99 (default 8)\n"
           "  --spindles N         the sync status reports N spindles, 0 to 99 (default 3)\n"
           "  --reply-data MID=DATA\n"
           "                       answer with DATA as the data field of reply MID (repeatable),\n"
           "                       e.g. 251=0101021203101010101010 for a selector of 12 sockets\n"
           "  --help               this text\n"
           "  --version            the version\n";
}

// One literal: no concatenation at run time.
std::string SimVersion() { return "vantrel-sim " VANTREL_VERSION; }

}  // namespace vantrel::sim
