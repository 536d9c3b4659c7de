#include "session/recent_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

TEST(RecentTexts, GivesTheTextOfEveryInput) {
    RecentTexts texts;
    const std::vector<std::string> inputs{"Last tightening result data", "", "Keep alive message",
                                          "Drehmoment \xc3\xbc\xc3\x9f", "Last tightening result data", ""};
    for (const std::string& input : inputs) {
        const QString text = texts.Get(input);
        EXPECT_EQ(text, QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()))) << input;
    }
}

TEST(RecentTexts, ARepeatedTextSharesTheFirstConversion) {
    RecentTexts texts;
    const QString first = texts.Get("New Result Data");
    const QString again = texts.Get(std::string("New Result Data"));
    EXPECT_EQ(first.constData(), again.constData());
}

// More distinct texts than are kept: the later ones are converted afresh and
// come out right, and the kept ones are never let go while the cache lives (the
// window's thread may be the only other holder).
TEST(RecentTexts, TextsBeyondTheKeptOnesComeOutRightAndTheKeptOnesStay) {
    RecentTexts texts;
    const QString first = texts.Get("Status 0");
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < 2 * RecentTexts::kCapacity; ++i) {
            const std::string input = "Status " + std::to_string(i);
            EXPECT_EQ(texts.Get(input), QString::fromStdString(input));
        }
    EXPECT_EQ(texts.Get("Status 0").constData(), first.constData());
}

// The engine's thread and the window's thread ask at the same time.
TEST(RecentTexts, TwoThreadsGetTheirOwnTexts) {
    RecentTexts texts;
    auto ask = [&texts](int offset, int* wrong) {
        for (int i = 0; i < 20000; ++i) {
            const std::string input = "Text " + std::to_string((i + offset) % 12);
            if (texts.Get(input) != QString::fromStdString(input)) ++*wrong;
        }
    };
    int wrongA = 0;
    int wrongB = 0;
    std::thread other(ask, 5, &wrongB);
    ask(0, &wrongA);
    other.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

}  // namespace
}  // namespace vantrel
