#pragma once
// The headless client's --json output: everything the text mode prints, as
// one JSON object a line on its output, and nothing else there.
#include <QObject>
#include <QString>
#include <cstdio>
#include <map>
#include <string>

#include "cli/json_text.h"
#include "fields/telegram_filter.h"
#include "session/local_clock.h"
#include "session/session_controller.h"

namespace vantrel::cli {

class JsonPrinter : public QObject {
    Q_OBJECT
public:
    // With printTelegrams, the telegrams the filter lets through, each with its
    // field view when printFields is set.
    JsonPrinter(SessionController& session, bool printTelegrams, std::FILE* out, TelegramFilter filter = {},
                bool printFields = false);

    // The address of the demo simulator; port 0 for a serial device.
    void PrintDemo(const std::string& host, int port);

private:
    void Write(std::string_view type, Json fields);
    void WriteLine(const std::string& line);

    SessionController& session_;
    std::FILE* out_;
    LocalClock clock_;  // for what the session reports without a time stamp
    std::map<std::pair<int, int>, QString> lastStatus_;
};

}  // namespace vantrel::cli
