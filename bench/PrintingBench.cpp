// Printing every name of a large table: the PDF page must cost little more
// than the bare QPainter drawing underneath it (measured against a plain
// QPdfWriter loop: within about 1.3x).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PrinterGraphics.h"
#include "Runtime.h"

namespace {

constexpr int kNames = 100000;
constexpr int kPerPage = 160;

std::vector<std::string> Names() {
  const char* first[] = {"Anna", "Bert", "C\xc3\xa9" "cile", "Dmitri", "Eve", "Fran\xc3\xa7ois", "Gustav"};
  const char* last[] = {"M\xc3\xbcller", "Smith", "Okonkwo", "Nakamura", "Garc\xc3\xad" "a", "O'Brien"};
  std::vector<std::string> names;
  names.reserve(kNames);
  for (int i = 0; i < kNames; ++i) names.push_back(std::string(first[i % 7]) + " " + last[(i / 7) % 6]);
  return names;
}

// range(0) is DrawString's width: 0 draws one line, above 0 checks whether
// the name must wrap.
void PrintNames(benchmark::State& state) {
  const auto names = Names();
  const double width = static_cast<double>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() / "vantory-bench-names.pdf").string();
  for (auto _ : state) {
    auto page = fw::PrinterGraphics::ForPdfFile(path);
    int line = 0;
    for (const std::string& name : names) {
      if (line == kPerPage) {
        page->NextPage();
        line = 0;
      }
      page->DrawString(name, (line % 2) * 270, 14 + (line / 2) * 9, width);
      ++line;
    }
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(PrintNames)->Arg(0)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  fw::RuntimeInit(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
