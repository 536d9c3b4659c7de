#pragma once
// TconnForm: how to reach a controller (Ethernet or serial line) and the
// session's timing parameters; remembers the IP addresses confirmed before.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>

#include "protocol/connection_parameters.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

class UserPrompts;

// A decimal integer: optional sign and digits, blanks around allowed.
// Empty when the text is no number or does not fit an int.
std::optional<int> ReadDecimalInteger(std::string_view text);
// Four decimal numbers separated by dots, read the way sscanf's "%d.%d.%d.%d"
// reads them: blanks before a number are skipped, ranges are not checked and
// whatever follows the fourth number is ignored ("10.0.0.1abc" passes).
bool IsDottedFourNumbers(std::string_view text);
// "Port:" must read as a non-zero number.
bool IsAcceptablePort(std::string_view text);

// Where the remembered addresses live: the user's configuration folder.
QString DefaultRememberedAddressesFile();

class TconnForm : public QDialog {
    Q_OBJECT
public:
    // The five timing edits, in the order of the dialog.
    static constexpr int kTimingEdits = 5;

    TconnForm(UserPrompts& prompts, QString addressesFile, QWidget* parent = nullptr);

    // Runs each time before the dialog is shown: resets the serial selections
    // and reloads the remembered addresses.
    void Activate();
    // The COM port list: system serial ports and, in demo mode, pseudo-terminals.
    void SetComPorts(const QStringList& ports);
    // The record the dialog stands for, read after OK.
    ConnectionParameters parameters() const;

    void ethButtClick();
    void serialButtClick();
    void Button1Click();
    void Button2Click();

protected:
    // Enter in the address, port, baud rate, type and parity boxes acts as OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void ModeToggled();
    void EnableLine(bool ethernet);
    void TimingEditChanged(int row);
    bool ValidEthernet();
    bool ValidSerial();
    void RememberEnteredAddress();

    UserPrompts& prompts_;
    QString addressesFile_;

    QRadioButton* ethButt = nullptr;
    QRadioButton* serialButt = nullptr;
    QComboBox* ip2 = nullptr;
    QLineEdit* port = nullptr;
    QComboBox* comport = nullptr;
    QComboBox* brate = nullptr;
    QComboBox* type = nullptr;
    QComboBox* Parity = nullptr;
    QCheckBox* KeepAliveCheckBox = nullptr;
    std::array<QLineEdit*, kTimingEdits> timingEdits_{};
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QList<QWidget*> ethernetLabels_;
    QList<QWidget*> serialLabels_;
};

}  // namespace vantrel
