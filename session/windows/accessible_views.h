#pragma once
// The accessible interfaces of the program's custom-painted widgets: the
// telegram viewer's text (its lines, the text in view), the history lists (their
// entries as list items) and the indicator circles (their colour as value and
// description). Without them a screen reader or a test robot sees only an empty
// area there.
namespace vantrel {

// Registers the interfaces with Qt's accessibility. Call once at program start;
// a second call changes nothing.
void InstallAccessibleViews();

}  // namespace vantrel
