#pragma once
// The JSON form of every record type a session delivers, in one table: its
// "type" and its fields. A record type added later gets its form here; the
// table test walks every telegram handler and fails for a record without one.
#include <QObject>
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "cli/json_text.h"
#include "session/record_router.h"

namespace vantrel::cli {

using LineWriter = std::function<void(const std::string& line)>;

struct RecordForm {
    std::type_index record;
    std::string_view type;
    std::function<Json(const std::any& record)> fields;
    // Registers for the record type; each record becomes one line for the writer.
    std::function<void(RecordRouter& records, QObject* receiver, const LineWriter& write)> subscribe;
};

const std::vector<RecordForm>& RecordForms();
// Null when the type has no form.
const RecordForm* FindRecordForm(std::type_index record);

// Every record of the session as one JSON line, stamped when its telegram was handled.
void WriteRecordsAsJson(RecordRouter& records, QObject* receiver, const LineWriter& write);

}  // namespace vantrel::cli
