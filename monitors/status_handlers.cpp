/*
 * Registers handlers for four status telegrams. Each handler decodes the telegram's data, hands
 * the record to the output, sets a status text where it has one and enables a view. Work-order
 * telegrams go through a shared WorkOrderTracker, whose mutex lets the engine thread apply them
 * while another thread resets or reads the counters.
 */
#include "monitors/status_handlers.h"

namespace vantrel {

WorkOrderRows WorkOrderTracker::Apply(std::string_view data) {
    std::lock_guard lock(mutex_);
    // The rows are returned under the same lock that applies the telegram, so a concurrent reset
    // never lands halfway through one telegram.
    return state_.Apply(data);
}

void WorkOrderTracker::ResetCounters() {
    std::lock_guard lock(mutex_);
    state_.ResetCounters();
}

int WorkOrderTracker::counter(std::size_t part) const {
    std::lock_guard lock(mutex_);
    return state_.counter(part);
}

namespace {

void JobInfoReceived(const ParsedTelegram& telegram, HandlerOutput& out) {
    const JobInfo job = DecodeJobInfo(telegram.data, telegram.revision);
    out.Status(kEventPanel, "job " + std::to_string(job.jobId) + " info");
    out.Deliver(job);
    out.Enable("jobView");
}

void VehicleIdReceived(const ParsedTelegram& telegram, HandlerOutput& out) {
    VehicleId vin = DecodeVehicleId(telegram.data, telegram.revision);
    // The flag is read before vin is moved into Deliver, so the status text never depends on a
    // moved-from record.
    const bool newVin = vin.newVinText;
    out.Deliver(std::move(vin));
    if (newVin) out.Status(kEventPanel, "New VIN uploaded");
    out.Enable("VINsView");
}

void RadioToolStatusReceived(const ParsedTelegram& telegram, HandlerOutput& out) {
    out.Deliver(DecodeRadioToolStatus(telegram.data));
}

}  // namespace

void RegisterStatusHandlers(HandlerRegistry& registry, std::shared_ptr<WorkOrderTracker> workOrders) {
    registry.Register(35, JobInfoReceived);
    registry.Register(52, VehicleIdReceived);
    // Capturing the shared pointer by value keeps the tracker alive for as long as this handler is
    // held.
    registry.Register(152, [workOrders](const ParsedTelegram& telegram, HandlerOutput& out) {
        out.Status(kEventPanel, "Multiple Identifiers work order upload");
        out.Deliver(workOrders->Apply(telegram.data));
        out.Enable("WOView");
    });
    registry.Register(700, RadioToolStatusReceived);
}

}  // namespace vantrel
