#include "cli/json_printer.h"

#include "cli/json_events.h"
#include "cli/json_records.h"

namespace vantrel::cli {

JsonPrinter::JsonPrinter(SessionController& session, bool printTelegrams, std::FILE* out)
    : session_(session), out_(out) {
    connect(&session_, &SessionController::statusChanged, this, [this](int bar, int panel, const QString& text) {
        // The same texts as the text mode: only changes, and no cleared panels.
        QString& last = lastStatus_[{bar, panel}];
        if (text == last) return;
        last = text;
        if (text.trimmed().isEmpty()) return;
        Write("status", StatusFields(bar, panel, text));
    });
    connect(&session_, &SessionController::connectedChanged, this, [this](bool connected, const QString& role) {
        Write("connection", ConnectionFields(connected, role));
    });
    connect(&session_, &SessionController::titleChanged, this, [this](const QString& title, const QString& name) {
        const CommStartAck identity = session_.engine() ? session_.engine()->identity() : CommStartAck{};
        Write("title", TitleFields(title, name, identity));
    });
    if (printTelegrams) {
        connect(&session_, &SessionController::telegramShown, this,
                [this](bool received, const QDateTime& at, const QString& name, const QByteArray& bytes) {
                    WriteLine(JsonLine(at, "telegram",
                                       TelegramFields(received, name.toStdString(),
                                                      std::string_view(bytes.constData(), bytes.size()))));
                });
    }
    WriteRecordsAsJson(session_.records(), this, [this](const std::string& line) { WriteLine(line); });
}

void JsonPrinter::PrintDemo(const std::string& host, int port) { Write("demo", DemoFields(host, port)); }

void JsonPrinter::Write(std::string_view type, Json fields) {
    WriteLine(JsonLine(clock_.Now(), type, std::move(fields)));
}

void JsonPrinter::WriteLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace vantrel::cli
