// The classic parameter-set download: which texts each field takes and the
// data field they make. A wrong byte here shifts every field after it.
#include "programming/pset_download.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantrel::programming {
namespace {

// The data field of the window's initial values.
constexpr std::string_view kInitialText =
    "000001010100102Enter Name               031040005003000060050000799999008000000909999100000011002500120025"
    "00130005001400030015100001604000170218100019000200202100030022000002309999240";

// Linear search of PsetDownloadFields. An unknown name fails the test and returns 0, so a caller
// would then edit the first field.
std::size_t IndexOf(std::string_view control) {
    const auto fields = PsetDownloadFields();
    for (std::size_t index = 0; index < fields.size(); ++index)
        if (fields[index].control == control) return index;
    ADD_FAILURE() << "no field " << control;
    return 0;
}

// The initial text of each field in field order, the shape BuildPsetDownload takes.
std::vector<std::string> InitialTexts() {
    std::vector<std::string> texts;
    for (const PsetDownloadField& field : PsetDownloadFields()) texts.emplace_back(field.initialText);
    return texts;
}

// Starts from the initial texts and replaces only the named fields. Each case therefore differs
// from kInitialText in just those fields.
std::vector<std::string> With(std::vector<std::pair<std::string_view, std::string>> changes) {
    std::vector<std::string> texts = InitialTexts();
    for (auto& [control, text] : changes) texts[IndexOf(control)] = std::move(text);
    return texts;
}

// Asks the field's own check apart from the build, so tests can require the two to agree.
bool Acceptable(std::string_view control, std::string_view text) {
    return IsAcceptable(PsetDownloadFields()[IndexOf(control)], text);
}

// The initial data field with one numbered field written differently.
std::string InitialWith(std::string_view initialField, std::string_view field) {
    // The replaced text must occur exactly once in kInitialText, so the substitution cannot land
    // on another field with the same digits.
    std::string text(kInitialText);
    const std::size_t at = text.find(initialField);
    EXPECT_NE(at, std::string::npos) << initialField;
    EXPECT_EQ(text.find(initialField, at + 1), std::string::npos) << initialField << " is not unique";
    return at == std::string::npos ? text : text.replace(at, initialField.size(), field);
}

TEST(PsetDownload, InitialValuesMakeTheWholeDataField) {
    // Every initial text passes its own check, and together they build kInitialText exactly,
    // kPsetDownloadTextLength characters long, with no refusal.
    for (const PsetDownloadField& field : PsetDownloadFields())
        EXPECT_TRUE(IsAcceptable(field, field.initialText)) << field.control;
    const PsetDownload download = BuildPsetDownload(InitialTexts());
    EXPECT_EQ(download.refusal, "");
    EXPECT_EQ(download.downloadText, kInitialText);
    EXPECT_EQ(download.downloadText.size(), kPsetDownloadTextLength);
}

// Decimals are read exactly, with either separator, and truncated; integers
// and speeds fill their widths to the last digit.
TEST(PsetDownload, FieldsAreConvertedExactly) {
    struct Case {
        std::string_view control;
        std::string text;
        std::string_view initialField;
        std::string_view field;
    };
    // Each case shows the field's layout by the text it replaces. EtqMin is field 05 with six
    // digits of hundredths: "12" gives 001200 and "1,239" truncates to 000123. ESoftStartTime is
    // field 17 with two digits of tenths, so "9.99" gives 99. Step 1 Speed takes five digits,
    // "999" becoming 99900.
    const Case cases[] = {
        {"EtqMin", "0,29", "05003000", "05000029"},  // not 28 as a binary float would give
        {"EtqMin", "0.29", "05003000", "05000029"},
        {"EtqMin", "1,13", "05003000", "05000113"},
        {"EtqMin", "1,239", "05003000", "05000123"},
        {"EtqMin", "0,009", "05003000", "05000000"},
        {"EtqMin", ",5", "05003000", "05000050"},
        {"EtqMin", "12", "05003000", "05001200"},
        {"EtqMin", "+7,5", "05003000", "05000750"},
        {"EtqMin", "9999,99", "05003000", "05999999"},
        {"EtqMin", "9999,9900", "05003000", "05999999"},
        {"ERundownComplete", "0.1", "21000300", "21000010"},
        {"ESoftStartTime", "0,2", "1702", "1702"},
        {"ESoftStartTime", "9,9", "1702", "1799"},
        {"ESoftStartTime", "9.99", "1702", "1799"},
        {"ESoftStartTime", "0,05", "1702", "1700"},
        {"EStep1Speed", "999", "1510000", "1599900"},
        {"EStep1Speed", "0", "1510000", "1500000"},
        {"ESoftStartSpeed", "99", "181000", "189900"},
        {"EPsetFileVersion", "99999999", "00000101", "99999999"},
        {"EpsetId", " 5", "01001", "01005"},
        {"EangleMax", "99999", "0909999", "0999999"},
        {"ERundownAngle", "9", "240", "249"},
    };
    // Each text must pass its check and build with no refusal. EpsetId accepts a leading blank ("
    // 5" becomes 005), though EtqMin refuses " 5" in the test below.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\"");
        EXPECT_TRUE(Acceptable(c.control, c.text));
        const PsetDownload download = BuildPsetDownload(With({{c.control, c.text}}));
        EXPECT_EQ(download.refusal, "");
        EXPECT_EQ(download.downloadText, InitialWith(c.initialField, c.field));
    }
}

// The name always takes exactly 25 single-byte characters, so nothing after it moves.
TEST(PsetDownload, NameIsExactlyItsWidth) {
    // "Größe" is five characters but seven UTF-8 bytes. Written as five Latin-1 bytes, it needs 20
    // blanks to fill 25.
    const std::string blanks20(20, ' ');
    struct Case {
        std::string name;
        std::string written;
    };
    const Case cases[] = {
        {"", std::string(25, ' ')},
        {"Nut", "Nut" + std::string(22, ' ')},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xF6\xDF" "e" + blanks20},          // Latin-1, one byte each
        {"\xE5\x90\x8D\xE5\x89\x8D", "??" + std::string(23, ' ')},         // outside Latin-1
        {"a\tb\nc\x7F" "d", "a?b?c?d" + std::string(18, ' ')},             // control characters
        {std::string("x\0y", 3), "x?y" + std::string(22, ' ')},            // a NUL would end the telegram
        {"\xFF\xFE" "ab", "??ab" + std::string(21, ' ')},                  // no UTF-8
    };
    // The name check accepts every one of these. The written text always keeps
    // kPsetDownloadTextLength characters, so later fields stay in place whatever the name holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Acceptable("EpsetName", c.name));
        const PsetDownload download = BuildPsetDownload(With({{"EpsetName", c.name}}));
        ASSERT_EQ(download.refusal, "");
        EXPECT_EQ(download.downloadText.size(), kPsetDownloadTextLength);
        EXPECT_EQ(download.downloadText, InitialWith("02Enter Name               ", "02" + c.written));
    }
}

// Whatever is no number of the field's kind, is negative, or would be wider
// than the field is red and refused with the field's message.
TEST(PsetDownload, UnsendableTextsAreRefusedWithTheFieldsMessage) {
    struct Case {
        std::string_view control;
        std::string text;
        std::string_view refusal;
    };
    // These include values above the field's maximum and negatives that would truncate to zero
    // ("-0,001"). Blanks, a second separator, an exponent or a lone separator are refused for
    // decimals. Texts needing more digits than the field has are refused too: "10" for two digits
    // of tenths, "1000" for a five-digit speed.
    const Case cases[] = {
        {"EtqMax", "10000", "Invalid Tq max"},
        {"EtqMin", "9999,991", "Invalid Tq min"},  // above 9999.99 although it truncates to it
        {"EtqMin", "-1", "Invalid Tq min"},
        {"EtqMin", "-0,001", "Invalid Tq min"},
        {"EtqMin", " 5", "Invalid Tq min"},
        {"EtqMin", "5 ", "Invalid Tq min"},
        {"EtqMin", "1,2,3", "Invalid Tq min"},
        {"EtqMin", "1e2", "Invalid Tq min"},
        {"EtqMin", ",", "Invalid Tq min"},
        {"EtqMin", "", "Invalid Tq min"},
        {"EtqMin", "99999999999999999999999999", "Invalid Tq min"},
        {"EtqTarget", "abc", "Invalid Tq Target"},
        {"ESoftStartTime", "10", "Invalid Soft Start Time"},
        {"ESoftStartTime", "-0,1", "Invalid Soft Start Time"},
        {"EStep1Speed", "1000", "Invalid Step 1 Speed"},
        {"EStep2Speed", "-1", "Invalid Step 2 Speed"},
        {"ESoftStartSpeed", "100", "Invalid Soft Start Speed"},
        {"EbatchSize", "-1", "Invalid  batch Size"},
        {"EbatchSize", "100", "Invalid  batch Size"},
        {"Erotation", "10", "Invalid rotation"},
        {"EPsetFileVersion", "", "Invalid Pset File Version"},
        {"EPsetFileVersion", "100000000", "Invalid Pset File Version"},
        {"EpsetId", "1,5", "Invalid Pset ID"},
        {"EangleMax", "100000", "Invalid Angle Max"},
        {"ERundownAngleMin", "12x", "Invalid Rundown Angle Min"},
        {"ERundownAngleMax", "99999999999", "Invalid Rundown Angle Max"},  // beyond int
    };
    // A refused text fails its field check as well. The build then returns the message, compared
    // byte for byte including the batch size message's double blank, with an empty download text.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\"");
        EXPECT_FALSE(Acceptable(c.control, c.text));
        const PsetDownload download = BuildPsetDownload(With({{c.control, c.text}}));
        EXPECT_EQ(download.refusal, c.refusal);
        EXPECT_EQ(download.downloadText, "");
    }
}

// All fields red, then mended one by one: OK names them in its own order
// (targets before maxima), each with its message.
TEST(PsetDownload, RefusesTheFirstUnsendableFieldInCheckOrder) {
    // Lists all 24 checked fields in check order; the name is not among them.
    const std::pair<std::string_view, std::string_view> order[] = {
        {"EPsetFileVersion", "Invalid Pset File Version"}, {"EpsetId", "Invalid Pset ID"},
        {"Erotation", "Invalid rotation"},                 {"EbatchSize", "Invalid  batch Size"},
        {"EtqMin", "Invalid Tq min"},                      {"EtqTarget", "Invalid Tq Target"},
        {"EtqMax", "Invalid Tq max"},                      {"EangleMin", "Invalid Angle min"},
        {"EangleTarget", "Invalid Target Angle"},          {"EangleMax", "Invalid Angle Max"},
        {"EfirstTarget", "Invalid First Target"},          {"EstartFinalAngle", "Invalid Start final angle"},
        {"ECycleStart", "Invalid Cycle start"},            {"ECycleComplete", "Invalid Cycle Complete"},
        {"EStep1Speed", "Invalid Step 1 Speed"},           {"EStep2Speed", "Invalid Step 2 Speed"},
        {"ESoftStartTime", "Invalid Soft Start Time"},     {"ESoftStartSpeed", "Invalid Soft Start Speed"},
        {"EStep1Ramp", "Invalid Step 1 Ramp"},             {"EStep2Ramp", "Invalid Step 2 Ramp"},
        {"ERundownComplete", "Invalid Rundown Complete"},  {"ERundownAngleMin", "Invalid Rundown Angle Min"},
        {"ERundownAngleMax", "Invalid Rundown Angle Max"}, {"ERundownAngle", "Invalid Rundown Angle"},
    };
    ASSERT_EQ(PsetDownloadCheckOrder().size(), std::size(order));
    // Every text starts as "x", which each checked field refuses. Each round expects the next
    // field's message, then restores that field's initial text. At the end only the name still
    // holds "x", written as "x" plus 24 blanks.
    std::vector<std::string> texts(kPsetDownloadFieldCount, "x");
    for (const auto& [control, refusal] : order) {
        EXPECT_EQ(BuildPsetDownload(texts).refusal, refusal);
        texts[IndexOf(control)] = PsetDownloadFields()[IndexOf(control)].initialText;
    }
    const PsetDownload download = BuildPsetDownload(texts);
    EXPECT_EQ(download.refusal, "");
    EXPECT_EQ(download.downloadText, InitialWith("02Enter Name               ", "02x" + std::string(24, ' ')));
}

TEST(PsetDownload, MissingTextsReadAsEmpty) {
    // Missing texts read as empty. With none at all, the first checked field, Pset File Version,
    // refuses. Dropping the last text empties only ERundownAngle, last in the check order.
    EXPECT_EQ(BuildPsetDownload({}).refusal, "Invalid Pset File Version");
    std::vector<std::string> texts = InitialTexts();
    texts.pop_back();
    EXPECT_EQ(BuildPsetDownload(texts).refusal, "Invalid Rundown Angle");
}

}  // namespace
}  // namespace vantrel::programming
