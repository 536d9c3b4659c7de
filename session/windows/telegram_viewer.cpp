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

constexpr int kBatchIntervalMs = 50;
// Without a limit of the user's the viewer still stops growing here, so that it
// stays responsive however long a session runs; the log file keeps everything.
constexpr int kMaxRowsWithoutLimit = 200000;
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

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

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
    const QByteArray nameBytes = name.toLatin1();
    const auto lines = FormatLogEntry(ToLocalTime(at), View(nameBytes), View(bytes),
                                      received ? TelegramDirection::Received : TelegramDirection::Sent);
    const QString& hiddenPrefix = received ? kHiddenReceivedPrefix : kHiddenSentPrefix;
    // Title, dump lines, empty line; the dump lines are prefix and dump text.
    Queue({{}, Latin1(lines.front()), PrefixStyle::None, true});
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view prefix = line.substr(0, kPrefixWidth);
        const QString body = Latin1(line.substr(prefix.size()));
        if (i == 1) {
            Queue({Latin1(prefix), body, PrefixStyle::Bold, false});
        } else {
            Queue({hiddenPrefix, body, PrefixStyle::Hidden, false});
        }
    }
    Queue({});
}

void TViewTelegram::AppendSessionLine(const QString& text) {
    Queue({{}, text, PrefixStyle::None, true});
    Queue({});
}

void TViewTelegram::SetRowLimit(int rows) {
    Flush();
    richEdit_->setMaximumBlockCount(rows > 0 ? rows : kMaxRowsWithoutLimit);
}

int TViewTelegram::rowLimit() const { return richEdit_->maximumBlockCount(); }

void TViewTelegram::Queue(Line line) {
    pending_.push_back(std::move(line));
    // Lines the limit would drop on writing need not wait in memory either.
    const auto limit = static_cast<std::size_t>(rowLimit());
    while (pending_.size() > limit) pending_.pop_front();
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
    const bool replaces = pending_.size() >= static_cast<std::size_t>(rowLimit());
    if (replaces) {
        richEdit_->clear();
        documentHasLines_ = false;
    }
    const int written = static_cast<int>(pending_.size());
    WriteLines();
    pending_.clear();

    if (followEnd) {
        bar->setValue(bar->maximum());
    } else {
        // Keep the lines the user is reading in view when old lines were dropped.
        const int dropped = replaces ? scrolledTo : blocksBefore + written - richEdit_->blockCount();
        bar->setValue(std::max(0, scrolledTo - dropped));
    }
}

void TViewTelegram::WriteLines() {
    const QTextCharFormat regular = Regular();
    const QTextCharFormat bold = Bold();
    QTextCharFormat hidden = Bold();
    hidden.setForeground(richEdit_->palette().color(QPalette::Base));

    QTextCursor cursor(richEdit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const Line& line : pending_) {
        if (documentHasLines_) cursor.insertBlock();
        documentHasLines_ = true;
        switch (line.prefixStyle) {
        case PrefixStyle::None:
            break;
        case PrefixStyle::Bold:
            cursor.insertText(line.prefix, bold);
            break;
        case PrefixStyle::Hidden:
            cursor.insertText(line.prefix, hidden);
            break;
        }
        if (!line.body.isEmpty()) cursor.insertText(line.body, line.boldBody ? bold : regular);
    }
    cursor.endEditBlock();
}

QString TViewTelegram::text() const { return richEdit_->toPlainText(); }

void TViewTelegram::Clear() {
    batchTimer_.stop();
    pending_.clear();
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
