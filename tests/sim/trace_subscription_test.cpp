// Traces over loopback TCP: sent only to what MID 0008 subscribed to, shaped
// like a tightening, followed by their plot limits, misbehaving on request;
// and the old result (MID 0065) in the revision asked for. The tester's own
// decoders read what the simulator built, so a fault in either shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/telegram.h"
#include "results/old_result.h"
#include "results/plot_limits.h"
#include "results/trace_decoder.h"
#include "sim/generic_subscriptions.h"
#include "sim/simulator_exchange.h"
#include "sim/trace_data.h"

namespace vantrel::sim::testing {
namespace {

// The keep-alive serves as a marker: pushed after the pair, it closes off everything that belongs
// to it.
constexpr int kKeepAliveMid = 9999;
// In "traces, torque only" the extra data kLatest + "01002" goes on with a two-digit count of
// trace types followed by each type in three digits.
const std::string kLatest(30, '0');  // the result part of "latest only"

// length is the header's length field and bytes is the whole telegram's size; sampleBytes is only
// what follows the NUL.
struct Received {
    int mid = 0;
    TraceRecord trace;          // MID 0900
    PlotLimitsRecord limits;    // MID 0901
    std::size_t sampleBytes = 0;
    int length = 0;
    std::size_t bytes = 0;
};

std::string Subscribe(int mid, std::string_view extra) {
    // The subscription is the MID in four digits, "001", the extra data's length in two digits,
    // then the extra data; Subscribe(900, "") gives "0900" "001" "00".
    return ZeroPadded(mid, 4) + "001" + ZeroPadded(static_cast<long long>(extra.size()), 2) + std::string(extra);
}

class TraceSubscription : public SimulatorExchange {
protected:
    // Started, and the connection taken: pushes reach it from now on.
    void Begin(SimulatorConfig config = {}) {
        Start(std::move(config));
        // The keep-alive exchange makes sure the simulator has taken this connection before
        // anything is pushed.
        EXPECT_EQ(Answer(kKeepAliveMid, 1, "").mid, kKeepAliveMid);
    }

    void Accepted(int mid, const std::string& data) {
        const ParsedTelegram answer = Answer(mid, 1, data);
        EXPECT_EQ(answer.mid, 5);
        // Acceptance is MID 0005 carrying the subscribed MID in four digits.
        EXPECT_EQ(answer.data, ZeroPadded(mid, 4));
    }

    // What one pushed tightening brings, up to a keep-alive pushed behind it
    // (pushes are carried out in order).
    std::vector<Received> Push(LoopbackClient& line) {
        // Pushes are carried out in order, so everything before the marker comes from this
        // tightening.
        sim->PushTracePair();
        sim->PushEvent(kKeepAliveMid, 1, "");
        return Until(line, kKeepAliveMid);
    }

    // Telegrams are read up to and including the times-th one of lastMid. Silence adds a failure
    // and returns what was read so far.
    static std::vector<Received> Until(LoopbackClient& line, int lastMid, int times = 1) {
        std::vector<Received> got;
        while (times > 0) {
            const std::optional<std::string> bytes = line.NextTelegramBytes();
            if (!bytes) {
                ADD_FAILURE() << "the line went quiet";
                break;
            }
            got.push_back(Read(*bytes));
            if (got.back().mid == lastMid) --times;
        }
        return got;
    }

    static Received Read(const std::string& bytes) {
        Received r;
        const ParsedTelegram header = ParseHeader(bytes, true);
        r.mid = header.mid;
        r.length = header.length;
        r.bytes = bytes.size();
        if (r.mid == kTraceMid) {
            // The text runs up to the first NUL and the samples follow it; without a NUL there are
            // no samples.
            const std::size_t nul = bytes.find('\0');
            const std::string binary = nul == std::string::npos ? "" : bytes.substr(nul + 1);
            r.sampleBytes = binary.size();
            r.trace = DecodeTrace(header.data, binary);
        }
        if (r.mid == kTracePlotMid) r.limits = DecodePlotLimits(header.data);
        return r;
    }
};

std::vector<int> Mids(const std::vector<Received>& got) {
    std::vector<int> mids;
    for (const Received& r : got) mids.push_back(r.mid);
    return mids;
}

std::vector<long long> TraceTypes(const std::vector<Received>& got) {
    std::vector<long long> types;
    for (const Received& r : got)
        if (r.mid == kTraceMid) types.push_back(r.trace.traceType);
    return types;
}

TEST_F(TraceSubscription, OnlyWhatWasSubscribedIsSentAndThePlotLimitsFollow) {
    struct Step {
        int mid;  // 8 or 9
        std::string data;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<long long> types;
        bool limits;
    } cases[] = {
        {"no subscription", {}, {}, false},
        {"traces, no types named", {{8, Subscribe(900, "")}}, {1, 2}, true},
        {"traces, torque only", {{8, Subscribe(900, kLatest + "01002")}}, {2}, true},
        {"traces, current then angle", {{8, Subscribe(900, kLatest + "02003001")}}, {1, 3}, true},
        {"traces from an id, torque", {{8, Subscribe(900, "1000000000000000000000000000420100" "2")}}, {2}, true},
        {"plot limits only", {{8, Subscribe(901, "")}}, {}, true},
        {"traces ended", {{8, Subscribe(900, "")}, {9, "090000"}}, {}, false},
        {"traces ended, limits kept", {{8, Subscribe(900, "")}, {8, Subscribe(901, "")}, {9, "090000"}}, {}, true},
        {"another MID", {{8, Subscribe(61, "")}}, {}, false},
        {"resubscribed for angle", {{8, Subscribe(900, kLatest + "01002")}, {8, Subscribe(900, kLatest + "01001")}},
         {1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start replaces the simulator, and the client must be closed before the old one stops, so
        // every case begins on a fresh simulator and connection.
        client.Close();
        Begin();
        for (const Step& step : c.steps) Accepted(step.mid, step.data);
        const std::vector<Received> got = Push(client);
        EXPECT_EQ(TraceTypes(got), c.types);
        // The expected order is one MID 0900 for each type sent, then MID 0901 if 900 or 901 was
        // subscribed, then the marker. Ending 900 with MID 0009 stops the limits too, unless 901
        // was subscribed on its own, and a second 900 subscription replaces the types of the
        // first.
        std::vector<int> expected(c.types.size(), kTraceMid);
        if (c.limits) expected.push_back(kTracePlotMid);
        expected.push_back(kKeepAliveMid);
        EXPECT_EQ(Mids(got), expected);
    }
}

TEST_F(TraceSubscription, ASubscriptionThatNamesNoMidIsRefused) {
    Start();
    for (const auto& [mid, data] : {std::pair{8, std::string("09x0001")}, std::pair{8, std::string()},
                                    std::pair{9, std::string("ab")}}) {
        // A non-numeric MID, empty data and a too-short MID 0009 are each answered with MID 0004
        // holding the MID and "01". Afterwards nothing but the marker is pushed.
        const ParsedTelegram answer = Answer(mid, 1, data);
        EXPECT_EQ(answer.mid, 4);
        EXPECT_EQ(answer.data, ZeroPadded(mid, 4) + "01");
    }
    EXPECT_EQ(Mids(Push(client)), std::vector<int>{kKeepAliveMid});
}

// Checked on what the tester decodes: the curve of a tightening.
TEST_F(TraceSubscription, CurvesLookLikeATighteningAndAreScaledAndTimedRight) {
    SimulatorConfig config;
    // 800 samples at two bytes each make the 1600 sample bytes checked below.
    config.traceSamples = 800;
    Begin(config);
    Accepted(8, Subscribe(900, ""));
    const std::vector<Received> got = Push(client);
    ASSERT_EQ(Mids(got), (std::vector<int>{kTraceMid, kTraceMid, kTracePlotMid, kKeepAliveMid}));

    for (const Received& r : {got[0], got[1]}) {
        EXPECT_EQ(static_cast<std::size_t>(r.length), r.bytes);  // Length counts the samples, no NUL after them
        EXPECT_EQ(r.sampleBytes, 1600u);
        EXPECT_EQ(r.trace.rawValues.size(), 800u);
        EXPECT_EQ(r.trace.announcedSamples, 800);
        EXPECT_FALSE(r.trace.textCutShort);
        EXPECT_EQ(r.trace.timeCaption, "Time: Milliseconds");
        EXPECT_EQ(r.trace.scaling.rule(), TraceScaling::Rule::Multiplier);
        EXPECT_EQ(r.trace.resultId, "0000000001");
        long long stepSamples = 0;
        // Parameters 2215 to 2218 give the sample counts of the four steps, which together make up
        // all 800 samples.
        for (int pid = 2215; pid <= 2218; ++pid) stepSamples += std::stoll(std::string(*ParameterValue(r.trace, pid)));
        EXPECT_EQ(stepSamples, 800);
    }

    const TraceRecord& angle = got[0].trace;
    EXPECT_EQ(angle.kind, TraceKind::Angle);
    EXPECT_EQ(angle.unitText, "Degree");
    EXPECT_TRUE(std::is_sorted(angle.rawValues.begin(), angle.rawValues.end()));
    // Angle never falls back, and its last sample scales to 1620 degrees.
    EXPECT_FLOAT_EQ(angle.scaling.Real(angle.rawValues.back()), 1620.0f);

    const TraceRecord& torque = got[1].trace;
    EXPECT_EQ(torque.kind, TraceKind::Torque);
    EXPECT_EQ(torque.unitText, "Nm");
    std::vector<float> nm;
    for (const std::uint16_t raw : torque.rawValues) nm.push_back(torque.scaling.Real(raw));
    const auto peak = std::max_element(nm.begin(), nm.end());
    EXPECT_NEAR(*peak, 25.0f, 0.01f);  // the elastic rise ends at the target
    const auto stepEnd = [&](int pid) { return std::stoul(std::string(*ParameterValue(torque, pid))); };
    // The first step's length is where the rundown ends and snug begins.
    const std::size_t snugStart = stepEnd(2215);
    // Rundown: a low torque with ripple.
    EXPECT_TRUE(std::all_of(nm.begin(), nm.begin() + static_cast<long>(snugStart),
                            [](float v) { return v >= 0.5f && v <= 1.5f; }));
    // Snug and elastic: a rise that never falls back, up to the peak.
    EXPECT_TRUE(std::is_sorted(nm.begin() + static_cast<long>(snugStart), peak + 1));
    // The peak is the last sample of the third step: snugStart plus the second and third steps'
    // lengths, minus 1.
    EXPECT_EQ(peak - nm.begin(), static_cast<long>(snugStart + stepEnd(2216) + stepEnd(2217) - 1));
    // Shut-off: through zero to a small undershoot, sent as 0xFFE2 (read back as its magnitude), then back to 0.
    const std::vector<int> sent = TraceReadings(kTorqueTraceType, 800);
    // TraceReadings gives the readings before they are encoded; its lowest value is the
    // undershoot.
    EXPECT_EQ(*std::min_element(sent.begin(), sent.end()), kUndershootReading);
    const auto peakAt = torque.rawValues.begin() + (peak - nm.begin());
    // The search starts at the peak so that only the shut-off part is looked at.
    EXPECT_NE(std::find(peakAt, torque.rawValues.end(), 30), torque.rawValues.end());
    EXPECT_FLOAT_EQ(nm.back(), 0.0f);

    ASSERT_EQ(got[2].limits.limits.size(), 6u);
    EXPECT_EQ(got[2].limits.resultId, "0000000001");
    // The first plot limit is the torque peak itself.
    EXPECT_EQ(*got[2].limits.limits[0].number, *peak);
}

TEST_F(TraceSubscription, FaultsAreSentAsAskedAndTheLineStaysInStep) {
    const struct {
        const char* name;
        TraceFaults faults;
        std::size_t sampleBytes;
        std::size_t values;
        long long announced;
        TraceScaling::Rule rule;
    } cases[] = {
        {"short sample buffer", {.shortSampleBuffer = true}, 999, 499, 500, TraceScaling::Rule::Multiplier},
        {"more samples announced", {.moreSamplesAnnounced = true}, 1000, 500, kOverAnnouncedSamples,
         TraceScaling::Rule::Multiplier},
        {"no coefficients", {.missingCoefficients = true}, 1000, 500, 500, TraceScaling::Rule::Raw},
    };
    Start();
    // Torque only, so each push brings one trace, its limits and the marker.
    Accepted(8, Subscribe(900, kLatest + "01002"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim->SetTraceFaults(c.faults);
        const std::vector<Received> got = Push(client);
        ASSERT_EQ(Mids(got), (std::vector<int>{kTraceMid, kTracePlotMid, kKeepAliveMid}));
        const Received& torque = got[0];
        EXPECT_EQ(static_cast<std::size_t>(torque.length), torque.bytes);
        EXPECT_EQ(torque.sampleBytes, c.sampleBytes);
        EXPECT_EQ(torque.trace.rawValues.size(), c.values);
        EXPECT_EQ(torque.trace.announcedSamples, c.announced);
        EXPECT_EQ(torque.trace.scaling.rule(), c.rule);
        EXPECT_EQ(ParameterValue(torque.trace, kCoefficientMultiplierPid).has_value(), !c.faults.missingCoefficients);
        EXPECT_FALSE(torque.trace.textCutShort);
    }
    // With the faults cleared, the next push brings the plain torque readings again.
    sim->SetTraceFaults({});
    const std::vector<Received> healed = Push(client);
    ASSERT_FALSE(healed.empty());
    EXPECT_EQ(healed[0].trace.rawValues, TorqueTraceReadings());
}

// The demo cycle: each event is followed by a tightening's traces for those who asked.
TEST_F(TraceSubscription, TheDemoCycleSendsTracesToSubscribersOnly) {
    SimulatorConfig config;
    // A 10 ms interval and 50 samples keep each demo cycle short.
    config.eventIntervalMs = 10;
    config.traceSamples = 50;
    Start(config);
    LoopbackClient limitsOnly;
    ASSERT_TRUE(limitsOnly.Connect(sim->port()));
    Accepted(8, Subscribe(900, ""));
    // The second line subscribes to the plot limits alone.
    const ParsedTelegram accepted = Answer(8, 1, Subscribe(901, ""), &limitsOnly);
    EXPECT_EQ(accepted.mid, 5);

    // Each cycle ends with its plot limits, so two of them span two tightenings on each line.
    const std::vector<Received> traces = Until(client, kTracePlotMid, 2);
    const std::vector<Received> limits = Until(limitsOnly, kTracePlotMid, 2);
    const std::vector<int> traceMids = Mids(traces);
    // Two curves for each of the two cycles make four traces on the subscribed line.
    EXPECT_EQ(std::count(traceMids.begin(), traceMids.end(), kTraceMid), 4);
    EXPECT_EQ(Mids(limits), (std::vector<int>{kTracePlotMid, kTracePlotMid}));
    EXPECT_NE(traces[0].trace.resultId, traces[3].trace.resultId);
}

TEST_F(TraceSubscription, OldResultComesInTheRevisionAskedForWithTheIdAskedFor) {
    // Revisions 2 to 6 use the long layout, while 0, 1, 7 and 999 use the short one. The reply
    // header echoes the revision asked for, even 0 and 999.
    const struct {
        int revision;
        OldResultLayout layout;
        const char* type;       // N/A below revision 3
        const char* pvtCompTq;  // N/A below revision 6
    } cases[] = {
        {0, OldResultLayout::Short, "N/A", "N/A"}, {1, OldResultLayout::Short, "N/A", "N/A"},
        {2, OldResultLayout::Long, "N/A", "N/A"},  {3, OldResultLayout::Long, nullptr, "N/A"},
        {6, OldResultLayout::Long, nullptr, "0.00"}, {7, OldResultLayout::Short, "N/A", "N/A"},
        {999, OldResultLayout::Short, "N/A", "N/A"},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revision);
        // The id is one past the 32-bit unsigned range, and it comes back unchanged.
        const ParsedTelegram reply = Answer(64, c.revision, "4294967296");
        ASSERT_EQ(reply.mid, 65);
        EXPECT_EQ(reply.revision, c.revision);
        // RevisionTagged prefixes the revision in the form DecodeOldResult expects.
        const OldResultTexts texts = DecodeOldResult(RevisionTagged(reply.revision, reply.data));
        EXPECT_EQ(texts.layout, c.layout);
        EXPECT_TRUE(texts.complete);
        EXPECT_EQ(texts.Text("tid"), "4294967296");
        EXPECT_EQ(texts.Text("vin"), "SIMVIN0000001");
        EXPECT_EQ(texts.Text("tstat"), "Ok");
        EXPECT_EQ(texts.Text("bstat"), "Not Ready");  // batch status 0, read where the tester reads it
        EXPECT_EQ(texts.Text("tq"), "20.00");
        if (c.type != nullptr) {
            EXPECT_EQ(texts.Text("type"), c.type);
        }
        EXPECT_EQ(texts.Text("pvtCompTq"), c.pvtCompTq);
    }
    // Through a generic data request: MID 0065 revision 3 for id 77.
    const ParsedTelegram generic = Answer(6, 1, "00650030277");
    ASSERT_EQ(generic.mid, 65);
    EXPECT_EQ(generic.revision, 3);
    EXPECT_EQ(DecodeOldResult(RevisionTagged(3, generic.data)).Text("tid"), "77");
}

}  // namespace
}  // namespace vantrel::sim::testing
