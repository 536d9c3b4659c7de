/*
 * Checks ViewerLines, which keeps telegrams as the same lines FormatLogEntry writes to the log
 * file, each marked as title, first dump, continuation or empty, with session lines in between. A
 * line limit drops the oldest lines, even part of an entry, while line numbers keep counting
 * across drops and Clear. A filter over entries builds a separate index of shown lines and leaves
 * the kept lines alone. The shown lines map back to their entry and position, and the viewer can
 * step from one shown telegram to the next. Runs split a line into styled parts, and widest tracks
 * the longest kept line.
 */
#include "session/viewer_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using namespace std::string_literals;
using Kind = ViewerLine::Kind;

// Every title therefore starts with "2026-12-12:10:0:0:5 ".
const LocalTime kAt{2026, 12, 12, 10, 0, 0, 5};

// All kept lines in order, whatever filter is set.
std::vector<std::string> Texts(const ViewerLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(lines.Line(i).text);
    return out;
}

// Appends telegrams named T<from> up to T<to - 1>, each of the three bytes "AB\n", which give
// three lines: title, one dump line and the empty line.
void AppendNumbered(ViewerLines& lines, int from, int to) {
    for (int i = from; i < to; ++i) lines.AppendTelegram(TelegramDirection::Received, kAt, "T" + std::to_string(i), "AB\n");
}

// The viewer shows the log file's entry, but for the continuation prefixes.
TEST(ViewerLines, EntriesMatchTheLogFileButForHiddenPrefixes) {
    // In the file, dump lines after the first start with eight blanks. The viewer puts an
    // eight-character direction text there instead (marked Hidden by Runs), so only the text after
    // column 8 is compared.
    const struct {
        const char* what;
        TelegramDirection direction;
        std::string bytes;
        std::string hiddenPrefix;
    } cases[] = {
        {"no bytes", TelegramDirection::Sent, "", "T\xf6 SV   "},
        {"one byte", TelegramDirection::Received, "x", "Fr\xf6m SV "},
        {"one full line", TelegramDirection::Received, std::string(16, 'a'), "Fr\xf6m SV "},
        {"a line and a byte", TelegramDirection::Sent, std::string(17, 'b'), "T\xf6 SV   "},
        {"forty bytes with a NUL", TelegramDirection::Received, "0123456789abcdef\0ghijklmnopqrstuvwxyz012"s,
         "Fr\xf6m SV "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerLines lines;
        lines.AppendTelegram(c.direction, kAt, "Keep Alive Message", c.bytes);
        const auto file = FormatLogEntry(kAt, "Keep Alive Message", c.bytes, c.direction);
        ASSERT_EQ(lines.size(), file.size());
        for (std::size_t i = 0; i < file.size(); ++i) {
            const ViewerLine line = lines.Line(i);
            // Continuation lines run from the third line up to the one before the empty line. The
            // no-byte and one-byte cases have none, and the forty bytes fill three dump lines, two
            // of them continuations.
            const bool continuation = i >= 2 && i + 1 < file.size();
            EXPECT_EQ(line.kind, i == 0                ? Kind::Title
                                 : i + 1 == file.size() ? Kind::Empty
                                 : i == 1              ? Kind::FirstDump
                                                       : Kind::Continuation)
                << "line " << i;
            if (continuation)
                EXPECT_EQ(line.text, c.hiddenPrefix + file[i].substr(8)) << "line " << i;
            else
                EXPECT_EQ(line.text, file[i]) << "line " << i;
        }
    }
}

// Title and session lines are one bold run. A first dump line is its eight-character prefix in
// bold, then the rest in regular from column 8. A continuation's prefix is hidden, and an empty
// line has no runs at all.
TEST(ViewerLines, RunsGiveEachPartItsStyle) {
    using Style = ViewerRunStyle;
    struct Expected {
        std::size_t column;
        std::string text;
        Style style;
    };
    const struct {
        ViewerLine line;
        std::vector<Expected> runs;
    } cases[] = {
        {{Kind::Title, "2026-12-12:10:0:0:5 Keep Alive Message"},
         {{0, "2026-12-12:10:0:0:5 Keep Alive Message", Style::Bold}}},
        {{Kind::Session, "2026-12-12:10:00:00 Reconnect"}, {{0, "2026-12-12:10:00:00 Reconnect", Style::Bold}}},
        {{Kind::FirstDump, "From SV 41 42"}, {{0, "From SV ", Style::Bold}, {8, "41 42", Style::Regular}}},
        {{Kind::Continuation, "T\xf6 SV   41"}, {{0, "T\xf6 SV   ", Style::Hidden}, {8, "41", Style::Regular}}},
        {{Kind::Empty, ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.text);
        const auto runs = c.line.Runs();
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].column, c.runs[i].column);
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].style, c.runs[i].style);
        }
    }
}

TEST(ViewerLines, SessionLinesKeepTheirPlaceBetweenTelegrams) {
    ViewerLines lines;
    lines.AppendTelegram(TelegramDirection::Received, kAt, "A", "x");
    lines.AppendSessionLine("2026-12-12:10:00:00 Reconnect");
    lines.AppendTelegram(TelegramDirection::Sent, kAt, "B", "y");
    const auto texts = Texts(lines);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[3], "2026-12-12:10:00:00 Reconnect");
    EXPECT_EQ(lines.Line(3).kind, Kind::Session);
    EXPECT_EQ(lines.Line(4).kind, Kind::Empty);
    EXPECT_EQ(texts[5], "2026-12-12:10:0:0:5 B");
}

// Each entry of "AB\n" is three lines: title, dump, empty.
TEST(ViewerLines, LimitKeepsTheNewestLinesEvenPartOfAnEntry) {
    const struct {
        const char* what;
        bool limitFirst;
    } cases[] = {{"limit set before the lines", true}, {"limit lowered afterwards", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerLines lines;
        if (c.limitFirst) lines.SetLimit(1000);
        AppendNumbered(lines, 0, 1000);
        if (!c.limitFirst) lines.SetLimit(1000);
        ASSERT_EQ(lines.size(), 1000u);
        EXPECT_EQ(lines.firstNumber(), 2000u);
        // 3000 lines written, the last 1000 kept: from the empty line of entry 666 on.
        EXPECT_EQ(lines.Line(0).kind, Kind::Empty);
        EXPECT_EQ(lines.Line(1).text, "2026-12-12:10:0:0:5 T667");
        EXPECT_EQ(lines.Line(997).text, "2026-12-12:10:0:0:5 T999");
        EXPECT_EQ(lines.Line(998).kind, Kind::FirstDump);
    }
}

// 30 lines before the clear and 2970 after make 3000 numbered lines, so with a limit of 1000 the
// first kept number is 2000, just as without the clear. widest starts again from 0.
TEST(ViewerLines, ClearEmptiesButKeepsNumberingAndLimit) {
    ViewerLines lines;
    lines.SetLimit(1000);
    AppendNumbered(lines, 0, 10);
    lines.Clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.widest(), 0u);
    AppendNumbered(lines, 10, 1000);
    EXPECT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.firstNumber(), 2000u) << "numbers go on from before the clear";
    EXPECT_EQ(lines.Line(999).kind, Kind::Empty);
}

TEST(ViewerLines, WidestCoversLongNamesAndTheDump) {
    ViewerLines lines;
    lines.AppendTelegram(TelegramDirection::Sent, kAt, "A", "x");
    EXPECT_EQ(lines.widest(), 75u) << "a full dump line with its prefix";
    const std::string name(100, 'n');
    lines.AppendTelegram(TelegramDirection::Sent, kAt, name, "x");
    EXPECT_EQ(lines.widest(), FormatTimestamp(kAt).size() + name.size());
    EXPECT_EQ(lines.Line(3).text.size(), lines.widest());
}


// The lines of the filtered view, in order; with no filter these are all kept lines.
std::vector<std::string> ShownTexts(const ViewerLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.shownSize(); ++i) out.push_back(lines.ShownLine(i).text);
    return out;
}

// Titles of the shown telegrams, in order.
std::vector<std::string> ShownNames(const ViewerLines& lines) {
    // Only the line at position 0 of an entry, its title, adds a name, so each shown telegram is
    // listed once; here an entry's text is its telegram name.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.shownSize(); ++i) {
        const ViewerLineOwner owner = lines.ShownOwner(i);
        if (owner.within == 0) out.push_back(std::string(lines.EntryAt(owner.entry)->text));
    }
    return out;
}

// An empty entry text never matches, and the session line "Reconnect" never ends in a digit, so it
// is never shown while this filter is set.
ViewerLines::Filter NameEndsWith(char digit) {
    return [digit](const ViewerEntry& entry) { return !entry.text.empty() && entry.text.back() == digit; };
}

TEST(ViewerLines, FilterShowsMatchingTelegramsAndKeepsEveryLine) {
    ViewerLines lines;
    AppendNumbered(lines, 0, 5);
    lines.AppendSessionLine("Reconnect");
    AppendNumbered(lines, 5, 12);
    const std::vector<std::string> all = Texts(lines);

    lines.SetFilter(NameEndsWith('1'));
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T1", "T11"}));
    EXPECT_EQ(lines.shownSize(), 6u);
    EXPECT_EQ(lines.shownTelegrams(), 2u);
    EXPECT_EQ(lines.keptTelegrams(), 12u);
    EXPECT_EQ(Texts(lines), all) << "kept lines changed by the filter";
    EXPECT_EQ(ShownTexts(lines)[0], Texts(lines)[3]) << "the shown entry is the kept one, whole";

    // Telegrams that arrive while the filter is on extend the index.
    AppendNumbered(lines, 12, 22);
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T1", "T11", "T21"}));

    // No filter: everything again, session line included.
    lines.SetFilter(nullptr);
    EXPECT_EQ(ShownTexts(lines), Texts(lines));
    EXPECT_EQ(lines.shownTelegrams(), 22u);
}

TEST(ViewerLines, FilterFollowsTheLimitAndClear) {
    ViewerLines lines;
    lines.SetLimit(30);  // ten entries of three lines
    lines.SetFilter(NameEndsWith('3'));
    AppendNumbered(lines, 0, 40);
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T33"}));
    lines.SetLimit(20);
    AppendNumbered(lines, 40, 44);
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T43"})) << "T33 dropped by the limit";
    // A limit that cuts into an entry still shows a matching entry whole.
    lines.SetLimit(11);
    EXPECT_EQ(lines.Line(0).kind, ViewerLine::Kind::FirstDump);
    lines.SetFilter(NameEndsWith('0'));
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T40"}));
    EXPECT_EQ(lines.ShownLine(0).kind, ViewerLine::Kind::Title);
    EXPECT_EQ(lines.shownSize(), 3u);
    lines.Clear();
    EXPECT_EQ(lines.shownSize(), 0u);
    EXPECT_EQ(lines.shownTelegrams(), 0u);
    AppendNumbered(lines, 50, 54);
    EXPECT_EQ(ShownNames(lines), (std::vector<std::string>{"T50"}));
}

TEST(ViewerLines, StepsFromTelegramToTelegramAcrossSessionLines) {
    ViewerLines lines;
    AppendNumbered(lines, 0, 2);
    lines.AppendSessionLine("Reconnect");
    AppendNumbered(lines, 2, 4);
    const std::uint64_t first = lines.firstEntry();
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        lines.SetFilter(filtered ? ViewerLines::Filter([](const ViewerEntry&) { return true; }) : nullptr);
        EXPECT_EQ(lines.NextShownTelegram(std::nullopt, true), first);
        EXPECT_EQ(lines.NextShownTelegram(std::nullopt, false), first + 4);
        EXPECT_EQ(lines.NextShownTelegram(first + 1, true), first + 3) << "over the session line";
        EXPECT_EQ(lines.NextShownTelegram(first + 3, false), first + 1);
        EXPECT_EQ(lines.NextShownTelegram(first + 4, true), std::nullopt);
        EXPECT_EQ(lines.NextShownTelegram(first, false), std::nullopt);
        EXPECT_EQ(lines.ShownIndexOf(first + 3), filtered ? 6u : 8u);
        EXPECT_EQ(lines.ShownOwner(filtered ? 7 : 9).entry, first + 3);
        EXPECT_EQ(lines.ShownOwner(filtered ? 7 : 9).within, 1u);
    }
}

// LogEntryLine with 1 gives the first dump line, prefix included, so the two column functions must
// count the eight-character prefix as well as the middle blank. The snprintf writes each expected
// byte as two lowercase hex digits.
TEST(ViewerLines, DumpColumnsOfEachByte) {
    const std::string line = LogEntryLine(kAt, "T", "0123456789abcdef", TelegramDirection::Received, 1);
    for (std::size_t position = 0; position < 16; ++position) {
        SCOPED_TRACE(position);
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", "0123456789abcdef"[position]);
        EXPECT_EQ(line.substr(DumpHexColumn(position), 2), hex);
        EXPECT_EQ(line[DumpCharColumn(position)], "0123456789abcdef"[position]);
    }
}

}  // namespace
}  // namespace vantrel
