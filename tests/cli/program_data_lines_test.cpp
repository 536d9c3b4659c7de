// The text mode's lines of a program data upload.
#include "cli/program_data_lines.h"

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

// Fills parameterSet by running ListProgramData and then SummarizeProgramData over the same data.
// The line under test therefore sees the summary that decoding gives.
programming::ProgramDataUploaded Uploaded(std::string data) {
    programming::ProgramDataUploaded uploaded{1, data, std::nullopt};
    uploaded.parameterSet = programming::SummarizeProgramData(programming::ListProgramData(data));
    return uploaded;
}

// The text starts with "001004", and its last three digits declare 4 entries. Each entry is a
// 17-character head followed by its value. The head starts with the five-digit PID, then a
// three-digit value length, for example "011" for the 11 characters of "Sim program".
const std::string kSetFive = "001004"
                             "01000001010000000" "5"
                             "01001011040000000" "Sim program"
                             "01204004031010000" "1200"
                             "02000004030010000" "25.0";

TEST(ProgramDataLines, OneLineForAParameterSet) {
    const struct {
        const char* name;
        std::string data;
        const char* line;
    } cases[] = {
        {"set, name, speed", kSetFive, "program data: pset 5 \"Sim program\", 4 entries, tool max speed 1200"},
        {"nothing named", "001000", "program data: pset ?, 0 entries, tool max speed unknown"},
        {"a fraction of a speed, fewer entries than declared",
         "001003" "01204006031010000" "1234.5", "program data: pset ?, 3 entries (1 whole), tool max speed 1234.5"},
    };
    // The summary-only form (false) must give exactly one line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = ProgramDataLines(Uploaded(c.data), false);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
    // An upload built as {3, "003000", std::nullopt}, with no summary, gives no lines even in the
    // preview form.
    EXPECT_TRUE(ProgramDataLines({3, "003000", std::nullopt}, true).empty());
}

TEST(ProgramDataLines, EntriesInThePreviewForm) {
    EXPECT_EQ(ProgramDataLines(Uploaded(kSetFive), true),
              (std::vector<std::string>{"program data: pset 5 \"Sim program\", 4 entries, tool max speed 1200",
                                        "  01000 0000 Pset Id: \"5\"",
                                        "  01001 0000 Pset Name: \"Sim program\"",
                                        "  01204 0000 Tool max speed: \"1200\" rpm",
                                        "  02000 0000 Torque Target: \"25.0\" torque"}));
    // Dropping the last two characters leaves "25" of the 4 characters that "25.0" declares. The
    // fourth entry is printed as partial, and a closing line counts 3 whole entries against the 4
    // declared.
    const std::vector<std::string> cut = ProgramDataLines(Uploaded(kSetFive.substr(0, kSetFive.size() - 2)), true);
    ASSERT_EQ(cut.size(), 6u);
    EXPECT_EQ(cut[4], "  02000 0000 Torque Target: \"25\" torque (cut short: 2 of 4 characters)");
    EXPECT_EQ(cut[5], "  (4 entries declared, 3 whole entries present)");
}

}  // namespace
}  // namespace vantrel::cli
