#pragma once
// A window's content that scrolls only when the screen is too small for it
// (a scale factor of 2 on a laptop): the area asks for the whole size of its
// content, so that on a screen with room the window opens without scroll bars.
#include <QScrollArea>

namespace vantrel {

class FittingScrollArea : public QScrollArea {
public:
    // Takes the content (made a child of the area); the name tells a screen reader what scrolls.
    FittingScrollArea(QWidget* content, const QString& accessibleName, QWidget* parent);
    QSize sizeHint() const override;
};

}  // namespace vantrel
