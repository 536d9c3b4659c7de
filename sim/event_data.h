#pragma once
// Data fields of the events the simulated controller reports on request:
// alarms, job info, vehicle id, multiple identifiers, radio tool status, sync
// status, pairing status and tool tag, laid out at the offsets the tester reads (sync results: sync_result_data.h).
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "sim/controller_io.h"
#include "sim/event_telegram.h"
#include "sim/sync_result_data.h"
#include "sim/tool_status_data.h"

namespace vantrel::sim {

struct AlarmSample {
    std::string code = "E101";  // five characters under revision 2
    bool controllerReady = true;
    bool toolReady = false;
    std::string time = "2026-12-12:10:00:00";
    std::string text = "Tool overheated";  // revision 2 only
};
std::string AlarmIndicationData(const AlarmSample& alarm, int revision);
std::string AlarmStatusData(const AlarmSample& alarm, bool active);

struct JobInfoSample {
    int jobId = 1;
    int status = 0;  // 0 not completed, 1 OK, 2 NOK, 3 aborted
    int batchMode = 0;
    int size = 10;
    int count = 1;
    std::string time = "2026-12-12:10:00:00";
    int currentStep = 1, totalSteps = 3, stepType = 1;  // revisions 3 and 4
    int tightStatus = 1;                                  // revision 4
};
std::string JobInfoData(const JobInfoSample& job, int revision);

// Revision 2: four parts of 25 characters; other revisions the text itself.
std::string VehicleIdData(const std::array<std::string, 4>& parts, int revision);

struct IdentifierSample {
    char type = '1';  // '0': no identifier in this part
    bool workOrder = false;
    int status = 1;
    std::string identifier;
};
std::string MultipleIdentifiersData(const std::array<IdentifierSample, 4>& parts);

struct RadioToolEntry {
    int pid = 4000;
    std::string value = "1";
};
std::string RadioToolStatusData(const std::vector<RadioToolEntry>& entries);

// The MID whose subscription an event needs (0: none). The relay and input
// function statuses (MID 0217, 0221) go further: only to the connections that
// subscribed to the function they report.
int EventTopic(int eventMid);

// The demo's events above, one after another: number n of an endless cycle.
// The sync status reports this many spindles.
EventTelegram DemoEvent(long long n, int spindles = kDefaultSpindles);

// Turn n of the demo: the events above, each once, then the changes of the
// controller's I/O, each once.
using DemoTurn = std::variant<EventTelegram, IoDemoStep>;
DemoTurn DemoCycle(long long n, int spindles = kDefaultSpindles);

}  // namespace vantrel::sim
