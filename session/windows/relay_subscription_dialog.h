#pragma once
// TRelaySubscribe: which relay or digital-input function to subscribe to or
// unsubscribe from, and whether its status telegrams go unacknowledged. One for
// the program; the caller prepares it for relays or inputs before each opening.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vantrel {

class UserPrompts;

// The controller's function vocabularies as the drop-down lists show them: the
// position is the function number, an empty entry closes each list.
QStringList RelayFunctionItems();
QStringList DiginFunctionItems();

class TRelaySubscribe : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Relay, Digin };
    enum class Action { None, Subscribe, Unsubscribe };

    TRelaySubscribe(UserPrompts& prompts, QWidget* parent = nullptr);

    // Caption, group and label for the kind; empties the number and enables
    // only the list that fits. The chosen action and the no-ack box stay.
    void Prepare(Kind kind);
    void PresetAction(Action action);

    Action action() const;
    QString functionText() const;
    // The function number; 0 when empty or not a number.
    int functionNumber() const;
    bool noAck() const;

    // "Ok": closes as confirmed only with an action and a function number.
    void OkClick();

private:
    UserPrompts& prompts_;
    QRadioButton* subscribe_ = nullptr;
    QRadioButton* unsubscribe_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* relayNo_ = nullptr;
    QComboBox* relaySelection_ = nullptr;
    QComboBox* diginSelection_ = nullptr;
    QCheckBox* noAckFlag_ = nullptr;
};

}  // namespace vantrel
