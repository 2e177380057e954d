// Runs every benchmark, then prints one "ratio <pair> <value>" line per pair: each pair is one
// benchmark named "<pair>" that measures both sides itself, turn about, and sets the counter
// "ratio".

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Colour only on a terminal: a script reading the output must see plain lines.
benchmark::ConsoleReporter::OutputOptions Options() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(Options()) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) {
                m_values[name.substr(0, name.find('/'))] = ratio->second.value;
            }
        }
    }

    void PrintRatios(std::ostream& out) const {
        for (const auto& [pair, value] : m_values) out << "ratio " << pair << ' ' << value << '\n';
    }

private:
    std::map<std::string, double> m_values;
};

}  // namespace

int main(int argc, char** argv) {
    // --smoke: every benchmark briefly, for CI.
    std::vector<char*> args(argv, argv + argc);
    std::string minTime = "--benchmark_min_time=0.01";
    for (auto it = args.begin(); it != args.end();) {
        if (std::strcmp(*it, "--smoke") == 0) {
            *it = minTime.data();
            break;
        }
        ++it;
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
