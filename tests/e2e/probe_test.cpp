// The capability probe against the simulator on loopback: in process through
// the real session, and as vantrel-cli --probe.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>
#include <memory>

#include "probe/probe_report.h"
#include "probe/probe_run.h"
#include "protocol/request_catalogue.h"
#include "sim/controller_simulator.h"
#include "support/wait.h"

namespace vantrel::testing {
namespace {

using probe::Outcome;
using probe::ProbeResult;

// Every wait in this file, in process or on the CLI process, is bounded by this deadline; QProcess
// waits take it in milliseconds, so 60 s becomes 60000.
constexpr std::chrono::seconds kDeadline{60};
// The answer timeout handed to the probe, in its settings and as --probe-timeout; a silent row
// costs the probe this long before it is reported.
constexpr int kShortTimeoutMs = 300;

// Indexes the report by MID; should a MID appear twice, the later result replaces the earlier one.
std::map<int, ProbeResult> ByMid(const probe::ProbeReport& report) {
    std::map<int, ProbeResult> results;
    for (const ProbeResult& result : report.results) results[result.mid] = result;
    return results;
}

// The revision the probe starts a MID at: the row's highestRevision when the caller picks the
// revision, otherwise 1. The row is dereferenced without a check, so the MID must be in the
// catalogue.
int HighestOf(int mid) {
    const RequestRow* row = FindRequestByMid(mid);
    return row->revision == RevisionRule::Caller ? row->highestRevision : 1;
}

class ProbeAgainstSimulator : public ::testing::Test {
protected:
    void StartSimulator(sim::SimulatorConfig config) {
        simulator_ = std::make_unique<sim::ControllerSimulator>(std::move(config));
        std::string error;
        ASSERT_TRUE(simulator_->Start(&error)) << error;
    }

    // Runs the probe in process to its end.
    std::unique_ptr<probe::ProbeRun> RunProbe(int timeoutMs = kShortTimeoutMs) {
        // Points the probe at the simulator on loopback, on whatever port the simulator bound.
        auto run = std::make_unique<probe::ProbeRun>(
            probe::ProbeSettings{.host = "127.0.0.1", .port = simulator_->port(), .answerTimeoutMs = timeoutMs});
        bool finished = false;
        // Connected before Start, so a finished signal emitted at any point after Start is caught;
        // the lambda holds finished by reference, which lives until this method returns.
        QObject::connect(run.get(), &probe::ProbeRun::finished, [&] { finished = true; });
        run->Start();
        // EXPECT rather than ASSERT, so the run is still returned after a timeout and the caller's
        // complete() check reports it.
        EXPECT_TRUE(WaitUntil([&] { return finished; }, kDeadline));
        return run;
    }

    // vantrel-cli --probe ... --json: its exit code and its report.
    std::pair<int, QJsonObject> RunCli(const QStringList& extra = {}) {
        QProcess cli;
        cli.setProgram(VANTREL_CLI_PATH);
        cli.setArguments(QStringList{"--probe", QString("127.0.0.1:%1").arg(simulator_->port()), "--json",
                                     "--probe-timeout", QString::number(kShortTimeoutMs)} +
                         extra);
        // The CLI is started without a shell, so its arguments reach it as given.
        cli.start();
        EXPECT_TRUE(cli.waitForStarted());
        EXPECT_TRUE(cli.waitForFinished(static_cast<int>(kDeadline.count() * 1000)));
        // Standard output must be one JSON document; anything else parses to a null document,
        // whose object() is empty, so the field checks that follow fail instead of crashing.
        const QJsonDocument json = QJsonDocument::fromJson(cli.readAllStandardOutput());
        return {cli.exitCode(), json.object()};
    }

    // The client's report, a result a MID.
    static std::map<int, QJsonObject> ResultsByMid(const QJsonObject& report) {
        std::map<int, QJsonObject> results;
        // A result without a "mid" field is keyed 0, and a repeated MID keeps the last one.
        for (const QJsonValue& value : report["results"].toArray()) results[value["mid"].toInt()] = value.toObject();
        return results;
    }

    // The revisions of a MID as the simulator received them, in order.
    std::vector<int> RevisionsReceived(int mid) const {
        // Walks the simulator's log in arrival order, so the walk down a MID's revisions can be
        // compared as a sequence.
        std::vector<int> revisions;
        for (const sim::ReceivedTelegram& telegram : simulator_->received())
            if (telegram.mid == mid) revisions.push_back(telegram.revision);
        return revisions;
    }

    std::unique_ptr<sim::ControllerSimulator> simulator_;
};

TEST_F(ProbeAgainstSimulator, ReportsExactlyTheConfiguredHighestRevisions) {
    sim::SimulatorConfig config;
    // Caps MID 1 at revision 4, the value checked for it below.
    config.maxStartRevision = 4;
    // Each pair caps that MID at that revision; the simulator refuses anything higher, so the
    // probe must settle exactly on these numbers.
    config.maxRevisions = {{10, 2}, {40, 1}, {60, 3}, {64, 2}, {100, 2}, {34, 3}};
    StartSimulator(config);
    const auto run = RunProbe();
    ASSERT_TRUE(run->complete());
    ASSERT_TRUE(run->everConnected());
    const auto results = ByMid(run->report());
    EXPECT_EQ(results.at(1).revision, 4);
    for (const auto& [mid, revision] : config.maxRevisions) {
        EXPECT_EQ(results.at(mid).outcome, Outcome::Accepted) << mid;
        EXPECT_EQ(results.at(mid).revision, revision) << mid;
    }
    // Every other row at the highest revision this tester knows for it.
    for (const auto& [mid, result] : results) {
        // Skips MID 1 and the capped rows; both were checked above.
        if (mid == 1 || config.maxRevisions.contains(mid)) continue;
        EXPECT_EQ(result.outcome, Outcome::Accepted) << mid << " " << result.errorText;
        EXPECT_EQ(result.revision, HighestOf(mid)) << mid;
    }
    // The walk down, one revision after the other; the subscription ended right after it.
    std::vector<int> walk;
    // The expected walk for MID 60 runs from its highest revision down to the cap of 3, one step
    // at a time: with a highest of 7 it is {7, 6, 5, 4, 3}.
    for (int revision = HighestOf(60); revision >= 3; --revision) walk.push_back(revision);
    EXPECT_EQ(RevisionsReceived(60), walk);
    const auto received = simulator_->received();
    // Scans consecutive pairs; i + 1 < size keeps received[i + 1] in range, even for an empty log.
    for (std::size_t i = 0; i + 1 < received.size(); ++i)
        if (received[i].mid == 60 && received[i].revision == 3) {
            // The telegram right after the accepted revision 3 of MID 60 must be MID 63.
            EXPECT_EQ(received[i + 1].mid, 63);
        }
    // Nothing that changes the controller was sent: besides the session's own
    // start, stop, keep-alives and acknowledges of events, only read-only rows.
    for (const sim::ReceivedTelegram& telegram : received) {
        // MIDs 1, 3 and 9999 are the session's own start, stop and keep-alive, so they are not
        // looked up as requests.
        if (telegram.mid == 1 || telegram.mid == 3 || telegram.mid == 9999) continue;
        const RequestRow* row = FindRequestByMid(telegram.mid);
        ASSERT_NE(row, nullptr) << telegram.mid;
        // Acknowledge rows are recognised by the "-ack" suffix on their catalogue key, since they
        // are not marked read-only.
        EXPECT_TRUE(row->readOnly || row->key.ends_with("-ack")) << row->key;
    }
}

TEST_F(ProbeAgainstSimulator, TheCliPrintsTheSameReport) {
    sim::SimulatorConfig config;
    config.maxStartRevision = 5;
    config.maxRevisions = {{10, 1}, {60, 2}};
    StartSimulator(config);
    const auto [code, report] = RunCli();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(report["complete"].toBool());
    std::map<int, QJsonObject> results = ResultsByMid(report);
    ASSERT_TRUE(results.contains(1));
    // The start revision the CLI reports comes from maxStartRevision.
    EXPECT_EQ(results[1]["revision"].toInt(), 5);
    EXPECT_EQ(results[10]["revision"].toInt(), 1);
    EXPECT_EQ(results[60]["revision"].toInt(), 2);
    EXPECT_EQ(results[60]["result"].toString(), "accepted");
    // One more entry than ProbedRows lists; since results is keyed by MID, a duplicate MID in the
    // report would make this count come out short.
    EXPECT_EQ(results.size(), probe::ProbedRows(RequestCatalogue()).size() + 1);
}

TEST_F(ProbeAgainstSimulator, ARefusingControllerGetsACompleteReport) {
    sim::SimulatorConfig config;
    // Each pair is MID to the error code the simulator refuses it with; 60 and 63 share code 99.
    config.refusedMids = {{60, 99}, {70, 74}, {12, 2}, {63, 99}};
    StartSimulator(config);
    const auto [code, report] = RunCli();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(report["complete"].toBool());
    std::map<int, QJsonObject> results = ResultsByMid(report);
    EXPECT_EQ(results[60]["result"].toString(), "refused");
    EXPECT_EQ(results[60]["errorCode"].toInt(), 99);
    EXPECT_EQ(results[70]["errorCode"].toInt(), 74);
    EXPECT_EQ(results[70]["errorText"].toString(), "MID and revision subscribed for, not supported");
    EXPECT_EQ(results[12]["result"].toString(), "refused");
    EXPECT_EQ(results[64]["result"].toString(), "accepted");
    // Every revision was tried before the refusal was reported.
    EXPECT_EQ(RevisionsReceived(60).size(), static_cast<std::size_t>(HighestOf(60)));
    // A refusal elsewhere must not stop the walk; no result may be left "not tried".
    for (const QJsonValue& value : report["results"].toArray())
        EXPECT_NE(value["result"].toString(), "not tried") << value["mid"].toInt();
}

TEST_F(ProbeAgainstSimulator, ASilentControllerGetsACompleteReport) {
    sim::SimulatorConfig config;
    // MID 73 is silenced along with the others, and the assertions below expect MID 70 to come out
    // accepted with a note, not silent.
    config.silentMids = {10, 51, 60, 73, 2600};
    StartSimulator(config);
    const auto run = RunProbe();
    ASSERT_TRUE(run->complete());
    const auto results = ByMid(run->report());
    // 73 is left out here; only these four are expected to be reported as silent.
    for (int mid : {10, 51, 60, 2600}) EXPECT_EQ(results.at(mid).outcome, Outcome::Silent) << mid;
    EXPECT_EQ(results.at(70).outcome, Outcome::Accepted);
    EXPECT_EQ(results.at(70).note, "unsubscription unanswered");
    EXPECT_EQ(results.at(64).outcome, Outcome::Accepted);
    // A silent revision is not followed by a lower one: MID 60 arrives exactly once.
    EXPECT_EQ(RevisionsReceived(60).size(), 1u) << "silence is not retried";
}

TEST_F(ProbeAgainstSimulator, AControllerSilentFromTheStartStillEndsTheProbe) {
    sim::SimulatorConfig config;
    config.silentMids = {1};
    StartSimulator(config);
    const auto run = RunProbe();
    EXPECT_TRUE(run->complete());
    // The probe still reports, with the first result silent, even though the controller never
    // answered the start.
    EXPECT_EQ(run->report().results.front().outcome, Outcome::Silent);
    for (const sim::ReceivedTelegram& telegram : simulator_->received())
        EXPECT_TRUE(telegram.mid == 1 || telegram.mid == 3 || telegram.mid == 9999) << telegram.mid;
}

TEST_F(ProbeAgainstSimulator, TheCliExitsWithOneWhenItNeverConnects) {
    StartSimulator({});
    // The port is read before Stop so that nothing is listening on it when the CLI tries it.
    const int port = simulator_->port();
    simulator_->Stop();
    QProcess cli;
    // Run without --json: a failure to connect leaves standard output empty and goes to standard
    // error.
    cli.start(VANTREL_CLI_PATH, {"--probe", QString("127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(cli.waitForFinished(static_cast<int>(kDeadline.count() * 1000)));
    // Exit code 1 means the CLI never connected, as opposed to a probe that ran.
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(cli.readAllStandardError().contains("could not connect"));
}

}  // namespace
}  // namespace vantrel::testing
