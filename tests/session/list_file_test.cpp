/*
 * Checks list files, whose lines all end in CR LF, the last and empty ones included. Parsing reads
 * that form back, and it also accepts bare LF endings and a last line with no ending.
 */
#include "session/list_file.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ListFile, LinesEndWithCrLfAndReadBack) {
    const std::vector<std::string> lines{"No error", "TestError", "", "2026-3-2:9:5:3:7 Tool inaccessable"};
    const std::string text = FormatListFile(lines);
    EXPECT_EQ(text, "No error\r\nTestError\r\n\r\n2026-3-2:9:5:3:7 Tool inaccessable\r\n");
    EXPECT_EQ(ParseListFile(text), lines);
    EXPECT_TRUE(ParseListFile("").empty());
    EXPECT_EQ(FormatListFile({}), "");
}

TEST(ListFile, ForeignLineEndsAndAMissingLastLineEnd) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\rb\r\n", {"a\r\rb"}},  // a lone CR is part of the line
        {"\n", {""}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    };
    // The lone "\n" case gives one empty line, so a final line ending adds no extra element; a NUL
    // inside a line stays part of it.
    for (const auto& [text, lines] : cases) EXPECT_EQ(ParseListFile(text), lines) << text;
}

}  // namespace
}  // namespace vantrel
