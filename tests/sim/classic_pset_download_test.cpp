// Parameter user set downloads (MID 0025) checked by the simulator, and the
// set it was given coming back in the parameter set data upload (MID 0013).
#include "sim/simulator_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::sim::testing {
namespace {

// File version 00000101, set 001, "Enter Name", then fields 03 to 24.
const std::string kDownload =
    "000001010100102Enter Name               031040005003000060050000799999008000000909999100000011002500120025"
    "00130005001400030015100001604000170218100019000200202100030022000002309999240";

// Where each field number 01 to 24 stands, and the width of its value.
struct NumberedField {
    std::size_t offset;
    std::size_t width;
};
constexpr NumberedField kFields[] = {
    {8, 3},   {13, 25}, {40, 1},  {43, 2},  {47, 6},  {55, 6},  {63, 6},  {71, 5},
    {78, 5},  {85, 5},  {92, 6},  {100, 6}, {108, 6}, {116, 6}, {124, 5}, {131, 5},
    {138, 2}, {142, 4}, {148, 3}, {153, 3}, {158, 6}, {166, 5}, {173, 5}, {180, 1},
};
constexpr std::size_t kNameField = 1;

std::string Replaced(std::string text, std::size_t offset, std::string_view by) {
    return text.replace(offset, by.size(), by);
}

class ClassicPsetDownload : public SimulatorExchange {};

TEST_F(ClassicPsetDownload, OnlyTheExactLayoutIsAccepted) {
    Start();
    const struct {
        const char* name;
        std::string data;
        bool accepted;
    } cases[] = {
        {"as the download window writes it", kDownload, true},
        {"a name of digits and signs", Replaced(kDownload, 15, "0123:;,.-+*/ #'!?()[]{}<>"), true},
        {"one character more", kDownload + "0", false},
        {"one character less", kDownload.substr(0, kDownload.size() - 1), false},
        {"the name one character short", Replaced(kDownload, 15, "Enter Nam").erase(24, 1), false},
        {"a letter in the file version", Replaced(kDownload, 7, "A"), false},
        {"a blank in the file version", Replaced(kDownload, 0, " "), false},
        {"a letter in torque min", Replaced(kDownload, 52, "O"), false},
        {"a sign in angle max", Replaced(kDownload, 80, "-"), false},
        {"field 05 numbered 06", Replaced(kDownload, 47, "06"), false},
        {"field 24 numbered 42", Replaced(kDownload, 180, "42"), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedTelegram answer = Answer(25, 1, c.data);
        EXPECT_EQ(answer.mid, c.accepted ? 5 : 4);
        EXPECT_EQ(answer.data, c.accepted ? "0025" : "002501");
    }
}

// Every field number is looked at where it stands, and every field but the name
// must be digits: a table with a wrong width would let one of these through.
TEST_F(ClassicPsetDownload, EachFieldNumberAndEachNumericFieldIsChecked) {
    Start();
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(::testing::Message() << "field " << i + 1);
        const NumberedField field = kFields[i];
        ASSERT_EQ(std::stoul(kDownload.substr(field.offset, 2)), i + 1);
        EXPECT_EQ(Answer(25, 1, Replaced(kDownload, field.offset, "99")).mid, 4);
        const std::string lastCharacterALetter = Replaced(kDownload, field.offset + 1 + field.width, "x");
        EXPECT_EQ(Answer(25, 1, lastCharacterALetter).mid, i == kNameField ? 5 : 4);
    }
}

// What a tester downloads for a set is what the controller uploads for it, in
// every revision, on every connection; a refused download changes nothing.
TEST_F(ClassicPsetDownload, TheSetGivenIsUploadedInEachRevision) {
    SimulatorConfig config;
    config.replyInRequestedRevision = true;
    Start(config);
    const std::string setTwo = Replaced(kDownload, 10, "002");
    ASSERT_EQ(Answer(25, 3, setTwo).mid, 5);
    ASSERT_EQ(Answer(25, 3, Replaced(Replaced(setTwo, 15, "Refused"), 49, "x")).mid, 4);

    const std::string revisionOne = setTwo.substr(8, 84);
    const std::string revisionTwo = setTwo.substr(8, 100);
    LoopbackClient other;
    ASSERT_TRUE(other.Connect(sim->port()));
    const struct {
        int asked;
        const char* request;
        int revision;
        const std::string& data;
    } cases[] = {
        {1, "002", 1, revisionOne},
        {2, "002", 2, revisionTwo},
        {3, "00200000101", 3, setTwo},
        {0, "002", 1, revisionOne},
        {4, "002", 1, revisionOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const ParsedTelegram answer = Answer(12, c.asked, c.request, &other);
        EXPECT_EQ(answer.mid, 13);
        EXPECT_EQ(answer.revision, c.revision);
        EXPECT_EQ(answer.data, c.data);
    }
    // Another set is still the built-in one.
    EXPECT_EQ(Answer(12, 1, "003").data.substr(0, 7), "0100302");
    EXPECT_EQ(Answer(12, 1, "003").data.substr(7, 25), "Simulated pset           ");
}

}  // namespace
}  // namespace vantrel::sim::testing
