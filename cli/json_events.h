#pragma once
// The JSON fields of what the session itself reports, beside its records:
// status texts, the connection, the title with the controller's identity,
// telegrams and the demo simulator's address.
#include <QString>
#include <string_view>

#include "cli/json_text.h"
#include "protocol/session_decoders.h"

namespace vantrel::cli {

Json StatusFields(int bar, int panel, const QString& text);
Json ConnectionFields(bool connected, const QString& role);
// The identity is what the communication start acknowledge reported.
Json TitleFields(const QString& title, const QString& controllerName, const CommStartAck& identity);
// The header read as it stands, the data field up to the first NUL, and every
// byte in hexadecimal.
Json TelegramFields(bool received, std::string_view name, std::string_view bytes);
// port 0: a serial line, host is the device.
Json DemoFields(const std::string& host, int port);

}  // namespace vantrel::cli
