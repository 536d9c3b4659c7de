// --trace-csv: a trace's file name, and the files in their directory.
#include "cli/trace_csv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/trace_csv_files.h"
#include "support/torque_trace_record.h"

namespace vantrel::cli {
namespace {


// Each stem is the result id, then "-", then the kind, with "typeN" for other kinds. Characters
// that could leave the directory are replaced by "_". The six characters of "../../" become six
// underscores, so "../../etc/" becomes "______etc_". Surrounding spaces are trimmed, an empty id
// becomes "unknown", and the string's explicit length keeps the NUL so it is replaced too.
TEST(TraceCsv, FileNamesAreSafeWhateverTheControllerSends) {
    const struct {
        std::string resultId;
        TraceKind kind;
        long long type;
        std::string stem;
    } cases[] = {
        {"0000001234", TraceKind::Torque, 2, "0000001234-torque"},
        {"0000000007", TraceKind::Angle, 1, "0000000007-angle"},
        {"0000000007", TraceKind::Other, 3, "0000000007-type3"},
        {"../../etc/", TraceKind::Torque, 2, "______etc_-torque"},
        {"  42      ", TraceKind::Torque, 2, "42-torque"},
        {"", TraceKind::Angle, 1, "unknown-angle"},
        {std::string("a\0b/c", 5), TraceKind::Angle, 1, "a_b_c-angle"},
    };
    for (const auto& c : cases) {
        TraceRecord record;
        record.resultId = c.resultId;
        record.kind = c.kind;
        record.traceType = c.type;
        EXPECT_EQ(TraceCsvFileStem(record), c.stem);
    }
}

// Returns an empty text when the file cannot be opened. A missing file therefore fails the content
// comparison instead of the test crashing.
QString Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Prepare must create the nested directory "made/for/traces", which does not yet exist, and leave
// no file in it.
TEST(TraceCsvFiles, WritesEachTraceAsANewFileAndNeverOverwrites) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString directory = root.filePath("made/for/traces");
    const TraceCsvFiles files(directory);
    QString error;
    ASSERT_TRUE(files.Prepare(&error)) << error.toStdString();
    EXPECT_TRUE(QDir(directory).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the probe is gone

    // Both records have result 0000001234 and kind torque. The second therefore gets the suffix
    // "-2" instead of replacing the first. With a time step the first column is time_ms, and
    // without one it is a sample index. Here real is raw divided by 100: 2500 gives 25.000000 and
    // 30 gives 0.300000.
    const auto first = files.Write(testing::TorqueRecord({2500}, TraceTimeStep{1, 202}), &error);
    const auto second = files.Write(testing::TorqueRecord({30}, std::nullopt), &error);
    ASSERT_TRUE(first && second) << error.toStdString();
    EXPECT_EQ(*first, directory + "/0000001234-torque.csv");
    EXPECT_EQ(*second, directory + "/0000001234-torque-2.csv");
    EXPECT_EQ(Read(*first), "time_ms,raw,real\n0,2500,25.000000\n");
    EXPECT_EQ(Read(*second), "sample,raw,real\n0,30,0.300000\n");
}

TEST(TraceCsvFiles, ADirectoryThatCannotBeWrittenIsRefused) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile plain(root.filePath("plain-file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QString error;
    // Prepare fails when a path component is a plain file, and it sets a reason.
    EXPECT_FALSE(TraceCsvFiles(root.filePath("plain-file/traces")).Prepare(&error));
    EXPECT_FALSE(error.isEmpty());
    // Gone after it was checked: the write fails with a reason, nothing is written.
    const QString gone = root.filePath("gone");
    // The directory passes Prepare and is then deleted. Write must then return nothing and set an
    // error, rather than succeed.
    const TraceCsvFiles files(gone);
    ASSERT_TRUE(files.Prepare(&error));
    ASSERT_TRUE(QDir(gone).removeRecursively());
    error.clear();
    EXPECT_FALSE(files.Write(testing::TorqueRecord({1}, std::nullopt), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace vantrel::cli
