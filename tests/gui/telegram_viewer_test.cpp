#include "session/windows/telegram_viewer.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel {
namespace {

using namespace std::string_literals;

constexpr int kHexColumnWidth = 49;

// Expected dump text: the hex column padded with blanks, one blank, the characters.
QString DumpLine(const QString& hex, const QString& chars) {
    return hex.leftJustified(kHexColumnWidth, QLatin1Char(' ')) + QLatin1Char(' ') + chars;
}

QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

const QDateTime kAt(QDate(2026, 12, 12), QTime(10, 0, 0, 5));
const QString kTitleTime = QStringLiteral("2026-12-12:10:0:0:5 ");

// Remembers what the file choosers were asked for.
class RecordingPrompts : public testing::ScriptedPrompts {
public:
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        filters << filter;
        suffixes << defaultSuffix;
        return ScriptedPrompts::SaveFileName(parent, caption, folder, filter, defaultSuffix);
    }
    QStringList filters, suffixes;
};

struct Run {
    QString text;
    bool bold;
    QColor colour;
};

std::vector<Run> Runs(const QTextBlock& block) {
    std::vector<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        runs.push_back({fragment.text(), format.fontWeight() >= QFont::Bold, format.foreground().color()});
    }
    return runs;
}

QStringList Lines(const TViewTelegram& viewer) { return viewer.text().split(QLatin1Char('\n')); }

QAction* MenuAction(const TViewTelegram& viewer, const QString& text) {
    for (QAction* action : viewer.RichEdit()->actions()) {
        if (action->text() == text) return action;
    }
    ADD_FAILURE() << "no pop-up menu item " << text.toStdString();
    return nullptr;
}

class TelegramViewer : public ::testing::Test {
protected:
    QString TempFile(const QString& name) const { return dir.filePath(name); }

    RecordingPrompts prompts;
    TViewTelegram viewer{prompts};
    QTemporaryDir dir;
};

struct EntryCase {
    const char* what;
    bool received;
    std::string bytes;
    QStringList dumpLines;  // with their prefixes as the viewer holds them
};

std::vector<EntryCase> EntryCases() {
    return {
        {"header-only keep-alive with its NUL: 16 + 5 bytes", true, "00209999001"s + std::string(9, ' ') + '\0',
         {QStringLiteral("From SV 30 30 32 30 39 39 39 39  30 30 31 20 20 20 20 20  00209999 001     "),
          QStringLiteral("Fröm SV ") + DumpLine(QStringLiteral("20 20 20 20 00 "), QStringLiteral("    ."))}},
        {"A B LF", true, "AB\n", {QStringLiteral("From SV ") + DumpLine(QStringLiteral("41 42 0a "), "AB.")}},
        {"forty bytes sent: two continuation lines", false, "0123456789abcdefghijklmnopqrstuvwxyz0123",
         {QStringLiteral("To SV   30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  01234567 89abcdef"),
          QStringLiteral("Tö SV   67 68 69 6a 6b 6c 6d 6e  6f 70 71 72 73 74 75 76  ghijklmn opqrstuv"),
          QStringLiteral("Tö SV   ") +
              DumpLine(QStringLiteral("77 78 79 7a 30 31 32 33  "), QStringLiteral("wxyz0123 "))}},
    };
}

TEST_F(TelegramViewer, EntryTextAndStyles) {
    const QColor background = viewer.RichEdit()->palette().color(QPalette::Base);
    for (const EntryCase& c : EntryCases()) {
        SCOPED_TRACE(c.what);
        viewer.Clear();
        viewer.AppendTelegram(c.received, kAt, QStringLiteral("Keep Alive Message"), Bytes(c.bytes));
        viewer.Flush();

        const QString title = kTitleTime + QStringLiteral("Keep Alive Message");
        const QStringList expected = QStringList{title} + c.dumpLines + QStringList{QString()};
        EXPECT_EQ(viewer.text(), expected.join(QLatin1Char('\n')));

        QTextBlock block = viewer.RichEdit()->document()->firstBlock();
        const auto titleRuns = Runs(block);
        ASSERT_EQ(titleRuns.size(), 1u);
        EXPECT_TRUE(titleRuns[0].bold);
        for (qsizetype i = 0; i < c.dumpLines.size(); ++i) {
            block = block.next();
            const auto runs = Runs(block);
            ASSERT_EQ(runs.size(), 2u) << "dump line " << i;
            EXPECT_EQ(runs[0].text.size(), 8) << "dump line " << i;
            EXPECT_TRUE(runs[0].bold) << "dump line " << i;
            EXPECT_EQ(runs[0].colour == background, i > 0) << "only continuation prefixes are hidden, line " << i;
            EXPECT_FALSE(runs[1].bold) << "dump line " << i;
            EXPECT_NE(runs[1].colour, background) << "dump line " << i;
        }
    }
}

TEST_F(TelegramViewer, AppearsAfterTheBatchTimerWithoutFlush) {
    viewer.AppendTelegram(false, kAt, QStringLiteral("Time Upload Request"), "AB\n");
    EXPECT_TRUE(viewer.text().isEmpty()) << "written at once instead of batched";
    EXPECT_TRUE(testing::WaitUntil([&] { return !viewer.text().isEmpty(); }));
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("Time Upload Request"));
}

TEST_F(TelegramViewer, SessionLinesAreBoldAndInOrderWithTelegrams) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    viewer.AppendSessionLine(QStringLiteral("2026-12-12:10:00:00 Reconnect"));
    viewer.AppendTelegram(false, kAt, QStringLiteral("B"), "y");
    viewer.Flush();

    const QStringList lines = Lines(viewer);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], kTitleTime + QStringLiteral("A"));
    EXPECT_EQ(lines[3], QStringLiteral("2026-12-12:10:00:00 Reconnect"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], kTitleTime + QStringLiteral("B"));
    const auto runs = Runs(viewer.RichEdit()->document()->findBlockByNumber(3));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
}

// Each entry of "AB\n" is three lines: title, dump, empty.
TEST_F(TelegramViewer, RowLimitKeepsTheNewestLines) {
    const struct {
        const char* what;
        int flushEvery;
    } cases[] = {{"one batch larger than the limit", 0}, {"many small batches", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.Clear();
        viewer.SetRowLimit(1000);
        for (int i = 0; i < 1000; ++i) {
            viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
            if (c.flushEvery && i % c.flushEvery == 0) viewer.Flush();
        }
        viewer.Flush();
        const QStringList lines = Lines(viewer);
        ASSERT_EQ(lines.size(), 1000);
        // 3000 lines written, the last 1000 kept: from the empty line of entry 666 on.
        EXPECT_EQ(lines[0], QString());
        EXPECT_EQ(lines[1], kTitleTime + QStringLiteral("T667"));
        EXPECT_EQ(lines[997], kTitleTime + QStringLiteral("T999"));
    }
}

TEST_F(TelegramViewer, NoRowLimitKeepsEverything) {
    viewer.SetRowLimit(1000);
    viewer.SetRowLimit(0);
    for (int i = 0; i < 1000; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(Lines(viewer).size(), 3000);
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("T0"));
}

TEST_F(TelegramViewer, BurstOfTwentyThousandTelegrams) {
    const QByteArray keepAlive = Bytes("00209999001"s + std::string(9, ' ') + '\0');
    for (const int limit : {0, 1000}) {
        SCOPED_TRACE(limit);
        viewer.Clear();
        viewer.SetRowLimit(limit);
        for (int i = 0; i < 20000; ++i) {
            viewer.AppendTelegram(i % 2 == 0, kAt, QStringLiteral("Keep Alive Message"), keepAlive);
            // The event loop runs now and then, as it would between bursts from the engine.
            if (i % 5000 == 0) QApplication::processEvents();
        }
        viewer.Flush();
        EXPECT_EQ(viewer.RichEdit()->blockCount(), limit ? limit : 4 * 20000);
        EXPECT_EQ(Lines(viewer).last(), QString());
    }
}

TEST_F(TelegramViewer, FollowsTheEndUntilTheUserScrollsBack) {
    viewer.show();
    QScrollBar* bar = viewer.RichEdit()->verticalScrollBar();
    auto append = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
        viewer.Flush();
    };
    append(0, 200);
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(30);
    const QString topLine = viewer.RichEdit()->cursorForPosition(QPoint(0, 0)).block().text();
    append(200, 100);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(viewer.RichEdit()->cursorForPosition(QPoint(0, 0)).block().text(), topLine);

    bar->setValue(bar->maximum());
    append(300, 100);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TelegramViewer, ScrolledBackLinesStayInViewWhenTheLimitDropsOldLines) {
    viewer.show();
    viewer.SetRowLimit(1000);
    QScrollBar* bar = viewer.RichEdit()->verticalScrollBar();
    for (int i = 0; i < 400; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    bar->setValue(600);
    const QString topLine = viewer.RichEdit()->cursorForPosition(QPoint(0, 0)).block().text();
    for (int i = 400; i < 450; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(bar->value(), 600 - 150);
    EXPECT_EQ(viewer.RichEdit()->cursorForPosition(QPoint(0, 0)).block().text(), topLine);
}

TEST_F(TelegramViewer, KeepsTheUsersSelection) {
    for (int i = 0; i < 10; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    QTextCursor selection(viewer.RichEdit()->document()->findBlockByNumber(3));
    selection.select(QTextCursor::LineUnderCursor);
    viewer.RichEdit()->setTextCursor(selection);
    const QString selected = viewer.RichEdit()->textCursor().selectedText();
    ASSERT_EQ(selected, kTitleTime + QStringLiteral("T1"));

    for (int i = 10; i < 20; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(viewer.RichEdit()->textCursor().selectedText(), selected);
}

TEST_F(TelegramViewer, SaveAsWritesTheLines) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("Keep Alive Message"), "AB\n");
    viewer.AppendSessionLine(QStringLiteral("2026-12-12:10:00:00 Connection closed"));
    prompts.saveFileName = TempFile(QStringLiteral("telegrams.txt"));
    MenuAction(viewer, QStringLiteral("Save As..."))->trigger();

    ASSERT_EQ(prompts.filters.size(), 1);
    EXPECT_TRUE(prompts.filters[0].startsWith(QStringLiteral("\"Text files (*.txt)\""))) << prompts.filters[0].toStdString();
    EXPECT_EQ(prompts.suffixes[0], QStringLiteral("txt"));
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = (kTitleTime + "Keep Alive Message\r\n" + "From SV " +
                                 DumpLine(QStringLiteral("41 42 0a "), "AB.") +
                                 "\r\n\r\n2026-12-12:10:00:00 Connection closed\r\n\r\n")
                                    .toUtf8();
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(TelegramViewer, SaveAsCancelledOrImpossible) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    prompts.saveFileName.clear();
    viewer.SaveAs();
    EXPECT_TRUE(prompts.errors.isEmpty());

    prompts.saveFileName = TempFile(QStringLiteral("no/such/folder/telegrams.txt"));
    viewer.SaveAs();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(prompts.saveFileName));
}

TEST_F(TelegramViewer, ClearEmptiesTheViewerAndWhatIsQueued) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    viewer.Flush();
    viewer.AppendTelegram(true, kAt, QStringLiteral("B"), "y");
    MenuAction(viewer, QStringLiteral("Clear"))->trigger();
    viewer.Flush();
    EXPECT_EQ(viewer.text(), QString());

    viewer.AppendTelegram(true, kAt, QStringLiteral("C"), "z");
    viewer.Flush();
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("C"));
    EXPECT_EQ(Lines(viewer).size(), 3);
}

TEST_F(TelegramViewer, ClearKeepsTheRowLimit) {
    viewer.SetRowLimit(1000);
    viewer.Clear();
    for (int i = 0; i < 400; ++i) {
        viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
        if (i % 10 == 0) viewer.Flush();
    }
    viewer.Flush();
    EXPECT_EQ(viewer.RichEdit()->blockCount(), 1000);
}

TEST_F(TelegramViewer, PrintWritesAPdf) {
    viewer.setWindowTitle(QStringLiteral("View Telegrams 10.1.1.5"));
    for (int i = 0; i < 100; ++i) viewer.AppendTelegram(i % 2 == 0, kAt, QStringLiteral("T%1").arg(i), "0123456789abcdefXYZ");
    prompts.saveFileName = TempFile(QStringLiteral("telegrams.pdf"));
    MenuAction(viewer, QStringLiteral("Print"))->trigger();

    ASSERT_EQ(prompts.suffixes.size(), 1);
    EXPECT_EQ(prompts.suffixes[0], QStringLiteral("pdf"));
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The document title is stored as UTF-16 with a byte order mark.
    QByteArray title("\xfe\xff");
    for (const QChar c : QStringLiteral("View Telegrams 10.1.1.5")) title += QByteArray(1, '\0') + c.toLatin1();
    EXPECT_TRUE(pdf.contains(title)) << "job title missing from the document";
}

TEST_F(TelegramViewer, WindowAndMenu) {
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Telegrams"));
    EXPECT_TRUE(viewer.isWindow());
    EXPECT_EQ(viewer.RichEdit()->objectName(), QStringLiteral("RichEdit"));
    EXPECT_TRUE(viewer.RichEdit()->isReadOnly());
    EXPECT_EQ(viewer.RichEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QStringList items;
    for (QAction* action : viewer.RichEdit()->actions()) items << action->text();
    EXPECT_EQ(items, (QStringList{"Save As...", "Clear", "Print"}));
}

}  // namespace
}  // namespace vantrel
