#pragma once
// TMIDRev "Options": the revision (and no-ack flag) a request is sent with.
// One per session window; it keeps its values between uses.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vantrel {

class UserPrompts;

class TMIDRev : public QDialog {
    Q_OBJECT
public:
    // What the dialog shows for the request at hand.
    enum class Variant {
        WithNoAck,            // subscriptions: the no-ack box is shown
        WithoutNoAck,         // commands: revision only
        FirstRevision,        // revision only, reset to the first entry first
        MultiSpindleResult,   // no-ack hidden, "Data No System :" and "Send only new data :" shown
    };

    TMIDRev(UserPrompts& prompts, QWidget* parent = nullptr);

    // Shows the dialog modally for the variant; true on OK. The dialog is
    // restored afterwards (no-ack box shown, the two data fields hidden).
    bool Ask(Variant variant);

    int revision() const;
    bool noAck() const;
    QString dataNoSystem() const;
    int sendOnlyNewDataIndex() const;

private:
    void Show(Variant variant);
    void Restore();

    UserPrompts& prompts_;
    QComboBox* comboBox1_ = nullptr;
    QCheckBox* noAckFlag_ = nullptr;
    QLabel* noAckLabel_ = nullptr;
    QLabel* dataNoSystemLabel_ = nullptr;
    QLineEdit* eDataNoSystem_ = nullptr;
    QLabel* sendOnlyNewDataLabel_ = nullptr;
    QComboBox* cSendOnlyNewData_ = nullptr;
};

// The revisions offered by the revision lists: "1" to "20", "998", "999".
QStringList RevisionItems();

}  // namespace vantrel
