#include "session/windows/fitting_scroll_area.h"

namespace vantrel {

FittingScrollArea::FittingScrollArea(QWidget* content, const QString& accessibleName, QWidget* parent)
    : QScrollArea(parent) {
    setAccessibleName(accessibleName);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

// QScrollArea caps its hint at a few dozen lines; the content's own hint wins here.
QSize FittingScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return content->sizeHint() + QSize(frame, frame);
}

}  // namespace vantrel
