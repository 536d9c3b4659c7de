#pragma once
// A font whose characters are all one width, so that columns of text line up.
#include <QFont>

namespace vantrel {

// The system's fixed font when it is fixed-pitch; otherwise (some systems name
// a font with wider symbols) the first fixed-pitch family installed.
QFont FixedPitchFont();

}  // namespace vantrel
