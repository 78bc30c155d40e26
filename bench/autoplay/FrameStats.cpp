/*
 * Turns lists of frame samples into the rows of the report and carries single samples between
 * processes as text. Each row picks its value from a sample through rowValue, spreadOf gathers
 * these values over the run, and percentile reduces them to three figures. formatSample and
 * parseSample must agree on the order of the fields: total, processor time, then the sections by
 * their index.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace pm::bench {

using pm::platform::FrameSection;

const std::vector<ReportRow>& reportRows() {
    // Rows overlap: the physics step is the sum of the five rows under it, so the column can't be
    // added up to a whole.
    static const std::vector<ReportRow> rows = {
        {"logic and physics", {}, 0},
        {"the same, processor time", {}, 0, true},
        {"physics step",
         {FrameSection::broadphase, FrameSection::narrowphase, FrameSection::solver,
          FrameSection::contactTracking, FrameSection::physicsOther},
         1},
        {"broadphase", {FrameSection::broadphase}, 2},
        {"narrowphase", {FrameSection::narrowphase}, 2},
        {"solver", {FrameSection::solver}, 2},
        {"contact tracking", {FrameSection::contactTracking}, 2},
        {"rest of the step", {FrameSection::physicsOther}, 2},
        {"physics bridge", {FrameSection::transformSync, FrameSection::notices}, 1},
        {"transform sync", {FrameSection::transformSync}, 2},
        {"trigger and collision notices", {FrameSection::notices}, 2},
        {"game logic", {FrameSection::logic}, 1},
        {"tweens", {FrameSection::tweens}, 1},
        {"input, interface, audio", {FrameSection::otherSystems}, 1},
        {"frame loop", {FrameSection::engine}, 1},
    };
    return rows;
}

double rowValue(const ReportRow& row, const FrameSample& sample) {
    // Tested first, because the processor time row has an empty section list too and would
    // otherwise give the whole frame.
    if (row.cpu) return sample.cpu;
    if (row.sections.empty()) return sample.total;
    double sum = 0.0;
    for (FrameSection section : row.sections)
        sum += sample.sections[static_cast<std::size_t>(section)];
    return sum;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // The added 0.5 rounds to the nearest index: with 10 values a share of 0.5 gives 4.5 + 0.5 =
    // 5, the sixth smallest, and 1.0 gives the largest.
    const auto index =
        static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

Spread spreadOf(const ReportRow& row, const std::vector<FrameSample>& samples) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const FrameSample& s : samples) values.push_back(rowValue(row, s));
    return {percentile(values, 0.5), percentile(values, 0.99), percentile(values, 1.0)};
}

void printBreakdown(std::FILE* out, const std::vector<FrameSample>& samples) {
    std::fprintf(out, "per frame, ms                       median      p99      max\n");
    for (const ReportRow& row : reportRows()) {
        const Spread s = spreadOf(row, samples);
        const std::string name =
            std::string(static_cast<std::size_t>(row.indent) * 2, ' ') + row.name;
        std::fprintf(out, "  %-32s %8.3f %8.3f %8.3f\n", name.c_str(), s.median, s.p99, s.max);
    }
}

std::string formatSample(const FrameSample& sample) {
    std::ostringstream line;
    // Five significant digits, so 12.34567 travels as 12.346.
    line.precision(5);
    line << "frame " << sample.total << ' ' << sample.cpu;
    for (double v : sample.sections) line << ' ' << v;
    return line.str();
}

// A line that breaks off early returns false but leaves the fields read so far in the sample, so
// use it only after true.
bool parseSample(const std::string& line, FrameSample& sample) {
    if (line.rfind("frame ", 0) != 0) return false;
    std::istringstream in(line.substr(6));
    if (!(in >> sample.total >> sample.cpu)) return false;
    for (double& v : sample.sections) {
        if (!(in >> v)) return false;
    }
    return true;
}

}  // namespace pm::bench
