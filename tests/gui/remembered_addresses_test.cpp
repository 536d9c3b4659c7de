/*
 * Tests the remembered address list. It covers parsing and writing its file format, adding an
 * address to a sorted list capped at thirty, and loading and saving the file. The format puts the
 * entries between two bars, separated by CR CR LF and followed by a comma. Saving writes
 * `SerializeRememberedAddresses` output, and loading reads it back through
 * `ParseRememberedAddresses`.
 */
#include "app/remembered_addresses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using Entries = std::vector<std::string>;

// `what` names the case in the failure message.
struct ParseCase {
    const char* what;
    std::string bytes;
    Entries expected;
};

TEST(RememberedAddressesParse, ReadsEntriesAsTheRulesSay) {
    // The three line-end forms all separate entries, and a lone CR inside an entry is dropped.
    // Text before the first bar is ignored, an entry with no closing bar is lost, and blanks are
    // kept.
    const ParseCase cases[] = {
        {"CR CR LF between", "|10.0.0.1\r\r\n10.0.0.2|,", {"10.0.0.1", "10.0.0.2"}},
        {"CR LF between", "|10.0.0.1\r\n10.0.0.2|,", {"10.0.0.1", "10.0.0.2"}},
        {"LF between", "|10.0.0.1\n10.0.0.2|,", {"10.0.0.1", "10.0.0.2"}},
        {"CR inside an entry", "|10.0\r.0.1|,", {"10.0.0.1"}},
        {"empty entry first", "|\r\r\n10.0.0.1|,", {"", "10.0.0.1"}},
        {"empty entry between", "|a\r\r\n\r\r\nb|,", {"a", "", "b"}},
        {"nothing between the bars", "||,", {""}},
        {"a closing bar opens the next run", "|a|b|,", {"a", "b"}},
        {"entry without a closing bar", "|a\r\r\nb", {"a"}},
        {"no opening bar", "10.0.0.1|,", {}},
        {"a bar alone", "|", {}},
        {"empty file", "", {}},
        {"blanks are kept", "| 10.0.0.1 |,", {" 10.0.0.1 "}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseRememberedAddresses(c.bytes), c.expected) << c.what;
    }
}

// Thirty entries, one long, make more than 300 bytes, and all of them must come back.
TEST(RememberedAddressesParse, ReadsTheWholeFileWhateverItsLength) {
    Entries thirty;
    for (int i = 0; i < 30; ++i) thirty.push_back("192.168.100." + std::to_string(100 + i));
    thirty.back() = "10.1.2.3 and a remark well beyond twenty-nine characters";
    const std::string bytes = SerializeRememberedAddresses(thirty);
    ASSERT_GT(bytes.size(), 300u);
    EXPECT_EQ(ParseRememberedAddresses(bytes), thirty);
}

TEST(RememberedAddressesWrite, WritesTheExactBytes) {
    // Eleven bytes: two bars, a comma and eight characters.
    EXPECT_EQ(SerializeRememberedAddresses({"10.0.0.1"}), "|10.0.0.1|,");
    EXPECT_EQ(SerializeRememberedAddresses({"10.0.0.1"}).size(), 11u);
    EXPECT_EQ(SerializeRememberedAddresses({"10.0.0.1", "10.0.0.2", "10.0.0.3"}),
              "|10.0.0.1\r\r\n10.0.0.2\r\r\n10.0.0.3|,");
    EXPECT_EQ(SerializeRememberedAddresses({}), "||,");
}

// An address already present is not added again; the result is kept sorted.
TEST(RememberAddress, AddsOnlyWhatIsMissingAndKeepsTheOrder) {
    EXPECT_EQ(RememberAddress({}, "10.0.0.1"), Entries{"10.0.0.1"});
    EXPECT_EQ(RememberAddress({"10.0.0.1", "10.0.0.3"}, "10.0.0.3"), (Entries{"10.0.0.1", "10.0.0.3"}));
    EXPECT_EQ(RememberAddress({"10.0.0.1", "10.0.0.3"}, "10.0.0.2"), (Entries{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    // Case-sensitive byte order: upper case before lower case.
    EXPECT_EQ(RememberAddress({"b", "C"}, "a"), (Entries{"C", "a", "b"}));
}

// Built in descending order so the first sorted entry is not the first stored. The new address
// sorts last, after every "10.0.1." entry.
TEST(RememberAddress, WithThirtyEntriesReplacesTheFirstOfTheSortedList) {
    Entries thirty;
    for (int i = 29; i >= 0; --i) thirty.push_back("10.0.1." + std::to_string(10 + i));  // unsorted on purpose
    const Entries after = RememberAddress(thirty, "10.0.2.1");
    ASSERT_EQ(after.size(), 30u);
    EXPECT_EQ(std::count(after.begin(), after.end(), "10.0.1.10"), 0) << "the first sorted entry goes";
    EXPECT_EQ(after.back(), "10.0.2.1");
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));

    // More than thirty (a hand-made file) stays at its size.
    Entries more = thirty;
    more.push_back("10.0.1.99");
    // The size stays as it was.
    EXPECT_EQ(RememberAddress(more, "10.0.0.1").size(), 31u);
}

class RememberedAddressesFile : public ::testing::Test {
protected:
    // `QFile::encodeName` gives the path in the local file name encoding.
    std::filesystem::path Path(const QString& name) const {
        return std::filesystem::path(QFile::encodeName(dir.filePath(name)).toStdString());
    }
    QByteArray Bytes(const QString& name) const {
        QFile file(dir.filePath(name));
        // The marker makes a comparison fail visibly when the file is absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(RememberedAddressesFile, MissingFileGivesAnEmptyList) {
    EXPECT_TRUE(LoadRememberedAddresses(Path("none/Vantrel.cfg")).empty());
    EXPECT_TRUE(LoadRememberedAddresses(Path("")).empty());
}

TEST_F(RememberedAddressesFile, SavingCreatesTheFolderAndReadsBack) {
    const Entries addresses{"10.0.0.1", "10.0.0.2"};
    // Two folder levels that do not exist yet.
    ASSERT_TRUE(SaveRememberedAddresses(Path("config/vantrel/Vantrel.cfg"), addresses));
    EXPECT_EQ(Bytes("config/vantrel/Vantrel.cfg"), QByteArray("|10.0.0.1\r\r\n10.0.0.2|,"));
    EXPECT_EQ(LoadRememberedAddresses(Path("config/vantrel/Vantrel.cfg")), addresses);
}

TEST_F(RememberedAddressesFile, AFileThatCannotBeWrittenIsReported) {
    // A folder in the file's place makes the save fail, reported as false.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vantrel.cfg"));
    EXPECT_FALSE(SaveRememberedAddresses(Path("Vantrel.cfg"), {"10.0.0.1"}));
}

}  // namespace
}  // namespace vantrel
