#pragma once
// What tshark, an independent pcapng reader, sees of each packet of a capture.
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::testing {

struct TsharkPacket {
    std::uint64_t length = 0;          // on the line
    std::uint64_t capturedLength = 0;
    unsigned direction = 0;            // 1 inbound, 2 outbound
    std::string interfaceName;
    std::int64_t microseconds = 0;     // since 1970 UTC
    std::string comment;
};

struct TsharkResult {
    bool found = false;  // tshark is on PATH
    std::vector<TsharkPacket> packets;
    std::string error;   // empty when tshark read the file cleanly
};

inline bool TsharkInstalled() { return !QStandardPaths::findExecutable("tshark").isEmpty(); }

// What tshark prints with these arguments; nothing, and why in *error, when it
// is not installed, does not finish or fails.
inline std::optional<std::string> TsharkOutput(const QStringList& arguments, std::string* error) {
    const QString tshark = QStandardPaths::findExecutable("tshark");
    if (tshark.isEmpty()) {
        *error = "tshark is not installed";
        return std::nullopt;
    }
    QProcess process;
    process.start(tshark, arguments);
    if (!process.waitForFinished(60000)) {
        *error = "tshark did not finish: " + process.errorString().toStdString();
        return std::nullopt;
    }
    if (process.exitCode() != 0) {
        *error = "tshark failed: " + process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput().toStdString();
}

inline TsharkResult TsharkPackets(const std::string& path) {
    TsharkResult result;
    if (!TsharkInstalled()) return result;
    result.found = true;
    const std::optional<std::string> output =
        TsharkOutput({"-r", QString::fromStdString(path), "-T", "fields", "-E", "separator=|", "-e", "frame.len", "-e",
                      "frame.cap_len", "-e", "frame.packet_flags_direction", "-e", "frame.interface_name", "-e",
                      "frame.time_epoch", "-e", "frame.comment"},
                     &result.error);
    if (!output) return result;
    for (const QString& line : QString::fromStdString(*output).split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split('|');
        const QStringList epoch = fields.value(4).split('.');
        if (fields.size() != 6 || epoch.size() != 2) {
            result.error = "unexpected line from tshark: " + line.toStdString();
            return result;
        }
        TsharkPacket packet;
        packet.length = fields[0].toULongLong();
        packet.capturedLength = fields[1].toULongLong();
        packet.direction = fields[2].toUInt(nullptr, 0);  // printed as hexadecimal
        packet.interfaceName = fields[3].toStdString();
        packet.microseconds = epoch[0].toLongLong() * 1'000'000 + epoch[1].left(6).leftJustified(6, '0').toLongLong();
        packet.comment = fields[5].toStdString();
        result.packets.push_back(std::move(packet));
    }
    return result;
}

}  // namespace vantrel::testing
