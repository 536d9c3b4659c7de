#pragma once
// A tour of every window of the desktop program: each stop opens one window the
// way the program opens it, from a main window with one demo session connected
// to the simulator over loopback, and leaves it shown. The accessibility test
// walks every stop; a screenshot tool renders every stop.
//
// A new window is one more line in the table of window_tour.cpp.
#include <QString>
#include <memory>
#include <span>

#include "support/scripted_prompts.h"

class QTemporaryDir;
class QWidget;

namespace vantrel {
class TForm1;
class TSVForm;
namespace sim {
class ControllerSimulator;
}
}  // namespace vantrel

namespace vantrel::testing {

struct TourStop {
    const char* name;  // one word, usable as a file name
    // Opens the window without blocking (a modal dialog is shown, not run) and returns it.
    QWidget* (*open)(TForm1& main);
};

std::span<const TourStop> WindowTour();

// The session window of the tour's one connection.
TSVForm& TourSession(TForm1& main);

// Where the tour starts: a simulator on loopback and a main window with one
// session connected to it, its start-up lists uploaded. Dialogs run through the
// prompts are answered at once (cancelled unless a test answers otherwise).
class TourSetup {
public:
    TourSetup();
    ~TourSetup();
    TourSetup(const TourSetup&) = delete;
    TourSetup& operator=(const TourSetup&) = delete;

    // False, with the reason, when the simulator or the connection did not come up.
    bool Start(QString* error);

    TForm1& main() { return *main_; }
    TSVForm& session() { return TourSession(*main_); }
    ScriptedPrompts& prompts() { return prompts_; }
    sim::ControllerSimulator& controller() { return *controller_; }

private:
    ScriptedPrompts prompts_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<sim::ControllerSimulator> controller_;
    std::unique_ptr<TForm1> main_;
};

}  // namespace vantrel::testing
