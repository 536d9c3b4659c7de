#include "programming/program_handlers.h"

#include "protocol/session_decoders.h"

namespace vantrel::programming {
namespace {

constexpr int kProgramDataUploadMid = 2501;
constexpr int kJobDataUploadMid = 33;

// A parameter set is what the program window's fill takes: type "001" as
// written, so that the acknowledge text never claims a fill that takes nothing.
void ProgramData(const ParsedTelegram& telegram, HandlerOutput& out) {
    ProgramDataUploaded uploaded{ProgramDataType(telegram.data), telegram.data,
                                 SummarizeProgramData(ListProgramData(telegram.data))};
    const bool parameterSet = uploaded.parameterSet.has_value();
    out.Status(kEventPanel, parameterSet ? "Program data Pset Ack" : "Program data Not supported");
    out.Deliver(std::move(uploaded));
    if (parameterSet) out.Enable("prpsetdataview");
}

void JobData(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Status(kEventPanel, "Job data Ack");
    out.Deliver(JobDataUploaded{telegram.revision, telegram.data});
    out.Enable("JobDataView");
}

}  // namespace

void RegisterProgrammingHandlers(HandlerRegistry& registry) {
    registry.Register(kProgramDataUploadMid, ProgramData);
    registry.Register(kJobDataUploadMid, JobData);
}

}  // namespace vantrel::programming
