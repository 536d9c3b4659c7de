/*
 * Decodes a job data upload by its revision and turns it into one text line.
 */
#include "cli/job_data_lines.h"

#include <optional>

#include "programming/job_data.h"
#include "protocol/request_format.h"
#include "protocol/telegram.h"

namespace vantrel::cli {

std::string JobDataLine(const programming::JobDataUploaded& uploaded) {
    using programming::JobField;
    const programming::JobData job = programming::DecodeJobData(uploaded.data, uploaded.revision);
    // A job ID that does not parse as an integer is printed as "?".
    const std::optional<int> number = ParseInteger(job.text(JobField::JobId));
    std::string line = "job data: " + (number ? std::to_string(*number) : std::string("?"));
    line += " \"" + Trimmed(job.text(JobField::JobName)) + "\"";
    line += ", " + std::to_string(job.declaredParameterSets) + " parameter sets";
    // When the stated count and the rows differ, both are shown: "3 parameter sets (2 present)".
    if (static_cast<int>(job.rows.size()) != job.declaredParameterSets)
        line += " (" + std::to_string(job.rows.size()) + " present)";
    return line;
}

}  // namespace vantrel::cli
