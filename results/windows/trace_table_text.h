#pragma once
// Cell and edit texts of the trace tables as Qt strings. The table holds bytes:
// the program's own texts in UTF-8, the controller's as received. Text that is
// no valid UTF-8 is taken a byte a character, so every byte stays visible.
#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>

namespace vantrel {

inline QString TraceTableText(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return view.isValidUtf8() ? QString::fromUtf8(view) : QString::fromLatin1(view);
}

// What the user typed, as the table keeps it.
inline std::string TraceTableBytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace vantrel
