/*
 * Draws the label's text with a zero-width space after each comma, so that word wrap can break a
 * list of numbers between its entries. Heights are measured from that same breakable text, so the
 * layout reserves what painting uses. Every size adds the contents margins and the label's own
 * margin on both sides to the measured text.
 */
#include "programming/windows/number_list_label.h"

#include <QPainter>
#include <QStyle>

namespace vantrel::programming {
namespace {

// The height of the rectangle given to boundingRect, tall enough that the wrapped text is measured
// rather than cut off at the bottom.
constexpr int kTallestText = 1 << 20;
const QString kCommaThenBreak = QStringLiteral(",\u200B");  // a zero-width space allows a break

}  // namespace

NumberListLabel::NumberListLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);  // also asks layouts and scroll areas for heightForWidth
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString NumberListLabel::Breakable() const {
    QString shown = text();
    return shown.replace(QLatin1Char(','), kCommaThenBreak);
}

int NumberListLabel::FrameWidth() const {
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right() + 2 * margin();
}

int NumberListLabel::FrameHeight() const {
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom() + 2 * margin();
}

int NumberListLabel::heightForWidth(int width) const {
    // At least one pixel of text width, so a very narrow width still measures a column and not an
    // empty or negative rectangle.
    const int textWidth = qMax(1, width - FrameWidth());
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, textWidth, kTallestText),
                                                    Qt::AlignLeft | Qt::TextWordWrap, Breakable());
    // At least one line high, so an empty list still reserves a line.
    return qMax(bounds.height(), fontMetrics().height()) + FrameHeight();
}

QSize NumberListLabel::sizeHint() const {
    // A minimum width that has been set is the width to wrap at; otherwise the plain label's hint
    // for the unbroken text is used.
    const int width = minimumWidth() > 0 ? minimumWidth() : QLabel::sizeHint().width();
    return {width, heightForWidth(width)};
}

QSize NumberListLabel::minimumSizeHint() const { return {minimumWidth(), fontMetrics().height() + FrameHeight()}; }

// Paints instead of QLabel, so the text drawn is the breakable text that heightForWidth measured.
void NumberListLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int inset = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(inset, inset, -inset, -inset),
                          static_cast<int>(alignment()) | Qt::TextWordWrap, palette(), isEnabled(), Breakable(),
                          foregroundRole());
}

}  // namespace vantrel::programming
