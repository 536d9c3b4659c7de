#include "session/windows/session_context.h"

#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"

namespace vantrel {

void SessionContext::Send(const std::string& key, const std::vector<std::string>& arguments, int revision,
                          bool noAck) {
    commThread* running = engine();
    const RequestRow* row = FindRequest(key);
    if (!running || !row) return;
    running->SendCatalogueRequest(*row, arguments, revision, noAck, row->schedulable && addToSchedule());
}

}  // namespace vantrel
