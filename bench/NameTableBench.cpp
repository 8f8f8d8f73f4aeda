// Name tables with a 1,000,000-name file: Load File into the table, closing
// the window (which stores the table and copies it into the main window's
// list), and Add Name on the loaded table; each against a bare floor.
#include <algorithm>
#include <chrono>
#include <fstream>

#include "BenchSupport.h"
#include "FirstNames.h"
#include "Runtime.h"
#include "SharedWindows.h"

namespace {

// The row count every check expects; NameFile writes exactly this many names, one per line.
constexpr int kNames = 1'000'000;

// Writes the file only on the first call, into the bench root with seed 42, so every benchmark
// loads the same names. Each benchmark calls this before its timed loop, so the writing is never
// timed.
const std::string& NameFile() {
  static const std::string path = [] {
    const std::string p = bench::Root() + "/million names.txt";
    bench::WriteNameFile(p, kNames, 42);
    return p;
  }();
  return path;
}

// Read once and kept, so copying it is the only setup the sort floor pays.
const std::vector<std::string>& MillionNames() {
  static const std::vector<std::string> names = bench::ReadLines(NameFile());
  return names;
}

// The first-name window, shown where the Names menu puts it.
vantory::FirstNames& ShownTable() {
  auto& table = fw::Shared<vantory::FirstNames>();
  table.Top(47);
  table.Left(370);
  table.Show();
  return table;
}

// The scripted dialogs answer the next file dialog with the name file, so pushing Add File loads
// it with no user. ProcessPendingEvents then runs what the push queued.
void LoadMillion(bench::RunningProgram& program, vantory::FirstNames& table) {
  program.dialogs().AnswerFile(NameFile());
  table.AddFile().Push();
  fw::ProcessPendingEvents();
}

void BM_LoadFileThroughButton(benchmark::State& state) {
  NameFile();
  bench::RunningProgram program;
  auto& table = ShownTable();
  fw::ProcessPendingEvents();
  // Every iteration loads into the same shown table. The check below expects kNames rows after all
  // five loads, so it fails if a load adds to the rows already there.
  for (auto _ : state) LoadMillion(program, table);
  if (table.Quillbank().ListCount() != kNames) state.SkipWithError("the table was not loaded");
}
BENCHMARK(BM_LoadFileThroughButton)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoadFloor(benchmark::State& state) {
  NameFile();
  for (auto _ : state) {
    std::ifstream in(NameFile(), std::ios::binary);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line) && !line.empty()) names.push_back(line);
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CloseTableWindow(benchmark::State& state) {
  NameFile();
  bench::RunningProgram program;
  // Where the time goes: the Close event itself (store and copy), and the
  // Qt work it leaves queued (the lists' layout, the window's deletion).
  double closeSeconds = 0, queuedSeconds = 0;
  // The table is shown and loaded again with timing paused, since each Close ends the window. Only
  // Close and the queued work after it are timed.
  for (auto _ : state) {
    state.PauseTiming();
    auto& table = ShownTable();
    LoadMillion(program, table);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    table.Close();
    const auto closed = std::chrono::steady_clock::now();
    fw::ProcessPendingEvents();
    closeSeconds += std::chrono::duration<double>(closed - start).count();
    queuedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - closed).count();
  }
  // kAvgIterations divides each sum by the iteration count, so close_ms is the mean time of one
  // Close.
  state.counters["close_ms"] = benchmark::Counter(closeSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["queued_ms"] = benchmark::Counter(queuedSeconds * 1e3, benchmark::Counter::kAvgIterations);
  // Confirms the last Close copied every name into the main window's first-name list.
  if (program.main().Suggestions().ListCount() != kNames) state.SkipWithError("the table was not copied");
}
BENCHMARK(BM_CloseTableWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_WriteFloor(benchmark::State& state) {
  const auto& names = MillionNames();
  const std::string path = bench::Root() + "/written.txt";
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) {
      out.write(name.data(), static_cast<std::streamsize>(name.size()));
      out.put('\n');
    }
  }
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_AddNameToLoadedTable(benchmark::State& state) {
  NameFile();
  bench::RunningProgram program;
  auto& table = ShownTable();
  // Reloading each iteration puts the rows back in file order, so every timed push meets an
  // unsorted million.
  for (auto _ : state) {
    state.PauseTiming();
    LoadMillion(program, table);  // in file order, not sorted
    table.NewWord().Text("Zed");
    fw::ProcessPendingEvents();
    state.ResumeTiming();
    table.AddWord().Push();
    fw::ProcessPendingEvents();
  }
  const auto& rows = table.Quillbank().Rows();
  // After the last push there must be kNames + 1 rows, in NameLess order.
  if (rows.size() != kNames + 1 || !std::is_sorted(rows.begin(), rows.end(), fw::NameLess))
    state.SkipWithError("the table was not sorted");
}
BENCHMARK(BM_AddNameToLoadedTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SortFloor(benchmark::State& state) {
  std::vector<std::string> names;
  for (auto _ : state) {
    state.PauseTiming();
    // The copy restores the unsorted million outside the timing. The timed part is the push and a
    // std::sort with the default ordering, not NameLess.
    names = MillionNames();
    state.ResumeTiming();
    names.push_back("Zed");
    std::sort(names.begin(), names.end());
  }
}
BENCHMARK(BM_SortFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // Each entry gives the measured case, its floor, the largest allowed multiple of the floor's
  // time, and the summary label. For example, Load File passes at up to 3x the floor.
  return bench::Main(argc, argv,
                     {{"BM_LoadFileThroughButton", "BM_LoadFloor", 3, "Load File, 1,000,000 names"},
                      {"BM_CloseTableWindow", "BM_WriteFloor", 3, "close the table window, 1,000,000 names"},
                      {"BM_AddNameToLoadedTable", "BM_SortFloor", 5, "Add Name to 1,000,000 unsorted names"}});
}
