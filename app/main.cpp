// vantrel-tester: the desktop program.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "app/connection_dialog.h"
#include "app/main_window.h"
#include "app/window_placement.h"
#include "session/windows/accessible_views.h"
#include "session/windows/hidden_window_release.h"
#include "protocol/comm_thread.h"
#include "session/windows/user_prompts.h"
#include "session/stop_signals.h"
#include "sim/controller_simulator.h"

namespace {

// The demo's controllers: one on loopback TCP, and one on a pseudo-terminal for each serial framing.
struct DemoControllers {
    // There is one simulator per framing, and each stays alive as long as this object.
    std::vector<std::unique_ptr<vantrel::sim::ControllerSimulator>> simulators;
    int tcpPort = 0;
    QStringList serialDevices;

    // It starts a TCP simulator, then one with ASCII framing and one with 3964R framing. It
    // returns false with the message of the first that fails, keeping those already started.
    bool Start(QString* error) {
        using vantrel::sim::SerialFraming;
        for (SerialFraming framing : {SerialFraming::None, SerialFraming::Ascii, SerialFraming::R3964}) {
            vantrel::sim::SimulatorConfig config;
            config.serial = framing;
            // Only the TCP simulator sends results and events on its own, every 2 and 3 seconds;
            // the serial ones get 0 for both intervals.
            config.resultIntervalMs = framing == SerialFraming::None ? 2000 : 0;
            config.eventIntervalMs = framing == SerialFraming::None ? 3000 : 0;
            auto simulator = std::make_unique<vantrel::sim::ControllerSimulator>(config);
            std::string message;
            if (!simulator->Start(&message)) {
                *error = QString::fromStdString(message);
                return false;
            }
            // TCP comes first in the loop, so tcpPort is set before any serial device is
            // collected.
            if (framing == SerialFraming::None) tcpPort = simulator->port();
            else serialDevices << QString::fromStdString(simulator->serialDevice());
            simulators.push_back(std::move(simulator));
        }
        return true;
    }
};

// Every size of the icon built in from packaging/icons: the window system picks the one it needs.
QIcon WindowIcon() {
    QIcon icon;
    // It searches the icon resource folder recursively and adds every PNG found.
    QDirIterator files(":/window-icon", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) icon.addFile(files.next());
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT and SIGTERM close the main window like the user would.
    vantrel::StopSignals::Block();

    QApplication app(argc, argv);
    vantrel::InstallAccessibleViews();
    vantrel::InstallHiddenWindowRelease();
    // These names must be set before QSettings is built and before DefaultRememberedAddressesFile
    // is called, since both take their locations from them.
    QApplication::setApplicationName("Vantrel Interface Tester");
    QApplication::setOrganizationName("Vantrel");
    QApplication::setApplicationVersion(
        QString::fromUtf8(vantrel::kProgramVersion.data(), static_cast<int>(vantrel::kProgramVersion.size())));
    QApplication::setWindowIcon(WindowIcon());
    // Ties the windows to the installed desktop entry (its icon on Wayland).
    QGuiApplication::setDesktopFileName("org.vantrel.InterfaceTester");

    QCommandLineParser parser;
    parser.setApplicationDescription("Test client for tightening controllers speaking the Vantrel protocol.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demo("demo", "Start built-in simulated controllers on loopback and connect to one.");
    const QCommandLineOption discoverPort("discover-port", "Send the discovery datagram to this UDP port at start.",
                                          "port");
    const QCommandLineOption discoverAddress("discover-address",
                                             "Address for the discovery datagram (default: 127.0.0.1).", "address");
    parser.addOptions({demo, discoverPort, discoverAddress});
    parser.addPositionalArgument("controller", "Connect to this controller at start: IPv4[:PORT] (port 4545 by default).",
                                 "[controller]");
    parser.process(app);

    // The user's settings, under the organisation and program names above.
    QSettings settings;
    vantrel::WindowPlacement placement(settings);
    // Window positions are saved when the event loop is about to end, while the windows still
    // exist.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &placement, &vantrel::WindowPlacement::SaveShownWindows);

    vantrel::QtUserPrompts prompts;
    // The main window holds prompts by reference, so prompts is declared before it and outlives
    // it.
    vantrel::TForm1 mainWindow(prompts, vantrel::DefaultRememberedAddressesFile());
    mainWindow.show();

    vantrel::StopSignals stopSignals;
    // A stop signal becomes an ordinary close, and TForm1's closeEvent then quits the application.
    QObject::connect(&stopSignals, &vantrel::StopSignals::stopRequested, &mainWindow, &QWidget::close);

    if (parser.isSet(discoverPort))
        mainWindow.SendDiscovery(parser.value(discoverAddress).isEmpty() ? "127.0.0.1" : parser.value(discoverAddress),
                                 static_cast<quint16>(parser.value(discoverPort).toUInt()));

    for (const QString& controller : parser.positionalArguments()) {
        vantrel::ConnectionParameters parameters;
        const int colon = controller.lastIndexOf(':');
        parameters.host = (colon < 0 ? controller : controller.left(colon)).toStdString();
        parameters.portOrKind = colon < 0 ? vantrel::kClassicPort : controller.mid(colon + 1).toInt();
        // A port that is not a number reads as 0 and gets the same message as 0 or 1, which stand
        // for serial lines; that argument is skipped and the next one is still opened.
        if (parameters.portOrKind <= 1 || parameters.portOrKind > 65535) {
            prompts.ErrorBox(&mainWindow, "Invalid Port!\n Ex: 4711");
            continue;
        }
        mainWindow.OpenConnection(parameters);
    }

    DemoControllers controllers;
    // The demo connection opens after any controllers given on the command line, so it takes the
    // next free row.
    if (parser.isSet(demo)) {
        QString error;
        if (!controllers.Start(&error)) {
            prompts.ErrorBox(&mainWindow, "The simulated controllers could not start:\n" + error);
        } else {
            mainWindow.SetDemoPorts(controllers.serialDevices);
            vantrel::ConnectionParameters parameters;
            parameters.host = "127.0.0.1";
            parameters.portOrKind = controllers.tcpPort;
            mainWindow.OpenConnection(parameters);
        }
    }
    // controllers is declared after mainWindow, so its simulators are destroyed before the window
    // when main returns.
    return app.exec();
}
