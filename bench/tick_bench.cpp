// What one draw tick costs in file work: the class-size lookup and the name
// lookup in the roster file, beside the floor of one plain read of that file.
// A tick every 10 ms leaves the GUI thread 10,000 us; the file work should
// stay a small part of it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/module.h"
#include "roster/data_paths.h"
#include "roster/roster_file.h"
#include "text/encoding.h"
#include "text/number.h"
#include "text/random.h"
#include "text/text_ops.h"

namespace {

using namespace qv;

// A class of `rows` students in a data folder under the system's temp folder.
std::string MakeClass(int rows) {
  static const std::filesystem::path folder = [] {
    auto dir = std::filesystem::temp_directory_path() / "qorvalin-bench";
    std::filesystem::create_directories(dir / "数据");
    platform::InitModulePath(dir / "qorvalin");
    return dir;
  }();
  std::string pasted;
  for (int i = 1; i <= rows; ++i) {
    pasted += std::to_string(i) + "\t" + text::Gbk("学生姓名") + std::to_string(i) + "\r\n";
  }
  const std::string className = "class" + std::to_string(rows);
  std::ofstream(folder / "数据" / (className + ".ini"), std::ios::binary)
      << roster::ComposeClassFileText(std::to_string(rows),
                                      roster::RosterTextFromPasted(pasted));
  return roster::ClassRosterFilePath(className);
}

void BM_TickLookups(benchmark::State& state) {
  const std::string path = MakeClass(static_cast<int>(state.range(0)));
  text::RandomGenerator generator;
  for (auto _ : state) {
    const std::int32_t size = text::TextToInteger(roster::ReadClassSizeText(path));
    const std::string number = text::NumberToText(generator.InRange(1, size));
    benchmark::DoNotOptimize(roster::ReadStudentName(path, number));
  }
}
BENCHMARK(BM_TickLookups)->Arg(60)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PlainReadFloor(benchmark::State& state) {
  const std::string path = MakeClass(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qv::platform::ReadWholeFile(path));
}
BENCHMARK(BM_PlainReadFloor)->Arg(60)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 100,000 ticks of file work must leave the process no bigger than it was.
void BM_TickMemoryOver100kTicks(benchmark::State& state) {
  const std::string path = MakeClass(60);
  text::RandomGenerator generator;
  rusage before{};
  rusage after{};
  for (auto _ : state) {
    getrusage(RUSAGE_SELF, &before);
    for (int i = 0; i < 100000; ++i) {
      const std::int32_t size = text::TextToInteger(roster::ReadClassSizeText(path));
      benchmark::DoNotOptimize(
          roster::ReadStudentName(path, text::NumberToText(generator.InRange(1, size))));
    }
    getrusage(RUSAGE_SELF, &after);
  }
  state.counters["max_rss_growth_kb"] =
      static_cast<double>(after.ru_maxrss - before.ru_maxrss);
}
BENCHMARK(BM_TickMemoryOver100kTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
