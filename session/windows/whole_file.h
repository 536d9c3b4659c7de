#pragma once
// Reading and writing a whole file for the windows that save and load lists;
// the message says what failed, for the error box.
#include <QByteArray>
#include <QString>
#include <optional>

namespace vantrel {

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error);
// Replaces the file.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace vantrel
