#pragma once
// The entries of a program data upload (MID 2501) in readable form, one line
// per entry, for a command-line client's output. Pure; reads no further than
// its data.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::programming {

struct ProgramDataLine {
    int pid = 0;
    int step = 0;
    std::string caption;   // the parameter's caption, or what the PID is
    std::string value;     // UTF-8, control characters as "?"
    std::string unitText;
    std::size_t length = 0;   // value characters as the entry states them
    std::size_t present = 0;  // value characters the data holds
    bool cutShort() const { return present < length; }
};

struct ProgramDataListing {
    bool parameterSet = false;  // program data type 001: only then are entries listed
    std::string dataType;
    int declaredEntries = 0;
    std::vector<ProgramDataLine> lines;
    int wholeEntries() const;
};

ProgramDataListing ListProgramData(std::string_view data);

// "PPPPP SSSS caption "value" unit", one line per entry, each ended by "\n";
// a last line says when fewer entries are present than declared.
std::string FormatProgramData(const ProgramDataListing& listing);

// What a parameter set upload names, for a one-line report. Values as the
// listing shows them; only whole entries count.
struct ProgramDataSummary {
    std::optional<std::string> psetId;    // PID 01000
    std::optional<std::string> psetName;  // PID 01001
    std::optional<float> toolMaxSpeed;    // PID 01204 when it is a usable speed
    int declaredEntries = 0;
    int wholeEntries = 0;
};
// Nothing for a program data type other than 001.
std::optional<ProgramDataSummary> SummarizeProgramData(const ProgramDataListing& listing);

}  // namespace vantrel::programming
