#pragma once
// The texts the program window and its preview show beyond the parameter
// table's captions: a preview line per entry, the heading of a send, and what
// the last program data upload gave. Pure.
#include <string>

#include "programming/program_model.h"

namespace vantrel::programming {

// A caption as a name: without its blanks around and its trailing colon.
std::string CaptionName(std::string_view caption);
// "Group: Caption" for a parameter (the caption alone above the pages).
std::string ParameterName(ControlId control);

// One line of the preview, column by column.
struct PreviewRow {
    std::string pid;             // five digits
    std::string step;            // four digits
    std::string parameter;       // where it stands and its caption
    std::string fromController;  // the value the last upload gave, with its unit where it differs
    std::string toSend;
    std::string unit;            // the unit of the value sent, in words
};
PreviewRow PreviewRowOf(const PreviewEntry& entry);

// What the telegram of a send carries before its entries, and how many:
// "MID 2500: program data type 001, 3 entries", "MID 2505: parameter set
// 007, 5 entries", or why the dynamic selection cannot be sent.
std::string SendHeading(SendKind kind, const ProgramModel& model);

// The caption of the button of a send.
std::string_view SendButtonName(SendKind kind);
std::string_view SendButtonCaption(SendKind kind);

// What the last program data upload gave the window: how many entries were
// taken, where the data ended early, and the values no control could take.
std::string FillReportText(const FillReport& report);

}  // namespace vantrel::programming
