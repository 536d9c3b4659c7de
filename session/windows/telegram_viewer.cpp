#include "session/windows/telegram_viewer.h"

#include <QAction>
#include <QPrinter>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <string>

#include "session/local_time.h"
#include "session/telegram_log_format.h"
#include "session/windows/telegram_text_view.h"
#include "session/windows/user_prompts.h"
#include "session/windows/whole_file.h"

namespace vantrel {
namespace {

constexpr int kRefreshIntervalMs = 200;
// Without a limit of the user's the viewer still stops growing here, so that
// its memory stays bounded however long a session runs; the log file keeps
// everything.
constexpr int kMaxRowsWithoutLimit = 100000;

const QString kSaveCaption = QStringLiteral("Save As");
const QString kSaveFilter = QStringLiteral("\"Text files (*.txt)\" (*.txt)");
const QString kSaveSuffix = QStringLiteral("txt");
const QString kPrintCaption = QStringLiteral("Print");
const QString kPrintFilter = QStringLiteral("PDF files (*.pdf)");
const QString kPrintSuffix = QStringLiteral("pdf");

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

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
    hidden.setForeground(background);

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (std::size_t index = 0; index < lines.size(); ++index) {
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

TViewTelegram::TViewTelegram(UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), richEdit_(new TelegramTextView(this)) {
    setWindowTitle(QStringLiteral("View Telegrams"));

    richEdit_->setObjectName(QStringLiteral("RichEdit"));
    richEdit_->setAccessibleName(QStringLiteral("Telegrams"));
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->lines().SetLimit(kMaxRowsWithoutLimit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(richEdit_);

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

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshIntervalMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &TViewTelegram::Flush);

    // Wide enough for a prefix and a full dump line.
    constexpr int kColumns = static_cast<int>(kLogDumpLineWidth) + 4;
    resize(richEdit_->charWidth() * kColumns + richEdit_->verticalScrollBar()->sizeHint().width(), 480);
}

void TViewTelegram::AppendTelegram(bool received, const QDateTime& at, const QString& name,
                                   const QByteArray& bytes) {
    richEdit_->lines().AppendTelegram(received ? TelegramDirection::Received : TelegramDirection::Sent,
                                      ToLocalTime(at), Latin1(name),
                                      std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ScheduleRefresh();
}

void TViewTelegram::AppendSessionLine(const QString& text) {
    richEdit_->lines().AppendSessionLine(Latin1(text));
    ScheduleRefresh();
}

void TViewTelegram::ScheduleRefresh() {
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void TViewTelegram::SetRowLimit(int rows) {
    richEdit_->lines().SetLimit(static_cast<std::size_t>(rows > 0 ? rows : kMaxRowsWithoutLimit));
    Flush();
}

int TViewTelegram::rowLimit() const { return static_cast<int>(richEdit_->lines().limit()); }

void TViewTelegram::Flush() {
    refreshTimer_.stop();
    richEdit_->Refresh();
}

int TViewTelegram::lineCount() const { return static_cast<int>(richEdit_->lines().size()); }

QString TViewTelegram::text() const {
    const ViewerLines& lines = richEdit_->lines();
    QString out;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0) out += QLatin1Char('\n');
        out += LineText(lines.Line(index));
    }
    return out;
}

void TViewTelegram::Clear() {
    richEdit_->lines().Clear();
    richEdit_->ClearSelection();
    Flush();
}

void TViewTelegram::SaveAs() {
    const QString fileName = prompts_.SaveFileName(this, kSaveCaption, QString(), kSaveFilter, kSaveSuffix);
    if (fileName.isEmpty()) return;
    const ViewerLines& lines = richEdit_->lines();
    QByteArray out;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        out += LineText(lines.Line(index)).toUtf8();
        out += "\r\n";
    }
    QString error;
    if (!WriteWholeFile(fileName, out, &error))
        prompts_.ErrorBox(this, QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, error));
}

void TViewTelegram::Print() {
    const QString fileName = prompts_.SaveFileName(this, kPrintCaption, QString(), kPrintFilter, kPrintSuffix);
    if (fileName.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(windowTitle());
    QTextDocument document;
    WriteDocument(richEdit_->lines(), document, richEdit_->font(), richEdit_->palette().color(QPalette::Base));
    document.print(&printer);
}

}  // namespace vantrel
