// vantrel-cli --write-dissector writes the script the field tables make, and
// says so plainly when it cannot.
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "fields/dissector_script.h"

namespace vantrel {
namespace {

TEST(DissectorCli, WritesTheScriptOrSaysWhyNot) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const struct Case {
        QString path;
        int exitCode;
        const char* message;
    } cases[] = {
        {directory.filePath("vantrel.lua"), 0, ""},
        {directory.filePath("missing/vantrel.lua"), 1, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QProcess cli;
        cli.start(VANTREL_CLI_PATH, {"--write-dissector", c.path});
        // Making the script takes seconds in an unoptimised sanitizer build on a busy machine.
        ASSERT_TRUE(cli.waitForFinished(90000));
        EXPECT_EQ(cli.exitCode(), c.exitCode);
        EXPECT_NE(cli.readAllStandardError().toStdString().find(c.message), std::string::npos);
        if (c.exitCode != 0) continue;
        std::stringstream written;
        written << std::ifstream(c.path.toStdString(), std::ios::binary).rdbuf();
        EXPECT_EQ(written.str(), DissectorScript());
    }
}

}  // namespace
}  // namespace vantrel
