// Printing full names: File > Print Vantory with 100,000 names (626 pages)
// into a PDF through the real print page, against a floor that draws the
// same strings at the same places with a bare QPdfWriter and QPainter.
// Then five full names from a first-name table of one 20,000,000-character
// name, printed, against saving the same five names to a file.
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>

#include "BenchSupport.h"
#include "Date.h"
#include "Globals.h"
#include "Fonts.h"
#include "PrinterGraphics.h"

namespace {

constexpr int kNames = 100'000;
constexpr int kPages = kNames / 160 + 1;  // a full last page leaves one of heading and footer

std::string Target() { return bench::Root() + "/names.pdf"; }

void Finish(benchmark::State& state) {
  state.counters["pages"] = kPages;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(Target())) / 1e6;
  state.counters["names/s"] = benchmark::Counter(kNames, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove(Target());
}

void BM_PrintThroughHandler(benchmark::State& state) {
  bench::RunningProgram program;
  vantory::NamesToPrint = kNames;
  for (auto _ : state) {
    program.dialogs().AnswerPrinter([] { return fw::PrinterGraphics::ForPdfFile(Target()); });
    program.Choose("FilePrintNames");
  }
  if (!program.dialogs().Messages.empty()) state.SkipWithError(program.dialogs().Messages.front().c_str());
  Finish(state);
}
BENCHMARK(BM_PrintThroughHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PrintFloor(benchmark::State& state) {
  bench::DefaultTables tables;
  const QFont heading = fw::PrintFont("System", 16, true);
  const QFont body = fw::PrintFont("System", 8, false);
  for (auto _ : state) {
    const fw::Date now;
    const QString stamp = QString::fromStdString(now.ShortTime() + ", " + now.ShortDate());
    // The page ForPdfFile sets up: Letter, half-inch margins, 1200 dpi.
    QPdfWriter writer(QString::fromStdString(Target()));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    const double scale = writer.resolution() / 72.0;
    QPainter painter(&writer);
    auto at = [scale](double x, double y) { return QPointF(x * scale, y * scale); };
    int drawn = 0;
    for (int page = 1; page <= kPages; ++page) {
      if (page > 1) writer.newPage();
      painter.setFont(heading);
      painter.drawText(at(20, 30), QStringLiteral("Vantory"));
      painter.setFont(body);
      for (int slot = 0; slot < 160 && drawn < kNames; ++slot, ++drawn) {
        const std::string full = tables.First() + " " + tables.Last();
        painter.drawText(at(20 + 115 * (slot % 5), 50 + 20 * (slot / 5)),
                         QString::fromUtf8(full.data(), static_cast<qsizetype>(full.size())));
      }
      painter.drawText(at(20, 700), QStringLiteral("Page ") + QString::number(page));
      painter.drawText(at(20, 720), stamp);
    }
    painter.end();
  }
  Finish(state);
}
BENCHMARK(BM_PrintFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

constexpr int kHugeNames = 5;
constexpr std::size_t kHugeName = 20'000'000;

// The program with a first-name table of one huge name, as Load File of a
// file with no line break leaves it.
class HugeNameProgram : public bench::RunningProgram {
 public:
  HugeNameProgram() {
    main().Suggestions().DeleteAllRows();
    main().Suggestions().AddRow(std::string(kHugeName, 'x'));
    vantory::NamesToPrint = kHugeNames;
  }
};

void BM_PrintHugeName(benchmark::State& state) {
  HugeNameProgram program;
  for (auto _ : state) {
    program.dialogs().AnswerPrinter([] { return fw::PrinterGraphics::ForPdfFile(Target()); });
    program.Choose("FilePrintNames");
  }
  if (!program.dialogs().Messages.empty()) state.SkipWithError(program.dialogs().Messages.front().c_str());
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(Target())) / 1e6;
  std::filesystem::remove(Target());
}
BENCHMARK(BM_PrintHugeName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SaveHugeName(benchmark::State& state) {
  HugeNameProgram program;
  const std::string saved = bench::Root() + "/Full Names.txt";
  for (auto _ : state) {
    program.dialogs().AnswerFile(saved);
    program.Choose("FileSaveNamestoaFile");
  }
  if (!program.dialogs().Messages.empty()) state.SkipWithError(program.dialogs().Messages.front().c_str());
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(saved)) / 1e6;
  std::filesystem::remove(saved);
}
BENCHMARK(BM_SaveHugeName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(argc, argv,
                     {{"BM_PrintThroughHandler", "BM_PrintFloor", 1.3, "print 100,000 full names to PDF"},
                      {"BM_PrintHugeName", "BM_SaveHugeName", 5,
                       "print 5 full names of a 20,000,000-character first name, against saving them"}});
}
