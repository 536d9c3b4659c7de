// Parameter-set programming against the simulator over loopback: the program
// data upload reaches its subscribers as a record, a download is stored and
// read back, the dynamic selections are checked, and a refused one is repeated
// exactly as it went out.
#include <QString>

#include "e2e/session_fixture.h"
#include "programming/parameter_table.h"
#include "programming/program_data_listing.h"
#include "programming/program_handlers.h"
#include "programming/program_model.h"
#include "protocol/kept_copies.h"
#include "protocol/parameter_entry.h"
#include "protocol/request_catalogue.h"
#include "protocol/session_records.h"

namespace vantrel::testing {
namespace {

using programming::ProgramDataUploaded;
using programming::ProgramModel;

// One program data line reduced to its parameter id, step and value; the defaulted == lets whole
// vectors of them be compared in one EXPECT_EQ.
struct EntryLine {
    int pid;
    int step;
    std::string value;
    bool operator==(const EntryLine&) const = default;
};

// Flattens the listing of an upload's raw data into comparable lines, in the order the listing
// gives them.
std::vector<EntryLine> Lines(const ProgramDataUploaded& uploaded) {
    std::vector<EntryLine> lines;
    for (const programming::ProgramDataLine& line : programming::ListProgramData(uploaded.data).lines)
        lines.push_back({line.pid, line.step, line.value});
    return lines;
}

// The value of the first line with this parameter id; "(none)" when it is absent, so a missing
// parameter shows up plainly in a failure message.
std::string ValueOf(const ProgramDataUploaded& uploaded, int pid) {
    for (const EntryLine& line : Lines(uploaded))
        if (line.pid == pid) return line.value;
    return "(none)";
}

class ProgramData : public SessionFixture {
protected:
    // Connects first, then hooks the session's upload and retry records and its control signal;
    // anything emitted before these connections is not recorded.
    void Start(sim::SimulatorConfig config = {}) {
        ConnectAndSettle(config);
        session->records().On<ProgramDataUploaded>(session.get(),
                                                   [this](const ProgramDataUploaded& u) { uploads.push_back(u); });
        session->records().On<ApplicationRetryRequest>(
            session.get(), [this](const ApplicationRetryRequest& retry) { retries.push_back(retry.failedMid); });
        QObject::connect(session.get(), &SessionController::controlEnabled, session.get(),
                         [this](const QString& control) { enabled.push_back(control.toStdString()); });
    }

    // MID 0006 asking for MID 2501 of a set, as the generic data request sends it.
    ProgramDataUploaded Upload(int pset, const std::string& type = "001") {
        // The count beforehand lets the wait see only the upload this call causes, not an earlier
        // one.
        const std::size_t before = uploads.size();
        // The third argument is the set padded to four digits followed by the type: set 2 with the
        // default type gives "0002001".
        Request("generic-data-request", {"2501", "1", ZeroPadded(pset, 4) + type});
        EXPECT_TRUE(WaitUntil([&] { return uploads.size() > before; })) << "no program data for set " << pset;
        // A default record on timeout, with no parameter set and empty data, so the callers' own
        // checks fail rather than reading past the end.
        return uploads.size() > before ? uploads.back() : ProgramDataUploaded{};
    }

    void Request(const std::string& key, const std::vector<std::string>& arguments) {
        session->SendCatalogueRequest(*FindRequest(key), arguments, 1, false, false);
    }

    // Sends through the session and waits for the controller's answer.
    void SendAndWait(int mid, const std::string& data, const std::string& answer) {
        // Cleared first, so a matching answer left over from an earlier send cannot satisfy this
        // wait.
        statuses.clear();
        // Revision 1; the data goes out as given.
        session->SendRequest({mid, 1, false}, data, false);
        EXPECT_TRUE(WaitUntil([&] { return SawStatus(answer); })) << mid << " " << data << ": not " << answer;
    }

    bool Enabled(const std::string& control) const {
        return std::find(enabled.begin(), enabled.end(), control) != enabled.end();
    }

    // Every upload record the session published, in order.
    std::vector<ProgramDataUploaded> uploads;
    // The failedMid of each retry request, in order.
    std::vector<int> retries;
    // Controls the session enabled, in order; Enabled searches this.
    std::vector<std::string> enabled;
};

TEST_F(ProgramData, TheUploadOfASetArrivesAsARecordWithItsEntries) {
    Start();
    // Type "003" is not a program data type the simulator answers; a record still arrives, with no
    // parameter set and the control left disabled.
    const ProgramDataUploaded other = Upload(1, "003");
    EXPECT_EQ(other.dataType, 3);
    EXPECT_FALSE(other.parameterSet);
    EXPECT_TRUE(SawStatus("1.1 Program data Not supported"));
    EXPECT_FALSE(Enabled("prpsetdataview"));

    const ProgramDataUploaded uploaded = Upload(2);
    EXPECT_TRUE(SawStatus("1.1 Program data Pset Ack"));
    ASSERT_TRUE(WaitUntil([&] { return Enabled("prpsetdataview"); }));
    ASSERT_TRUE(uploaded.parameterSet);
    EXPECT_EQ(uploaded.parameterSet->psetId, "2");
    EXPECT_EQ(uploaded.parameterSet->psetName, "Sim program");
    EXPECT_EQ(uploaded.parameterSet->toolMaxSpeed, 1200.0f);
    // The lines in the order the listing yields them; parameter 2052 has two steps, 1 and 2.
    EXPECT_EQ(Lines(uploaded), (std::vector<EntryLine>{{1203, 0, "1"},
                                                  {1001, 0, "Sim program"},
                                                  {1000, 0, "2"},
                                                  {1003, 0, "2026-01-01:00:00:00"},
                                                  {1204, 0, "1200"},
                                                  {2103, 0, "0"},
                                                  {2052, 1, "5000"},
                                                  {2052, 2, "2500"},
                                                  {2055, 0, "1000"},
                                                  {2000, 0, "25.0"},
                                                  {2060, 0, "1"},
                                                  {1002, 0, "2"},
                                                  {100, 0, "5"}}));
    // The engine keeps it for the program window, and accepts it back.
    EXPECT_EQ(session->engine()->kept().Get(KeptKind::ProgramData), uploaded.data);
    // Each of the two MID 2501 requests so far is acknowledged with a MID 0005 naming 2501: Length
    // "0024" is the 20-character header plus the four digits, and the trailing NUL is not counted.
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(5) == 2; }));
    for (const sim::ReceivedTelegram& telegram : simulator->received())
        if (telegram.mid == 5) {
            EXPECT_EQ(telegram.bytes, std::string("002400050010    00  2501") + '\0');
        }

    // A set the controller does not list is refused.
    statuses.clear();
    // Set 9 with type "001"; the controller does not list set 9, so it refuses and no third upload
    // arrives.
    Request("generic-data-request", {"2501", "1", "0009001"});
    ASSERT_TRUE(WaitUntil([&] { return SawStatus("3.0 Pset Id not present"); }));
    EXPECT_EQ(uploads.size(), 2u);
}

TEST_F(ProgramData, AChangedValueIsStoredAndReadBack) {
    Start();
    ProgramModel model;
    ASSERT_TRUE(model.Fill(Upload(2).data).parameterSet);
    // Only EtqTarget changes, so ChangedSend carries just the changed value rather than the whole
    // program.
    model.EditText(*programming::FindControl("EtqTarget"), "30");
    const std::string changed = model.ChangedSend();
    ASSERT_EQ(changed.substr(0, 6), "001004");
    SendAndWait(2500, changed, "1.1 Program/Pset data download Accepted");
    EXPECT_EQ(ValueOf(Upload(2), 2000), "30");
    // Set 1 keeps its 25.0: the download went to set 2 only.
    EXPECT_EQ(ValueOf(Upload(1), 2000), "25.0");

    // A malformed download is refused and changes nothing.
    SendAndWait(2500, "001005" + changed.substr(6), "3.0 Invalid data");
    EXPECT_EQ(ValueOf(Upload(2), 2000), "30");
}

// Every parameter the window sends, through the line both ways.
TEST_F(ProgramData, AFullProgramRoundTripsThroughTheWindowsModel) {
    sim::SimulatorConfig config;
    // Full programs carry every parameter the window sends; 111 entries, declared and present.
    config.fullPrograms = true;
    Start(config);
    const ProgramDataUploaded first = Upload(3);
    ASSERT_TRUE(first.parameterSet);
    EXPECT_EQ(first.parameterSet->declaredEntries, 111);
    EXPECT_EQ(first.parameterSet->wholeEntries, 111);
    ProgramModel model;
    const programming::FillReport report = model.Fill(first.data);
    EXPECT_TRUE(report.refused.empty());
    // Filling the model and sending it in full reproduces the upload byte for byte.
    EXPECT_EQ(model.FullSend(), first.data);
    SendAndWait(2500, model.FullSend(), "1.1 Program/Pset data download Accepted");
    // Downloading that and uploading again yields the same bytes, so nothing is lost or altered
    // along the way.
    EXPECT_EQ(Upload(3).data, first.data);
}

TEST_F(ProgramData, DynamicSelectionsAreCheckedByTheController) {
    Start();
    ProgramModel model;
    model.Fill(Upload(2).data);
    model.EditText(*programming::FindControl("EtqTarget"), "30");
    const programming::DynamicSend send = model.DynamicSelectionSend();
    ASSERT_TRUE(send.error.empty());
    // Builds MID 2505 data for set 2 around the model's changed entries.
    const programming::BuiltData data = programming::DynamicPsetSelectionData("2", send.downloadText);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(data.data.substr(0, 6), "002004");
    SendAndWait(2505, data.data, "1.1 Select Dynamic Pset/Program Accepted");

    // Each case must be refused with its own answer; a refused one must leave the selection that
    // follows unaffected.
    const struct {
        int mid;
        std::string data;
        const char* answer;
    } refusals[] = {
        {2505, data.data + "0", "3.0 Invalid data"},             // something after the last entry
        {2505, "002001" + std::string(16, '0'), "3.0 Invalid data"},  // a head cut short
        {2505, "009" + send.downloadText, "3.0 Pset Id not present"},
        {2504, "09", "3.0 Invalid data"},
        {2504, "009", "3.0 Pset Id not present"},
    };
    for (const auto& refusal : refusals) {
        // Names the data in any failure, since several cases share a MID and an answer.
        SCOPED_TRACE(refusal.data);
        SendAndWait(refusal.mid, refusal.data, refusal.answer);
    }
    // The refusals left nothing behind: set 2 can still be selected within a dynamic job.
    SendAndWait(2504, "002", "1.1 Select Pset within an dynamic Job Accepted");
}

// A refusal for a passing reason repeats the bytes the controller refused,
// whatever went out since.
TEST_F(ProgramData, ARefusedSelectionIsRepeatedAsItWentOut) {
    Start();
    // The final true puts it in the schedule instead of sending it, so there is no last-sent
    // telegram yet and a repeat has nothing to repeat.
    session->SendRequest({2505, 1, false}, "002000", true);  // into the schedule: nothing went out
    EXPECT_EQ(session->scheduleRows().size(), 1u);
    EXPECT_FALSE(session->RepeatLastSent(2505));

    // From here the simulator refuses MID 2505 with error 27; the test expects this to yield one
    // retry record naming 2505.
    simulator->RefuseMid(2505, 27);
    const std::string selection = "002001" + ParameterEntryText({2000, "03", "001", 0}, "30");
    session->SendRequest({2505, 1, false}, selection, false);
    ASSERT_TRUE(WaitUntil([&] { return retries == std::vector<int>{2505}; }));
    // Two other requests go out after the refusal; the repeat must still send the refused 2505
    // bytes, not anything sent since.
    Request("program-data-download", {"001001" + ParameterEntryText({1000, "01", "000", 0}, "2")});
    Request("select-pset-dynamic-job", {"3"});
    EXPECT_TRUE(session->RepeatLastSent(2505));
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(2505) == 2; }));
    std::vector<std::string> sent;
    for (const sim::ReceivedTelegram& telegram : simulator->received())
        if (telegram.mid == 2505) sent.push_back(telegram.bytes);
    // The refused telegram and its repeat match byte for byte.
    EXPECT_EQ(sent[0], sent[1]);
    // Both are the selection built at revision 1 with sequence number 0.
    EXPECT_EQ(sent[0], BuildTelegram({2505, 1, false, 0}, selection));

    // Accepted now; the MID 2504 repeats its own.
    simulator->ClearRefusals();
    statuses.clear();
    EXPECT_TRUE(session->RepeatLastSent(2505));
    ASSERT_TRUE(WaitUntil([&] { return SawStatus("1.1 Select Dynamic Pset/Program Accepted"); }));
    // Repeating MID 2504 sends the "003" of the select-pset-dynamic-job request, the last 2504
    // that went out.
    EXPECT_TRUE(session->RepeatLastSent(2504));
    ASSERT_TRUE(WaitUntil([&] { return simulator->receivedCount(2504) == 2; }));
    for (const sim::ReceivedTelegram& telegram : simulator->received())
        if (telegram.mid == 2504) {
            EXPECT_EQ(telegram.bytes, BuildTelegram({2504, 1, false, 0}, "003"));
        }

    // A repeat never crosses into another connection.
    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return ended == 1; }));
    // The last-sent telegram does not outlive its connection: no repeat after it ends, none after
    // a new one starts.
    EXPECT_FALSE(session->RepeatLastSent(2505));
    session->disconnClick();
    ASSERT_TRUE(WaitUntil([&] { return session->connected(); }));
    EXPECT_FALSE(session->RepeatLastSent(2505));
    // Three MID 2505 telegrams in all: the refused send, its repeat, and the accepted repeat;
    // nothing after the reconnect.
    EXPECT_EQ(simulator->receivedCount(2505), 3);
}

}  // namespace
}  // namespace vantrel::testing
