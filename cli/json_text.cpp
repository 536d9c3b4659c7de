/*
 * Builds each output line from a "time" and "type" pair followed by the caller's fields. Every
 * text is made valid UTF-8, then the line is dumped compactly as one line. IsoTime supplies the
 * stamp and Utf8Text the text conversion.
 */
#include "cli/json_text.h"

#include <QByteArrayView>
#include <QString>
#include <cstdlib>

namespace vantrel::cli {
namespace {

// Recurses through arrays and objects, converting only string values; object keys stay as given.
void MakeUtf8(Json& value) {
    if (value.is_string()) {
        value = Utf8Text(value.get_ref<const std::string&>());
    } else if (value.is_structured()) {
        for (Json& element : value) MakeUtf8(element);
    }
}

}  // namespace

std::string IsoTime(const QDateTime& at) {
    const int offset = at.offsetFromUtc();
    // An offset of 3600 seconds gives 60 minutes and prints +01:00. A negative offset prints its
    // sign separately, so -5400 gives -01:30.
    const int minutes = std::abs(offset) / 60;
    return QString("%1%2%3:%4")
        .arg(at.toString("yyyy-MM-ddTHH:mm:ss.zzz"), offset < 0 ? "-" : "+")
        .arg(minutes / 60, 2, 10, QChar('0'))
        .arg(minutes % 60, 2, 10, QChar('0'))
        .toStdString();
}

std::string Utf8Text(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (view.isValidUtf8()) return std::string(bytes);
    return QString::fromLatin1(view).toStdString();
}

std::string JsonLine(const QDateTime& at, std::string_view type, Json fields) {
    Json line{{"time", IsoTime(at)}, {"type", std::string(type)}};
    // Fields are copied after "time" and "type", so a field with either name replaces the line's
    // own value.
    for (auto field = fields.begin(); field != fields.end(); ++field) line[field.key()] = std::move(*field);
    MakeUtf8(line);
    // The texts are valid UTF-8 by now; replacing is only the last guard
    // against a line that does not parse.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vantrel::cli
