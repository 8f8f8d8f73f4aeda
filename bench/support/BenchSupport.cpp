/*
 * Scaffolding shared by the benchmark programs. Main selects an offscreen Qt platform, makes a
 * private temporary root with HOME and the XDG folders pointed into it, and starts the runtime and
 * the benchmark library. It then runs the benchmarks through SummaryReporter, prints each ratio
 * and counter target as met or MISSED, and removes the root. RunningProgram starts the application
 * with scripted dialogs and no stored configuration, and shuts it down when destroyed. Root is
 * empty until Main has called MakeRoot, so every helper that builds a path from it depends on that
 * order.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sys/resource.h>

#include "Menus.h"
#include "Runtime.h"
#include "SharedWindows.h"
#include "Startup.h"
#include "TextStreams.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

std::string& MutableRoot() {
  static std::string root;
  return root;
}

// mkdtemp replaces the XXXXXX in place, so the pattern becomes the real folder's path; if it
// fails, the program exits. The environment is set before RuntimeInit, so files the program keeps
// per user go under the root rather than the real home.
void MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "vantory-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  MutableRoot() = pattern;
  const fs::path root(pattern);
  fs::create_directories(root / "home" / "Documents");
  fs::create_directories(root / "config");
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
}

// Part of a benchmark's name before its arguments ("BM_Save/iterations:3").
std::string BaseName(const std::string& name) { return name.substr(0, name.find('/')); }

// The console table as usual, plus what the summary needs from each run.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  std::map<std::string, std::map<std::string, double>> counters;

  // With --benchmark_repetitions the median stands for the case; without,
  // its one run does.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string name = BaseName(run.benchmark_name());
      // Only plain iteration runs and median aggregates are kept. A median overwrites the
      // iteration run recorded before it and marks the name, so no later plain run for that name
      // can replace it.
      if (!median && (run.run_type != Run::RT_Iteration || fromMedian_.count(name))) continue;
      if (median) fromMedian_.insert(name);
      // Converts the run's time unit to seconds. For example, 250 in kMillisecond divided by 1000
      // gives 0.25.
      seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [key, counter] : run.counters) counters[name][key] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::set<std::string> fromMedian_;
};

void PrintSummary(const SummaryReporter& reporter, const std::vector<RatioTarget>& ratios,
                  const std::vector<CounterTarget>& counterTargets) {
  std::printf("\nSummary (real time per iteration)\n");
  for (const RatioTarget& t : ratios) {
    const auto measured = reporter.seconds.find(t.measured);
    const auto floor = reporter.seconds.find(t.floor);
    if (measured == reporter.seconds.end() || floor == reporter.seconds.end()) {
      std::printf("  %-48s not run\n", t.what.c_str());
      continue;
    }
    // For example, 300 ms measured against a 120 ms floor gives 2.50x; with a target of 3.0 that
    // is met.
    const double ratio = measured->second / floor->second;
    std::printf("  %-48s %10.1f ms vs floor %10.1f ms = %5.2fx (target %.1fx) %s\n", t.what.c_str(),
                measured->second * 1e3, floor->second * 1e3, ratio, t.limit, ratio <= t.limit ? "met" : "MISSED");
  }
  for (const CounterTarget& t : counterTargets) {
    const auto run = reporter.counters.find(t.benchmark);
    if (run == reporter.counters.end() || !run->second.count(t.counter)) {
      std::printf("  %-48s not run\n", t.what.c_str());
      continue;
    }
    // A counter must stay strictly below its limit: a peak_MB of 180 against 200 is met.
    const double value = run->second.at(t.counter);
    std::printf("  %-48s %10.1f (target < %.0f) %s\n", t.what.c_str(), value, t.limit,
                value < t.limit ? "met" : "MISSED");
  }
  std::fflush(stdout);
}

}  // namespace

const std::string& Root() { return MutableRoot(); }

// Stored settings are removed so each program starts from defaults. The scripted dialogs are
// installed before the program starts; fw takes ownership, and dialogs_ remains valid until the
// destructor clears them.
RunningProgram::RunningProgram() {
  fs::remove_all(fs::path(Root()) / "config" / "Vantory");
  auto dialogs = std::make_unique<fw::ScriptedDialogs>();
  dialogs_ = dialogs.get();
  fw::SetDialogs(std::move(dialogs));
  vantory::StartForTesting();
  fw::ProcessPendingEvents();
}

// Shuts down first and lets the queued deletions run; the dialogs are dropped last.
RunningProgram::~RunningProgram() {
  vantory::ShutdownForTesting();
  fw::ProcessPendingEvents();
  fw::SetDialogs(nullptr);
}

vantory::Window1& RunningProgram::main() { return fw::Shared<vantory::Window1>(); }

void RunningProgram::Choose(const std::string& itemName) {
  fw::Dispatch([&] { fw::Menus::Choose(&main(), itemName); });
  fw::ProcessPendingEvents();
}

// A whole program is started and shut down only to copy the rows both lists hold at start.
DefaultTables::DefaultTables() {
  RunningProgram program;
  firsts_ = program.main().Suggestions().Rows();
  lasts_ = program.main().Suggestions2().Rows();
}

void WriteNameFile(const std::string& path, std::size_t count, std::uint32_t seed) {
  static const char* const kSyllables[] = {"an", "bel", "cor", "da", "el", "fin", "gar", "ha", "is", "jo",
                                           "ka", "lin", "mar", "ne", "or", "pe", "quin", "ro", "sa", "tel",
                                           "u", "vik", "wen", "xa", "yo", "zel", "bri", "dra", "sto", "mel"};
  constexpr int kCount = static_cast<int>(std::size(kSyllables));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> syllable(0, kCount - 1), length(2, 4);
  auto out = fw::TextOutputStream::Create(fw::FolderItem(path));
  if (!out) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::string name;
  for (std::size_t i = 0; i < count; ++i) {
    name.clear();
    // Two to four syllables from a seeded generator, so the same seed always yields the same file.
    // Four "quin" make 16 characters, which are cut to 15. Every syllable begins with a lowercase
    // letter, so subtracting 'a' and adding 'A' capitalises it. The shortest name is two
    // characters, so no line is ever empty.
    for (int n = length(random); n > 0; --n) name += kSyllables[syllable(random)];
    name.resize(std::min<std::size_t>(name.size(), 15));
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    out->WriteLine(name);
  }
  if (!out->Close()) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::exit(1);
  }
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  auto in = fw::TextInputStream::Open(fw::FolderItem(path));
  if (!in) return lines;
  // Reading stops at the first empty line returned.
  for (std::string line = in->ReadLine(); !line.empty(); line = in->ReadLine()) lines.push_back(std::move(line));
  return lines;
}

double PeakResidentMB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB on Linux
}

int Main(int argc, char** argv, const std::vector<RatioTarget>& ratios,
         const std::vector<CounterTarget>& counterTargets) {
  // An existing QT_QPA_PLATFORM value is kept; otherwise the offscreen platform is chosen before
  // the runtime starts.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  MakeRoot();
  fw::RuntimeInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter, ratios, counterTargets);
  benchmark::Shutdown();
  fw::SetDialogs(nullptr);
  // Qt goes while this function's argc, which it refers to, still lives.
  fw::RuntimeExit();
  // The root is removed last, after Qt has gone, because the program's files live inside it.
  fs::remove_all(Root());
  return 0;
}

}  // namespace bench
