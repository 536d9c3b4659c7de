#pragma once
// Where a window goes so that all of it is on a screen.
#include <QRect>
#include <vector>

class QWidget;

namespace vantrel {

// Where a window of this frame goes so that all of it lies on one of the
// screens' available areas: the area it overlaps most (the first when it
// overlaps none), no larger than that area, moved in as little as it needs.
QRect PlaceOnScreen(const QRect& frame, const std::vector<QRect>& availableAreas);

// The available areas of the screens there are now.
std::vector<QRect> AvailableScreenAreas();

// Moves and, where it must, shrinks a top-level window onto a screen.
void KeepOnScreen(QWidget& window);

// Shows a non-modal window, or brings it to the front when it is shown already.
void ShowInFront(QWidget& window);

}  // namespace vantrel
