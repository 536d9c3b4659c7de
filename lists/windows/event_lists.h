#pragma once
// The two history windows of a session window: the alarm/event list
// (TAlarmEventList) and the command error-code list (TComndErrorCodeList). Each
// shows its newest entry in a field of its own and every entry in a list that
// can be saved to a text file, loaded back and emptied.
#include <QAbstractScrollArea>
#include <QDateTime>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vantrel {

class UserPrompts;

// The list of a history window: a read-only list box that keeps every entry
// but lays out and paints only the rows in view, all of one height, so that
// an entry costs the same after ten entries as after a million. Appended
// entries are taken in on a short timer and only while the list is shown; it
// follows the end unless the user scrolled back. A click or the arrow keys
// select an entry, Ctrl+C copies it.
class HistoryListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HistoryListView(QWidget* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    void Append(const QString& line);
    // Replaces every entry; the view starts again at the end.
    void SetLines(const QStringList& lines);
    // Takes in what was appended: scroll range, following the end, repaint.
    void Refresh();

    // -1 when no entry is selected.
    int currentRow() const { return current_; }
    int rowHeight() const;
    // The entry at the top of the view, and how many entries the view has room for.
    int topRow() const;
    int visibleRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool atEnd() const;
    void UpdateRange(bool followEnd);
    void SetCurrent(int row);
    void Measure(const QString& line);

    QStringList lines_;
    int widest_ = 0;  // pixels, of every entry
    int current_ = -1;
    QTimer refreshTimer_;
};

// What tells the two lists apart.
struct HistoryListTexts {
    const char* title;
    const char* latestName;
    const char* latestLabel;
    const char* listName;
    const char* listLabel;
    const char* resetName;
    const char* resetCaption;
};

class HistoryListWindow : public QWidget {
    Q_OBJECT
public:
    HistoryListWindow(UserPrompts& prompts, const HistoryListTexts& texts, QWidget* parent);

    QStringList lines() const;
    QString latest() const;
    // A new entry: it becomes the latest one and ends the list.
    void Add(const QString& line);

    void SaveToFileClick();
    void LoadFromFileClick();
    void ResetClick();

private:
    UserPrompts& prompts_;
    QLineEdit* latest_;
    HistoryListView* list_;
};

// The entry each list shows for an alarm event and for a command error.
QString AlarmEventLine(const QString& text, const QString& eventNumber);
QString CommandErrorLine(const QDateTime& at, const QString& text);

class TAlarmEventList : public HistoryListWindow {
    Q_OBJECT
public:
    TAlarmEventList(UserPrompts& prompts, QWidget* parent);
    void AddEvent(const QString& text, const QString& eventNumber);
};

class TComndErrorCodeList : public HistoryListWindow {
    Q_OBJECT
public:
    TComndErrorCodeList(UserPrompts& prompts, QWidget* parent);
    void AddCommandError(const QDateTime& at, const QString& text);
};

}  // namespace vantrel
