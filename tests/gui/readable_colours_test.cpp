// Colours with a meaning stay readable under a dark palette, and stay as
// they are under a light one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

#include "session/windows/readable_colours.h"

namespace vantrel::testing {
namespace {

const QColor kLightBase(Qt::white);
// A dark grey base; some of the meaningful colours below fall under 3:1 against it and must be
// lightened.
const QColor kDarkBase(0x30, 0x30, 0x30);

// The ratio is symmetric, and a colour against itself gives 1.
TEST(ReadableColours, ContrastRunsFromOneToTwentyOne) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), QColor(0, 128, 0)), 1.0, 0.001);
}

// On white the colour comes back unchanged. On the dark base the result reaches 3:1, and a colour
// already at 3:1 is returned as it is.
TEST(ReadableColours, AMeaningfulColourKeepsItsLookOnLightAndIsLightenedOnDarkUntilItReads) {
    const QColor meaningful[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 128, 0), QColor(192, 160, 0),
                                 QColor(255, 0, 255), QColor(Qt::black)};
    for (const QColor& colour : meaningful) {
        SCOPED_TRACE(colour.name().toStdString());
        EXPECT_EQ(ReadableOn(colour, kLightBase), colour);
        const QColor onDark = ReadableOn(colour, kDarkBase);
        EXPECT_GE(ContrastRatio(onDark, kDarkBase), 3.0);
        if (ContrastRatio(colour, kDarkBase) >= 3.0) {
            EXPECT_EQ(onDark, colour);
        }
    }
}

// `TextOn` picks black on the bright fills and white on dark navy.
TEST(ReadableColours, TextOnAFillIsBlackOnBrightFillsAndWhiteOnDarkOnes) {
    EXPECT_EQ(TextOn(QColor(0, 255, 0)), QColor(Qt::black));
    EXPECT_EQ(TextOn(QColor(192, 160, 0)), QColor(Qt::black));
    EXPECT_EQ(TextOn(QColor(0, 0, 128)), QColor(Qt::white));
}

// An application palette for the length of a test.
class DarkPalette : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette dark;
        dark.setColor(QPalette::Base, kDarkBase);
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    void TearDown() override { QApplication::setPalette(saved); }

    // Initialised at construction, before `SetUp` changes the palette, so `TearDown` restores the
    // one in use before the test.
    const QPalette saved = QApplication::palette();
};

// The valid state must restore the palette's own light text, not a fixed dark colour.
TEST_F(DarkPalette, AnInvalidEntryReadsRedAndAValidOneTakesThePalettesTextAgain) {
    QLineEdit entry("x");
    ShowValidity(entry, false);
    const QColor red = entry.palette().color(QPalette::Text);
    EXPECT_GT(red.red(), red.green());
    EXPECT_GE(ContrastRatio(red, kDarkBase), 3.0);
    ShowValidity(entry, true);
    EXPECT_EQ(entry.palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));
}

}  // namespace
}  // namespace vantrel::testing
