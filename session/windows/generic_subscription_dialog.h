#pragma once
// TgenericSubForm "Generic Subscription": a subscription to, or unsubscription
// from, any MID through MID 0008 or 0009. One for the program; the extra-data
// dialogs and the parameter-set chooser write into its extra data.
#include <QDialog>
#include <span>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace vantrel {

class UserPrompts;

// An entry of "Select  MID, application event data subscribed for:".
struct GenericSubscriptionEntry {
    const char* text;
    const char* mid;
    int kind;  // the result-subscription kind the entry sets (0 latest ... 4 time to time), -1 none
};
std::span<const GenericSubscriptionEntry> GenericSubscriptionEntries();

// The entries whose flows differ from the plain subscription.
namespace generic_entry {
inline constexpr int kRelayHandling = 13;
inline constexpr int kDiginHandling = 16;
inline constexpr int kFirstTrace = 19, kLastTrace = 23;
inline constexpr int kFirstVariableResult = 25, kLastVariableResult = 29;
inline constexpr int kPsetData = 32;
}  // namespace generic_entry

class TgenericSubForm : public QDialog {
    Q_OBJECT
public:
    TgenericSubForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Sets the dialog up for MID 0008: no-ack and wanted revision shown, extra data emptied.
    void PrepareSubscribe();
    // Sets the dialog up for MID 0009: no-ack and wanted revision hidden, extra data kept.
    void PrepareUnsubscribe();

    // The chosen entry of SubscribeMid, -1 when none.
    int entry() const;
    QString mid() const;
    int wantedRevision() const;
    int subscriptionRevision() const;
    QString extraData() const;
    void SetExtraData(const QString& text);
    bool noAck() const;
    // Set by the trace and variable-result entries; read by the extra-data dialog.
    int subscriptionKind() const { return subscriptionKind_; }

    // A choice in SubscribeMid: its MID into "MID", and the subscription kind.
    void SubscribeMidSelect(int index);

private:
    // The no-ack flag and the wanted revision belong to the subscription only.
    void ShowSubscriptionFields(bool shown);

    QFormLayout* form_ = nullptr;
    QHBoxLayout* noAckRow_ = nullptr;
    QComboBox* subscribeMid_ = nullptr;
    QLabel* midLabel_ = nullptr;
    QLineEdit* mid_ = nullptr;
    QLabel* wantedRevisionLabel_ = nullptr;
    QComboBox* wantedRevision_ = nullptr;
    QLineEdit* extraData_ = nullptr;
    QLabel* subMidRevLabel_ = nullptr;
    QComboBox* subMidRev_ = nullptr;
    QLabel* noAckLabel_ = nullptr;
    QCheckBox* noAckFlag_ = nullptr;
    int subscriptionKind_ = 0;
};

}  // namespace vantrel
