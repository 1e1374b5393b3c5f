#pragma once

// A console reporter that also keeps each benchmark's median real time by name, so a program can
// print the figures its goals are stated in after the usual table (file writes vary from run to
// run; the median is the steadier figure).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        cpuMedians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median of the named benchmark in its display unit, 0 when it did not run.
  double time(const std::string& name) const {
    auto it = medians_.find(name);
    return it == medians_.end() ? 0 : it->second;
  }
  // The same for the processor time, which leaves out waits for the disk.
  double cpuTime(const std::string& name) const {
    auto it = cpuMedians_.find(name);
    return it == cpuMedians_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> cpuMedians_;
};

}  // namespace bench
