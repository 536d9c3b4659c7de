#pragma once
// The session's telegram viewer: every shown telegram as a bold title line and
// a hexadecimal dump. Appends are queued as they came (the bytes shared, not
// copied) and formatted and written in batches on a short timer, so a
// controller sending thousands of telegrams a second does not freeze the
// window; the view follows the end unless the user scrolled back.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>

class QPlainTextEdit;

namespace vantrel {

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

    // Writes the queued lines now.
    void Flush();
    // The viewer's lines joined by line feeds (queued lines not included).
    QString text() const;
    void Clear();

    // The pop-up menu's commands.
    void SaveAs();
    void Print();

    QPlainTextEdit* RichEdit() const { return richEdit_; }

private:
    // A telegram or a session line waiting for the next batch.
    struct Entry {
        bool telegram = true;
        bool received = false;
        QDateTime at;
        QString text;      // the telegram's name, or the session line
        QByteArray bytes;  // the telegram
        std::size_t lines = 0;
    };

    void Queue(Entry entry);
    void WriteEntries();

    UserPrompts& prompts_;
    QPlainTextEdit* richEdit_ = nullptr;
    QTimer batchTimer_;
    std::deque<Entry> pending_;
    std::size_t pendingLines_ = 0;
    std::size_t droppedLines_ = 0;  // lines of the first pending entry the row limit dropped already
    // False while the document is empty: the first line goes into its first block.
    bool documentHasLines_ = false;
};

}  // namespace vantrel
