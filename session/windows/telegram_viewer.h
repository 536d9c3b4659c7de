#pragma once
// The session's telegram viewer: every shown telegram as a bold title line and
// a hexadecimal dump. Telegrams are kept as bytes and only the lines in view
// are laid out; the view takes in what arrived on a short timer, so a
// controller sending thousands of telegrams a second does not freeze the
// window. The view follows the end unless the user scrolled back.
//
// A filter bar above the view chooses the telegrams shown (the kept lines and
// the log file stay complete) and finds text; a pane beside the dump shows the
// fields of the selected telegram, decoded only when it is selected.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fields/telegram_fields.h"
#include "session/viewer_lines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace vantrel {

class TelegramTextView;
class UserPrompts;

// What the viewer keeps of a shown telegram: title line, dump lines and an
// empty line, in the order of the calls.
void AppendViewerTelegram(ViewerLines& lines, bool received, const QDateTime& at, const QString& name,
                          const QByteArray& bytes);
// A bold line of the session (reconnect, connection closed) and an empty line.
void AppendViewerSessionLine(ViewerLines& lines, const QString& text);
// The lines kept at most for a row limit of the user's (0: none).
std::size_t ViewerLineLimit(int rows);

class TViewTelegram : public QWidget {
    Q_OBJECT
public:
    // A viewer of lines of its own.
    explicit TViewTelegram(UserPrompts& prompts, QWidget* parent = nullptr);
    // A viewer of lines kept by its owner, which outlive it; shows what they hold already.
    TViewTelegram(UserPrompts& prompts, ViewerLines& lines, QWidget* parent);

    void AppendTelegram(bool received, const QDateTime& at, const QString& name, const QByteArray& bytes);
    void AppendSessionLine(const QString& text);
    // Lines were appended to the kept lines by their owner: shown at the next tick.
    void LinesAppended();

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

    // The pop-up menu's commands. Both write every kept line, whatever the
    // filter shows: the file is the record of the session, as the log is.
    void SaveAs();
    void Print();

    // Names the connection in captures: "host:port" or the serial device.
    void SetConnection(const QString& text) { connection_ = text.toStdString(); }
    // New lines are drawn this much later than the others' (see RefreshStagger).
    void SetRefreshStagger(std::chrono::milliseconds stagger);
    // How long new lines wait before they are drawn (see ViewerRefreshInterval).
    std::chrono::milliseconds refreshInterval() const { return refreshTimer_.intervalAsDuration(); }

    // Takes in the filter bar now rather than after the user stopped typing.
    void ApplyFilter();
    // Finds the text of the find box after (or before) the cursor, wrapping round.
    bool FindNext(bool forward = true);
    // Selects the entry (as ViewerLines numbers it) and shows its fields.
    void SelectEntry(std::uint64_t entry);

    TelegramTextView* RichEdit() const { return richEdit_; }
    QTableWidget* fieldPane() const { return fieldPane_; }
    QLabel* countLabel() const { return count_; }

private:
    TViewTelegram(UserPrompts& prompts, std::unique_ptr<ViewerLines> own, QWidget* parent);
    void BuildFilterBar(QWidget* bar);
    void ScheduleRefresh();
    void UpdateCount();
    void ShowFields(std::uint64_t entry);
    void MarkSelectedField();
    void SaveCapture(const QString& fileName);

    UserPrompts& prompts_;
    std::unique_ptr<ViewerLines> ownLines_;  // without an owner's
    TelegramTextView* richEdit_ = nullptr;
    QComboBox* direction_ = nullptr;
    QLineEdit* mids_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* condition_ = nullptr;
    QLabel* count_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QPushButton* findPrevious_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTableWidget* fieldPane_ = nullptr;
    std::vector<TelegramField> fields_;
    std::string connection_;
    QTimer refreshTimer_;
    std::chrono::milliseconds refreshStagger_{0};
    QTimer filterTimer_;
};

}  // namespace vantrel
