// vantrel-cli --capture against the simulator: the capture holds every
// telegram of the line, and --read-capture prints exactly what
// --print-telegrams printed during the run.
#include <QRegularExpression>
#include <algorithm>
#include <fstream>

#include "capture/pcapng_file.h"
#include "capture/tshark_packets.h"
#include "e2e/cli_log_fixture.h"

namespace vantrel::testing {
namespace {

// The name that the capture and the log give keep-alive telegrams. The counts below look for it.
constexpr const char* kKeepAlive = "Keep Alive Message";

// The telegram entries among the other lines of the client's standard output
// (status texts, results): each title is followed by its first dump line.
std::string TelegramEntries(const std::string& output) {
    const QStringList lines = QString::fromStdString(output).split('\n');
    std::string entries;
    // A line counts as a title when the next line starts with a dump prefix. The inner loop copies
    // from the title up to and including the first empty line, or up to the end of the output. The
    // last line cannot start an entry, because the bound is i + 1 < size.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i + 1].startsWith("To SV   ") && !lines[i + 1].startsWith("From SV ")) continue;
        for (; i < lines.size(); ++i) {
            entries += lines[i].toStdString() + "\n";
            if (lines[i].isEmpty()) break;
        }
    }
    return entries;
}

// The capture as it stands; empty while a block is half written.
std::vector<CaptureRecord> ReadCapture(const std::string& path) {
    std::string error;
    // The read error is dropped. A file that cannot be read yet counts as no records, so
    // WaitForCapture simply tries again.
    return ReadPcapngFile(path, &error).value_or(std::vector<CaptureRecord>{});
}

std::size_t Count(const std::vector<CaptureRecord>& records, const std::string& name, TelegramDirection direction) {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [&](const CaptureRecord& r) {
        return r.name == name && r.direction == direction;
    }));
}

// vantrel-cli --read-capture PATH [extra]: its standard output.
std::string ReadBack(const std::string& path, const QStringList& extra = {}) {
    QProcess reader;
    // The reader gets 30 seconds. A non-zero exit fails the test and shows its standard error.
    reader.start(VANTREL_CLI_PATH, QStringList{"--read-capture", QString::fromStdString(path)} + extra);
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return reader.readAllStandardOutput().toStdString();
}

class CaptureCli : public CliLogFixture {
protected:
    std::string capturePath() const { return directory_.filePath("line.pcapng").toStdString(); }

    bool WaitForCapture(const std::function<bool(const std::vector<CaptureRecord>&)>& condition) {
        // Polls the capture file until the condition holds on its records or kDeadline passes.
        return WaitUntil([&] { return condition(ReadCapture(capturePath())); }, kDeadline);
    }
};

TEST_F(CaptureCli, TcpCaptureReadsBackAsPrintedAndKeepsKeepAlives) {
    // Keep-alives are asked for every 1 and MID 0060 is subscribed. The test waits for a logged
    // MID 5, pushes two results from the simulator and waits for two logged MID 62 entries.
    Run({"--capture", QString::fromStdString(capturePath()), "--print-telegrams", "--keep-alive", "1",
         "--subscribe", "0060"});
    ASSERT_TRUE(WaitForLog([](const CliLogEntries& entries) {
        return std::any_of(entries.begin(), entries.end(), [](const LogFileEntry& e) { return MidOf(e) == 5; });
    }));
    simulator_->PushResults(2);
    ASSERT_TRUE(WaitForLog([](const CliLogEntries& entries) {
        return std::count_if(entries.begin(), entries.end(), [](const LogFileEntry& e) { return MidOf(e) == 62; }) == 2;
    }));
    // The log leaves keep-alives out; the capture has them, both ways.
    ASSERT_TRUE(WaitForCapture([](const std::vector<CaptureRecord>& records) {
        return Count(records, kKeepAlive, TelegramDirection::Sent) >= 1 &&
               Count(records, kKeepAlive, TelegramDirection::Received) >= 1;
    }));
    // Finish returns the client's standard output. Only its telegram entries are compared with the
    // read-back output.
    const std::string printed = TelegramEntries(Finish());

    const std::vector<CaptureRecord> records = ReadCapture(capturePath());
    ASSERT_FALSE(records.empty());
    const std::string connection = "127.0.0.1:" + std::to_string(simulator_->port());
    bool subMillisecond = false;
    // Each record must come from the simulator's local address, and the time stamps must never go
    // backwards. One stamp that is not a multiple of 1000 microseconds shows that finer than
    // millisecond resolution is written.
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].connection, connection);
        if (i > 0) {
            EXPECT_GE(records[i].microsecondsSinceEpoch, records[i - 1].microsecondsSinceEpoch);
        }
        subMillisecond = subMillisecond || records[i].microsecondsSinceEpoch % 1000 != 0;
    }
    EXPECT_TRUE(subMillisecond) << "the time stamps count whole milliseconds only";
    // Exactly one Communication Stop is sent, as the client closes the line.
    EXPECT_EQ(Count(records, "Communication Stop", TelegramDirection::Sent), 1u);

    // The round trip: printed during the run, read back from the capture, and the log file.
    const std::string read = ReadBack(capturePath());
    EXPECT_NE(printed.find("Last Tightening Result Upload Reply"), std::string::npos) << printed;
    EXPECT_EQ(read, printed);
    // The read-back output ends its lines with "\n". They are turned into "\r\n" before
    // ReadLogText parses them. The entries are then compared one by one with the log file by name,
    // direction and bytes.
    const LogFileContents readEntries = ReadLogText(QString::fromStdString(read).replace("\n", "\r\n").toStdString());
    const LogFileContents logged = ReadLogFile(logPath_);
    ASSERT_EQ(readEntries.error, "");
    ASSERT_EQ(logged.error, "");
    ASSERT_EQ(readEntries.entries.size(), logged.entries.size());
    for (std::size_t i = 0; i < logged.entries.size(); ++i) {
        EXPECT_EQ(readEntries.entries[i].name, logged.entries[i].name);
        EXPECT_EQ(readEntries.entries[i].direction, logged.entries[i].direction);
        EXPECT_EQ(readEntries.entries[i].bytes, logged.entries[i].bytes);
    }

    // tshark, reading the same file on its own, sees the same packets.
    const TsharkResult tshark = TsharkPackets(capturePath());
    // The tshark check is skipped when tshark is not found. Its direction 1 means received and 2
    // means sent. Each packet's comment must equal the telegram name stored in the capture.
    if (tshark.found) {
        EXPECT_EQ(tshark.error, "");
        ASSERT_EQ(tshark.packets.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(tshark.packets[i].length, records[i].bytes.size());
            EXPECT_EQ(tshark.packets[i].direction, records[i].direction == TelegramDirection::Received ? 1u : 2u);
            EXPECT_EQ(tshark.packets[i].microseconds, records[i].microsecondsSinceEpoch);
            EXPECT_EQ(tshark.packets[i].comment, records[i].name);
        }
    }

    // Asked for, the keep-alives come back as the log would show them.
    const LogFileContents withKeepAlives =
        ReadLogText(QString::fromStdString(ReadBack(capturePath(), {"--log-keep-alive"})).replace("\n", "\r\n").toStdString());
    ASSERT_EQ(withKeepAlives.error, "");
    EXPECT_EQ(withKeepAlives.entries.size(), records.size());
    EXPECT_EQ(std::count_if(withKeepAlives.entries.begin(), withKeepAlives.entries.end(),
                            [](const LogFileEntry& e) { return e.name == kKeepAlive; }),
              static_cast<std::ptrdiff_t>(Count(records, kKeepAlive, TelegramDirection::Sent) +
                                          Count(records, kKeepAlive, TelegramDirection::Received)));
}

// The 3964R line: the control characters and the framed blocks are in the
// capture exactly as they crossed the pseudo-terminal.
TEST_F(CaptureCli, R3964CaptureKeepsControlCharactersAndReadsBackAsPrinted) {
    ASSERT_TRUE(directory_.isValid());
    // The client is started here directly, with its own arguments, for a 60-second demo on a 3964R
    // line. The test waits for the start acknowledgement and for a sent record that is a single
    // DLE byte.
    cli_.setProgram(VANTREL_CLI_PATH);
    cli_.setArguments({"--demo", "--type", "3964r", "--capture", QString::fromStdString(capturePath()),
                       "--print-telegrams", "--for", "60"});
    cli_.start();
    ASSERT_TRUE(cli_.waitForStarted());
    const std::string dle(1, '\x10');
    ASSERT_TRUE(WaitForCapture([&](const std::vector<CaptureRecord>& records) {
        return Count(records, "Communication Start Acknowledge", TelegramDirection::Received) == 1 &&
               std::any_of(records.begin(), records.end(), [&](const CaptureRecord& r) {
                   return r.bytes == dle && r.direction == TelegramDirection::Sent;
               });
    }));
    const std::string output = Finish();

    const std::vector<CaptureRecord> records = ReadCapture(capturePath());
    const QRegularExpressionMatch device =
        QRegularExpression("demo: simulated controller on (\\S+)").match(QString::fromStdString(output));
    ASSERT_TRUE(device.hasMatch()) << output;
    for (const CaptureRecord& record : records) EXPECT_EQ(record.connection, device.captured(1).toStdString());
    const auto start = std::find_if(records.begin(), records.end(), [](const CaptureRecord& r) {
        return r.name == "Communication Start Acknowledge";
    });
    ASSERT_NE(start, records.end());
    // A whole block: STX ... DLE ETX block check.
    ASSERT_GE(start->bytes.size(), 4u);
    EXPECT_EQ(start->bytes.front(), '\x02');
    EXPECT_EQ(start->bytes.substr(start->bytes.size() - 3, 2), std::string("\x10\x03"));

    const std::string printed = TelegramEntries(output);
    EXPECT_NE(printed.find("Communication Start Acknowledge"), std::string::npos) << output;
    EXPECT_EQ(ReadBack(capturePath()), printed);
}

TEST_F(CaptureCli, UnreadableCaptureEndsWithAMessage) {
    ASSERT_TRUE(directory_.isValid());
    const std::string path = directory_.filePath("broken.pcapng").toStdString();
    // The file holds plain text, which is not pcapng. Reading it must exit with code 1, name the
    // path and the reason on standard error, and print nothing on standard output.
    std::ofstream(path, std::ios::binary) << "not a capture at all";
    QProcess reader;
    reader.start(VANTREL_CLI_PATH, {"--read-capture", QString::fromStdString(path)});
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 1);
    EXPECT_NE(reader.readAllStandardError().toStdString().find("cannot read the capture " + path + ": not a pcapng"),
              std::string::npos);
    EXPECT_TRUE(reader.readAllStandardOutput().isEmpty());
}

TEST_F(CaptureCli, CaptureThatCannotBeWrittenStopsTheStart) {
    QProcess cli;
    // The capture path lies in directories that do not exist. The client must stop with exit code
    // 1 and an error instead of starting the demo.
    cli.start(VANTREL_CLI_PATH, {"--demo", "--for", "1", "--capture", directory_.filePath("no/such/dir/x.pcapng")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_NE(cli.readAllStandardError().toStdString().find("cannot write the capture"), std::string::npos);
}

}  // namespace
}  // namespace vantrel::testing
