#pragma once
// What the upload views share: lines of text into a list box, and a first
// size that fits the screen.
#include <QSize>
#include <string>
#include <vector>

class QListWidget;
class QWidget;

namespace vantrel::programming {

// Replaces the list's lines (UTF-8) in one go.
void ShowLines(QListWidget& list, const std::vector<std::string>& lines);

// Resizes the window to the size, or to the primary screen's free area when that is smaller.
void ResizeWithinScreen(QWidget& window, QSize size);

}  // namespace vantrel::programming
