/*
 * Checks the text line and the JSON record of operation results in both shapes, the overall part
 * and an object part, decoded by DecodeOperationResult from their MID. The data is assembled by
 * hand from fixed fields and parameter entries. The JSON form is found by the C++ type
 * OperationResultRecord, and its fields are read per header cell.
 */
#include "cli/operation_result_lines.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <typeindex>

#include "cli/json_records.h"
#include "protocol/parameter_entry.h"

namespace vantrel::cli {
namespace {

// One parameter entry text for `pid` holding `value`. The unit defaults to "000".
std::string Entry(int pid, std::string_view value, std::string_view unit = "000") {
    return ParameterEntryText({pid, "02", unit, 0}, value);
}

// The leading "003001" shows up in the line as "(message 1 of 3)". In kObject, "003003" gives
// "(message 3 of 3)".
const std::string kOverall = std::string("003001") + "0000000007" + "2026-05-06:07:08:09" + "0" + "00" + "002" +
                             "0001" "1" "0002" "0" + "001" + Entry(102, "2");
// "\xE9" is one byte that is not valid UTF-8 on its own. The JSON test below checks how it is
// carried.
const std::string kObject = std::string("003003") + "0000000007" + "0002" + "003" + Entry(2001, "9.8", "002") +
                            Entry(1402, "3") + Entry(10, "V\xE9");

TEST(OperationResultLine, OverallAndObjectParts) {
    EXPECT_EQ(OperationResultLine(DecodeOperationResult(kOperationOverallMid, kOverall)),
              "operation result: 0000000007 overall HandHeld NOK objects 2 (message 1 of 3)");
    EXPECT_EQ(OperationResultLine(DecodeOperationResult(kOperationObjectMid, kObject)),
              "operation result: 0000000007 object 0002 torque 9.8 ft lbf 3 refused 1402 (message 3 of 3)");
}

TEST(OperationResultJson, CellsUnderTheirHeaders) {
    const RecordForm* form = FindRecordForm(std::type_index(typeid(OperationResultRecord)));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->type, "operationResult");
    // The decoded result is handed over wrapped in std::any, the way the record form takes it.
    const nlohmann::json fields = form->fields(std::any(DecodeOperationResult(kOperationObjectMid, kObject)));
    EXPECT_EQ(fields["mid"], 1202);
    EXPECT_EQ(fields["cells"]["Torque Result (43)"], "9.8 ft lbf");
    EXPECT_EQ(fields["cells"]["Torque Status (44)"], "3");
    // PID 1402 comes out among the refused PIDs. The text line prints it as "refused 1402".
    EXPECT_EQ(fields["refusedPids"], nlohmann::json::array({1402}));
    // This data gives two error words, and both are null.
    EXPECT_EQ(fields["errorWords"], nlohmann::json::array({nullptr, nullptr}));
    // A controller byte that is no UTF-8 is carried as the character it stands for.
    EXPECT_EQ(fields["cells"]["Vin Number (23)"], "V\u00e9");
    EXPECT_NO_THROW((void)fields.dump());
}

}  // namespace
}  // namespace vantrel::cli
