/*
 * Sends catalogue requests for the tabs and dialogs through the session. A request key is looked
 * up in the catalogue, and nothing happens without an engine or for an unknown key.
 */
#include "session/windows/session_context.h"

#include "protocol/comm_thread.h"
#include "protocol/request_catalogue.h"
#include "session/session_controller.h"

namespace vantrel {

void SessionContext::Send(const std::string& key, const std::vector<std::string>& arguments, int revision,
                          bool noAck) {
    const RequestRow* row = FindRequest(key);
    if (!engine() || !row) return;
    // Whether the request is recorded or sent is decided by the session from the row and the "Add
    // MID " state passed here.
    session().SendCatalogueRequest(*row, arguments, revision, noAck, addToSchedule());
}

void SessionContext::SendData(const std::string& key, const std::string& data, int revision, bool noAck) {
    const RequestRow* row = FindRequest(key);
    if (!engine() || !row) return;
    // The header's revision and no-ack flag come from the catalogue row together with the caller's
    // values. The data is recorded instead of sent only when the row is schedulable and "Add MID "
    // is ticked.
    session().SendRequest({row->mid, HeaderRevision(*row, revision), HeaderNoAck(*row, noAck)}, data,
                          row->schedulable && addToSchedule(), row->expectedReply);
}

}  // namespace vantrel
