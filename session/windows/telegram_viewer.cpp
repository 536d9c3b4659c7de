#include "session/windows/telegram_viewer.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <string_view>

#include "session/telegram_log_format.h"
#include "session/windows/user_prompts.h"

namespace vantrel {
namespace {

constexpr int kBatchIntervalMs = 100;
// Without a limit of the user's the viewer still stops growing here, so that it
// stays responsive and its memory bounded however long a session runs (a line
// takes some 350 bytes in the document); the log file keeps everything.
constexpr int kMaxRowsWithoutLimit = 100000;
// Dump lines of the log entry start with a prefix of this width.
constexpr std::size_t kPrefixWidth = 8;

// Same width as the visible prefixes; written in the background colour so the
// continuation lines' columns line up with the first dump line.
const QString kHiddenReceivedPrefix = QStringLiteral("Fröm SV ");
const QString kHiddenSentPrefix = QStringLiteral("Tö SV   ");

const QString kSaveCaption = QStringLiteral("Save As");
const QString kSaveFilter = QStringLiteral("\"Text files (*.txt)\" (*.txt)");
const QString kSaveSuffix = QStringLiteral("txt");
const QString kPrintCaption = QStringLiteral("Print");
const QString kPrintFilter = QStringLiteral("PDF files (*.pdf)");
const QString kPrintSuffix = QStringLiteral("pdf");

LocalTime ToLocalTime(const QDateTime& at) {
    const QDateTime local = at.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QLatin1StringView Latin1(std::string_view text) {
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// Gathers the text of one batch into runs of one format, so that the document
// is changed once per run rather than once per line and format.
class RunWriter {
public:
    explicit RunWriter(QTextCursor& cursor) : cursor_(cursor) {}
    ~RunWriter() { Put(); }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    template <typename Text>
    void Append(const Text& text, const QTextCharFormat& format) {
        if (format_ != &format && !run_.isEmpty()) Put();
        format_ = &format;
        run_ += text;
    }
    // Ends the line before: the separator joins whatever run is open.
    void NewBlock(const QTextCharFormat& format) {
        if (format_ == nullptr) format_ = &format;
        run_ += QChar::ParagraphSeparator;
    }

private:
    void Put() {
        if (run_.isEmpty()) return;
        cursor_.insertText(run_, *format_);
        run_.clear();
    }

    QTextCursor& cursor_;
    QString run_;
    const QTextCharFormat* format_ = nullptr;
};

QTextCharFormat Regular() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    return format;
}

QTextCharFormat Bold() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

}  // namespace

TViewTelegram::TViewTelegram(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), richEdit_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("View Telegrams"));

    richEdit_->setObjectName(QStringLiteral("RichEdit"));
    richEdit_->setReadOnly(true);
    richEdit_->setUndoRedoEnabled(false);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed-pitch font keeps the hexadecimal and character columns aligned.
    richEdit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    richEdit_->setMaximumBlockCount(kMaxRowsWithoutLimit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(richEdit_);

    richEdit_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveAs = new QAction(QStringLiteral("Save As..."), richEdit_);
    auto* clear = new QAction(QStringLiteral("Clear"), richEdit_);
    auto* print = new QAction(QStringLiteral("Print"), richEdit_);
    richEdit_->addActions({saveAs, clear, print});
    connect(saveAs, &QAction::triggered, this, &TViewTelegram::SaveAs);
    connect(clear, &QAction::triggered, this, &TViewTelegram::Clear);
    connect(print, &QAction::triggered, this, &TViewTelegram::Print);

    batchTimer_.setSingleShot(true);
    batchTimer_.setInterval(kBatchIntervalMs);
    connect(&batchTimer_, &QTimer::timeout, this, &TViewTelegram::Flush);

    // Wide enough for a prefix and a full dump line.
    const auto columns = static_cast<int>(kPrefixWidth + FormatDumpLine(std::string(16, '\0')).size() + 8);
    resize(richEdit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * columns +
               richEdit_->verticalScrollBar()->sizeHint().width(),
           480);
}

void TViewTelegram::AppendTelegram(bool received, const QDateTime& at, const QString& name,
                                   const QByteArray& bytes) {
    const std::size_t lines = LogEntryLineCount(static_cast<std::size_t>(bytes.size()));
    Queue({true, received, at, name, bytes, lines});
}

void TViewTelegram::AppendSessionLine(const QString& text) { Queue({false, false, {}, text, {}, 2}); }

void TViewTelegram::SetRowLimit(int rows) {
    Flush();
    richEdit_->setMaximumBlockCount(rows > 0 ? rows : kMaxRowsWithoutLimit);
}

int TViewTelegram::rowLimit() const { return richEdit_->maximumBlockCount(); }

void TViewTelegram::Queue(Entry entry) {
    pendingLines_ += entry.lines;
    pending_.push_back(std::move(entry));
    // Lines the limit would drop on writing need not wait in memory either.
    const auto limit = static_cast<std::size_t>(rowLimit());
    while (pendingLines_ - droppedLines_ > limit) {
        const std::size_t excess = pendingLines_ - droppedLines_ - limit;
        const std::size_t left = pending_.front().lines - droppedLines_;
        if (excess < left) {
            droppedLines_ += excess;
            break;
        }
        pendingLines_ -= pending_.front().lines;
        pending_.pop_front();
        droppedLines_ = 0;
    }
    if (!batchTimer_.isActive()) batchTimer_.start();
}

void TViewTelegram::Flush() {
    batchTimer_.stop();
    if (pending_.empty()) return;

    QScrollBar* bar = richEdit_->verticalScrollBar();
    const bool followEnd = bar->value() >= bar->maximum();
    const int scrolledTo = bar->value();
    const int blocksBefore = documentHasLines_ ? richEdit_->blockCount() : 0;

    // A batch that fills the viewer replaces everything: clearing is far
    // cheaper than letting the document drop its first blocks one by one.
    const std::size_t queued = pendingLines_ - droppedLines_;
    const bool replaces = queued >= static_cast<std::size_t>(rowLimit());
    if (replaces) {
        richEdit_->clear();
        documentHasLines_ = false;
    }
    const int written = static_cast<int>(queued);
    WriteEntries();
    pending_.clear();
    pendingLines_ = 0;
    droppedLines_ = 0;

    if (followEnd) {
        bar->setValue(bar->maximum());
    } else {
        // Keep the lines the user is reading in view when old lines were dropped.
        const int dropped = replaces ? scrolledTo : blocksBefore + written - richEdit_->blockCount();
        bar->setValue(std::max(0, scrolledTo - dropped));
    }
}

void TViewTelegram::WriteEntries() {
    const QTextCharFormat regular = Regular();
    const QTextCharFormat bold = Bold();
    QTextCharFormat hidden = Bold();
    hidden.setForeground(richEdit_->palette().color(QPalette::Base));

    QTextCursor cursor(richEdit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    {
        RunWriter writer(cursor);
        std::size_t skip = droppedLines_;
        // Each line after the first one of the document starts a block.
        auto startLine = [&](const QTextCharFormat& format) {
            if (documentHasLines_) writer.NewBlock(format);
            documentHasLines_ = true;
        };
        std::string entry;
        for (const Entry& pending : pending_) {
            std::size_t line = 0;
            auto keep = [&] { return line++ >= skip; };
            if (!pending.telegram) {
                if (keep()) {
                    startLine(bold);
                    writer.Append(pending.text, bold);
                }
                if (keep()) startLine(regular);
                skip = 0;
                continue;
            }
            // The log file's entry, cut into its lines: title, dump lines, empty line.
            const QByteArray name = pending.text.toLatin1();
            entry.clear();
            AppendLogEntry(entry, ToLocalTime(pending.at), View(name), View(pending.bytes),
                           pending.received ? TelegramDirection::Received : TelegramDirection::Sent);
            const QString& hiddenPrefix = pending.received ? kHiddenReceivedPrefix : kHiddenSentPrefix;
            std::string_view rest = entry;
            for (std::size_t index = 0; index < pending.lines && !rest.empty(); ++index) {
                const std::size_t end = rest.find("\r\n");
                const std::string_view text = rest.substr(0, end);
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
                if (!keep()) continue;
                if (index == 0) {  // the title
                    startLine(bold);
                    writer.Append(Latin1(text), bold);
                } else if (index + 1 == pending.lines) {  // the empty line
                    startLine(regular);
                } else {  // a dump line: its prefix, then the dump
                    const QTextCharFormat& prefixFormat = index == 1 ? bold : hidden;
                    startLine(prefixFormat);
                    if (index == 1)
                        writer.Append(Latin1(text.substr(0, kPrefixWidth)), bold);
                    else
                        writer.Append(hiddenPrefix, hidden);
                    writer.Append(Latin1(text.substr(std::min(kPrefixWidth, text.size()))), regular);
                }
            }
            skip = 0;
        }
    }
    cursor.endEditBlock();
}

QString TViewTelegram::text() const { return richEdit_->toPlainText(); }

void TViewTelegram::Clear() {
    batchTimer_.stop();
    pending_.clear();
    pendingLines_ = 0;
    droppedLines_ = 0;
    richEdit_->clear();
    documentHasLines_ = false;
}

void TViewTelegram::SaveAs() {
    const QString fileName = prompts_.SaveFileName(this, kSaveCaption, QString(), kSaveFilter, kSaveSuffix);
    if (fileName.isEmpty()) return;
    Flush();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        prompts_.ErrorBox(this, QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
        return;
    }
    QByteArray out;
    if (documentHasLines_) {
        for (QTextBlock block = richEdit_->document()->firstBlock(); block.isValid(); block = block.next()) {
            out += block.text().toUtf8();
            out += "\r\n";
        }
    }
    if (file.write(out) != out.size()) {
        prompts_.ErrorBox(this, QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
}

void TViewTelegram::Print() {
    const QString fileName = prompts_.SaveFileName(this, kPrintCaption, QString(), kPrintFilter, kPrintSuffix);
    if (fileName.isEmpty()) return;
    Flush();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(windowTitle());
    richEdit_->print(&printer);
}

}  // namespace vantrel
