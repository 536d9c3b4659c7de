// The headless client's forms of a histogram upload: the text line and the
// JSON record.
#include "cli/histogram_lines.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "cli/json_records.h"
#include "cli/json_text.h"

namespace vantrel::cli {
namespace {

// Set 1, the type given, deviation 1.50, mean 12.34, the class width given.
std::string Data(const char* type, const char* width) {
    // Each parameter is a two-digit number and then its value: 01 pset (3 digits), 02 type (2), 03
    // deviation (6), 04 mean (6) and 05 class width (6), giving a 33-character head.
    std::string data = std::string("0100102") + type + "03000150040012340" + "5" + width;
    const char* frequencies[] = {"0001", "0003", "0007", "0012", "0020", "0012", "0007", "0003", "0001"};
    // Classes are parameters 06 to 14 with four-digit frequencies, and the number is zero-padded
    // only for 06 to 09. Each class adds 6 characters.
    for (int k = 0; k < 9; ++k) data += (k + 6 < 10 ? "0" : "") + std::to_string(k + 6) + frequencies[k];
    return data;
}

TEST(HistogramLines, CaptionSetValuesAndEveryClass) {
    const struct {
        const char* name;
        std::string data;
        const char* line;
    } cases[] = {
        {"the simulator's reply", Data("01", "000050"),
         "histogram: Angle Histogram pset 1 sigma 1.50 x-bar 12.34 classes 7.84=1 8.34=3 8.84=7 9.34=12 9.84=20 "
         "10.34=12 10.84=7 11.34=3 11.84=1"},
        {"a type outside the six, no class width", Data("09", "000000"),
         "histogram: Histogram type 9 pset 1 sigma 1.50 x-bar 12.34 classes Class 1=1 Class 2=3 Class 3=7 Class 4=12 "
         "Class 5=20 Class 6=12 Class 7=7 Class 8=3 Class 9=1"},
        {"cut after two classes", Data("00", "000100").substr(0, 47),
         "histogram: Torque Histogram pset 1 sigma 1.50 x-bar 12.34 classes 7.84=1 8.84=3 9.84=0 10.84=0 11.84=0 "
         "12.84=0 13.84=0 14.84=0 15.84=0 (2 of 9 classes present)"},
        {"nothing", "", "histogram: Histogram type ? pset ? sigma 0.00 x-bar 0.00 classes Class 1=0 Class 2=0 "
                        "Class 3=0 Class 4=0 Class 5=0 Class 6=0 Class 7=0 Class 8=0 Class 9=0 (0 of 9 classes present)"},
    };
    // Each case is decoded and formatted, and the name labels a failure.
    for (const auto& c : cases) EXPECT_EQ(HistogramLine(DecodeHistogram(c.data)), c.line) << c.name;
}

TEST(HistogramJson, HundredthsAsDecimalNumbersAndTheClasses) {
    // The JSON form is looked up by the C++ type of the decoded value.
    const RecordForm* form = FindRecordForm(std::type_index(typeid(Histogram)));
    ASSERT_NE(form, nullptr);
    const QDateTime at(QDate(2026, 12, 13), QTime(5, 9, 26, 509), QTimeZone(3600));
    // A 57-character prefix is the 33-character head plus four 6-character classes, so
    // classesPresent is 4 and the last five classes read 0.
    nlohmann::json line =
        nlohmann::json::parse(JsonLine(at, form->type, form->fields(DecodeHistogram(Data("01", "000050").substr(0, 57)))));
    // The time is removed so only decoded fields are compared.
    line.erase("time");
    // Hundredths become decimal numbers: deviation 150 becomes 1.5 and class width 50 becomes 0.5.
    EXPECT_EQ(line, nlohmann::json::parse(R"({"type":"histogram","pset":1,"histogramType":1,"caption":"Angle Histogram",
        "sigma":1.5,"mean":12.34,"classWidth":0.5,"classesPresent":4,"classes":[
        {"position":7.84,"label":"7.84","frequency":1},{"position":8.34,"label":"8.34","frequency":3},
        {"position":8.84,"label":"8.84","frequency":7},{"position":9.34,"label":"9.34","frequency":12},
        {"position":9.84,"label":"9.84","frequency":0},{"position":10.34,"label":"10.34","frequency":0},
        {"position":10.84,"label":"10.84","frequency":0},{"position":11.34,"label":"11.34","frequency":0},
        {"position":11.84,"label":"11.84","frequency":0}]})"));
}

}  // namespace
}  // namespace vantrel::cli
