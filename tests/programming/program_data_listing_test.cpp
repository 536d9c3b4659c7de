// The readable listing of a program data upload.
#include "programming/program_data_listing.h"

#include <gtest/gtest.h>

#include "program_fixture.h"

namespace vantrel::programming {
namespace {

using test::Entry;
using test::SimProgram;
using test::Upload;

TEST(ProgramDataListing, OneLinePerEntry) {
    // Each entry becomes one line: a five-digit PID, a four-digit step, the row's caption, the
    // quoted value, and the unit label where the row has one.
    EXPECT_EQ(FormatProgramData(ListProgramData(SimProgram())),
              "01203 0000 Tool Type: \"1\"\n"
              "01001 0000 Pset Name: \"Sim program\"\n"
              "01000 0000 Pset Id: \"1\"\n"
              "01003 0000 Last Updated: \"2026-01-01:00:00:00\"\n"
              "01204 0000 Tool max speed: \"1200\" rpm\n"
              "02103 0000 Speed Unit: \"0\"\n"
              "02052 0001 Step 1 Speed: \"5000\" 0.01 %\n"
              "02052 0002 Step 2 Speed: \"2500\" 0.01 %\n"
              "02055 0000 Soft Start Speed: \"1000\" 0.01 %\n"
              "02000 0000 Torque Target: \"25.0\" torque\n"
              "02060 0000 Rotation Direction: \"1\"\n"
              "01002 0000 Program Strategy: \"2\"\n"
              "00100 0000 Batch size: \"5\"\n");
}

TEST(ProgramDataListing, CutShortAndOddEntries) {
    const std::string whole = SimProgram();
    // Dropping the last byte leaves the thirteenth entry, Batch size, without its one-character
    // value, so 12 entries are whole. It is still listed, with an empty value and a note, followed
    // by a declared-versus-whole line.
    const ProgramDataListing cut = ListProgramData(std::string_view(whole).substr(0, whole.size() - 1));
    EXPECT_EQ(cut.wholeEntries(), 12);
    const std::string text = FormatProgramData(cut);
    EXPECT_TRUE(text.ends_with("00100 0000 Batch size: \"\" (cut short: 0 of 1 characters)\n"
                               "(13 entries declared, 12 whole entries present)\n"))
        << text;

    // Unknown PID 4711 gets a placeholder caption and its raw unit code. The tab becomes "?", and
    // the single byte 0xE9 is shown as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(FormatProgramData(ListProgramData(Upload({Entry(4711, "04", "999", 3, "a\tb\xE9")}))),
              "04711 0003 (unknown parameter) \"a?b\xC3\xA9\" unit 999\n");
    // Type 003 declares no entries and gets one line. "001", too short to hold a count, lists
    // nothing at all.
    EXPECT_EQ(FormatProgramData(ListProgramData("003000")), "program data type 003: no parameter set\n");
    EXPECT_EQ(FormatProgramData(ListProgramData("001")), "");
}

}  // namespace
}  // namespace vantrel::programming
