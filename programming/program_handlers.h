#pragma once
// The handlers of the programming subsystem: a program data upload (MID 2501)
// becomes a ProgramDataUploaded for the program window (which fills its model
// from the data field) and for the headless client's lines; a job data upload
// (MID 0033) a JobDataUploaded for the "Job Data" window and the client.
#include <optional>
#include <string>

#include "programming/program_data_listing.h"
#include "protocol/telegram_handler.h"

namespace vantrel::programming {

struct ProgramDataUploaded {
    int dataType = 0;  // the program data type; 1 is a parameter set, the only one taken
    std::string data;  // the whole data field, as the engine keeps it
    // For a parameter set: what it names and how many entries it holds.
    std::optional<ProgramDataSummary> parameterSet;
};

// Decoded where it is shown, with DecodeJobData (programming/job_data.h).
struct JobDataUploaded {
    int revision = 0;  // of the telegram, as received
    std::string data;  // the whole data field
};

// A parameter set (type "001") shows "Program data Pset Ack", is delivered
// and enables prpsetdataview; any other type shows "Program data Not
// supported" and is delivered without a summary, so that every upload reaches
// the consumers that list them.
// A job data upload shows "Job data Ack", is delivered and enables JobDataView.
void RegisterProgrammingHandlers(HandlerRegistry& registry);

}  // namespace vantrel::programming
