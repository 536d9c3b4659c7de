#pragma once
// TSelectorLedsForm "Selector Leds ": the lamps of one socket selector in one
// colour, for MID 0254 (green) or 0255 (red). One for the program, serving
// every session window.
#include <QDialog>
#include <array>

class QComboBox;

namespace vantrel {

class UserPrompts;

enum class SelectorColour { Green, Red };

inline constexpr std::size_t kSelectorLights = 8;

struct SelectorLeds {
    int device = 0;  // 0 to 15
    SelectorColour colour = SelectorColour::Green;
    // The list position of each light, light 1 first: 0 reset, 1 steady, 2
    // flash, 3 the empty entry (sent as it is: a tester may send odd values).
    std::array<int, kSelectorLights> lights{};
};

class TSelectorLedsForm : public QDialog {
    Q_OBJECT
public:
    TSelectorLedsForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // What "Ok" stored last.
    const SelectorLeds& leds() const { return leds_; }

    // "Ok": stores the lists' positions and closes as confirmed.
    void ButtonSendLedsClick();

private:
    QComboBox* deviceId_ = nullptr;
    QComboBox* ledColor_ = nullptr;
    std::array<QComboBox*, kSelectorLights> lights_{};
    SelectorLeds leds_;
};

}  // namespace vantrel
