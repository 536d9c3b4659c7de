/*
 * Builds the telegram viewer window: a filter and find bar above a splitter that holds the
 * TelegramTextView and a table of the selected telegram's fields. Appends go straight into the
 * ViewerLines store and only start a single-shot timer, so Flush refreshes the view at most once
 * per interval and then recomputes that interval from how many lines arrived. Filter entries reach
 * ApplyFilter through a second, delayed timer. Selecting an entry, by click, up and down, find or
 * SelectEntry, fills fields_ and the table through ShowFields, and the current row marks that
 * field's bytes in the dump. Save As writes text or a pcapng capture, and Print writes a PDF.
 */
#include "session/windows/telegram_viewer.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <string>

#include "capture/pcapng_file.h"
#include "fields/telegram_filter.h"
#include "session/local_time.h"
#include "session/telegram_log_format.h"
#include "session/windows/telegram_text_view.h"
#include "session/windows/readable_colours.h"
#include "session/windows/user_prompts.h"
#include "session/windows/viewer_capture.h"
#include "session/windows/viewer_pacing.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

// Without a limit of the user's the viewer still stops growing here, so that
// its memory stays bounded however long a session runs; the log file keeps
// everything.
constexpr int kMaxRowsWithoutLimit = 100000;

const QString kSaveCaption = QStringLiteral("Save As");
const QString kSaveFilter = QStringLiteral("\"Text files (*.txt)\" (*.txt);;pcapng captures (*.pcapng)");
const QString kCaptureSuffix = QStringLiteral(".pcapng");
const QString kSaveSuffix = QStringLiteral("txt");
const QString kPrintCaption = QStringLiteral("Print");
const QString kPrintFilter = QStringLiteral("PDF files (*.pdf)");
const QString kPrintSuffix = QStringLiteral("pdf");

// The filter follows the typing once the user pauses.
constexpr int kFilterDelayMs = 300;

const QString kMidsHint = QStringLiteral("MIDs to show, for example 61,900 or 1-99; empty: all");
const QString kConditionHint =
    QStringLiteral("A condition on a field of the telegram, for example torque > 25 or tightening status = OK");

enum FieldColumn { kFieldName, kFieldOffset, kFieldRaw, kFieldValue, kFieldColumns };

// toLatin1 turns characters above U+00FF into '?', so every character stays one byte.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Control characters as the dump's character column shows them.
QString Printable(std::string_view raw) {
    std::string out(raw);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and the byte 0x7f become '.', so a field holding a NUL or a CR stays on
        // one table row; bytes from 0x80 up are kept.
        if (byte < 0x20 || byte == 0x7f) c = '.';
    }
    return FromLatin1(out);
}

std::string Lowered(std::string text) {
    // The needle is lowered the same way, which makes the search case-insensitive for ASCII
    // letters.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Where the text is in the visible part of the line, searching forward from
// `from` or backward from before `before`.
std::optional<std::size_t> FindInLine(const ViewerLine& line, const std::string& needle, std::size_t from,
                                       bool forward) {
    const std::string text = Lowered(line.text);
    // Continuation lines begin with a prefix of kLogPrefixWidth columns that the search leaves
    // out. A forward search starts at or after the prefix, and a backward hit inside it is
    // rejected.
    const std::size_t visible = line.kind == ViewerLine::Kind::Continuation ? kLogPrefixWidth : 0;
    std::size_t at = std::string::npos;
    if (forward) {
        at = text.find(needle, std::max(from, visible));
    } else if (from > 0) {
        // The search looks before from: rfind at from - 1 finds matches starting at most there,
        // and from 0 has nothing before it.
        at = text.rfind(needle, from - 1);
    }
    if (at == std::string::npos || at < visible) return std::nullopt;
    return at;
}

// Validity of an entry of the filter bar: red with the message as its tip when bad.
void ShowEntryValidity(QLineEdit& entry, const std::string& error, const QString& hint) {
    ShowValidity(entry, error.empty());
    // A valid entry gets its usage hint back as the tip.
    entry.setToolTip(error.empty() ? hint : QString::fromStdString(error));
}

QString LineText(const ViewerLine& line) {
    return QString::fromLatin1(line.text.data(), static_cast<qsizetype>(line.text.size()));
}

// The lines with their styles as a document, for the printer.
void WriteDocument(const ViewerLines& lines, QTextDocument& document, const QFont& font, const QColor& background) {
    document.setDefaultFont(font);
    QTextCharFormat regular;
    regular.setFontWeight(QFont::Normal);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat hidden = bold;
    // Hidden runs are printed bold in the background colour, so they stay invisible on paper as in
    // the view.
    hidden.setForeground(background);

    QTextCursor cursor(&document);
    // One edit block builds the whole text as a single change.
    cursor.beginEditBlock();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // A block is inserted before every line but the first, which gives one paragraph per line
        // and no empty one at the end.
        if (index > 0) cursor.insertBlock();
        const ViewerLine line = lines.Line(index);
        for (const ViewerRun& run : line.Runs()) {
            const QTextCharFormat& format = run.style == ViewerRunStyle::Bold     ? bold
                                            : run.style == ViewerRunStyle::Hidden ? hidden
                                                                                  : regular;
            cursor.insertText(QString::fromLatin1(run.text.data(), static_cast<qsizetype>(run.text.size())), format);
        }
    }
    cursor.endEditBlock();
}

}  // namespace

void AppendViewerTelegram(ViewerLines& lines, bool received, const QDateTime& at, const QString& name,
                          const QByteArray& bytes) {
    // The store takes microseconds since the epoch: the milliseconds times 1000.
    lines.AppendTelegram(received ? TelegramDirection::Received : TelegramDirection::Sent, ToLocalTime(at),
                         Latin1(name), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                         at.toMSecsSinceEpoch() * 1000);
}

void AppendViewerSessionLine(ViewerLines& lines, const QString& text) { lines.AppendSessionLine(Latin1(text)); }

// Zero or a negative count means no limit of the user's, so 0 gives kMaxRowsWithoutLimit and 500
// gives 500.
std::size_t ViewerLineLimit(int rows) { return static_cast<std::size_t>(rows > 0 ? rows : kMaxRowsWithoutLimit); }

TViewTelegram::TViewTelegram(UserPrompts& prompts, QWidget* parent)
    : TViewTelegram(prompts, std::make_unique<ViewerLines>(), parent) {}

TViewTelegram::TViewTelegram(UserPrompts& prompts, std::unique_ptr<ViewerLines> own, QWidget* parent)
    : TViewTelegram(prompts, *own, parent) {
    own->SetLimit(kMaxRowsWithoutLimit);
    ownLines_ = std::move(own);
}

TViewTelegram::TViewTelegram(UserPrompts& prompts, ViewerLines& lines, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), richEdit_(new TelegramTextView(lines, this)) {
    setWindowTitle(QStringLiteral("View Telegrams"));

    richEdit_->setObjectName(QStringLiteral("RichEdit"));
    richEdit_->setAccessibleName(QStringLiteral("Telegrams"));
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    fieldPane_ = new QTableWidget(0, kFieldColumns, this);
    fieldPane_->setObjectName(QStringLiteral("FieldPane"));
    fieldPane_->setAccessibleName(QStringLiteral("Fields of the selected telegram"));
    fieldPane_->setHorizontalHeaderLabels(
        {QStringLiteral("Field"), QStringLiteral("Offset"), QStringLiteral("Raw"), QStringLiteral("Value")});
    fieldPane_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fieldPane_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fieldPane_->setSelectionMode(QAbstractItemView::SingleSelection);
    fieldPane_->verticalHeader()->hide();
    fieldPane_->verticalHeader()->setDefaultSectionSize(fieldPane_->fontMetrics().height() + 6);
    fieldPane_->horizontalHeader()->setStretchLastSection(true);
    fieldPane_->setWordWrap(false);
    // Any change of the current row, by mouse or keys, marks that field's bytes again.
    connect(fieldPane_, &QTableWidget::currentCellChanged, this, [this] { MarkSelectedField(); });

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("ViewerSplitter"));
    splitter_->setAccessibleName(QStringLiteral("Telegrams and fields"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(richEdit_);
    splitter_->addWidget(fieldPane_);
    // A 3 to 2 split gives the text the larger share of the height.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 2);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("FilterBar"));
    BuildFilterBar(bar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(bar);
    layout->addWidget(splitter_, 1);

    richEdit_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveAs = new QAction(QStringLiteral("Save As..."), richEdit_);
    auto* clear = new QAction(QStringLiteral("Clear"), richEdit_);
    auto* print = new QAction(QStringLiteral("Print"), richEdit_);
    saveAs->setShortcut(QKeySequence::SaveAs);
    print->setShortcut(QKeySequence::Print);
    richEdit_->addActions({saveAs, clear, print});
    connect(saveAs, &QAction::triggered, this, &TViewTelegram::SaveAs);
    connect(clear, &QAction::triggered, this, &TViewTelegram::Clear);
    connect(print, &QAction::triggered, this, &TViewTelegram::Print);
    connect(richEdit_, &TelegramTextView::entrySelected, this, [this](quint64 entry) { ShowFields(entry); });

    // Single shot: ScheduleRefresh starts it only when it is idle, so a burst of appends yields
    // one Flush per interval.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kViewerRefreshInterval);
    connect(&refreshTimer_, &QTimer::timeout, this, &TViewTelegram::Flush);
    // Single shot, and restarted on each edit, so the filter runs once the typing pauses.
    filterTimer_.setSingleShot(true);
    filterTimer_.setInterval(kFilterDelayMs);
    connect(&filterTimer_, &QTimer::timeout, this, &TViewTelegram::ApplyFilter);

    UpdateCount();
    // Wide enough for a prefix and a full dump line, tall enough for the fields of a result.
    constexpr int kColumns = static_cast<int>(kLogDumpLineWidth) + 4;
    // The width follows the character grid plus the vertical scroll bar, so a full dump line fits
    // without scrolling sideways.
    resize(richEdit_->charWidth() * kColumns + richEdit_->verticalScrollBar()->sizeHint().width(), 680);
}

void TViewTelegram::BuildFilterBar(QWidget* bar) {
    direction_ = new QComboBox(bar);
    direction_->setObjectName(QStringLiteral("FilterDirection"));
    direction_->addItems({QStringLiteral("All"), QStringLiteral("Received"), QStringLiteral("Sent")});
    direction_->setAccessibleName(QStringLiteral("Show telegrams of direction"));
    mids_ = new QLineEdit(bar);
    mids_->setObjectName(QStringLiteral("FilterMids"));
    mids_->setAccessibleName(QStringLiteral("Show MIDs"));
    mids_->setPlaceholderText(QStringLiteral("61,900 or 1-99"));
    mids_->setToolTip(kMidsHint);
    name_ = new QLineEdit(bar);
    name_->setObjectName(QStringLiteral("FilterName"));
    name_->setAccessibleName(QStringLiteral("Show telegrams whose name contains"));
    condition_ = new QLineEdit(bar);
    condition_->setObjectName(QStringLiteral("FilterField"));
    condition_->setAccessibleName(QStringLiteral("Show telegrams whose field meets the condition"));
    condition_->setPlaceholderText(QStringLiteral("torque > 25"));
    condition_->setToolTip(kConditionHint);
    count_ = new QLabel(bar);
    count_->setObjectName(QStringLiteral("FilterCount"));
    count_->setAccessibleName(QStringLiteral("Telegrams shown"));
    findText_ = new QLineEdit(bar);
    findText_->setObjectName(QStringLiteral("FindText"));
    findText_->setAccessibleName(QStringLiteral("Find text in titles and dumps"));
    findPrevious_ = new QPushButton(QStringLiteral("Previous"), bar);
    findPrevious_->setObjectName(QStringLiteral("FindPrevious"));
    findPrevious_->setAccessibleName(QStringLiteral("Find previous"));
    findNext_ = new QPushButton(QStringLiteral("Next"), bar);
    findNext_->setObjectName(QStringLiteral("FindNext"));
    findNext_->setAccessibleName(QStringLiteral("Find next"));
    findStatus_ = new QLabel(bar);
    findStatus_->setObjectName(QStringLiteral("FindStatus"));
    findStatus_->setAccessibleName(QStringLiteral("Find result"));

    // Each caption is the buddy of its entry, so the & mnemonics move focus to that entry.
    auto label = [bar](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text, bar);
        caption->setBuddy(buddy);
        return caption;
    };
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 4, 4, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(QStringLiteral("&Direction:"), direction_), 0, 0);
    grid->addWidget(direction_, 0, 1);
    grid->addWidget(label(QStringLiteral("&MIDs:"), mids_), 0, 2);
    grid->addWidget(mids_, 0, 3);
    grid->addWidget(label(QStringLiteral("&Name:"), name_), 1, 0);
    grid->addWidget(name_, 1, 1);
    grid->addWidget(label(QStringLiteral("F&ield:"), condition_), 1, 2);
    grid->addWidget(condition_, 1, 3);
    grid->addWidget(count_, 0, 4, 1, 2);
    grid->addWidget(findStatus_, 1, 4, 1, 2);
    grid->addWidget(label(QStringLiteral("Fin&d:"), findText_), 2, 0);
    grid->addWidget(findText_, 2, 1, 1, 3);
    grid->addWidget(findPrevious_, 2, 4);
    grid->addWidget(findNext_, 2, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // start restarts an active timer, so each keystroke pushes the filter back by the delay, while
    // Enter applies it at once.
    const auto later = [this] { filterTimer_.start(); };
    // A direction choice is applied at once, with no delay.
    connect(direction_, &QComboBox::currentIndexChanged, this, &TViewTelegram::ApplyFilter);
    for (QLineEdit* entry : {mids_, name_, condition_}) {
        connect(entry, &QLineEdit::textEdited, this, later);
        connect(entry, &QLineEdit::returnPressed, this, &TViewTelegram::ApplyFilter);
    }
    // Enter in the find entry searches forward, as Next does.
    connect(findText_, &QLineEdit::returnPressed, this, [this] { FindNext(true); });
    connect(findNext_, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(findPrevious_, &QPushButton::clicked, this, [this] { FindNext(false); });
}

void TViewTelegram::AppendTelegram(bool received, const QDateTime& at, const QString& name,
                                   const QByteArray& bytes) {
    AppendViewerTelegram(richEdit_->lines(), received, at, name, bytes);
    ScheduleRefresh();
}

void TViewTelegram::AppendSessionLine(const QString& text) {
    AppendViewerSessionLine(richEdit_->lines(), text);
    ScheduleRefresh();
}

void TViewTelegram::LinesAppended() { ScheduleRefresh(); }

void TViewTelegram::SetRefreshStagger(std::chrono::milliseconds stagger) {
    refreshStagger_ = stagger;
    // The stagger is added to this interval and to every interval Flush computes later.
    refreshTimer_.setInterval(kViewerRefreshInterval + stagger);
}

void TViewTelegram::ScheduleRefresh() {
    // Starting only when idle keeps a steady flow of appends from putting the refresh off
    // indefinitely, which restarting on each append would do.
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void TViewTelegram::SetRowLimit(int rows) {
    // Flushing now drops the lines over a smaller limit from the view and the count at once,
    // rather than at the next append.
    richEdit_->lines().SetLimit(ViewerLineLimit(rows));
    Flush();
}

int TViewTelegram::rowLimit() const { return static_cast<int>(richEdit_->lines().limit()); }

void TViewTelegram::Flush() {
    // Flush may be called directly, so any pending timer run is cancelled.
    refreshTimer_.stop();
    const TelegramTextView::Refreshed refreshed = richEdit_->Refresh();
    // The next interval comes from the lines just added, the rows in view and whether the end is
    // followed, plus the stagger.
    refreshTimer_.setInterval(
        ViewerRefreshInterval(refreshed.newLines, static_cast<std::size_t>(richEdit_->visibleRows()),
                              refreshed.followsEnd) +
        refreshStagger_);
    // The row limit may have dropped the selected telegram.
    const auto selected = richEdit_->selectedEntry();
    if (selected && !richEdit_->lines().EntryAt(*selected)) {
        richEdit_->SelectEntry(std::nullopt, false);
        fields_.clear();
        fieldPane_->setRowCount(0);
    }
    UpdateCount();
}

void TViewTelegram::UpdateCount() {
    const ViewerLines& lines = richEdit_->lines();
    // The shown count appears only while a filter is set.
    count_->setText(lines.filtered()
                        ? QStringLiteral("%1 of %2 telegrams").arg(lines.shownTelegrams()).arg(lines.keptTelegrams())
                        : QStringLiteral("%1 telegrams").arg(lines.keptTelegrams()));
}

void TViewTelegram::ApplyFilter() {
    filterTimer_.stop();
    TelegramFilter filter;
    // Index 0, "All", leaves the direction unset.
    if (direction_->currentIndex() == 1) filter.direction = TelegramDirection::Received;
    if (direction_->currentIndex() == 2) filter.direction = TelegramDirection::Sent;

    // A bad entry leaves the filter as it was, so that half-typed text never empties the view.
    bool valid = true;
    std::string error;
    const QString mids = mids_->text().trimmed();
    if (!mids.isEmpty()) {
        if (auto parsed = ParseMidList(Latin1(mids), &error)) filter.mids = std::move(*parsed);
        else valid = false;
    }
    // Each entry shows its own error, and error is cleared between them so the condition entry
    // never shows the MID message.
    ShowEntryValidity(*mids_, error, kMidsHint);
    error.clear();
    filter.nameText = Latin1(name_->text().trimmed());
    const QString condition = condition_->text().trimmed();
    if (!condition.isEmpty()) {
        if (auto parsed = ParseFieldCondition(Latin1(condition), &error)) filter.condition = std::move(*parsed);
        else valid = false;
    }
    ShowEntryValidity(*condition_, error, kConditionHint);
    // Both entries are checked and marked before this return, so both can show errors at once.
    if (!valid) return;

    ViewerLines& lines = richEdit_->lines();
    // An empty filter removes the predicate instead of installing one that matches everything.
    if (filter.empty()) {
        lines.SetFilter(nullptr);
    } else {
        // The lambda owns the filter, moved into its capture, so the filter lives as long as the
        // store keeps the predicate.
        lines.SetFilter([filter = std::move(filter)](const ViewerEntry& entry) {
            return Matches(filter, entry.direction, entry.text, entry.bytes);
        });
    }
    // The view resets its selection and range for the newly numbered shown lines.
    richEdit_->FilterChanged();
    UpdateCount();
}

bool TViewTelegram::FindNext(bool forward) {
    findStatus_->clear();
    const std::string needle = Lowered(Latin1(findText_->text()));
    const ViewerLines& lines = richEdit_->lines();
    const std::size_t count = lines.shownSize();
    if (needle.empty() || count == 0) return false;
    // A forward search starts at the selection's end and a backward one at its start, so pressing
    // Next again moves past the last match.
    const auto [index, column] = richEdit_->cursorPlace(forward);
    // Round once: from the cursor to the end, from the start to the cursor.
    for (std::size_t step = 0; step <= count; ++step) {
        const std::size_t at = forward ? (index + step) % count : (index + count - step % count) % count;
        const ViewerLine line = lines.ShownLine(at);
        // On the first line the search starts at the cursor's column. Later lines start at column
        // 0 going forward, or at size + 1 going backward so that rfind considers every start.
        const std::size_t from = step == 0 ? column : forward ? 0 : line.text.size() + 1;
        if (const auto found = FindInLine(line, needle, from, forward)) {
            richEdit_->SelectText(at, *found, *found + needle.size());
            const std::uint64_t entry = lines.ShownOwner(at).entry;
            // Fields are refilled only when the match lies in another entry. No signal is emitted,
            // because the window updates itself here.
            if (richEdit_->selectedEntry() != entry) {
                richEdit_->SelectEntry(entry, false);
                ShowFields(entry);
            }
            return true;
        }
    }
    findStatus_->setText(QStringLiteral("\"%1\" not found").arg(findText_->text()));
    return false;
}

void TViewTelegram::SelectEntry(std::uint64_t entry) {
    richEdit_->SelectEntry(entry, true);
    ShowFields(entry);
}

void TViewTelegram::ShowFields(std::uint64_t entry) {
    // The field chosen in the telegram before stays chosen in this one.
    const auto oldRow = static_cast<std::size_t>(fieldPane_->currentRow());
    const std::string keep = oldRow < fields_.size() ? fields_[oldRow].name : std::string();
    fields_.clear();
    if (const auto kept = richEdit_->lines().EntryAt(entry)) {
        // A telegram is split into its fields. A session line becomes one pseudo-field with width
        // 0, so its offset stays blank and no bytes are marked.
        if (kept->telegram) fields_ = DescribeTelegram(kept->bytes, kept->direction);
        else fields_.push_back({"session line", 0, 0, std::string(kept->text), std::string(kept->text), std::nullopt});
    }
    // Signals stay blocked while the rows are rebuilt, so currentCellChanged cannot mark bytes
    // from half-built rows; marking happens once at the end.
    const QSignalBlocker quiet(fieldPane_);
    fieldPane_->clearContents();
    fieldPane_->setRowCount(static_cast<int>(fields_.size()));
    int keepRow = -1;
    for (std::size_t row = 0; row < fields_.size(); ++row) {
        const TelegramField& field = fields_[row];
        const auto r = static_cast<int>(row);
        fieldPane_->setItem(r, kFieldName, new QTableWidgetItem(FromLatin1(field.name)));
        // Fields with no width show no offset.
        auto* offset = new QTableWidgetItem(field.width > 0 ? QString::number(field.offset) : QString());
        offset->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fieldPane_->setItem(r, kFieldOffset, offset);
        fieldPane_->setItem(r, kFieldRaw, new QTableWidgetItem(Printable(field.raw)));
        fieldPane_->setItem(r, kFieldValue, new QTableWidgetItem(Printable(field.value)));
        if (keepRow < 0 && !keep.empty() && field.name == keep) keepRow = r;
    }
    fieldPane_->resizeColumnsToContents();
    // Row -1, when the old field name is absent, leaves no row current, and MarkSelectedField then
    // clears the marks.
    fieldPane_->setCurrentCell(keepRow, kFieldName);
    MarkSelectedField();
}

void TViewTelegram::MarkSelectedField() {
    const int row = fieldPane_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= fields_.size()) {
        // No current row, or a row beyond the fields, clears the marks.
        richEdit_->MarkBytes(0, 0);
        return;
    }
    const TelegramField& field = fields_[static_cast<std::size_t>(row)];
    richEdit_->MarkBytes(field.offset, field.width);
}

int TViewTelegram::lineCount() const { return static_cast<int>(richEdit_->lines().size()); }

QString TViewTelegram::text() const {
    const ViewerLines& lines = richEdit_->lines();
    QString out;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Lines are joined with '\n', with none after the last.
        if (index > 0) out += QLatin1Char('\n');
        out += LineText(lines.Line(index));
    }
    return out;
}

void TViewTelegram::Clear() {
    // The store is cleared first, so Flush below rebuilds the range and the count from an empty
    // store.
    richEdit_->lines().Clear();
    richEdit_->ClearSelection();
    richEdit_->SelectEntry(std::nullopt, false);
    fields_.clear();
    fieldPane_->setRowCount(0);
    Flush();
}

void TViewTelegram::SaveAs() {
    const QString fileName = prompts_.SaveFileName(this, kSaveCaption, QString(), kSaveFilter, kSaveSuffix);
    if (fileName.isEmpty()) return;
    // The chosen name decides the format: a .pcapng ending, in any case, writes a capture.
    if (fileName.endsWith(kCaptureSuffix, Qt::CaseInsensitive)) {
        SaveCapture(fileName);
        return;
    }
    const ViewerLines& lines = richEdit_->lines();
    QByteArray out;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Each line is written as UTF-8 followed by CRLF, the last one included. Bytes from 0x80
        // up become two-byte sequences.
        out += LineText(lines.Line(index)).toUtf8();
        out += "\r\n";
    }
    QString error;
    if (!WriteWholeFile(fileName, out, &error))
        prompts_.ErrorBox(this, QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, error));
}

void TViewTelegram::SaveCapture(const QString& fileName) {
    // The capture records are built from the kept lines and connection_.
    const std::vector<CaptureRecord> records = CaptureRecordsOf(richEdit_->lines(), connection_);
    std::string error;
    if (!WritePcapngFile(fileName.toStdString(), records, &error))
        prompts_.ErrorBox(this,
                          QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, QString::fromStdString(error)));
}

void TViewTelegram::Print() {
    const QString fileName = prompts_.SaveFileName(this, kPrintCaption, QString(), kPrintFilter, kPrintSuffix);
    if (fileName.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(windowTitle());
    QTextDocument document;
    // The document takes the view's font and base colour, so hidden runs print in the page
    // background as they show on screen.
    WriteDocument(richEdit_->lines(), document, richEdit_->font(), richEdit_->palette().color(QPalette::Base));
    document.print(&printer);
}

}  // namespace vantrel
