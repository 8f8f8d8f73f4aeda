// Peak memory of a 1,000,000-name table shown in its window and copied into
// the main window's list. In a program of its own, since the peak is the
// process's.
#include <fstream>

#include "BenchSupport.h"
#include "FirstNames.h"
#include "Runtime.h"
#include "SharedWindows.h"

namespace {

constexpr int kNames = 1'000'000;

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096 / (1024.0 * 1024.0);
}

void BM_MillionNameTableMemory(benchmark::State& state) {
  const std::string file = bench::Root() + "/million names.txt";
  bench::WriteNameFile(file, kNames, 42);
  for (auto _ : state) {
    bench::RunningProgram program;
    state.counters["started_MB"] = bench::PeakResidentMB();
    {
      auto& table = fw::Shared<vantory::FirstNames>();
      table.Show();
      program.dialogs().AnswerFile(file);
      table.AddFile().Push();
      fw::ProcessPendingEvents();
      table.Close();  // stores the table and copies it into Suggestions
      fw::ProcessPendingEvents();
    }
    auto& table = fw::Shared<vantory::FirstNames>();  // reads the stored million again
    table.Show();
    fw::ProcessPendingEvents();
    if (table.Quillbank().ListCount() != kNames || program.main().Suggestions().ListCount() != kNames)
      state.SkipWithError("the table is not in both places");
    state.counters["resident_MB"] = ResidentMB();
    state.counters["peak_MB"] = bench::PeakResidentMB();
  }
}
BENCHMARK(BM_MillionNameTableMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv, {},
                     {{"BM_MillionNameTableMemory", "peak_MB", 200,
                       "peak memory, 1,000,000 names shown and copied (MB)"}});
}
