#pragma once
// A control's change mark shown as its text colour: plain in the palette's
// own text colour, green for a value taken from the controller, maroon for one
// changed since. The mark is also a property of the control ("mark": "plain",
// "green" or "maroon") for whoever reads the window without looking at it.
#include "programming/program_model.h"

class QWidget;

namespace vantrel::programming {

inline constexpr char kMarkProperty[] = "mark";

const char* MarkName(Mark mark);

// Sets the text colour (readable on the control's background in a light or a
// dark palette) and the property.
void ShowMark(QWidget& control, Mark mark);

}  // namespace vantrel::programming
