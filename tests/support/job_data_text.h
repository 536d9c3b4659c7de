#pragma once
// Data fields of a job data upload (MID 0033) as a controller lays them out:
// each field behind its two-digit number, then the job list entries.
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::test {

struct JobDataFields {
    std::string jobId = "01";  // as wide as the revision's job number
    std::string name = "Job";  // blank-padded to 25
    std::string type = "1";
    std::string maxTimeToStart = "0030";
    std::string maxTimeToComplete = "00060";
    std::string batchMode = "0";
    std::string lockAtJobDone = "1";
    std::string useLineControl = "0";
    std::string repeatJob = "1";
    std::string toolLoosening = "2";
    std::string count = "03";
};

inline std::string JobDataText(const JobDataFields& job, std::string_view entries) {
    std::string name = job.name;
    name.resize(25, ' ');
    return "01" + job.jobId + "02" + name + "03" + job.type + "04" + job.maxTimeToStart + "05" +
           job.maxTimeToComplete + "06" + job.batchMode + "07" + job.lockAtJobDone + "08" + job.useLineControl +
           "09" + job.repeatJob + "10" + job.toolLoosening + "110" + "12" + job.count + "13" + std::string(entries);
}

// A 12-character entry of revisions 1 and 2.
inline std::string ShortJobEntry(int channel, int pset, char autoSelect, int batchSize) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%02d:%03d:%c:%02d;", channel, pset, autoSelect, batchSize);
    return entry;
}

// A 44-character entry of revision 3 and above.
inline std::string LongJobEntry(int channel, int pset, char autoSelect, int batchSize, int socket,
                                std::string_view stepName, int stepType) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "%02d:%03d:%c:%02d:%02d:%-25.25s:%02d;", channel, pset, autoSelect, batchSize,
                  socket, std::string(stepName).c_str(), stepType);
    return entry;
}

}  // namespace vantrel::test
