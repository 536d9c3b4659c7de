#pragma once
// TTestMIDForm "Test MID": any MID with any data, sent through the session
// window that opened the dialog last. Not modal.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace vantrel {

class UserPrompts;

struct TestMidRequest {
    int mid = 0;
    int revision = 0;
    std::string data;
    bool lengthError = false;
};

inline constexpr int kMaxTestMidData = 3000;

// What the dialog's fields ask to send: numbers read as integers (0 when
// empty or no number), the data as typed up to its limit.
TestMidRequest ReadTestMid(const QString& mid, const QString& revision, const QString& data, bool lengthError);

class TTestMIDForm : public QDialog {
    Q_OBJECT
public:
    using Sender = std::function<void(const TestMidRequest&)>;

    TTestMIDForm(UserPrompts& prompts, QWidget* parent = nullptr);

    // Sends go to this sender for as long as owner lives.
    void Link(QObject* owner, Sender sender);

private:
    void SendClick();

    QLineEdit* mid_ = nullptr;
    QLineEdit* revision_ = nullptr;
    QLineEdit* data_ = nullptr;
    QCheckBox* lengthError_ = nullptr;
    QPointer<QObject> owner_;
    Sender sender_;
};

}  // namespace vantrel
