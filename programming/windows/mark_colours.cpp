/*
 * Turns a Mark into a property string and a text colour. ShowMark sets the property every time. It
 * changes the palette only when the colour it computes differs from the one already set, so
 * repeating a mark does not reapply the palette. Green and maroon pass through ReadableOn against
 * the control's background, so they stay readable in a light or a dark palette.
 */
#include "programming/windows/mark_colours.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

#include "session/windows/readable_colours.h"

namespace vantrel::programming {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);

}  // namespace

const char* MarkName(Mark mark) {
    switch (mark) {
        case Mark::Plain: return "plain";
        case Mark::Green: return "green";
        case Mark::Maroon: return "maroon";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return "plain";
}

void ShowMark(QWidget& control, Mark mark) {
    control.setProperty(kMarkProperty, QString::fromLatin1(MarkName(mark)));
    // A list that is not editable shows its text on the button face, an edit on its base.
    const bool list = qobject_cast<QComboBox*>(&control) != nullptr;
    // This is the application palette for the control's class, not the control's current palette,
    // so Plain restores the default colours even after a green or maroon mark.
    const QPalette normal = QApplication::palette(&control);
    const QColor background = normal.color(list ? QPalette::Button : QPalette::Base);
    const QColor text = mark == Mark::Plain   ? normal.color(QPalette::Text)
                        : mark == Mark::Green ? ReadableOn(kGreen, background)
                                              : ReadableOn(kMaroon, background);
    // A marked control gets the mark colour on its button face too, so a list that is not editable
    // also shows the mark.
    const QColor buttonText = mark == Mark::Plain ? normal.color(QPalette::ButtonText) : text;
    QPalette palette = control.palette();
    // The property is already set above, so this early return skips only the palette.
    if (palette.color(QPalette::Text) == text && palette.color(QPalette::ButtonText) == buttonText) return;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, buttonText);
    control.setPalette(palette);
}

}  // namespace vantrel::programming
