// Runs vantrel-cli with --json and the given arguments and checks its standard
// output: every line one JSON object with an ISO 8601 "time" and a "type", and
// the required types present with their fields.
//
// json_lines_check VANTREL_CLI TYPE[,TYPE...] ARGUMENT...
// Types that must appear: result (with torque, angle and status), alarm (with
// its code), telegram (with direction, MID and hex), programData (of a
// parameter set: with its set and entries), or any other type name.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kDeadlineMs = 60000;

// The fields a required type must carry, not empty.
const std::map<std::string, std::vector<std::string>>& RequiredFields() {
    static const std::map<std::string, std::vector<std::string>> kFields{
        {"result", {"torque", "angle", "status"}},
        {"alarm", {"code"}},
        {"telegram", {"direction", "mid", "hex"}},
        {"programData", {"data", "dataType", "psetId", "entries"}},
    };
    return kFields;
}

bool HasFields(const nlohmann::json& object) {
    const auto found = RequiredFields().find(object["type"].get<std::string>());
    if (found == RequiredFields().end()) return true;
    for (const std::string& field : found->second) {
        if (!object.contains(field)) return false;
        const nlohmann::json& value = object[field];
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) return false;
    }
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "json_lines_check: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) return Fail("usage: json_lines_check VANTREL_CLI TYPE[,TYPE...] ARGUMENT...");
    std::map<std::string, int> required;
    for (const QString& type : arguments[2].split(',', Qt::SkipEmptyParts)) required[type.toStdString()] = 0;

    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cli.start(arguments[1], QStringList{"--json"} + arguments.mid(3));
    if (!cli.waitForStarted(kDeadlineMs)) return Fail("cannot start " + arguments[1].toStdString());
    if (!cli.waitForFinished(kDeadlineMs)) {
        cli.kill();
        cli.waitForFinished();
        return Fail("vantrel-cli did not end in time");
    }
    if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return Fail("vantrel-cli ended with status " + std::to_string(cli.exitCode()));

    const QByteArray output = cli.readAllStandardOutput();
    if (output.isEmpty() || !output.endsWith('\n')) return Fail("the output does not end with a line end");
    const QRegularExpression isoTime(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)");
    int number = 0;
    for (const QByteArray& line : output.chopped(1).split('\n')) {
        ++number;
        const std::string text = line.toStdString();
        const std::string where = "line " + std::to_string(number) + " (" + text + ")";
        nlohmann::json object;
        try {
            object = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {
            return Fail(where + " is not JSON: " + error.what());
        }
        if (!object.is_object()) return Fail(where + " is not an object");
        if (!object.contains("time") || !object["time"].is_string() ||
            !isoTime.match(QString::fromStdString(object["time"].get<std::string>())).hasMatch())
            return Fail(where + " has no ISO 8601 time with milliseconds and offset");
        if (!object.contains("type") || !object["type"].is_string() || object["type"].get<std::string>().empty())
            return Fail(where + " has no type");
        if (!HasFields(object)) return Fail(where + " lacks a field its type must carry");
        if (const auto found = required.find(object["type"].get<std::string>()); found != required.end())
            ++found->second;
    }
    for (const auto& [type, count] : required)
        if (count == 0) return Fail("no line of type " + type + " among " + std::to_string(number) + " lines");
    std::printf("json_lines_check: %d lines, all valid\n", number);
    return 0;
}
