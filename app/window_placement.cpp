#include "app/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace vantrel {
namespace {

constexpr char kPlacedProperty[] = "vantrelPlaced";

long long OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// Top-level windows and dialogs with a name; menus, tooltips and message
// boxes come and go where Qt puts them.
bool IsPlacedWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget || !widget->isWindow() || widget->objectName().isEmpty()) return false;
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !widget->inherits("QMessageBox");
}

QString Key(const QWidget& window) { return "windows/" + window.objectName(); }

std::vector<QRect> AvailableAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
    return areas;
}

}  // namespace

QRect PlaceOnScreen(const QRect& frame, const std::vector<QRect>& availableAreas) {
    if (availableAreas.empty()) return frame;
    const QRect* area = &availableAreas.front();
    long long best = 0;
    for (const QRect& candidate : availableAreas) {
        const long long overlap = OverlapArea(frame, candidate);
        if (overlap > best) {
            best = overlap;
            area = &candidate;
        }
    }
    QRect placed(frame.topLeft(), frame.size().boundedTo(area->size()));
    if (placed.right() > area->right()) placed.moveRight(area->right());
    if (placed.bottom() > area->bottom()) placed.moveBottom(area->bottom());
    if (placed.left() < area->left()) placed.moveLeft(area->left());
    if (placed.top() < area->top()) placed.moveTop(area->top());
    return placed;
}

WindowPlacement::WindowPlacement(QSettings& settings, QObject* parent) : QObject(parent), settings_(settings) {
    qApp->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // A window's show event comes before it appears: placed then, it never
    // flashes at its old place.
    if (event->type() == QEvent::Show && IsPlacedWindow(watched)) Place(*static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Hide && IsPlacedWindow(watched)) Save(*static_cast<const QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::Place(QWidget& window) {
    if (!window.property(kPlacedProperty).toBool()) {
        window.setProperty(kPlacedProperty, true);
        const QRect saved = settings_.value(Key(window) + "/geometry").toRect();
        if (saved.isValid()) {
            window.resize(saved.size());
            window.move(saved.topLeft());
        }
        if (settings_.value(Key(window) + "/maximized").toBool()) window.setWindowState(Qt::WindowMaximized);
    }
    if (window.isMaximized()) return;
    // The frame the window manager adds is known once it has been shown.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    const QRect frame(window.pos(), window.size() + frameExtra);
    const QRect placed = PlaceOnScreen(frame, AvailableAreas());
    if (placed.size() != frame.size()) window.resize(placed.size() - frameExtra);
    if (placed.topLeft() != frame.topLeft()) window.move(placed.topLeft());
}

void WindowPlacement::Save(const QWidget& window) {
    // pos() is where the frame begins, which move() takes back; a maximized
    // window keeps the place it had before.
    const bool maximized = window.isMaximized();
    const QRect normal = window.normalGeometry();
    settings_.setValue(Key(window) + "/geometry",
                       maximized && normal.isValid() ? normal : QRect(window.pos(), window.size()));
    settings_.setValue(Key(window) + "/maximized", maximized);
}

void WindowPlacement::SaveShownWindows() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && IsPlacedWindow(window)) Save(*window);
    settings_.sync();
}

}  // namespace vantrel
