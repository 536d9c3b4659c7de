#pragma once
// The "Subscriptions" tab: one toggling button per kind of event the controller
// pushes, and the generic subscribe and unsubscribe for any MID. A press sends
// the request; the caption follows the controller's accept (MID 0005), which
// the engine reports.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

class QPushButton;

namespace vantrel {

class SessionContext;

// The data field of the multi-spindle result subscription (MID 0105) for the
// revision chosen: none for revisions up to 1 and from 4 on; "Data No System"
// zero-filled to 2 characters for revision 2; zero-filled to 10 characters and
// followed by the "Send only new data" position as one digit for revision 3.
std::string MultiSpindleSubscriptionData(int revision, std::string_view dataNoSystem, int sendOnlyNewDataIndex);

class SubscriptionsTab : public QWidget {
    Q_OBJECT
public:
    SubscriptionsTab(SessionContext& context, QWidget* parent = nullptr);

private:
    struct ButtonRow;
    using Click = void (SubscriptionsTab::*)(const ButtonRow&, QPushButton*);
    struct ButtonRow {
        const char* name;
        const char* label;
        const char* hint;
        const char* subscribeKey;
        const char* unsubscribeKey;
        Click click;
        bool enabledWithoutConnection;
    };
    enum class Sent { Nothing, Subscription, Unsubscription };

    void BuildTab();

    // What has to happen around a toggle's request: around(sent, key, send)
    // calls send() to put the request with key on its way.
    using SendAround =
        std::function<void(Sent sent, const std::string& key, const std::function<void()>& send)>;

    // The toggle shared by the buttons: unsubscribe, or subscribe with the
    // revision and no-ack flag chosen in "Options".
    Sent Toggle(const ButtonRow& row, QPushButton* button, bool clearNoAck = false, const SendAround& around = {});
    void StandardClick(const ButtonRow& row, QPushButton* button);
    void alarmClick(const ButtonRow& row, QPushButton* button);
    void syncResClick(const ButtonRow& row, QPushButton* button);
    void IdentSubClick(const ButtonRow& row, QPushButton* button);
    void SelectorSubClick(const ButtonRow& row, QPushButton* button);
    void LockBatchDoneSubClick(const ButtonRow& row, QPushButton* button);
    void MXResultSubClick(const ButtonRow& row, QPushButton* button);
    void RelaySubClick(const ButtonRow& row, QPushButton* button);
    void digFuncSubClick(const ButtonRow& row, QPushButton* button);
    void genericSubscribeClick(const ButtonRow& row, QPushButton* button);
    void genericUnsubscribeClick(const ButtonRow& row, QPushButton* button);

    void SetMonitorButton(const char* name, bool enabled);

    SessionContext& context_;
};

}  // namespace vantrel
