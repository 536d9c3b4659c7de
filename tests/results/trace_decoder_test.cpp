/*
 * Exercises DecodeTrace end to end. A trace text and a separate string of big-endian sample bytes
 * go in, and a TraceRecord comes out with the header fields, the kept parameter entries, the time
 * caption, the scaling rule and the raw sample values. The tests pin how each part reacts to bad
 * input: counts are held to the bytes actually sent, text that ends early sets textCutShort and
 * drops the partial entry, and unusable coefficients fall back to the raw reading. The last test
 * checks PlotValues and SafeAxisRange, which turn scaled values into axis ranges that stay finite
 * and ordered.
 */
#include "results/trace_decoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "results/trace_text.h"

namespace vantrel {
namespace {

using testing::Entry;
using testing::Resolution;
using testing::SampleBytes;
using testing::TraceText;

// The example trace: a torque trace of 500 samples, 1 ms apart, multiplier 0.01.
TEST(TraceDecoder, WorkedExample) {
    // Laid out in the order TraceText::text() produces: result id, time stamp, one identity entry,
    // then trace type 02 with transducer 01 and unit 001. Three parameter entries follow:
    // multiplier 2214 at 0.01, divisor 2213 at 1, and 1000 at 005. Then come one resolution field
    // with unit 202 and the five-digit sample count 00500.
    const std::string text = std::string("0000001234") + "2026-05-06:07:08:09" + "001" + "00001003040000000AB1" +
                             "02" + "01" + "001" + "003" + "022140040200000000.01" + "02213001010000000" + "1" +
                             "01000003010000000005" + "001" + "00001" + "00500" + "001" + "01" + "202" + "1" +
                             "00500";
    ASSERT_EQ(text.size(), 148u);
    // Every sample reads 0x0100 except two. 0x09C4 decodes to 2500, and 0xFFE2 decodes to 30,
    // because readings from 0xEFFF upward come back as 65536 minus the reading (65536 − 65506 =
    // 30).
    std::vector<std::uint16_t> readings(500, 0x0100);
    readings[100] = 0x09C4;
    readings[499] = 0xFFE2;
    const std::string samples = SampleBytes(readings);
    // The sample part holds two bytes per reading, 1000 for the 500 readings, high byte first.
    ASSERT_EQ(20 + text.size() + 1 + samples.size(), 1169u);

    const TraceRecord trace = DecodeTrace(text, samples);
    EXPECT_EQ(trace.resultId, "0000001234");
    EXPECT_EQ(trace.timeStamp, "2026-05-06:07:08:09");
    EXPECT_EQ(trace.kind, TraceKind::Torque);
    EXPECT_EQ(trace.transducerType, "01");
    EXPECT_EQ(trace.unitText, "Nm");
    EXPECT_EQ(ParameterValue(trace, 1000), "005");
    EXPECT_EQ(ParameterValue(trace, 2214), "0.01");
    EXPECT_EQ(ParameterValue(trace, 2213), "1");
    // The 0.01 multiplier is usable, so it is chosen even though a divisor of 1 is present too.
    EXPECT_EQ(trace.scaling.rule(), TraceScaling::Rule::Multiplier);
    EXPECT_EQ(trace.timeCaption, "Time: Milliseconds");
    EXPECT_EQ(trace.announcedSamples, 500);
    ASSERT_EQ(trace.rawValues.size(), 500u);
    EXPECT_EQ(trace.rawValues[100], 2500);
    // 2500 × 0.01 gives 25, printed with six decimals; the last sample, 30 × 0.01, prints as
    // 0.300000.
    EXPECT_EQ(RealValueText(trace.scaling.Real(trace.rawValues[100])), "25.000000");
    EXPECT_EQ(trace.rawValues[499], 30);
    EXPECT_EQ(RealValueText(trace.scaling.Real(trace.rawValues[499])), "0.300000");
    EXPECT_FALSE(trace.textCutShort);

    // PlotOf scales every raw value and carries the time caption across. The left axis runs from 0
    // to the largest real value, 25. The bottom axis ends ten past the sample count: 500 + 10 =
    // 510, the same rule AxisRangesAreAlwaysUsable shows with 3 → 13.
    const TracePlot plot = PlotOf(trace);
    EXPECT_EQ(plot.values.size(), 500u);
    EXPECT_EQ(plot.values[100], trace.scaling.Real(2500));
    EXPECT_EQ(plot.bottomCaption, "Time: Milliseconds");
    EXPECT_EQ(plot.left.min, 0);
    EXPECT_EQ(plot.left.max, 25);
    EXPECT_EQ(plot.bottom.min, 0);  // the first sample, drawn at x = 0, is on the chart
    EXPECT_EQ(plot.bottom.max, 510);
}

// Two bytes become a raw value. Readings below 0xEFFF keep their value (0xEFFE → 61438), while
// 0xEFFF and above come back as 65536 minus the reading: 0xFFFF → 1, 0xF000 → 4096, 0xEFFF → 4097.
TEST(TraceDecoder, SampleReadings) {
    const struct {
        unsigned char high, low;
        std::uint16_t raw;
    } cases[] = {{0xFF, 0xFF, 1},  {0xEF, 0xFF, 4097}, {0xEF, 0xFE, 61438}, {0x00, 0x00, 0},
                 {0xF0, 0x00, 4096}, {0x09, 0xC4, 2500}, {0xFF, 0xE2, 30}};
    for (const auto& c : cases) EXPECT_EQ(RawSampleValue(c.high, c.low), c.raw) << int(c.high) << " " << int(c.low);
}

// Real values in single precision, printed as the tables print them.
TEST(TraceDecoder, Scaling) {
    // Each case builds a one-sample trace holding only the given entries. A usable multiplier
    // (2214) takes precedence over a divisor (2213), and multiplier 0 or −1 is passed over, yet
    // divisor −4 is used (200 / −4 = −50). Example: reading 0xEFFF decodes to 4097, and 4097 ×
    // 0.01 in single precision prints 40.969997, not 40.970000.
    const struct {
        std::vector<std::string> coefficients;  // entries of the trace
        std::uint16_t reading;
        const char* real;
        TraceScaling::Rule rule;
    } cases[] = {
        {{Entry(2214, "0.5"), Entry(2213, "10")}, 200, "100.000000", TraceScaling::Rule::Multiplier},
        {{Entry(2214, "0"), Entry(2213, "10")}, 200, "20.000000", TraceScaling::Rule::Divisor},
        {{Entry(2213, "10")}, 200, "20.000000", TraceScaling::Rule::Divisor},
        {{Entry(2214, "0.01")}, 0xEFFF, "40.969997", TraceScaling::Rule::Multiplier},
        {{Entry(2213, "-4")}, 200, "-50.000000", TraceScaling::Rule::Divisor},
        {{Entry(2214, " +0.25")}, 8, "2.000000", TraceScaling::Rule::Multiplier},
        // The later of two values wins.
        {{Entry(2214, "0.5"), Entry(2214, "2")}, 8, "16.000000", TraceScaling::Rule::Multiplier},
        // No usable coefficient: the raw value, never a division by zero.
        {{}, 200, "200.000000", TraceScaling::Rule::Raw},
        {{Entry(2214, "0"), Entry(2213, "0")}, 200, "200.000000", TraceScaling::Rule::Raw},
        {{Entry(2214, "-1"), Entry(2213, "abc")}, 200, "200.000000", TraceScaling::Rule::Raw},
        {{Entry(2214, "inf"), Entry(2213, "nan")}, 200, "200.000000", TraceScaling::Rule::Raw},
        // Coefficients that would make a sample infinite are no more usable.
        {{Entry(2214, "1e38")}, 2, "2.000000", TraceScaling::Rule::Raw},
        {{Entry(2214, "1e38"), Entry(2213, "4")}, 2, "0.500000", TraceScaling::Rule::Divisor},
        {{Entry(2213, "1e-40")}, 2, "2.000000", TraceScaling::Rule::Raw},
    };
    // Multiplier 1e38 is refused even for reading 2, whose product 2e38 still fits in a float, so
    // usability does not depend on the sample at hand. Divisor 1e-40 is refused the same way.
    for (const auto& c : cases) {
        TraceText text;
        text.parameters = c.coefficients;
        // A count of one, matching the single reading passed as bytes.
        text.samples = "00001";
        const TraceRecord trace = DecodeTrace(text.text(), SampleBytes({c.reading}));
        ASSERT_EQ(trace.rawValues.size(), 1u);
        EXPECT_EQ(trace.scaling.rule(), c.rule) << c.real;
        EXPECT_EQ(RealValueText(trace.scaling.Real(trace.rawValues[0])), c.real);
    }
}

// What the controller announces never indexes past what it sent.
TEST(TraceDecoder, CountsBoundedByTheData) {
    const auto readings = [](std::size_t count) { return SampleBytes(std::vector<std::uint16_t>(count, 7)); };
    // Kept samples are the least of three limits: the announced count, the whole byte pairs sent
    // and kMaxTraceSamples. Seven bytes hold 3 pairs, and the odd byte is ignored. A count field
    // that is negative or not a number is announced as 0 and keeps nothing, even with bytes sent.
    const struct {
        const char* name;
        std::string samplesField;
        std::string bytes;
        long long announced;
        std::size_t kept;
    } cases[] = {
        {"buffer shorter than 2N", "00500", readings(300), 500, 300},
        {"odd byte left over", "00004", readings(3) + "x", 4, 3},
        {"more than 2000", "02500", readings(2500), 2500, kMaxTraceSamples},
        {"no samples at all", "00500", "", 500, 0},
        {"negative count", "-0005", readings(5), 0, 0},
        {"count no number", "abcde", readings(5), 0, 0},
        {"fewer announced than sent", "00002", readings(5), 2, 2},
    };
    for (const auto& c : cases) {
        TraceText text;
        text.samples = c.samplesField;
        // Only the sample-count field varies; the rest is the default TraceText, which decodes
        // whole.
        const TraceRecord trace = DecodeTrace(text.text(), c.bytes);
        EXPECT_EQ(trace.announcedSamples, c.announced) << c.name;
        EXPECT_EQ(trace.rawValues.size(), c.kept) << c.name;
    }
}

// Both texts end before what they announce. The fields read before the cut stay, so kind is still
// Torque. No sample count is ever reached, though, so the three sample pairs are ignored and
// scaling stays raw.
TEST(TraceDecoder, TextCutShort) {
    TraceText lengthPastEnd;
    lengthPastEnd.parameters = {"0221499902000000001"};  // announces 999 value characters
    TraceText countPastEnd;
    countPastEnd.parameterCount = "999";
    countPastEnd.parameters = {Entry(1000, "007")};
    // With no resolution fields and no sample count, only the three-digit resolution count follows
    // the one entry, far short of a second entry.
    countPastEnd.resolutions = {};
    countPastEnd.samples = "";
    const std::string samples = SampleBytes({1, 2, 3});

    for (const TraceText* text : {&lengthPastEnd, &countPastEnd}) {
        const TraceRecord trace = DecodeTrace(text->text(), samples);
        EXPECT_TRUE(trace.textCutShort);
        EXPECT_EQ(trace.kind, TraceKind::Torque);
        EXPECT_EQ(trace.announcedSamples, 0);
        EXPECT_TRUE(trace.rawValues.empty());
        EXPECT_EQ(trace.scaling.rule(), TraceScaling::Rule::Raw);
    }
    // Whole entries before the end are kept; the one cut short is dropped.
    EXPECT_EQ(ParameterValue(DecodeTrace(countPastEnd.text(), samples), 1000), "007");
    // The multiplier entry is the one cut short, so it is absent and cannot set the scaling.
    EXPECT_FALSE(ParameterValue(DecodeTrace(lengthPastEnd.text(), samples), 2214));

    // An empty text fails at the first field: nothing is read, so kind is Other and the result id
    // is empty.
    const TraceRecord empty = DecodeTrace("", "");
    EXPECT_TRUE(empty.textCutShort);
    EXPECT_EQ(empty.kind, TraceKind::Other);
    EXPECT_TRUE(empty.resultId.empty());
}

// Units 200, 201 and 202 name the time caption, and others give none. When several fields arrive
// the last one decides, so a trailing unit 0 blanks the caption set by 202. resolutionFields
// counts every field read.
TEST(TraceDecoder, ResolutionFields) {
    // Twenty-five fields, the last with unit 200. The caption comes from that last field, and the
    // sample count 00002 must be found after all of them.
    std::vector<std::string> many(24, Resolution(201));
    many.push_back(Resolution(200));
    const struct {
        std::vector<std::string> fields;
        std::size_t read;
        const char* caption;
    } cases[] = {
        {{Resolution(200)}, 1, "Time: Seconds"},
        {{Resolution(201)}, 1, "Time: Minutes"},
        {{Resolution(202)}, 1, "Time: Milliseconds"},
        {{Resolution(203)}, 1, ""},
        {{}, 0, ""},
        {{Resolution(200), Resolution(202, "25")}, 2, "Time: Milliseconds"},
        {{Resolution(202), Resolution(0)}, 2, ""},
        // More than twenty: every one is stepped over, so the count after them is read at its place.
        {many, 25, "Time: Seconds"},
    };
    for (const auto& c : cases) {
        TraceText text;
        text.resolutions = c.fields;
        text.samples = "00002";
        const TraceRecord trace = DecodeTrace(text.text(), SampleBytes({5, 6}));
        EXPECT_EQ(trace.resolutionFields, static_cast<int>(c.read)) << c.caption;
        EXPECT_EQ(trace.timeCaption, c.caption);
        // Keeping both samples shows the count was read at its place after the fields.
        EXPECT_EQ(trace.rawValues.size(), 2u) << c.caption;
        EXPECT_FALSE(trace.textCutShort);
    }
}

// Type 02 maps units 001, 002, 003 and 011 to texts and any other unit to Nm. Type 01 knows only
// 040 and 041, so its other units give no text. Type 03 gives none at all.
TEST(TraceDecoder, Units) {
    const struct {
        const char* type;
        const char* unit;
        std::optional<std::string> text;
    } cases[] = {
        {"02", "001", "Nm"},      {"02", "002", "ft lbf"}, {"02", "003", "cN\u2022m"}, {"02", "011", "dNm"},
        {"02", "000", "Nm"},      {"02", "004", "Nm"},     {"01", "040", "Degree"},    {"01", "041", "Radian"},
        {"01", "000", std::nullopt}, {"01", "001", std::nullopt}, {"03", "001", std::nullopt},
    };
    for (const auto& c : cases) {
        TraceText text;
        text.traceType = c.type;
        text.unit = c.unit;
        // No sample bytes are needed: the unit comes from the text alone.
        EXPECT_EQ(DecodeTrace(text.text(), "").unitText, c.text) << c.type << " " << c.unit;
    }
}

// Only known ids are kept, so 9999 is dropped. A repeated id keeps its later value, which leaves
// four entries from six.
TEST(TraceDecoder, ParametersOfTheTable) {
    TraceText text;
    text.parameters = {Entry(50, "0000000100"), Entry(52, "1778051289"), Entry(1500, "0007"),
                       Entry(9999, "ignored"),   Entry(2215, "120"),        Entry(50, "0000000101")};
    const TraceRecord torque = DecodeTrace(text.text(), "");
    ASSERT_EQ(torque.parameters.size(), 4u);
    EXPECT_EQ(ParameterValue(torque, 50), "0000000101");
    EXPECT_EQ(ParameterValue(torque, 52), "1778051289");
    EXPECT_EQ(ParameterValue(torque, 1500), "0007");
    EXPECT_EQ(ParameterValue(torque, 2215), "120");
    EXPECT_FALSE(ParameterValue(torque, 9999));

    // Other trace types are decoded without error; their entries are read and dropped.
    text.traceType = "03";
    text.parameters.push_back(Entry(2214, "0.5"));
    // Type 03 decodes as Other. Its entries are consumed, so the text stays in step and
    // textCutShort stays false. None are kept, though, so the added multiplier cannot reach the
    // scaling and no unit text is given.
    const TraceRecord current = DecodeTrace(text.text(), SampleBytes({10, 20}));
    EXPECT_EQ(current.kind, TraceKind::Other);
    EXPECT_EQ(current.traceType, 3);
    EXPECT_TRUE(current.parameters.empty());
    EXPECT_EQ(current.scaling.rule(), TraceScaling::Rule::Raw);
    EXPECT_FALSE(current.unitText);
    EXPECT_FALSE(current.textCutShort);
}

// Torque axes run from the smaller of 0 and the least value up to the larger of 0 and the
// greatest, and angle axes add 10 above that. An all-zero or empty set widens to 0–1 so the range
// never collapses. The bottom axis ends ten past the value count (3 → 13, none → 10).
TEST(TracePlot, AxisRangesAreAlwaysUsable) {
    const struct {
        const char* name;
        TraceKind kind;
        std::vector<float> values;
        AxisRange left;
        AxisRange bottom;
    } cases[] = {
        {"torque: up to the largest", TraceKind::Torque, {1, 25, 3}, {0, 25}, {0, 13}},
        {"angle: ten above the largest", TraceKind::Angle, {1, 25, 3}, {0, 35}, {0, 13}},
        {"all zero", TraceKind::Torque, {0, 0, 0}, {0, 1}, {0, 13}},
        {"no values", TraceKind::Torque, {}, {0, 1}, {0, 10}},
        {"negative values", TraceKind::Torque, {-5, -2}, {-5, 0}, {0, 12}},
        {"negative angle", TraceKind::Angle, {-5, -2}, {-5, 10}, {0, 12}},
    };
    for (const auto& c : cases) {
        const TracePlot plot = PlotValues(c.kind, c.values, "");
        EXPECT_EQ(plot.left.min, c.left.min) << c.name;
        EXPECT_EQ(plot.left.max, c.left.max) << c.name;
        EXPECT_EQ(plot.bottom.min, c.bottom.min) << c.name;
        EXPECT_EQ(plot.bottom.max, c.bottom.max) << c.name;
    }
    // Ranges built from float-limit values, from NaN with infinity, and from 1e300 passed twice
    // must all come out finite with min strictly below max.
    const float huge = std::numeric_limits<float>::max();
    for (const AxisRange range : {PlotValues(TraceKind::Angle, {huge, huge}, "").left,
                                  PlotValues(TraceKind::Torque, {-huge, -huge}, "").left,
                                  SafeAxisRange(NAN, INFINITY), SafeAxisRange(1e300, 1e300)}) {
        EXPECT_TRUE(std::isfinite(range.min) && std::isfinite(range.max));
        EXPECT_LT(range.min, range.max);
    }
}

}  // namespace
}  // namespace vantrel
