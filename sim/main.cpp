// vantrel-sim: a simulated controller on loopback or a pseudo-terminal until SIGINT or SIGTERM.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "sim/controller_simulator.h"
#include "sim/sim_options.h"

int main(int argc, char** argv) {
    using namespace vantrel::sim;
    const SimOptions options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "vantrel-sim: " << options.error << "\n" << SimUsage();
        return 2;
    }
    if (options.help) {
        std::cout << SimUsage();
        return 0;
    }
    if (options.version) {
        std::cout << SimVersion() << "\n";
        return 0;
    }

    // Blocked before the serving thread starts, so that it inherits the mask
    // and the signals wait for sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ControllerSimulator simulator(options.config);
    std::string error;
    if (!simulator.Start(&error)) {
        std::cerr << "vantrel-sim: " << error << "\n";
        return 1;
    }
    if (options.config.serial != SerialFraming::None) {
        std::cout << "Serial device: " << simulator.serialDevice() << std::endl;
    } else {
        for (const int port : simulator.ports())
            std::cout << "Listening on " << options.config.address << ":" << port << std::endl;
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    simulator.Stop();
    return 0;
}
