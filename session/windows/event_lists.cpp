/*
 * Builds the two history windows on one base, HistoryListWindow, which a HistoryListTexts table
 * tells apart by title, labels and object names. Add writes an entry both to the single-line
 * latest field and to the end of the list; the subclasses only format the entry first. Save writes
 * the list's lines as Latin-1 through FormatListFile and WriteWholeFile. Load replaces the list
 * with what ParseListFile finds in the file, and Reset empties it; none of the three touches the
 * latest field. A failed file call is reported through UserPrompts and leaves the list as it was.
 */
#include "session/windows/event_lists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/list_file.h"
#include "session/local_time.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

// The same filter serves Open and Save As; only Save As also gets kSuffix.
const QString kFilter = QStringLiteral("\"Text files (*.txt)\" (*.txt)");
const QString kSuffix = QStringLiteral("txt");
// Cap on the alarm window's latest field. QLineEdit cuts text set beyond it, so a 250-character
// entry shows its first 200 there while the list keeps all 250.
constexpr int kLatestEventLength = 200;

// The TAlarmEventList constructor finds its latest field by latestName, so that name must stay the
// one the base constructor gives the edit.
constexpr HistoryListTexts kAlarmEventTexts{
    "Alarm/Events", "ELatestEvent", "Latest event", "AlamEvents", "Event list", "ResetEventList", "Reset event list"};
constexpr HistoryListTexts kErrorCodeTexts{"Application Comand Error Code List",
                                           "ELatestError",
                                           "Latest error ",
                                           "ErrorCodeList",
                                           "Application error list",
                                           "ResetErrorCodeList",
                                           "Reset error list"};

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

}  // namespace

HistoryListWindow::HistoryListWindow(UserPrompts& prompts, const HistoryListTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts) {
    setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts.latestLabel, this));
    latest_ = new QLineEdit(this);
    latest_->setObjectName(texts.latestName);
    layout->addWidget(latest_);
    layout->addWidget(new QLabel(texts.listLabel, this));
    list_ = new QListWidget(this);
    list_->setObjectName(texts.listName);
    // The list opens with these two entries; Reset or a successful Load removes them.
    list_->addItems({"No error", "TestError"});
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "LoadFromFile", "Load from file"), &QPushButton::clicked, this,
            &HistoryListWindow::LoadFromFileClick);
    connect(AddButton(this, buttons, "SaveToFile", "Save to file"), &QPushButton::clicked, this,
            &HistoryListWindow::SaveToFileClick);
    connect(AddButton(this, buttons, texts.resetName, texts.resetCaption), &QPushButton::clicked, this,
            &HistoryListWindow::ResetClick);
    layout->addLayout(buttons);
    resize(520, 360);
}

QStringList HistoryListWindow::lines() const {
    QStringList result;
    for (int row = 0; row < list_->count(); ++row) result << list_->item(row)->text();
    return result;
}

QString HistoryListWindow::latest() const { return latest_->text(); }

void HistoryListWindow::Add(const QString& line) {
    latest_->setText(line);
    list_->addItem(line);
    // Keeps the newest entry in view as the list grows.
    list_->scrollToBottom();
}

void HistoryListWindow::SaveToFileClick() {
    const QString fileName = prompts_.SaveFileName(this, "Save As", QString(), kFilter, kSuffix);
    // An empty name means the user cancelled, so nothing is written.
    if (fileName.isEmpty()) return;
    std::vector<std::string> text;
    // Lines go out as Latin-1 and Load reads them back as Latin-1, so Latin-1 text comes back
    // unchanged.
    for (const QString& line : lines()) text.push_back(line.toLatin1().toStdString());
    QString error;
    if (!WriteWholeFile(fileName, QByteArray::fromStdString(FormatListFile(text)), &error))
        prompts_.ErrorBox(this, QString("Cannot write file \"%1\". %2").arg(fileName, error));
}

void HistoryListWindow::LoadFromFileClick() {
    const QString fileName = prompts_.OpenFileName(this, "Open", QString(), kFilter);
    if (fileName.isEmpty()) return;
    QString error;
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName, &error);
    if (!bytes) {
        prompts_.ErrorBox(this, QString("Cannot read file \"%1\". %2").arg(fileName, error));
        return;
    }
    // The list is cleared only after the read succeeded, so a failed Load keeps the current
    // entries.
    list_->clear();
    for (const std::string& line : ParseListFile(std::string_view(bytes->constData(), bytes->size())))
        list_->addItem(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

void HistoryListWindow::ResetClick() { list_->clear(); }

TAlarmEventList::TAlarmEventList(UserPrompts& prompts, QWidget* parent)
    : HistoryListWindow(prompts, kAlarmEventTexts, parent) {
    // Looks up the base's latest edit by its object name to apply the cap.
    findChild<QLineEdit*>(kAlarmEventTexts.latestName)->setMaxLength(kLatestEventLength);
}

void TAlarmEventList::AddEvent(const QString& text, const QString& eventNumber) {
    // For example, AddEvent("Overload", "12") adds "Overload EventNumber: 12".
    Add(text + " EventNumber: " + eventNumber);
}

TComndErrorCodeList::TComndErrorCodeList(UserPrompts& prompts, QWidget* parent)
    : HistoryListWindow(prompts, kErrorCodeTexts, parent) {}

void TComndErrorCodeList::AddCommandError(const QDateTime& at, const QString& text) {
    // The local timestamp text goes straight in front of the error text; no separator is added
    // here.
    Add(QString::fromStdString(FormatTimestamp(ToLocalTime(at))) + text);
}

}  // namespace vantrel
