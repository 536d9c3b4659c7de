/*
 * Tests the telegram viewer window through its public calls and its text view. Telegrams and
 * session lines are appended, then taken into the view by Flush or by the refresh timer. Each test
 * then checks the result as text, as pixels, as scroll positions, or as saved and printed files.
 * Each telegram entry shows as a title line, one or more hex dump lines and an empty line, and
 * most line counts below rest on that. The fixture gives the viewer a RecordingPrompts, which
 * answers its file choosers and collects its error reports.
 */
#include "session/windows/telegram_viewer.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/windows/telegram_text_view.h"
#include "support/scripted_prompts.h"
#include "support/wait.h"

namespace vantrel {
namespace {

using namespace std::string_literals;

// Sixteen bytes at three characters each make 48, and the extra blank between the two groups of
// eight makes 49. A full line such as "30 31 … 37  38 … 66" is 48 characters, so it gets one pad
// blank and then the separator.
constexpr int kHexColumnWidth = 49;

// Expected dump text: the hex column padded with blanks, one blank, the characters.
QString DumpLine(const QString& hex, const QString& chars) {
    // For "41 42 0a " (9 characters) this pads to 49 and adds one blank, so the character column
    // always starts at position 50, however short the last line is.
    return hex.leftJustified(kHexColumnWidth, QLatin1Char(' ')) + QLatin1Char(' ') + chars;
}

// The explicit size keeps embedded NUL bytes, such as the keep-alive's trailing one; a conversion
// that stopped at the first NUL would drop them.
QByteArray Bytes(const std::string& bytes) { return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// The milliseconds field is nonzero so the title format can be seen to print it.
const QDateTime kAt(QDate(2026, 12, 12), QTime(10, 0, 0, 5));
// Minutes, seconds and milliseconds appear unpadded after colons, and a blank separates the time
// from the telegram name.
const QString kTitleTime = QStringLiteral("2026-12-12:10:0:0:5 ");

// Remembers what the file choosers were asked for.
class RecordingPrompts : public testing::ScriptedPrompts {
public:
    // Records the filter and suffix of each save request, then returns the scripted answer, so
    // tests can check both what was asked and what was written.
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        filters << filter;
        suffixes << defaultSuffix;
        return ScriptedPrompts::SaveFileName(parent, caption, folder, filter, defaultSuffix);
    }
    // One entry per SaveFileName call, in call order.
    QStringList filters, suffixes;
};

// Whether a rectangle of the rendered view holds anything but the background.
bool HasInk(const QImage& image, const QRect& area, const QColor& background) {
    // Both bounds are inclusive, as QRect's bottom() and right() are. A rectangle of height h−1
    // starting at row*h therefore stops one pixel short of the next row.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background) return true;
    return false;
}

// A press, a move with the button held, a release.
void Drag(QWidget* area, QPoint from, QPoint to) {
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // The move carries the left button in its buttons state, so the view sees a drag rather than a
    // plain hover.
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// The text ends with a newline, so the split yields a final empty string: "title\ndump\n" gives
// three lines.
QStringList Lines(const TViewTelegram& viewer) { return viewer.text().split(QLatin1Char('\n')); }

// Finds a pop-up menu item by its text among the text view's actions.
QAction* MenuAction(const TViewTelegram& viewer, const QString& text) {
    for (QAction* action : viewer.RichEdit()->actions()) {
        if (action->text() == text) return action;
    }
    // Records a failure but lets the test go on.
    ADD_FAILURE() << "no pop-up menu item " << text.toStdString();
    return nullptr;
}

class TelegramViewer : public ::testing::Test {
protected:
    QString TempFile(const QString& name) const { return dir.filePath(name); }

    // Declared before the viewer, so it is built first and destroyed last, because the viewer
    // holds on to it.
    RecordingPrompts prompts;
    TViewTelegram viewer{prompts};
    // The folder and everything saved into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// One appended telegram and the dump lines it must produce.
struct EntryCase {
    const char* what;
    bool received;
    std::string bytes;
    // Each dump line begins with an eight-character direction prefix.
    QStringList dumpLines;  // with their prefixes as the viewer holds them
};

std::vector<EntryCase> EntryCases() {
    // The first case is 11 + 9 + 1 = 21 bytes: one full dump line and a second line of five bytes,
    // whose only non-printing byte shows as a dot.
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

// Each case starts from Clear, so the expected text is exactly one title, its dump lines and the
// closing empty line.
TEST_F(TelegramViewer, EntryText) {
    for (const EntryCase& c : EntryCases()) {
        SCOPED_TRACE(c.what);
        viewer.Clear();
        viewer.AppendTelegram(c.received, kAt, QStringLiteral("Keep Alive Message"), Bytes(c.bytes));
        viewer.Flush();

        const QString title = kTitleTime + QStringLiteral("Keep Alive Message");
        const QStringList expected = QStringList{title} + c.dumpLines + QStringList{QString()};
        EXPECT_EQ(viewer.text(), expected.join(QLatin1Char('\n')));
    }
}

// What the user sees: the first dump line's prefix is drawn, the continuation
// lines' prefixes are not, their dumps are.
TEST_F(TelegramViewer, ContinuationPrefixesAreInvisible) {
    viewer.show();
    // Forty bytes make dump lines of 16, 16 and 8 bytes: rows 1 to 3, then the empty line at row
    // 4.
    viewer.AppendTelegram(false, kAt, QStringLiteral("T"), "0123456789abcdefghijklmnopqrstuvwxyz0123");
    viewer.Flush();
    TelegramTextView* view = viewer.RichEdit();
    const QImage image = view->viewport()->grab().toImage();
    const QColor background = view->palette().color(QPalette::Base);
    const int height = view->lineHeight();
    // The prefixes are eight characters wide, for example "From SV ".
    const int prefixWidth = 8 * view->charWidth();
    // The rectangles start at x = 4 and are two pixels narrower than the prefix, so neighbouring
    // columns do not count.
    auto prefix = [&](int row) { return QRect(4, row * height, prefixWidth - 2, height - 1); };
    auto dump = [&](int row) { return QRect(4 + prefixWidth, row * height, prefixWidth * 4, height - 1); };
    EXPECT_TRUE(HasInk(image, prefix(0), background)) << "title";
    EXPECT_TRUE(HasInk(image, prefix(1), background)) << "first prefix";
    EXPECT_TRUE(HasInk(image, dump(1), background));
    for (const int row : {2, 3}) {
        EXPECT_FALSE(HasInk(image, prefix(row), background)) << "continuation prefix, line " << row;
        EXPECT_TRUE(HasInk(image, dump(row), background)) << "continuation dump, line " << row;
    }
    EXPECT_FALSE(HasInk(image, QRect(0, 4 * height, image.width() - 1, height - 1), background)) << "empty line";
}

TEST_F(TelegramViewer, ShownByTheRefreshTimerWithoutFlush) {
    viewer.show();
    QScrollBar* bar = viewer.RichEdit()->verticalScrollBar();
    for (int i = 0; i < 200; ++i) viewer.AppendTelegram(false, kAt, QStringLiteral("Time Upload Request"), "AB\n");
    // Right after appending nothing is in the view yet, so there is nothing to scroll.
    EXPECT_EQ(bar->maximum(), 0) << "taken in at once instead of on the timer";
    // The timer alone must take in all 600 lines and leave the view at the end.
    EXPECT_TRUE(testing::WaitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("Time Upload Request"));
}

TEST_F(TelegramViewer, SessionLinesInOrderWithTelegrams) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    viewer.AppendSessionLine(QStringLiteral("2026-12-12:10:00:00 Reconnect"));
    viewer.AppendTelegram(false, kAt, QStringLiteral("B"), "y");
    viewer.Flush();

    const QStringList lines = Lines(viewer);
    // Two entries of three lines each, plus the session line and its own empty line, make 3 + 2 +
    // 3 = 8.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], kTitleTime + QStringLiteral("A"));
    EXPECT_EQ(lines[3], QStringLiteral("2026-12-12:10:00:00 Reconnect"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], kTitleTime + QStringLiteral("B"));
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
            // flushEvery 0 skips this flush, leaving one final batch of 3000 lines.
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
    // A limit of 0 removes the earlier limit of 1000, so all 1000 entries, 3000 lines, stay.
    viewer.SetRowLimit(0);
    for (int i = 0; i < 1000; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(Lines(viewer).size(), 3000);
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("T0"));
}

TEST_F(TelegramViewer, BurstOfTwentyThousandTelegrams) {
    // 21 bytes give two dump lines, so each entry here is four lines: 20000 entries make 80000
    // lines without a limit.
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
        // With limit 1000, the last line kept must still be the closing empty line of the newest
        // entry.
        EXPECT_EQ(viewer.lineCount(), limit ? limit : 4 * 20000);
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

    // Leaving the end: from now on, appending must not move the view.
    bar->setValue(30);
    // topIndex is the first visible line, used as an index into the text's lines.
    const QString topLine = Lines(viewer)[static_cast<qsizetype>(viewer.RichEdit()->topIndex())];
    append(200, 100);
    EXPECT_EQ(bar->value(), 30);
    // The same line must still be at the top after 300 more lines arrive.
    EXPECT_EQ(Lines(viewer)[static_cast<qsizetype>(viewer.RichEdit()->topIndex())], topLine);

    // Back at the end, the view follows new lines again.
    bar->setValue(bar->maximum());
    append(300, 100);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TelegramViewer, DrawsLessOftenOnlyWhileMoreThanAPageComesBetweenDraws) {
    // The stagger is the step by which the refresh interval grows.
    viewer.SetRefreshStagger(std::chrono::milliseconds(30));
    viewer.show();
    QScrollBar* bar = viewer.RichEdit()->verticalScrollBar();
    // Number of text rows that fit in the view, that is one page.
    const int page = viewer.RichEdit()->visibleRows();
    auto append = [&](int count) {
        for (int i = 0; i < count; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T"), "AB\n");
        viewer.Flush();
        return viewer.refreshInterval();
    };
    using std::chrono::milliseconds;
    // Each telegram here is three lines: title, dump, empty line.
    EXPECT_EQ(append(page / 3 - 1), milliseconds(230)) << "less than a page";
    // page entries make three pages of lines between draws. Because the view follows the end, the
    // interval lengthens.
    EXPECT_EQ(append(page), milliseconds(530)) << "three pages while following the end";
    EXPECT_EQ(append(1), milliseconds(230)) << "the flow slowed down";
    bar->setValue(0);
    // The same amount arrives, but scrolled back the interval stays at its base.
    EXPECT_EQ(append(page), milliseconds(230)) << "scrolled back: the user reads what stays";
    bar->setValue(bar->maximum());
    EXPECT_EQ(append(page), milliseconds(530));
}

TEST_F(TelegramViewer, ScrolledBackLinesStayInViewWhenTheLimitDropsOldLines) {
    viewer.show();
    viewer.SetRowLimit(1000);
    QScrollBar* bar = viewer.RichEdit()->verticalScrollBar();
    // 400 entries make 1200 lines, and the limit keeps 1000.
    for (int i = 0; i < 400; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    bar->setValue(600);
    const QString topLine = Lines(viewer)[static_cast<qsizetype>(viewer.RichEdit()->topIndex())];
    for (int i = 400; i < 450; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    // 50 more entries make 150 lines, and the limit drops the oldest 150. The scroll value falls
    // by 150 so the same line stays at the top.
    EXPECT_EQ(bar->value(), 600 - 150);
    EXPECT_EQ(Lines(viewer)[static_cast<qsizetype>(viewer.RichEdit()->topIndex())], topLine);
}

// The user drags over the title of the second entry, copies it, and the
// selection stays on that text while telegrams arrive and old lines go.
TEST_F(TelegramViewer, MouseSelectionCopiesAndStaysOnItsText) {
    viewer.show();
    viewer.SetRowLimit(1000);
    for (int i = 0; i < 10; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    TelegramTextView* view = viewer.RichEdit();
    QWidget* area = view->viewport();
    view->verticalScrollBar()->setValue(0);
    // Middle of row 3. Rows 0–2 are entry T0 (title, dump, empty), so row 3 is the title of T1.
    const int y = 3 * view->lineHeight() + view->lineHeight() / 2;
    Drag(area, QPoint(2, y), QPoint(area->width() - 2, y));
    const QString title = kTitleTime + QStringLiteral("T1");
    ASSERT_EQ(view->selectedText(), title);

    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), title);

    // 300 entries make 900 lines, under the limit of 1000, so nothing is dropped and the selection
    // keeps its text.
    for (int i = 10; i < 300; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(view->selectedText(), title);
    // Once the limit has dropped the selected lines there is nothing left to copy.
    for (int i = 300; i < 400; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
    viewer.Flush();
    EXPECT_EQ(view->selectedText(), QString());
}

TEST_F(TelegramViewer, SelectAllTakesEveryLine) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    viewer.AppendSessionLine(QStringLiteral("2026-12-12:10:00:00 Reconnect"));
    viewer.Flush();
    QTest::keyClick(viewer.RichEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(viewer.RichEdit()->selectedText(), viewer.text());
}

TEST_F(TelegramViewer, SaveAsWritesTheLines) {
    // No Flush before saving: the file must still hold the queued entries.
    viewer.AppendTelegram(true, kAt, QStringLiteral("Keep Alive Message"), "AB\n");
    viewer.AppendSessionLine(QStringLiteral("2026-12-12:10:00:00 Connection closed"));
    prompts.saveFileName = TempFile(QStringLiteral("telegrams.txt"));
    MenuAction(viewer, QStringLiteral("Save As..."))->trigger();

    ASSERT_EQ(prompts.filters.size(), 1);
    // The filter list must start with the quoted text filter, so the chooser offers text files
    // first.
    EXPECT_TRUE(prompts.filters[0].startsWith(QStringLiteral("\"Text files (*.txt)\""))) << prompts.filters[0].toStdString();
    EXPECT_EQ(prompts.suffixes[0], QStringLiteral("txt"));
    QFile file(prompts.saveFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved file uses CR LF line ends and UTF-8. Each entry, and the session line, are
    // followed by an empty line.
    const QByteArray expected = (kTitleTime + "Keep Alive Message\r\n" + "From SV " +
                                 DumpLine(QStringLiteral("41 42 0a "), "AB.") +
                                 "\r\n\r\n2026-12-12:10:00:00 Connection closed\r\n\r\n")
                                    .toUtf8();
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(TelegramViewer, SaveAsCancelledOrImpossible) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    // An empty name means the chooser was cancelled: nothing is written and no error is shown.
    prompts.saveFileName.clear();
    viewer.SaveAs();
    EXPECT_TRUE(prompts.errors.isEmpty());

    // The folder does not exist, so the file cannot be opened. The one error shown must name the
    // path.
    prompts.saveFileName = TempFile(QStringLiteral("no/such/folder/telegrams.txt"));
    viewer.SaveAs();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(prompts.saveFileName));
}

// A full disk: the file opens, and the bytes fail where they reach it, either
// when written or, for a small file, only when the file is flushed or closed.
TEST_F(TelegramViewer, SaveAsOnAFullDiskReportsTheError) {
    // On Linux, writes to /dev/full always fail with "no space left on device" even though it
    // opens for writing.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable()) GTEST_SKIP() << "no /dev/full here";
    const struct {
        const char* what;
        int telegrams;
    } cases[] = {{"a few lines, kept in the file's buffer until it is closed", 2},
                 {"more than the file's buffer, written at once", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer.Clear();
        prompts.errors.clear();
        for (int i = 0; i < c.telegrams; ++i) viewer.AppendTelegram(true, kAt, QStringLiteral("T%1").arg(i), "AB\n");
        prompts.saveFileName = QStringLiteral("/dev/full");
        viewer.SaveAs();
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].contains(prompts.saveFileName)) << prompts.errors[0].toStdString();
    }
}

TEST_F(TelegramViewer, ClearEmptiesTheViewerAndWhatIsQueued) {
    viewer.AppendTelegram(true, kAt, QStringLiteral("A"), "x");
    viewer.Flush();
    viewer.AppendTelegram(true, kAt, QStringLiteral("B"), "y");
    // B is still queued here. Clear must drop it, or the next Flush would bring it back.
    MenuAction(viewer, QStringLiteral("Clear"))->trigger();
    viewer.Flush();
    EXPECT_EQ(viewer.text(), QString());

    viewer.AppendTelegram(true, kAt, QStringLiteral("C"), "z");
    viewer.Flush();
    EXPECT_EQ(Lines(viewer).first(), kTitleTime + QStringLiteral("C"));
    // Only C's title, dump and empty line remain.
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
    // 400 entries make 1200 lines with small flushes, and the limit set before Clear still cuts
    // this to 1000.
    EXPECT_EQ(viewer.lineCount(), 1000);
}

TEST_F(TelegramViewer, PrintWritesAPdf) {
    viewer.setWindowTitle(QStringLiteral("View Telegrams 10.1.1.5"));
    // Without a Flush the entries are still queued when Print is triggered.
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
    // Each character becomes a zero byte followed by its Latin-1 byte. This matches big-endian
    // UTF-16 only for the plain ASCII characters of this title.
    for (const QChar c : QStringLiteral("View Telegrams 10.1.1.5")) title += QByteArray(1, '\0') + c.toLatin1();
    EXPECT_TRUE(pdf.contains(title)) << "job title missing from the document";
}

TEST_F(TelegramViewer, WindowAndMenu) {
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View Telegrams"));
    EXPECT_TRUE(viewer.isWindow());
    EXPECT_EQ(viewer.RichEdit()->objectName(), QStringLiteral("RichEdit"));
    // The scroll bar is always shown, even when everything fits.
    EXPECT_EQ(viewer.RichEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QStringList items;
    for (QAction* action : viewer.RichEdit()->actions()) items << action->text();
    // The menu items come in this order, with no others.
    EXPECT_EQ(items, (QStringList{"Save As...", "Clear", "Print"}));
}

}  // namespace
}  // namespace vantrel
