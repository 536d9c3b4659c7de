/*
 * Writes trace curves as CSV files, one each, in a single directory. Prepare is called once before
 * the session: it creates the directory and proves it writable with a temporary file that is
 * deleted when it goes out of scope. Write then takes the first free name among stem.csv,
 * stem-2.csv and so on, and removes any file it could not write in full.
 */
#include "cli/trace_csv_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "cli/trace_csv.h"
#include "results/trace_csv.h"

namespace vantrel::cli {
namespace {

// Enough for any run; beyond it something else fills the directory.
constexpr int kMaxNameTries = 10000;

}  // namespace

bool TraceCsvFiles::Prepare(QString* error) const {
    const QDir directory(directory_);
    // mkpath also returns true when the directory already exists.
    if (!QDir().mkpath(directory_)) {
        *error = "cannot make the directory " + directory_;
        return false;
    }
    // QTemporaryFile replaces the XXXXXX with unique characters and, by default, deletes the file
    // when probe is destroyed.
    QTemporaryFile probe(directory.filePath(".vantrel-cli-XXXXXX"));
    if (!probe.open()) {
        *error = "cannot write in " + directory_ + ": " + probe.errorString();
        return false;
    }
    return true;
}

std::optional<QString> TraceCsvFiles::Write(const TraceRecord& record, QString* error) const {
    const QDir directory(directory_);
    const QString stem = QString::fromStdString(TraceCsvFileStem(record));
    const std::string text = TraceCsvText(record);
    for (int n = 1; n <= kMaxNameTries; ++n) {
        // The first try carries no number, so the names run stem.csv, stem-2.csv, stem-3.csv.
        const QString path = directory.filePath(stem + (n > 1 ? "-" + QString::number(n) : QString()) + ".csv");
        QFile file(path);
        // NewOnly makes the open fail on an existing file instead of truncating it. An existing
        // name moves on to the next number, while any other failure ends the write.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            *error = "cannot write " + path + ": " + file.errorString();
            return std::nullopt;
        }
        const qint64 size = static_cast<qint64>(text.size());
        // A short write or a failed flush both count as a failure.
        if (file.write(text.data(), size) != size || !file.flush()) {
            *error = "cannot write " + path + ": " + file.errorString();
            file.close();
            file.remove();  // half a trace would pass for a whole one
            return std::nullopt;
        }
        return path;
    }
    *error = "no free file name for " + stem + " in " + directory_;
    return std::nullopt;
}

}  // namespace vantrel::cli
