#pragma once
// The tightening programs of the simulated controller, one per parameter set
// of its list: uploaded on request (MID 0006 asking for MID 2501), replaced
// entry by entry by a program data download (MID 2500), and the set numbers
// and entries of MID 2504 and 2505 checked. Classic parameter sets (MID 0025)
// are checked and kept for the parameter set data uploads; dynamic jobs
// (MID 0140) are checked. Malformed texts are refused with MID 0004. Pure: the
// entries are checked by the programming library's reader.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::sim {

inline constexpr int kClassicPsetDownloadMid = 25;
inline constexpr int kDynamicJobMid = 140;
inline constexpr int kProgramDataDownloadMid = 2500;
inline constexpr int kProgramDataUploadMid = 2501;
inline constexpr int kPsetInDynamicJobMid = 2504;
inline constexpr int kDynamicPsetMid = 2505;

struct ProgramEntry {
    int pid = 0;
    int step = 0;
    std::string type;
    std::string unit;
    std::string value;
};

// Before anything is downloaded. The short program: tool type, name, set,
// last change, a tool maximum speed of 1200 rpm, speeds in percent (50, 25,
// 10), a torque target, rotation, strategy and batch size. The full program:
// one entry for each parameter the program window sends, every value one the
// window can show.
std::vector<ProgramEntry> ShortProgram(int pset);
std::vector<ProgramEntry> FullProgram(int pset);
// A parameter set's program data field: "001", the count, the entries.
std::string ProgramDataText(const std::vector<ProgramEntry>& program);

// The telegram the controller answers with.
struct ProgramAnswer {
    int mid = 0;
    std::string data;
};

class ProgramStore {
public:
    // psets: the sets of the controller's list; fullPrograms: every set starts
    // with the full program instead of the short one.
    ProgramStore(std::vector<int> psets, bool fullPrograms);

    // MID 0006 asking for MID 2501, with its extra data: the set (4 digits)
    // and the program data type (3 digits). A parameter set (001) of the list
    // is answered with its program; another type with an empty program of that
    // type, which this controller does not hold.
    ProgramAnswer Upload(std::string_view extraData);
    // MID 2500, 2504 and 2505: accepted (MID 0005), or refused (MID 0004) with
    // 01 for a malformed text and 02 for a set not in the list. MID 0025 and
    // MID 0140 (of the header's revision): accepted, or refused with 01 for a
    // malformed text; a classic parameter set is kept under the set it names.
    ProgramAnswer Command(int mid, std::string_view data, int revision = 1);
    // The classic parameter set last given for the set, if any.
    std::optional<std::string> ClassicPset(int pset) const;

private:
    bool Listed(int pset) const;
    std::vector<ProgramEntry>& Stored(int pset);
    ProgramAnswer Download(std::string_view data);
    ProgramAnswer DynamicSelection(std::string_view data);
    ProgramAnswer SelectInDynamicJob(std::string_view data);
    ProgramAnswer ClassicDownload(std::string_view data);

    std::vector<int> psets_;
    bool fullPrograms_;
    std::map<int, std::vector<ProgramEntry>> programs_;  // the sets asked for or written so far
    std::map<int, std::string> classicPsets_;             // MID 0025 texts by the set they name
};

}  // namespace vantrel::sim
