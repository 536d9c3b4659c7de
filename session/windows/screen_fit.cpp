/*
 * Works out where a top-level window must go so that all of it lies on one screen's available
 * area, and applies that to a widget. PlaceOnScreen does the geometry alone on a list of areas,
 * AvailableScreenAreas supplies the current screens, and KeepOnScreen joins them using the
 * window's frame size.
 */
#include "session/windows/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vantrel {
namespace {

// The area is computed in long long because width times height of large rectangles can exceed int.
long long OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

QRect PlaceOnScreen(const QRect& frame, const std::vector<QRect>& availableAreas) {
    if (availableAreas.empty()) return frame;
    // best starts at 0 and only a strictly larger overlap replaces the area, so a frame
    // overlapping no area goes to the first one, and ties keep the earlier area.
    const QRect* area = &availableAreas.front();
    long long best = 0;
    for (const QRect& candidate : availableAreas) {
        const long long overlap = OverlapArea(frame, candidate);
        if (overlap > best) {
            best = overlap;
            area = &candidate;
        }
    }
    // The size is first capped to the area, so after the moves below the frame fits entirely.
    // Example: area (0,0) 1920x1080 and frame at (1800,100) 400x300; moveRight puts the right edge
    // at 1919, giving the top-left (1520,100).
    QRect placed(frame.topLeft(), frame.size().boundedTo(area->size()));
    if (placed.right() > area->right()) placed.moveRight(area->right());
    if (placed.bottom() > area->bottom()) placed.moveBottom(area->bottom());
    if (placed.left() < area->left()) placed.moveLeft(area->left());
    if (placed.top() < area->top()) placed.moveTop(area->top());
    return placed;
}

std::vector<QRect> AvailableScreenAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
    return areas;
}

void KeepOnScreen(QWidget& window) {
    // The frame the window manager adds is known once the window has been shown.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    // The rectangle starts at pos(), which for a top-level window is the frame's corner, and has
    // the frame's full size.
    const QRect frame(window.pos(), window.size() + frameExtra);
    const QRect placed = PlaceOnScreen(frame, AvailableScreenAreas());
    // resize takes the client size, so the frame extra is taken off again; resize and move are
    // only called when something changed.
    if (placed.size() != frame.size()) window.resize(placed.size() - frameExtra);
    if (placed.topLeft() != frame.topLeft()) window.move(placed.topLeft());
}

void ShowInFront(QWidget& window) {
    // Showing first, then raising and activating, brings an already open but covered window to the
    // front as well.
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace vantrel
