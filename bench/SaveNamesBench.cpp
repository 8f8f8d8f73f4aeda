// Saving full names: File > Save Vantory to a File with 10,000,000 names,
// against a floor that draws the same way from two plain vectors and
// writes through one buffered stream.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "BenchSupport.h"
#include "Globals.h"

namespace {

// Stored in NamesToPrint, so the handler draws and saves this many full names.
constexpr int kNames = 10'000'000;

std::string Target() { return bench::Root() + "/Full Names.txt"; }

void BM_SaveThroughHandler(benchmark::State& state) {
  bench::RunningProgram program;
  vantory::NamesToPrint = kNames;
  for (auto _ : state) {
    program.dialogs().AnswerFile(Target());
    // The save dialog is answered with Target before the menu item is chosen. Any message the
    // program showed fails the run after the loop.
    program.Choose("FileSaveNamestoaFile");
  }
  if (!program.dialogs().Messages.empty()) state.SkipWithError(program.dialogs().Messages.front().c_str());
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(Target())) / 1e6;
  state.counters["names/s"] = benchmark::Counter(kNames, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(Target());
}
BENCHMARK(BM_SaveThroughHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SaveFloor(benchmark::State& state) {
  // Copies the rows both lists hold at start from a program that is then shut down, so the floor
  // draws from plain vectors.
  bench::DefaultTables tables;
  // A single 1 MiB buffer is handed to setvbuf, so writes reach the file in large blocks.
  std::vector<char> buffer(std::size_t{1} << 20);
  for (auto _ : state) {
    std::FILE* out = std::fopen(Target().c_str(), "wb");
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    for (int i = 0; i < kNames; ++i) {
      const std::string& first = tables.First();
      const std::string& last = tables.Last();
      std::fwrite(first.data(), 1, first.size(), out);
      std::fputc(' ', out);
      std::fwrite(last.data(), 1, last.size(), out);
      std::fputc('\n', out);
    }
    std::fclose(out);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(Target())) / 1e6;
  state.counters["names/s"] = benchmark::Counter(kNames, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(Target());
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The handler passes if it takes at most 1.5 times the floor's real time.
  return bench::Main(argc, argv,
                     {{"BM_SaveThroughHandler", "BM_SaveFloor", 1.5, "save 10,000,000 full names"}});
}
