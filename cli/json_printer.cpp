/*
 * Turns a session's signals and records into JSON Lines on one output stream. The constructor
 * connects to the status, connection, title and gap signals, and to telegrams only when asked. It
 * then subscribes every record form through WriteRecordsAsJson. Each handler builds its fields and
 * passes them to Write or WriteLine. Events without their own time take the printer's local clock,
 * telegrams keep their own stamp, and every line is flushed as soon as it is written.
 */
#include "cli/json_printer.h"

#include "cli/json_events.h"
#include "cli/json_records.h"
#include "fields/telegram_fields.h"

namespace vantrel::cli {
namespace {

// One object per field as DescribeTelegram splits the telegram for this direction; "number" is
// added only when the field has a numeric reading.
Json FieldViewJson(std::string_view telegram, TelegramDirection direction) {
    Json rows = Json::array();
    for (const TelegramField& field : DescribeTelegram(telegram, direction)) {
        Json row{{"name", field.name}, {"offset", field.offset}, {"width", field.width}, {"raw", field.raw},
                 {"value", field.value}};
        if (field.number) row["number"] = *field.number;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

JsonPrinter::JsonPrinter(SessionController& session, bool printTelegrams, std::FILE* out, TelegramFilter filter,
                         bool printFields)
    : session_(session), out_(out) {
    connect(&session_, &SessionController::statusChanged, this, [this](int bar, int panel, const QString& text) {
        // The same texts as the text mode: only changes, and no cleared panels.
        QString& last = lastStatus_[{bar, panel}];
        if (text == last) return;
        last = text;
        // The blank text is still remembered, so the earlier text coming back later counts as a
        // change and prints again.
        if (text.trimmed().isEmpty()) return;
        Write("status", StatusFields(bar, panel, text));
    });
    connect(&session_, &SessionController::connectedChanged, this, [this](bool connected, const QString& role) {
        Write("connection", ConnectionFields(connected, role));
    });
    connect(&session_, &SessionController::titleChanged, this, [this](const QString& title, const QString& name) {
        // Without an engine the title carries a default-constructed identity.
        const CommStartAck identity = session_.engine() ? session_.engine()->identity() : CommStartAck{};
        Write("title", TitleFields(title, name, identity));
    });
    connect(&session_, &SessionController::gapMarked, this, [this](const QString& text) {
        Write("gap", Json{{"text", text.toStdString()}});
    });
    if (printTelegrams) {
        connect(&session_, &SessionController::telegramShown, this,
                [this, filter = std::move(filter), printFields](bool received, const QDateTime& at, const QString& name,
                                                                const QByteArray& bytes) {
                    const std::string title = name.toStdString();
                    const std::string_view telegram(bytes.constData(), static_cast<std::size_t>(bytes.size()));
                    const TelegramDirection direction =
                        received ? TelegramDirection::Received : TelegramDirection::Sent;
                    // Telegrams the filter rejects are dropped before any JSON is built.
                    if (!Matches(filter, direction, title, telegram)) return;
                    Json fields = TelegramFields(received, title, telegram);
                    if (printFields) fields["fields"] = FieldViewJson(telegram, direction);
                    // A telegram line carries the time the session gave it, not the printer's
                    // clock.
                    WriteLine(JsonLine(at, "telegram", std::move(fields)));
                });
    }
    WriteRecordsAsJson(session_.records(), this, [this](const std::string& line) { WriteLine(line); });
}

void JsonPrinter::PrintDemo(const std::string& host, int port) { Write("demo", DemoFields(host, port)); }

void JsonPrinter::Write(std::string_view type, Json fields) {
    WriteLine(JsonLine(clock_.Now(), type, std::move(fields)));
}

void JsonPrinter::WriteLine(const std::string& line) {
    // The flush after every line lets a reader on a pipe see each event as it happens.
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace vantrel::cli
