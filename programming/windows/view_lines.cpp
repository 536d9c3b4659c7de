/*
 * Two helpers shared by the upload views: refilling a list box, and giving a window a first size
 * that fits the screen.
 */
#include "programming/windows/view_lines.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStringList>

namespace vantrel::programming {

void ShowLines(QListWidget& list, const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    // Updates stay off while clearing and adding, so the list repaints once.
    list.setUpdatesEnabled(false);
    list.clear();
    list.addItems(texts);
    list.setUpdatesEnabled(true);
}

void ResizeWithinScreen(QWidget& window, QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1366 by 768 area bounds the size.
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1366, 768);
    window.resize(size.boundedTo(available));
}

}  // namespace vantrel::programming
