/*
 * Produces fixed operation results. OperationParts builds one MID 1201 overall telegram and then
 * one MID 1202 per object in kObjects, shaped by the request's result id, time stamp and fault
 * switches. OperationQueue hands the parts out one at a time: TakeNext gives nothing while a part
 * is in flight, and Acknowledged frees the slot.
 */
#include "sim/operation_results.h"

#include "protocol/parameter_entry.h"
#include "protocol/telegram.h"

namespace vantrel::sim {
namespace {

constexpr int kTorqueUnitNm = 1;
constexpr int kTorqueUnitFtLbf = 2;
constexpr int kSteps = 4;

struct ObjectShape {
    const char* id;
    bool ok;
};
// The OK flag sets each object's digit in the overall data, its PID 1402 status, PID 2001 and its
// last step's PID 2136.
constexpr ObjectShape kObjects[] = {{"0001", true}, {"0002", false}};
constexpr int kObjectCount = static_cast<int>(std::size(kObjects));

// Every entry carries data type "02" and a three-digit unit. Unit 0 and step 0 are used for values
// with neither.
void Add(std::vector<std::string>& entries, int pid, std::string_view value, int unit = 0, int step = 0) {
    entries.push_back(ParameterEntryText({pid, "02", ZeroPadded(unit, 3), step}, value));
}

// The entry count comes first as three digits, then the entries in the order they were added.
std::string Joined(const std::vector<std::string>& entries) {
    std::string out = ZeroPadded(static_cast<long long>(entries.size()), 3);
    for (const std::string& entry : entries) out += entry;
    return out;
}

std::string Head(int number, long long resultId) {
    // The head is the message count (1 + objects), this part's number and the ten-digit result id.
    // The overall part of result 1 starts "003001".
    return ZeroPadded(1 + kObjectCount, 3) + ZeroPadded(number, 3) + ZeroPadded(resultId, 10);
}

std::string OverallData(const OperationRequest& request) {
    // After the head and time stamp, each object gives its id and OK digit, "00011" then "00020".
    std::string data = Head(1, request.resultId) + request.timeStamp + "0" + "00" + ZeroPadded(kObjectCount, 3);
    for (const ObjectShape& object : kObjects) data += std::string(object.id) + (object.ok ? "1" : "0");
    std::vector<std::string> entries;
    Add(entries, 50, "0000000001");
    Add(entries, 51, ZeroPadded(request.resultId, 10));
    Add(entries, 52, "1767225600");
    Add(entries, 53, "1778050089");
    Add(entries, 54, "5000");
    Add(entries, 100, "10");
    // PID 101 cycles from 1 to 10 with the result id: id 10 gives 10, and id 11 gives 1.
    Add(entries, 101, std::to_string((request.resultId - 1) % 10 + 1));
    Add(entries, 102, "0");
    Add(entries, 103, "1");
    Add(entries, 2058, "0");
    return data + Joined(entries);
}

std::string ObjectData(const OperationRequest& request, int index) {
    const ObjectShape& object = kObjects[index];
    const bool first = index == 0;
    // The first object's torque values are in Nm and the second's in ft·lbf.
    const int unit = first ? kTorqueUnitNm : kTorqueUnitFtLbf;
    std::vector<std::string> entries;
    Add(entries, 10, "SIMVIN" + ZeroPadded(request.resultId, 7));
    Add(entries, 12, "PARTB");
    Add(entries, 13, "PARTC");
    Add(entries, 14, "PARTD");
    Add(entries, 1000, "001");
    Add(entries, 1001, "Simulated program");
    Add(entries, 1002, "2");
    Add(entries, 1003, "2026-05-06:07:00:00");
    Add(entries, 1005, "1");
    // With codeOutOfRange set, only the first object reports 3. Otherwise an object reports 1 if
    // OK and 0 if NOK.
    Add(entries, 1402, request.faults.codeOutOfRange && first ? "3" : object.ok ? "1" : "0");
    for (int pid = 1403; pid <= 1408; ++pid) Add(entries, pid, "1");
    // The first object's error word is 0. The second's is 16384, or 2147483648 (bit 31) with
    // highErrorBit set.
    const char* errorWord = first ? "0" : request.faults.highErrorBit ? "2147483648" : "16384";
    Add(entries, 1037, errorWord);
    Add(entries, 1038, "0");
    Add(entries, 1039, "1");
    Add(entries, 1202, "TOOL0001");
    Add(entries, 1500, "1");
    Add(entries, 1501, "1");
    Add(entries, 1503, "1778050000");
    Add(entries, 1507, "0");
    Add(entries, 1508, "1778040000");
    Add(entries, 1509, "00:11:22:33:44:55");
    Add(entries, 2000, "12.5", unit);
    Add(entries, 2001, object.ok ? "12.6" : "9.8", unit);
    Add(entries, 2002, "14.0", unit);
    Add(entries, 2003, "11.0", unit);
    for (const auto& [pid, value] : {std::pair{2010, "180"}, {2011, "182"}, {2012, "200"}, {2013, "160"},
                                     {2016, "1500"}, {2017, "100"}, {2021, "12.1"}, {2022, "20.0"}, {2023, "2.0"},
                                     {2043, "1"}, {2044, "1440"}})
        Add(entries, pid, value);
    for (const int pid : {2070, 2071, 2072, 2073, 2080, 2081, 2082, 2092, 2093, 2094, 2095})
        Add(entries, pid, "1.0", unit);
    for (const int pid : {2087, 2088, 2089, 2090}) Add(entries, pid, "10");
    Add(entries, 2124, "none");
    Add(entries, 2130, "30");
    Add(entries, 2131, "2.0", unit);
    Add(entries, 2132, "20");
    Add(entries, 2133, "40");
    // The same PIDs are repeated under steps 1 to 4, with values 3, 6, 9, 12 and 45, 90, 135, 180.
    // Only a NOK object's last step gets 0 in PID 2136.
    for (int step = 1; step <= kSteps; ++step) {
        Add(entries, 2129, "1", 0, step);
        Add(entries, 2134, std::to_string(step * 3), unit, step);
        Add(entries, 2135, std::to_string(step * 45), 0, step);
        Add(entries, 2136, step == kSteps && !object.ok ? "0" : "1", 0, step);
        Add(entries, 10000, std::to_string(step * 3), 0, step);
        Add(entries, 10001, "1", 0, step);
        Add(entries, 10002, std::to_string(step * 45), 0, step);
        Add(entries, 10003, "1", 0, step);
        Add(entries, 10004, std::to_string(step), 0, step);
    }
    Add(entries, 2150, "1");
    Add(entries, 2151, "5");
    // Part number 2 + index, so object 0 is message 2 of 3.
    return Head(2 + index, request.resultId) + object.id + Joined(entries);
}

}  // namespace

std::vector<OperationPart> OperationParts(const OperationRequest& request) {
    std::vector<OperationPart> parts{{kOperationOverallMid, OverallData(request)}};
    // With lostObject set, only the first object's MID 1202 is built.
    const int sent = request.faults.lostObject ? kObjectCount - 1 : kObjectCount;
    for (int index = 0; index < sent; ++index) parts.push_back({kOperationObjectMid, ObjectData(request, index)});
    return parts;
}

void OperationQueue::Push(std::vector<OperationPart> parts) {
    for (OperationPart& part : parts) parts_.push_back(std::move(part));
}

std::optional<OperationPart> OperationQueue::TakeNext() {
    // Holding back while a part is in flight keeps at most one part unacknowledged.
    if (inFlight_ || parts_.empty()) return std::nullopt;
    OperationPart next = std::move(parts_.front());
    parts_.pop_front();
    inFlight_ = true;
    return next;
}

bool OperationQueue::Acknowledged() {
    // An acknowledge with nothing in flight returns false and leaves the queue as it was.
    const bool was = inFlight_;
    inFlight_ = false;
    return was;
}

void OperationQueue::Clear() {
    parts_.clear();
    inFlight_ = false;
}

}  // namespace vantrel::sim
