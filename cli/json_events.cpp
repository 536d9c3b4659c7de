/*
 * Builds the JSON objects the JSON printer writes for status texts, connection changes, the title
 * with the controller's identity, each telegram and the demo controller. Identity fields that are
 * absent become null. A telegram's header fields are read from fixed positions of its text.
 */
#include "cli/json_events.h"

#include <QByteArray>

#include "cli/panel_label.h"
#include "protocol/telegram.h"

namespace vantrel::cli {
namespace {

// Turns an empty optional into a JSON null rather than leaving the key out.
template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Json StatusFields(int bar, int panel, const QString& text) {
    return {{"panel", PanelLabel(bar, panel).toStdString()},
            {"bar", bar},
            {"index", panel},
            {"text", text.toStdString()}};
}

Json ConnectionFields(bool connected, const QString& role) {
    return {{"connected", connected}, {"role", role.toStdString()}};
}

// The single client ID character becomes a one-character string, or null when absent.
Json TitleFields(const QString& title, const QString& controllerName, const CommStartAck& identity) {
    return {{"title", title.toStdString()},
            {"controllerName", controllerName.toStdString()},
            {"cellId", identity.cellId},
            {"channelId", identity.channelId},
            {"softwareVersion", OrNull(identity.softwareVersion)},
            {"memkeyType", OrNull(identity.memkeyType)},
            {"serialNumber", OrNull(identity.serialNumber)},
            {"systemType", OrNull(identity.systemType)},
            {"systemSubtype", OrNull(identity.systemSubtype)},
            {"sequenceNumberSupport", OrNull(identity.sequenceNumberSupport)},
            {"linkingHandling", identity.linkingHandling},
            {"clientId", identity.clientId ? Json(std::string(1, *identity.clientId)) : Json(nullptr)}};
}

// The text stops at the first NUL byte, or is the whole telegram when it has none; the hex field
// still covers all the bytes. The header is read at fixed positions: length at 0–3, MID at 4–7,
// revision at 8–10 and sequence at 16–17. No-ack is true only for a digit 1–9 at position 11.
// fromRawData does not copy, so the bytes must outlive this call.
Json TelegramFields(bool received, std::string_view name, std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    const QByteArray whole = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return {{"direction", received ? "received" : "sent"},
            {"mid", FieldNumber(text, 4, 4)},
            {"name", std::string(name)},
            {"length", FieldNumber(text, 0, 4)},
            {"revision", FieldNumber(text, 8, 3)},
            {"noAck", text.size() > 11 && text[11] >= '1' && text[11] <= '9'},
            {"sequence", FieldNumber(text, 16, 2)},
            {"data", std::string(FieldRest(text, kHeaderLength))},
            {"hex", whole.toHex().toStdString()}};
}

Json DemoFields(const std::string& host, int port) {
    // Port 0 marks a serial demo, so only the device is given.
    if (port == 0) return {{"device", host}};
    return {{"host", host}, {"port", port}};
}

}  // namespace vantrel::cli
