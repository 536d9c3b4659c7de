#pragma once
// TSetRelayForm "Set External Controlled Relays ": the position of each of the
// ten externally controlled relays. "Execute" asks for MID 0200 and leaves the
// dialog open, so that the relays can be set again with other positions. One
// for the program, serving every session window.
#include <QDialog>
#include <array>

class QComboBox;

namespace vantrel {

class UserPrompts;

inline constexpr std::size_t kControlledRelays = 10;
// The list position of each relay, relay 1 first: 0 off, 1 on, 2 flash, 3 do not care.
using RelayPositions = std::array<int, kControlledRelays>;

class TSetRelayForm : public QDialog {
    Q_OBJECT
public:
    TSetRelayForm(UserPrompts& prompts, QWidget* parent = nullptr);

    RelayPositions positions() const;

    void ExecuteClick();

signals:
    void executeRequested(const vantrel::RelayPositions& positions);

private:
    std::array<QComboBox*, kControlledRelays> lists_{};
};

}  // namespace vantrel
