#pragma once
// Data fields of the tightening result (MID 0061) and of the old result reply
// (MID 0065) as the simulated controller reports them.
#include <string>

namespace vantrel::sim {

struct TighteningSample {
    int cellId = 1;
    int channelId = 1;
    std::string controllerName;
    std::string vin = "SIMVIN0000001";
    int jobId = 1;
    int psetId = 1;
    int strategy = 1;
    int batchSize = 10;
    int batchCounter = 1;
    int tighteningStatus = 1;  // 0 Nok, 1 Ok
    int batchStatus = 0;
    int torqueStatus = 1;  // 0 low, 1 ok, 2 high
    int angleStatus = 1;
    int rundownAngleStatus = 1;
    int torqueMin = 1000;  // hundredths
    int torqueMax = 3000;
    int torqueTarget = 2000;
    int torque = 2000;
    int angleMin = 10;
    int angleMax = 360;
    int angleTarget = 180;
    int angle = 180;
    int rundownAngleMin = 0;
    int rundownAngleMax = 720;
    int rundownAngle = 360;
    long long tighteningId = 1;
    std::string toolSerial = "SIMTOOL0000001";
    std::string time;      // "YYYY-MM-DD:HH:MM:SS"
    std::string psetTime;  // last change of the parameter set
    int resultType = 1;
    std::string resultParts[3] = {"PART2", "PART3", "PART4"};
    std::string customerEventCode = "E000";
    int prevailingTorqueCompensation = 0;
    int stages = 2;
    int stagesRun = 2;
    int stageTorque[2] = {1500, 2000};
    int stageAngle[2] = {90, 180};
};

// Revisions 2 to 6 and 998 use the long layout, 999 the short one without
// parameter numbers, every other revision the layout of revision 1.
std::string TighteningResultData(int revision, const TighteningSample& sample);

// MID 0065: revisions 2 to 6 in the long layout, every other revision in the
// short one.
std::string OldResultData(int revision, const TighteningSample& sample);

}  // namespace vantrel::sim
