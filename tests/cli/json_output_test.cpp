// The JSON forms of --json: every record type and session event as a line that
// parses, with its fields named as documented and every text valid UTF-8.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <set>
#include <typeindex>

#include "cli/json_events.h"
#include "cli/json_records.h"
#include "cli/json_text.h"
#include "lists/alarm_handlers.h"
#include "monitors/monitor_records.h"
#include "monitors/pairing.h"
#include "monitors/sync_status.h"
#include "monitors/tag_text.h"
#include "monitors/tool_data.h"
#include "programming/program_handlers.h"
#include "protocol/parameter_entry.h"
#include "protocol/session_records.h"
#include "protocol/status_decoders.h"
#include "protocol/telegram.h"
#include "results/plot_limits.h"
#include "results/result_handlers.h"
#include "results/trace_decoder.h"
#include "session/handler_set.h"

namespace vantrel::cli {
namespace {

// One fixed instant at a one-hour offset with 509 milliseconds, used for every line in this file,
// so each expected time text ends in .509+01:00.
const QDateTime kAt(QDate(2026, 12, 13), QTime(5, 9, 26, 509), QTimeZone(3600));

// The line of a record as --json writes it, parsed back with the same library.
nlohmann::json RecordLine(const RecordForm& form, const std::any& record) {
    // Builds the line from the form's field builder and its type name, the same pieces JsonLine
    // receives for any record.
    const std::string line = JsonLine(kAt, form.type, form.fields(record));
    // A raw newline inside would split one record over two output lines; newlines inside strings
    // must arrive escaped, as two characters.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // A malformed line makes parse throw, which ends the whole test rather than just one case.
    return nlohmann::json::parse(line);
}

// A result in the long layout; its expected line shows the colours as names, the LED flag true as
// "green", and the time stamp as the stored copy without its first three characters.
ReceivedResult LongLayoutResult() {
    ReceivedResult result;
    // In order: torque, its colour, angle, its colour, the two rundown limits and the LED flag,
    // matching the keys of the expected line.
    result.panel = {"12.34", ResultColor::Green, "181", ResultColor::Red, "10", "200", true};
    result.row = {"Nok", "0022026-12-13:05:09:27", 3};  // the time stamp in the stored copy
    return result;
}

// Only torque and angle are set; the panel's other members stay default, which the expected line
// shows as colour "none" and null for the rundown limits and the LED.
ReceivedResult ShortLayoutResult() {
    ReceivedResult result;
    result.panel.torque = "-0.05";
    result.panel.angle = "0";
    result.row = {"Ok", "9992026-12-13:05:09:28", 3};
    return result;
}

// Only the first two rows are set; the expected line lists four, so the untouched ones show empty
// texts, "white" colours and a null change count.
WorkOrderRows IdentifierRows() {
    WorkOrderRows rows;
    // The identifier's trailing spaces are padding that the expected line drops.
    rows[0] = {"Work Order Identifier 1", "Yes", "OK", true, "Type 1", WorkOrderColour::Lime, WorkOrderColour::Yellow,
               "ORDER-1                  ", "ORDER-0", 3};
    rows[1].kind = "None";
    // "No" here gives workOrder false, and with no change count set the row carries null, like an
    // unset row.
    rows[1].workOrder = "No";
    return rows;
}

// As the handler delivers them.
programming::ProgramDataUploaded Uploaded(std::string data) {
    // The summary is filled in afterwards from the listed entries, so the record holds both the
    // raw data and its decoded parameter set.
    programming::ProgramDataUploaded uploaded{1, data, std::nullopt};
    uploaded.parameterSet = programming::SummarizeProgramData(programming::ListProgramData(data));
    return uploaded;
}

// Two entries declared, the name cut short (and not valid UTF-8).
programming::ProgramDataUploaded SomeProgram() {
    return Uploaded("001002" "012030010100000005" "01001004040000000Pr\xE9");
}

// One entry, the tool's maximum speed; the expected line carries it as entry text "1500.5" with
// unit rpm and also as the number toolMaxSpeed, which is null in the other program records.
programming::ProgramDataUploaded SpeedProgram() { return Uploaded("001001" "012040060310100001500.5"); }

// Fields left unset here appear in the expected line as keepsJobField false and "NA" for the four
// step fields.
JobInfo SomeJob() {
    JobInfo job;
    job.jobId = 7;
    job.status = '1';
    job.statusText = "Job OK";
    job.statusColour = JobInfo::Colour::Lime;
    job.batchMode = "Only OK";
    job.size = "10";
    job.count = "4";
    job.timeStamp = "2026-12-13:05:09:27";
    return job;
}

// Two spindles announced, one record there; a Latin-1 VIN; not OK.
SyncResultTexts SomeSyncWindow() {
    // A block of 154 spaces with a few positions overwritten; the fields left blank show up in the
    // expected window as zeros, "Not Used" and blank times.
    std::string data(154, ' ');
    data.replace(2, 2, "02");
    data.replace(6, 10, "SYNC VIN \xC4");
    data[151] = '0';
    // Only one spindle record follows though two are announced, so the window lists a single
    // spindle and keeps announcedSpindles 2 on its own.
    return DecodeSyncResultTexts(data + "0104" "3" "0" "001234" "2" "00180");
}

struct RecordCase {
    const char* name;
    // std::any lets records of unrelated types share one table; the form is found from the type it
    // holds.
    std::any record;
    const char* expected;  // the line without its time
};

// A torque curve of two samples, scaled by a tenth.
TraceRecord SomeTrace() {
    const std::string text = std::string("0000000007") + "2026-05-06:07:08:09" + "000" + "02" + "01" + "001" + "001" +
                             ParameterEntryText({2214, "02", "000", 0}, "0.1") + "000" + "00002";
    // The samples come as a separate binary block: these four bytes give the raw values 1 and 5,
    // which the tenth scale turns into 0.1 and 0.5 as the expected line shows.
    return DecodeTrace(text, std::string("\x00\x01\x00\x05", 4));
}

// Each record is rendered at the fixed instant, its time checked and removed, and the rest
// compared as parsed JSON, so key order and spacing do not matter.
TEST(JsonRecords, EachRecordTypeHasItsDocumentedForm) {
    const RecordCase cases[] = {
        {"long-layout result", LongLayoutResult(),
         R"({"type":"result","torque":"12.34","torqueColour":"green","angle":"181","angleColour":"red",
             "rundownAngleMin":"10","rundownAngleMax":"200","statusLed":"green","timeStamp":"2026-12-13:05:09:27",
             "status":"Nok","storedCopy":"0022026-12-13:05:09:27"})"},
        {"short-layout result carries no rundown and leaves the LED", ShortLayoutResult(),
         R"({"type":"result","torque":"-0.05","torqueColour":"none","angle":"0","angleColour":"none",
             "rundownAngleMin":null,"rundownAngleMax":null,"statusLed":null,"timeStamp":"2026-12-13:05:09:28",
             "status":"Ok","storedCopy":"9992026-12-13:05:09:28"})"},
        {"sync result", SyncResultReceived{"001sync", ShortLayoutResult(), SomeSyncWindow()},
         R"({"type":"syncResult","torque":"-0.05","torqueColour":"none","angle":"0","angleColour":"none",
             "rundownAngleMin":null,"rundownAngleMax":null,"statusLed":null,"timeStamp":"2026-12-13:05:09:28",
             "status":"Ok","storedCopy":"9992026-12-13:05:09:28","taggedCopy":"001sync",
             "window":{"fields":{"vin":"SYNC VIN Ä","job":"J0","pid":"P0","tid":"0","bstat":"Not Used",
                                 "bsize":"0","batch":"0","time":"                   ","ptime":"                   ","mintq":"0.00","maxtq":"0.00",
                                 "ttq":"0.00","minan":"0","maxan":"0","tan":"0","soverall":"Not Ok"},
                       "overallColour":"red","announcedSpindles":2,
                       "spindles":[{"spindle":"1","channel":"4","spindleResult":"Inc","torqueResult":"Low",
                                    "torque":"12.34","angleResult":"High","angle":"180"}]}})"},
        {"alarm", AlarmShown{"E101", true, false},
         R"({"type":"alarm","code":"E101","controllerReady":true,"toolReady":false})"},
        {"alarm list entry with a control character", AlarmEventEntry{"Alarm\x01 Indication\n", "101"},
         R"({"type":"alarmEvent","text":"Alarm\u0001 Indication\n","eventNumber":"101"})"},
        {"alarm acknowledged", AlarmAcknowledgement{}, R"({"type":"alarmAcknowledged"})"},
        {"job info", SomeJob(),
         R"({"type":"jobInfo","jobId":7,"status":"1","statusText":"Job OK","statusColour":"lime","keepsJobField":false,
             "batchMode":"Only OK","size":"10","count":"4","timeStamp":"2026-12-13:05:09:27","currentStep":"NA",
             "totalSteps":"NA","stepType":"NA","tightStatus":"NA"})"},
        {"VIN with a Latin-1 byte, without padding", VehicleId{{"W\xC4RME-1   ", " PART2", "", "\x7f"}, true},
         R"({"type":"vin","parts":["WÄRME-1","PART2","",""],"newVin":true})"},
        {"identifiers", IdentifierRows(),
         R"({"type":"identifiers","rows":[
             {"kind":"Work Order Identifier 1","workOrder":true,"statusText":"OK","shown":true,"typeText":"Type 1",
              "indicator":"lime","labelBackground":"yellow","identifier":"ORDER-1","previousIdentifier":"ORDER-0",
              "changeCount":3},
             {"kind":"None","workOrder":false,"statusText":"","shown":false,"typeText":"","indicator":"white",
              "labelBackground":"white","identifier":"","previousIdentifier":"","changeCount":null},
             {"kind":"","workOrder":false,"statusText":"","shown":false,"typeText":"","indicator":"white",
              "labelBackground":"white","identifier":"","previousIdentifier":"","changeCount":null},
             {"kind":"","workOrder":false,"statusText":"","shown":false,"typeText":"","indicator":"white",
              "labelBackground":"white","identifier":"","previousIdentifier":"","changeCount":null}]})"},
        {"radio tool status", RadioToolStatus{true, false, std::nullopt},
         R"({"type":"radioToolStatus","psetJob":"green","identifier":"red","toolLock":"unchanged"})"},
        {"selection", SelectionShown{"Pset:", "P5"}, R"({"type":"selection","label":"Pset:","value":"P5"})"},
        {"controller time", ControllerTime{"2026-12-13:05:09:26"},
         R"({"type":"controllerTime","data":"2026-12-13:05:09:26"})"},
        {"enable button", VantrelEnabledState{true}, R"({"type":"enabledState","disabled":true})"},
        {"program data of a parameter set", SomeProgram(),
         R"({"type":"programData","data":"00100201203001010000000501001004040000000Pré","dataType":1,
             "psetId":null,"psetName":null,"declaredEntries":2,"wholeEntries":1,"toolMaxSpeed":null,
             "entries":[{"pid":1203,"step":0,"caption":"Tool Type:","value":"5","unit":"","cutShort":false},
                        {"pid":1001,"step":0,"caption":"Pset Name:","value":"Pré","unit":"","cutShort":true}]})"},
        {"program data of a parameter set with its tool speed", SpeedProgram(),
         R"({"type":"programData","data":"001001012040060310100001500.5","dataType":1,"psetId":null,"psetName":null,
             "declaredEntries":1,"wholeEntries":1,"toolMaxSpeed":1500.5,
             "entries":[{"pid":1204,"step":0,"caption":"Tool max speed:","value":"1500.5","unit":"rpm","cutShort":false}]})"},
        {"program data of another type", programming::ProgramDataUploaded{3, "003000\xB0", std::nullopt},
         R"({"type":"programData","data":"003000°","dataType":3,"psetId":null,"psetName":null,"declaredEntries":null,
             "wholeEntries":null,"toolMaxSpeed":null,"entries":null})"},
        {"torque trace", SomeTrace(),
         R"({"type":"trace","resultId":"0000000007","timeStamp":"2026-05-06:07:08:09","traceType":2,"kind":"torque",
             "unit":1,"unitText":"Nm","announcedSamples":2,"samples":2,"min":0.1,"max":0.5,"rawValues":[1,5],
             "values":[0.1,0.5],"cutShort":false})"},
        {"trace without samples", DecodeTrace(std::string("0000000007") + "2026-05-06:07:08:09" + "000" + "05" +
                                                  "01" + "001" + "000" + "000" + "00002",
                                              std::string_view()),
         R"({"type":"trace","resultId":"0000000007","timeStamp":"2026-05-06:07:08:09","traceType":5,"kind":"other",
             "unit":1,"unitText":"1","announcedSamples":2,"samples":0,"min":null,"max":null,"rawValues":[],
             "values":[],"cutShort":false})"},
        {"plot limits", DecodePlotLimits(std::string("0000000007") + "2026-05-06:07:08:09" + "002" +
                                         ParameterEntryText({2000, "02", "000", 0}, "25.01") +
                                         ParameterEntryText({2012, "02", "000", 0}, "abc")),
         R"({"type":"plotLimits","resultId":"0000000007","timeStamp":"2026-05-06:07:08:09",
             "limits":[{"pid":2000,"window":"torque","value":"25.01","number":25.01},
                       {"pid":2012,"window":"angle","value":"abc","number":null}],"cutShort":false})"},
        {"command error", CommandErrorEntry{"Invalid data"}, R"({"type":"commandError","text":"Invalid data"})"},
        {"pairing", PairingText{"Pairing accepted"}, R"({"type":"pairing","text":"Pairing accepted"})"},
        {"I/O indicators grey", IoIndicatorsGrey{}, R"({"type":"ioIndicatorsGrey"})"},
        {"application retry", ApplicationRetryRequest{18}, R"({"type":"applicationRetry","failedMid":18})"},
        {"relay function", FunctionStatusRecord{MonitorKind::Relays, 1, true, true},
         R"({"type":"functionStatus","monitor":"relays","function":1,"on":true,"watched":true})"},
        {"lock at batch done, not watched", FunctionStatusRecord{MonitorKind::LockAtBatchDone, 284, false, false},
         R"({"type":"functionStatus","monitor":"lockAtBatchDone","function":284,"on":false,"watched":false})"},
        {"external inputs", ExternalInputsRecord{DecodeExternalInputs("10100000")},
         R"({"type":"externalInputs","inputs":[true,false,true,false,false,false,false,false]})"},
        {"I/O status", DecodeIoDeviceStatus("0100  00110020003000400050006000700081  0101"),
         R"({"type":"ioStatus","device":0,
             "relays":[{"function":1,"on":true},{"function":2,"on":false},{"function":3,"on":false},
                       {"function":4,"on":false},{"function":5,"on":false},{"function":6,"on":false},
                       {"function":7,"on":false},{"function":8,"on":true}],
             "digins":[{"function":10,"on":true},{"function":0,"on":false},{"function":0,"on":false},
                       {"function":0,"on":false},{"function":0,"on":false},{"function":0,"on":false},
                       {"function":0,"on":false},{"function":0,"on":false}]})"},
        {"selector, 12 sockets announced, 3 present", DecodeSelectorSockets("0101  12  102"),
         R"({"type":"selector","device":1,"announcedSockets":12,"sockets":[true,false,true]})"},
        {"line control", LineControlRecord{122}, R"({"type":"lineControl","mid":122,"signal":"alert 1"})"},
        {"sync status", DecodeSyncStatus("01030200012032024-05-06:07:08:0904105010110202203031"),
         R"({"type":"syncStatus","announcedSpindles":3,"syncId":"00012","timeStamp":"2024-05-06:07:08:09","ok":true,
             "spindles":[{"spindle":1,"channel":1,"ok":true},{"spindle":2,"channel":2,"ok":false},
                         {"spindle":3,"channel":3,"ok":true}]})"},
        {"sync status cut before its status", DecodeSyncStatus("010302"),
         R"({"type":"syncStatus","announcedSpindles":3,"syncId":"","timeStamp":"","ok":null,"spindles":[]})"},
        {"pairing status", DecodePairingStatus("0105022024-05-06:07:08:09"),
         R"({"type":"pairingStatus","status":5,"statusText":"READY","timeStamp":"2024-05-06:07:08:09"})"},
        {"pairing status undefined, without a time", DecodePairingStatus("0142"),
         R"({"type":"pairingStatus","status":42,"statusText":"UNDEFINED STATUS","timeStamp":""})"},
        {"tool data of revision 1: the later fields are null",
         DecodeToolData("001" "01T1            " "020000001234" "032024-01-01:00:00:00" "040000000001"),
         R"({"type":"toolData","revision":1,
             "fields":{"toolSer":"T1","tight":"1234","lDate":"2024-01-01:00:00:00","serialNr":"0000000001",
                       "calValue":null,"lastService":null,"TightsinceServ":null,"Tooltype":null,"motorSize":null,
                       "OpenEndData":null,"SWVersion":null,"ToolMaxTorque":null,"GearRatio":null,
                       "ToolFullSpeed":null,"PrimaryTool":null,"ToolModel":null}})"},
        {"tool tag", ToolTagRecord{TagIdText("01FF000A10")}, R"({"type":"toolTag","tagId":"255-000-010-016"})"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is the type the std::any holds, the same key the form table is indexed by.
        const RecordForm* form = FindRecordForm(std::type_index(c.record.type()));
        // A missing form fails this case only; continue keeps the other cases running instead of
        // dereferencing null.
        if (form == nullptr) {
            ADD_FAILURE() << "no JSON form for " << c.record.type().name();
            continue;
        }
        nlohmann::json line = RecordLine(*form, c.record);
        // value() gives "" when time is absent, so a missing time fails the comparison instead of
        // throwing.
        EXPECT_EQ(line.value("time", ""), "2026-12-13T05:09:26.509+01:00");
        // Removed so the expected texts can leave the time out.
        line.erase("time");
        EXPECT_EQ(line, nlohmann::json::parse(c.expected));
    }
}

// Key order is lost once parsed, so the prefix is checked on the raw text; rfind from position 0
// matches only at the very start.
TEST(JsonRecords, TimeAndTypeLeadEveryLine) {
    // A default AlarmShown is enough, as only the first two keys are checked.
    const std::string line = JsonLine(kAt, "alarm", FindRecordForm(typeid(AlarmShown))->fields(AlarmShown{}));
    EXPECT_EQ(line.rfind(R"({"time":"2026-12-13T05:09:26.509+01:00","type":"alarm",)", 0), 0u) << line;
}

// Records a handler delivers, by type.
class RecordTypes : public HandlerOutput {
public:
    // Status, enabling and acknowledgement are ignored; only the types of delivered records are
    // kept.
    void Status(StatusPanel, const std::string&) override {}
    void Enable(std::string_view) override {}
    // type_index makes types comparable; repeats collapse, so each delivered type is held once.
    void Deliver(std::any record) override { types.insert(std::type_index(record.type())); }
    void WithholdAcknowledge() override {}
    std::set<std::type_index> types;
};

// A record type without a JSON form would be dropped by --json without a word.
// Every handler of a session runs on data fields that reach its branches; the
// engine's own records are listed, as the engine delivers them itself.
TEST(JsonRecords, EveryRecordASessionDeliversHasAForm) {
    // No handler delivers these engine records, so they are seeded here to be checked for forms as
    // well.
    RecordTypes delivered;
    delivered.types = {typeid(CommandErrorEntry), typeid(PairingText), typeid(IoIndicatorsGrey),
                       typeid(ApplicationRetryRequest)};
    const HandlerSet set = BuildHandlerSet();
    // Empty data, 600 zeros, 600 ones and ones behind "001", so each handler sees missing,
    // all-zero and all-one fields of ample length.
    const std::string fields[] = {"", std::string(600, '0'), std::string(600, '1'), "001" + std::string(600, '1')};
    for (const int mid : set.registry.mids()) {
        // Revisions 1 to 7 plus 998 and 999, paired with each data field for every mid.
        for (const int revision : {1, 2, 3, 4, 5, 6, 7, 998, 999}) {
            for (const std::string& data : fields) {
                ParsedTelegram telegram;
                telegram.mid = mid;
                telegram.revision = revision;
                // The length counts the header as well as the data, as in a received telegram.
                telegram.length = static_cast<int>(kHeaderLength + data.size());
                telegram.data = data;
                (*set.registry.Find(mid))(telegram, delivered);
            }
        }
    }
    // Each type delivered during the walk must have a form; the loop below then checks the
    // converse.
    for (const std::type_index& type : delivered.types)
        EXPECT_NE(FindRecordForm(type), nullptr) << "record type " << type.name() << " has no JSON form";
    // The other way round: the walk reaches every type of the table, so it
    // would reach a new one too.
    for (const RecordForm& form : RecordForms())
        EXPECT_TRUE(delivered.types.count(form.record)) << form.type << " was not delivered by any handler";
}

// Names must be distinct, each record type may own one form only, and a name starts with a
// lower-case letter and holds ASCII letters only, so capitals inside pass but digits and
// punctuation fail.
TEST(JsonRecords, TypeNamesAreUniqueLowerCamelCase) {
    std::set<std::string_view> names;
    std::set<std::type_index> records;
    for (const RecordForm& form : RecordForms()) {
        EXPECT_TRUE(names.insert(form.type).second) << form.type;
        EXPECT_TRUE(records.insert(form.record).second) << form.type;
        // ASSERT stops before form.type[0] is read from an empty name.
        ASSERT_FALSE(form.type.empty());
        EXPECT_TRUE(form.type[0] >= 'a' && form.type[0] <= 'z') << form.type;
        EXPECT_EQ(form.type.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  std::string_view::npos)
            << form.type;
    }
}

// Valid UTF-8 passes through; text that is not valid UTF-8 is read byte by byte as Latin-1, so a
// cut sequence or an overlong form becomes two two-byte characters instead of being dropped, and a
// NUL is kept.
TEST(JsonText, TextThatIsNotUtf8IsReadAsLatin1) {
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"ASCII", "VIN 123", "VIN 123"},
        {"valid UTF-8 stays", "Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6\xC3\x9F" "e"},
        {"a Latin-1 byte", "Gr\xF6\xDF" "e", "Gr\xC3\xB6\xC3\x9F" "e"},
        {"a cut UTF-8 sequence", "\xE2\x82", "\xC3\xA2\xC2\x82"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a NUL stays", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8Text(c.bytes), c.expected) << c.name;
}

// JsonLine applies the same conversion to every text field, nested lists included, and escapes
// control characters, quotes and backslashes so the line stays one line.
TEST(JsonText, EveryTextOfALineParsesBackAsValidUtf8) {
    Json fields{{"text", "a\xFF\x01\t\"\\b\n"}, {"nested", {{"list", {"\xE9", "\xC3\xA9"}}}}};
    const std::string line = JsonLine(kAt, "sample", fields);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    const nlohmann::json parsed = nlohmann::json::parse(line);
    // The byte FF read as Latin-1 is ÿ, encoded C3 BF; the control character, tab, quote,
    // backslash and newline come back unchanged.
    EXPECT_EQ(parsed["text"], "a\xC3\xBF\x01\t\"\\b\n");
    // A Latin-1 é and a UTF-8 é end up the same character.
    EXPECT_EQ(parsed["nested"]["list"], nlohmann::json::parse(R"(["é","é"])"));
}

// The cases cover positive and negative offsets with minutes, UTC written +00:00 rather than Z,
// and +13:45; milliseconds always take three digits, so 8 ms reads .008.
TEST(JsonText, TimeIsIso8601WithMillisecondsAndTheOffset) {
    const QDate day(2026, 3, 4);
    const struct {
        QDateTime at;
        const char* expected;
    } cases[] = {
        {QDateTime(day, QTime(5, 6, 7, 8), QTimeZone(3600)), "2026-03-04T05:06:07.008+01:00"},
        {QDateTime(day, QTime(23, 59, 59, 999), QTimeZone(-(5 * 3600 + 30 * 60))), "2026-03-04T23:59:59.999-05:30"},
        {QDateTime(day, QTime(0, 0), QTimeZone::utc()), "2026-03-04T00:00:00.000+00:00"},
        {QDateTime(day, QTime(12, 0), QTimeZone(13 * 3600 + 45 * 60)), "2026-03-04T12:00:00.000+13:45"},
    };
    for (const auto& c : cases) EXPECT_EQ(IsoTime(c.at), c.expected);
}

TEST(JsonEvents, TelegramShowsItsHeaderDataAndEveryByte) {
    // The header gives mid 61, revision 2, no-ack false and sequence 7, as the expected fields
    // show.
    const std::string received = BuildTelegram({61, 2, false, 7}, "0100\xE9z");
    // true marks the telegram received; the name is passed through as given.
    const Json fields = TelegramFields(true, "Last Tightening Result Upload Reply", received);
    const nlohmann::json line = nlohmann::json::parse(JsonLine(kAt, "telegram", fields));
    // The hex is every byte of the telegram, the closing NUL included.
    EXPECT_EQ(line, nlohmann::json::parse(R"({"time":"2026-12-13T05:09:26.509+01:00","type":"telegram",
        "direction":"received","mid":61,"name":"Last Tightening Result Upload Reply","length":26,"revision":2,
        "noAck":false,"sequence":7,"data":"0100éz",
        "hex":"303032363030363130303230202020203037202030313030e97a00"})"));

    // A keep-alive with no data and no-ack set; false as the first argument gives direction
    // "sent".
    const std::string keepAlive = BuildTelegram({9999, 1, true, 0}, "");
    const nlohmann::json sent =
        nlohmann::json::parse(JsonLine(kAt, "telegram", TelegramFields(false, "Keep Alive", keepAlive)));
    EXPECT_EQ(sent["direction"], "sent");
    EXPECT_EQ(sent["mid"], 9999);
    EXPECT_EQ(sent["noAck"], true);
    EXPECT_EQ(sent["data"], "");

    // Garbage shorter than a header: no field read past its end.
    const nlohmann::json garbage =
        nlohmann::json::parse(JsonLine(kAt, "telegram", TelegramFields(true, "Garbage", "00\xFF")));
    // Fields that three bytes cannot hold come out as mid 0 and empty data, while the hex still
    // shows every byte received.
    EXPECT_EQ(garbage["mid"], 0);
    EXPECT_EQ(garbage["data"], "");
    EXPECT_EQ(garbage["hex"], "3030ff");
}

// Known bar and panel pairs get a name; others fall back to "panel BAR.PANEL", so 4 and 1 give
// "panel 4.1".
TEST(JsonEvents, StatusCarriesThePanelNameOfTheTextMode) {
    const struct {
        int bar, panel;
        const char* name;
    } cases[] = {
        {1, 0, "connection"}, {1, 1, "status"}, {3, 0, "command error"}, {2, 2, "client"}, {4, 1, "panel 4.1"},
    };
    for (const auto& c : cases) {
        // The text is already UTF-8 and must come back unchanged, unlike bytes read as Latin-1.
        const Json fields = StatusFields(c.bar, c.panel, "Gr\u00f6\u00dfe");
        EXPECT_EQ(fields["panel"], c.name);
        EXPECT_EQ(fields["bar"], c.bar);
        EXPECT_EQ(fields["index"], c.panel);
        EXPECT_EQ(fields["text"], "Gr\xC3\xB6\xC3\x9F" "e");
    }
}

// Identity members left unset come out null, except linkingHandling, which shows 0; clientId is
// written as a one-character string.
TEST(JsonEvents, TitleCarriesTheIdentityTheControllerReported) {
    CommStartAck identity;
    identity.cellId = 3;
    identity.channelId = 4;
    identity.controllerName = "Line 7";
    identity.softwareVersion = "SIM 1.0";
    identity.systemType = 1;
    identity.clientId = '2';
    const Json fields = TitleFields("Tester Line 7, 127.0.0.1:4545, (3,4)", "Line 7", identity);
    const nlohmann::json line = nlohmann::json::parse(JsonLine(kAt, "title", fields));
    EXPECT_EQ(line, nlohmann::json::parse(R"json({"time":"2026-12-13T05:09:26.509+01:00","type":"title",
        "title":"Tester Line 7, 127.0.0.1:4545, (3,4)","controllerName":"Line 7","cellId":3,"channelId":4,
        "softwareVersion":"SIM 1.0","memkeyType":null,"serialNumber":null,"systemType":1,"systemSubtype":null,
        "sequenceNumberSupport":null,"linkingHandling":0,"clientId":"2"})json"));
}

}  // namespace
}  // namespace vantrel::cli
