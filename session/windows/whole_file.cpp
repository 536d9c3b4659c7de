/*
 * Reads or replaces a whole file through QFile, handing back QFile's error text on any failure so
 * the caller can show it in its error box.
 */
#include "session/windows/whole_file.h"

#include <QFile>

namespace vantrel {

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll alone cannot tell a failed read from an empty file, so the device error is checked
    // afterwards.
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    // Small writes only reach the disk at flush or close: a full disk shows there.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    // Closed only after a good open, write and flush; a failure at any step skips close and leaves
    // QFile's error text for the check below.
    if (written) file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace vantrel
