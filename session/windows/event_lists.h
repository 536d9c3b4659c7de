#pragma once
// The two history windows of a session window: the alarm/event list
// (TAlarmEventList) and the command error-code list (TComndErrorCodeList). Each
// shows its newest entry in a field of its own and every entry in a list that
// can be saved to a text file, loaded back and emptied.
#include <QDateTime>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantrel {

class UserPrompts;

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

    void SaveToFileClick();
    void LoadFromFileClick();
    void ResetClick();

protected:
    void Add(const QString& line);

private:
    UserPrompts& prompts_;
    QLineEdit* latest_;
    QListWidget* list_;
};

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
