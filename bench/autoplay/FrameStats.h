#pragma once
// Per-frame figures of a headless run and how they are summed up: the whole frame, and the
// sections of the frame profile gathered into the groups the report shows.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/FrameProfile.h"

namespace pm::bench {

struct FrameSample {
    double total = 0.0;  // milliseconds of the whole frame, logic and physics
    double cpu = 0.0;    // the processor time of the same frame
    std::array<double, pm::platform::kFrameSectionCount> sections{};
};

// A row of the report: a name and the sections it adds up.
struct ReportRow {
    std::string name;
    std::vector<pm::platform::FrameSection> sections;  // empty: the whole frame
    int indent = 0;
    bool cpu = false;  // the frame's processor time instead
};

const std::vector<ReportRow>& reportRows();

double rowValue(const ReportRow& row, const FrameSample& sample);

// Nearest rank, the way the totals have always been reported.
double percentile(std::vector<double> values, double share);

struct Spread {
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
Spread spreadOf(const ReportRow& row, const std::vector<FrameSample>& samples);

// The per-frame breakdown, one row per group with its median, p99 and max.
void printBreakdown(std::FILE* out, const std::vector<FrameSample>& samples);

// One frame as a line of text and back, for runs in another process.
std::string formatSample(const FrameSample& sample);
bool parseSample(const std::string& line, FrameSample& sample);

}  // namespace pm::bench
