/*
 * Implements the connection dialog. BuildForm lays out an Ethernet frame, a serial frame, five
 * timing edits and OK/Cancel, and the radio pair decides which frame is enabled. Before each
 * showing the owner calls SetComPorts and Activate, which reset the serial lists and reload the
 * remembered IP addresses from addressesFile_. OK, from its button or from Enter in a watched box,
 * validates only the active frame, saves the typed address for Ethernet and accepts. parameters()
 * then turns the widgets into a ConnectionParameters record, using the free parsing functions here
 * for the typed numbers.
 */
#include "app/connection_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "session/windows/readable_colours.h"
#include "app/remembered_addresses.h"
#include "session/windows/accessible_names.h"
#include "session/windows/user_prompts.h"

namespace vantrel {

namespace {

// One row per timing edit: what it shows, how much it takes, what it means.
struct TimingSetting {
    const char* objectName;
    const char* caption;
    const char* defaultText;
    // This is the longest text the edit accepts, for example 5 for the message timeout, which is
    // enough for its maximum of 10000.
    int maxLength;
    int minimum;  // valid range, for the colour only
    int maximum;
    // This is the member of ConnectionParameters that parameters() fills from this row's edit,
    // through record.*field.
    int ConnectionParameters::*field;
};

// The row order is the dialog's order and also the index into timingEdits_; BuildForm puts row r
// on grid line r/2, in the left pair for even r and the right pair for odd r.
constexpr std::array<TimingSetting, TconnForm::kTimingEdits> kTimingSettings{{
    {"KeepAliveTime", "KeepAlive time (sec):", "10", 2, 1, 300, &ConnectionParameters::keepAliveTime},
    {"MessageTimeOut", "Message Time out(Ms):", "2000", 5, 1, 10000, &ConnectionParameters::messageTimeout},
    {"Retransmissions", "Message retries:", "3", 2, 0, 20, &ConnectionParameters::messageRetries},
    {"LinkAckTimeout", "Link Ack Timeout(Ms)", "1000", 4, 1, 2000, &ConnectionParameters::linkAckTimeout},
    {"MaxNumbOutstMess", "Max Number Of outst messages:", "1", 2, 1, 7, &ConnectionParameters::maxOutstanding},
}};

// parameters() turns the chosen text into the baud number, so every entry must read as a decimal
// integer.
constexpr std::array kBaudRates{"2400", "4800", "9600", "19200", "38400", "57600", "115200"};
constexpr const char* kDefaultBaudRate = "9600";
// The index in "Type" is the line kind of the record.
constexpr std::array kLineTypes{"ASCII", "3964R"};
// The combo index of "Type" becomes portOrKind in parameters(), so ASCII must stay at 0 and 3964R
// at 1 to match the line kinds.
static_assert(kSerialAsciiKind == 0 && kSerial3964RKind == 1);
// The index of the chosen text becomes parityIndex in the record.
constexpr std::array kParities{"No parity", "Odd"};
constexpr const char* kDefaultPort = "4545";
// ip2 lists this many remembered addresses before it scrolls.
constexpr int kAddressLines = 30;
constexpr int kTimingEditDigits = 7;  // one width for all five, room for the longest

// These messages go to ErrorBox from the OK checks; ValidEthernet and ValidSerial show only the
// first one that fails.
constexpr const char* kInvalidIp = "Invalid IP Address!\n Ex: 10.40.23.21";
constexpr const char* kInvalidPort = "Invalid Port!\n Ex: 4711";
constexpr const char* kInvalidComPort = "Invalid Com port!\n Use one in the list";
constexpr const char* kInvalidBaudRate = "Invalid baudrate!\n Use one in the list";
constexpr const char* kInvalidType = "Invalid Com type!\n Use one in the list";
constexpr const char* kInvalidParity = "Invalid Parity !\n Use one in the list";

// These are the six characters that C's isspace accepts in the default locale, tested here without
// depending on the current locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Steps over what "%d" takes: blanks, a sign, at least one digit.
bool ScanNumber(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // This is true only if at least one digit followed; at stays past any blanks and sign even on
    // false, so " -12.3" from 0 ends at 4 with true, and " -x" ends at 2 with false.
    return at > digits;
}

// Any text that is not an int reads as 0: " 42 " gives 42, while "abc" and "" give 0.
int NumberIn(const QString& text) { return ReadDecimalInteger(text.toStdString()).value_or(0); }

// An index outside the list, such as -1 from a failed findText or 0 in an empty list, clears both
// the selection and the typed text, so no old text is left behind.
void SelectItem(QComboBox* box, int index) {
    if (index < 0 || index >= box->count()) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return;
    }
    box->setCurrentIndex(index);
    // In an editable box the line edit must be set as well, or the shown text could differ from
    // the chosen item.
    box->setEditText(box->itemText(index));
}

// Editable like the lists the user may type into; OK checks what was typed.
QComboBox* NewListBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // NoInsert stops Enter from adding typed text as a new item, so each list keeps only the fixed
    // choices that InList checks against.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

template <std::size_t N>
void AddItems(QComboBox* box, const std::array<const char*, N>& items) {
    for (const char* item : items) box->addItem(QString::fromLatin1(item));
}

// The match is exact and case-sensitive, so " 9600" or "odd" fail even though similar items exist.
bool InList(const QComboBox* box) { return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0; }

int IndexInList(const QComboBox* box) {
    // A text not in the list makes findText return -1, which is clamped to 0, so the first item's
    // index is returned.
    return std::max(0, box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// encodeName gives the file name's bytes in the file system's local encoding, which
// std::filesystem::path takes as a native narrow string.
std::filesystem::path NativePath(const QString& file) { return std::filesystem::path(QFile::encodeName(file).toStdString()); }

}  // namespace

// It trims blanks on both sides, drops one leading plus, then requires from_chars to consume the
// rest whole. " +42 " gives 42 and "-7" gives -7. "12a", "+-5" and "+" give nothing, and so does a
// value beyond int's range, which from_chars reports as result_out_of_range.
std::optional<int> ReadDecimalInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would reach from_chars as "-5" and be accepted.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    // This catches both blank input and a lone "+".
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsDottedFourNumbers(std::string_view text) {
    std::size_t at = 0;
    for (int number = 0; number < 4; ++number) {
        if (number > 0) {
            // The dot must follow the previous number directly, so "10 .40.23.21" fails here,
            // although a blank before a number is allowed.
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
        if (!ScanNumber(text, at)) return false;
    }
    // What follows the four numbers is accepted, but never the characters that
    // would break the remembered-addresses file.
    return text.find_first_of("|\r\n") == std::string_view::npos;
}

// A TCP port that can exist; 1 would be taken for the 3964R line kind.
bool IsAcceptablePort(std::string_view text) {
    // Unreadable text counts as 0, so "4711" passes while "", "0", "1" and "70000" fail.
    const long long port = ReadDecimalInteger(text).value_or(0);
    return port >= 2 && port <= 65535;
}

QString DefaultRememberedAddressesFile() {
    // Qt builds the per-user configuration folder from the application and organisation names, so
    // those must be set before this is called.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("Vantrel.cfg");
}

// prompts_ is held by reference, so the UserPrompts object must outlive the dialog.
TconnForm::TconnForm(UserPrompts& prompts, QString addressesFile, QWidget* parent)
    : QDialog(parent), prompts_(prompts), addressesFile_(std::move(addressesFile)) {
    setObjectName("TconnForm");
    setWindowTitle("Controller Connection");
    BuildForm();
    // BuildForm leaves every widget enabled; this call puts the dialog in Ethernet mode and
    // disables the serial frame.
    ethButtClick();
}

void TconnForm::BuildForm() {
    auto* layout = new QVBoxLayout(this);

    auto* ethernet = new QGroupBox(this);
    auto* ethernetLayout = new QFormLayout(ethernet);
    ethButt = new QRadioButton("Ethernet", ethernet);
    ethButt->setObjectName("ethButt");
    ethButt->setChecked(true);
    ethernetLayout->addRow(ethButt);
    ip2 = NewListBox("ip2", ethernet);
    ip2->setMaxVisibleItems(kAddressLines);
    ip2->setMinimumContentsLength(15);
    port = new QLineEdit(kDefaultPort, ethernet);
    port->setObjectName("port");
    for (auto [caption, field] : {std::pair<const char*, QWidget*>{"IP Address:", ip2}, {"Port:", port}}) {
        auto* label = new QLabel(caption, ethernet);
        label->setBuddy(field);
        // The captions are kept so that EnableLine greys them together with their fields.
        ethernetLabels_ << label;
        ethernetLayout->addRow(label, field);
    }

    auto* serial = new QGroupBox(this);
    auto* serialLayout = new QFormLayout(serial);
    serialButt = new QRadioButton("Serial", serial);
    serialButt->setObjectName("serialButt");
    serialLayout->addRow(serialButt);
    // The two sit in different frames, so they need a group to exclude each other.
    auto* mode = new QButtonGroup(this);
    mode->addButton(ethButt);
    mode->addButton(serialButt);
    comport = NewListBox("comport", serial);
    brate = NewListBox("brate", serial);
    AddItems(brate, kBaudRates);
    type = NewListBox("type", serial);
    AddItems(type, kLineTypes);
    Parity = NewListBox("Parity", serial);
    AddItems(Parity, kParities);
    const std::array<std::pair<const char*, QComboBox*>, 4> serialRows{{
        {"Com Port", comport}, {"Baudrate", brate}, {"Type", type}, {"Parity:", Parity}}};
    for (const auto& [caption, box] : serialRows) {
        auto* label = new QLabel(caption, serial);
        label->setBuddy(box);
        serialLabels_ << label;
        serialLayout->addRow(label, box);
    }
    KeepAliveCheckBox = new QCheckBox("Keep alive", serial);
    KeepAliveCheckBox->setObjectName("KeepAliveCheckBox");
    KeepAliveCheckBox->setChecked(true);
    serialLayout->addRow(KeepAliveCheckBox);

    auto* lines = new QHBoxLayout;
    lines->addWidget(ethernet, 1);
    lines->addWidget(serial, 1);
    layout->addLayout(lines);

    auto* timing = new QGroupBox("Timing", this);
    auto* timingLayout = new QGridLayout(timing);
    for (int row = 0; row < kTimingEdits; ++row) {
        const TimingSetting& setting = kTimingSettings[row];
        // The edit starts with its default text, and the TimingEditChanged call below colours it
        // at once.
        auto* edit = new QLineEdit(setting.defaultText, timing);
        edit->setObjectName(setting.objectName);
        edit->setMaxLength(setting.maxLength);
        // Each edit gets the width of seven zero digits plus 16 pixels of margin, so all five line
        // up.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kTimingEditDigits, '0')) + 16);
        auto* label = new QLabel(setting.caption, timing);
        label->setBuddy(edit);
        // Two columns of caption and edit.
        const int line = row / 2;
        const int column = (row % 2) * 3;
        timingLayout->addWidget(label, line, column);
        timingLayout->addWidget(edit, line, column + 1);
        timingEdits_[row] = edit;
        // row is captured by value, so each edit re-checks only its own setting when its text
        // changes.
        connect(edit, &QLineEdit::textChanged, this, [this, row] { TimingEditChanged(row); });
        TimingEditChanged(row);
    }
    // Columns 2 and 5 take the spare width, so captions and edits stay packed at the left of each
    // pair.
    timingLayout->setColumnStretch(2, 1);
    timingLayout->setColumnMinimumWidth(2, 16);
    timingLayout->setColumnStretch(5, 1);
    layout->addWidget(timing);

    auto* buttons = new QDialogButtonBox(this);
    Button1 = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    Button1->setObjectName("Button1");
    Button2 = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    Button2->setObjectName("Button2");
    // Enter acts as OK only where it is asked to, never through a default button.
    for (QPushButton* button : {Button1, Button2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    layout->addWidget(buttons);

    connect(Button1, &QPushButton::clicked, this, &TconnForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TconnForm::Button2Click);
    // Only ethButt is watched: toggled fires on it for both checking and unchecking, and the
    // button group makes checking serialButt uncheck it.
    connect(ethButt, &QRadioButton::toggled, this, &TconnForm::ModeToggled);
    // The combo boxes keep the focus for their line edits, so their own events are the ones to watch.
    for (QWidget* box : QList<QWidget*>{ip2, port, brate, type, Parity}) box->installEventFilter(this);

    setTabOrder(ip2, port);
    ip2->setFocus();
    // This runs last, so every widget, label and buddy exists when the accessible names are
    // assigned.
    NameControls(this);
}

// It reads the button's state rather than the signal's argument, so one slot serves both
// directions.
void TconnForm::ModeToggled() { ethButt->isChecked() ? ethButtClick() : serialButtClick(); }

void TconnForm::EnableLine(bool ethernet) {
    // true enables the address, the port and their captions and disables every serial widget;
    // false does the reverse.
    for (QWidget* widget : ethernetLabels_ + QList<QWidget*>{ip2, port}) widget->setEnabled(ethernet);
    for (QWidget* widget : serialLabels_ + QList<QWidget*>{comport, brate, type, Parity, KeepAliveCheckBox}) {
        widget->setEnabled(!ethernet);
    }
}

void TconnForm::ethButtClick() {
    // Checking a button that is already checked emits nothing, so the call from ModeToggled does
    // not loop back; a call from elsewhere switches the mode, and the group unchecks serialButt.
    ethButt->setChecked(true);
    EnableLine(true);
}

void TconnForm::serialButtClick() {
    // This unchecks ethButt through the group, which runs ModeToggled and so this method once more
    // before EnableLine here.
    serialButt->setChecked(true);
    EnableLine(false);
}

void TconnForm::TimingEditChanged(int row) {
    const TimingSetting& setting = kTimingSettings[row];
    QLineEdit* edit = timingEdits_[row];
    const std::optional<int> value = ReadDecimalInteger(edit->text().toStdString());
    // Empty or unreadable text counts as invalid, just like an out-of-range value: "0" is valid
    // for message retries (range 0 to 20) but not for keep-alive time.
    const bool valid = value && *value >= setting.minimum && *value <= setting.maximum;
    ShowValidity(*edit, valid);
}

void TconnForm::Activate() {
    // Every showing starts from the first COM port, 9600 baud, ASCII and no parity, whatever was
    // chosen the last time.
    SelectItem(comport, 0);
    // findText gives 2 here; if the text were missing, -1 would clear the box.
    SelectItem(brate, brate->findText(kDefaultBaudRate));
    SelectItem(type, 0);
    SelectItem(Parity, 0);

    ip2->clear();
    // The file is read from its native path; fromLocal8Bit below matches the toLocal8Bit used when
    // saving.
    std::vector<std::string> addresses = LoadRememberedAddresses(NativePath(addressesFile_));
    SortAddresses(addresses);
    for (const std::string& address : addresses) ip2->addItem(QString::fromLocal8Bit(address));
    // With no remembered addresses the list is empty, and SelectItem clears the address text.
    SelectItem(ip2, 0);
    ip2->setFocus();
}

void TconnForm::SetComPorts(const QStringList& ports) {
    // An empty port list leaves the box cleared, and then the Com port check fails on OK.
    comport->clear();
    comport->addItems(ports);
    SelectItem(comport, 0);
}

bool TconnForm::ValidEthernet() {
    // currentText is whatever is typed, which need not be a list item.
    if (!IsDottedFourNumbers(ip2->currentText().toStdString())) {
        prompts_.ErrorBox(this, kInvalidIp);
        return false;
    }
    if (!IsAcceptablePort(port->text().toStdString())) {
        prompts_.ErrorBox(this, kInvalidPort);
        return false;
    }
    return true;
}

bool TconnForm::ValidSerial() {
    const std::array<std::pair<const QComboBox*, const char*>, 4> checks{{
        {comport, kInvalidComPort},
        {brate, kInvalidBaudRate},
        {type, kInvalidType},
        {Parity, kInvalidParity},
    }};
    // The boxes are checked in this order, and only the first whose text is not an exact list item
    // gives a message.
    for (const auto& [box, error] : checks) {
        if (!InList(box)) {
            prompts_.ErrorBox(this, error);
            return false;
        }
    }
    return true;
}

void TconnForm::RememberEnteredAddress() {
    std::vector<std::string> addresses;
    addresses.reserve(static_cast<std::size_t>(ip2->count()));
    // The list is collected in shown order and in the local 8-bit encoding, matching the way
    // Activate loads it.
    for (int i = 0; i < ip2->count(); ++i) addresses.push_back(ip2->itemText(i).toLocal8Bit().toStdString());
    addresses = RememberAddress(std::move(addresses), ip2->currentText().toLocal8Bit().toStdString());
    // A file that cannot be written does not keep the dialog open.
    SaveRememberedAddresses(NativePath(addressesFile_), addresses);
}

void TconnForm::Button1Click() {
    // Only the active frame is validated, so the other frame's contents never block OK.
    if (ethButt->isChecked()) {
        if (!ValidEthernet()) return;
        RememberEnteredAddress();
    } else if (!ValidSerial()) {
        return;
    }
    // accept ends ExecDialog with Accepted; after that the owner reads parameters().
    accept();
}

void TconnForm::Button2Click() { reject(); }

// It reads the widgets as they stand, relying on OK having validated the active frame.
ConnectionParameters TconnForm::parameters() const {
    ConnectionParameters record;
    if (ethButt->isChecked()) {
        // For Ethernet, portOrKind holds the TCP port, which is at least 2 after validation;
        // serial lines put the line kind 0 or 1 there.
        record.portOrKind = NumberIn(port->text());
        record.host = ip2->currentText().trimmed().toStdString();
        // Ethernet records carry no baud rate and no parity, and they always keep alive.
        record.baudRate = 0;
        record.parityIndex = 0;
        record.keepAliveEnabled = true;
    } else {
        record.portOrKind = IndexInList(type);
        record.host = comport->currentText().trimmed().toStdString();
        // The list text is read as a number, for example "9600" gives 9600.
        record.baudRate = NumberIn(brate->currentText());
        record.parityIndex = IndexInList(Parity);
        record.keepAliveEnabled = KeepAliveCheckBox->isChecked();
    }
    for (int row = 0; row < kTimingEdits; ++row) {
        // Timing values are copied as typed through each row's member pointer; unreadable text
        // becomes 0, and the range only decides the colour.
        record.*(kTimingSettings[row].field) = NumberIn(timingEdits_[row]->text());
    }
    return record;
}

bool TconnForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter count.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            // Returning true consumes the key, so the watched box does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vantrel
