#pragma once
// The session's telegram viewer: every shown telegram as a bold title line and
// a hexadecimal dump. Telegrams are kept as bytes and only the lines in view
// are laid out; the view takes in what arrived on a short timer, so a
// controller sending thousands of telegrams a second does not freeze the
// window. The view follows the end unless the user scrolled back.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace vantrel {

class TelegramTextView;
class UserPrompts;

class TViewTelegram : public QWidget {
    Q_OBJECT
public:
    explicit TViewTelegram(UserPrompts& prompts, QWidget* parent = nullptr);

    // Title line, dump lines and an empty line, in the order of the calls.
    void AppendTelegram(bool received, const QDateTime& at, const QString& name, const QByteArray& bytes);
    // A bold line of the session (reconnect, connection closed) and an empty line.
    void AppendSessionLine(const QString& text);

    // 0: no limit of the user's; otherwise only the newest rows lines are kept.
    void SetRowLimit(int rows);
    // The number of lines the viewer keeps at most right now.
    int rowLimit() const;

    // Shows what arrived now rather than at the next tick of the timer.
    void Flush();
    // The viewer's lines joined by line feeds.
    QString text() const;
    int lineCount() const;
    void Clear();

    // The pop-up menu's commands.
    void SaveAs();
    void Print();

    TelegramTextView* RichEdit() const { return richEdit_; }

private:
    void ScheduleRefresh();

    UserPrompts& prompts_;
    TelegramTextView* richEdit_ = nullptr;
    QTimer refreshTimer_;
};

}  // namespace vantrel
