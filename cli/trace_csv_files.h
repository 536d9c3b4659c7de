#pragma once
// Writes each trace curve the session receives as a CSV file of its own in
// one directory (--trace-csv). A file is never overwritten: a name already
// taken gets "-2", "-3", ... before ".csv".
#include <QString>
#include <optional>

#include "results/trace_decoder.h"

namespace vantrel::cli {

class TraceCsvFiles {
public:
    explicit TraceCsvFiles(QString directory) : directory_(std::move(directory)) {}

    // Makes the directory when it is missing and checks that a file can be
    // written in it; false with the reason otherwise.
    bool Prepare(QString* error) const;
    // The path written, or nothing with the reason.
    std::optional<QString> Write(const TraceRecord& record, QString* error) const;

private:
    QString directory_;
};

}  // namespace vantrel::cli
