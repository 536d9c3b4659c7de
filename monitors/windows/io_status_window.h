#pragma once
// TIOForm "IO status": which I/O device to ask for (MID 0214) and what its
// eight relays and eight digital inputs report (MID 0215). One per session
// window, shown modally; it asks for a status through readRequested and shows
// whatever lamps it is given, shown or not.
#include <QDialog>
#include <array>
#include <optional>

#include "monitors/windows/io_status_view.h"

class QButtonGroup;

namespace vantrel {

class Indicator;
class UserPrompts;

class TIOForm : public QDialog {
    Q_OBJECT
public:
    explicit TIOForm(UserPrompts& prompts, QWidget* parent = nullptr);

    void ShowLamps(const IoStatusLamps& lamps);
    // The position chosen in IOID, which is the device number; none until a choice.
    std::optional<int> device() const;

    // "Read": asks for the chosen device, or says that none is chosen.
    void ReadClick();

signals:
    void readRequested(int device);

private:
    QWidget* BuildDeviceGroup();
    QWidget* BuildLampGroup(const char* title, const char* labelFormat, const char* namePrefix,
                            std::array<Indicator*, kEightLamps>& lamps);

    UserPrompts& prompts_;
    QButtonGroup* ioid_ = nullptr;
    std::array<Indicator*, kEightLamps> relayStatus_{};
    std::array<Indicator*, kEightLamps> digInStatus_{};
};

}  // namespace vantrel
