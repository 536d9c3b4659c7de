#pragma once
// The handlers of the status telegrams shown by the status windows: job info
// (MID 0035), vehicle id (MID 0052), multiple identifiers (MID 0152) and radio
// tool status (MID 0700). They deliver JobInfo, VehicleId, WorkOrderRows and
// RadioToolStatus.
#include <memory>
#include <mutex>

#include "protocol/status_decoders.h"
#include "protocol/telegram_handler.h"

namespace vantrel {

// The work-order identifiers and change counters of one connection: applied on
// the engine thread, reset from the window's ("Reset Counters").
class WorkOrderTracker {
public:
    WorkOrderRows Apply(std::string_view data);
    void ResetCounters();
    int counter(std::size_t part) const;

private:
    mutable std::mutex mutex_;
    WorkOrderState state_;
};

void RegisterStatusHandlers(HandlerRegistry& registry, std::shared_ptr<WorkOrderTracker> workOrders);

}  // namespace vantrel
