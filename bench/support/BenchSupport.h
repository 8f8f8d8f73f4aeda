#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Random.h"
#include "ScriptedDialogs.h"
#include "Window1.h"

// What the benchmark programs share: the same start-up as the program tests
// (offscreen platform, a private HOME and XDG folders, the Qt application),
// the program started in-process with scripted dialogs, made-up name files,
// and a summary that sets each measured case against its floor.
namespace bench {

// The private folder of this run; removed when the program ends.
const std::string& Root();

// The program as the tests start it, without the event loop. Each start
// gets an empty preferences folder, so the tables are the default lists.
class RunningProgram {
 public:
  RunningProgram();
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  fw::ScriptedDialogs& dialogs() { return *dialogs_; }
  vantory::Window1& main();
  // Chooses a menu item of the main window as the user does.
  void Choose(const std::string& itemName);

 private:
  fw::ScriptedDialogs* dialogs_ = nullptr;
};

// Draws from the two lists the main window has on a first start (the
// default tables) by the program's rule, each with its own generator: for
// floors that draw the same names without the program.
class DefaultTables {
 public:
  DefaultTables();
  const std::string& First() { return Draw(firsts_, firstRandom_); }
  const std::string& Last() { return Draw(lasts_, lastRandom_); }

 private:
  static const std::string& Draw(const std::vector<std::string>& rows, fw::Random& random) {
    return rows[static_cast<std::size_t>(random.InRange(0, static_cast<int>(rows.size()) - 1))];
  }
  std::vector<std::string> firsts_, lasts_;
  fw::Random firstRandom_, lastRandom_;
};

// Writes `count` made-up names (2 to 4 syllables, capitalised, at most 15
// bytes, in no order), one a line, without holding them in memory.
void WriteNameFile(const std::string& path, std::size_t count, std::uint32_t seed);
// Reads the lines of a file up to the first empty one.
std::vector<std::string> ReadLines(const std::string& path);

// The peak resident memory of this process so far, in MB.
double PeakResidentMB();

// A measured case set against its floor: the ratio of their real times
// must stay within `limit`.
struct RatioTarget {
  std::string measured;
  std::string floor;
  double limit;
  std::string what;
};
// A counter of one case that must stay below `limit`.
struct CounterTarget {
  std::string benchmark;
  std::string counter;
  double limit;
  std::string what;
};

// Sets up the process, runs the benchmarks chosen on the command line and
// prints how each target fared. Returns main's exit status.
int Main(int argc, char** argv, const std::vector<RatioTarget>& ratios,
         const std::vector<CounterTarget>& counters = {});

}  // namespace bench
