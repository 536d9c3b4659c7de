#pragma once
// A top-level window that is hidden gives its native window and its pixel
// buffer back to the window system; showing it again makes new ones. Its
// widgets and what they show stay, so nothing is lost, and the windows a user
// looked at once and closed, in twenty sessions, cost no screen memory.
namespace vantrel {

// Watches every window of the application. Call once at program start, after
// the application object is made; a second call changes nothing.
void InstallHiddenWindowRelease();

}  // namespace vantrel
