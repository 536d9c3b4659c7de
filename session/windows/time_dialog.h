#pragma once
// TtimeForm "Time Management": the PC clock beside the controller's time, and
// the two time requests. The session window that opened it does the sending.
#include <QDateTime>
#include <QDialog>
#include <QTimer>

class QLineEdit;

namespace vantrel {

class UserPrompts;

struct ControllerTimeText {
    QString date;
    QString time;
};

// MID 0081's text: the date is its first 10 characters, the time from the 12th on.
ControllerTimeText SplitControllerTime(const QString& data);
// The time text of MID 0082.
QString SetTimeText(const QDateTime& at);

class TtimeForm : public QDialog {
    Q_OBJECT
public:
    TtimeForm(UserPrompts& prompts, QWidget* parent = nullptr);

    void ClearControllerTime();
    void ShowControllerTime(const QString& data);

signals:
    void setPcTimeRequested(const QString& time);
    void uploadSvTimeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RefreshPcTime();
    void CancelClick();

    QLineEdit* pct_ = nullptr;
    QLineEdit* pcd_ = nullptr;
    QLineEdit* pft_ = nullptr;
    QLineEdit* pfd_ = nullptr;
    QTimer clock_;
};

}  // namespace vantrel
