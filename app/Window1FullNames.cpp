#include <algorithm>
#include <memory>
#include <string>

#include "Date.h"
#include "Dialogs.h"
#include "Globals.h"
#include "Graphics.h"
#include "Runtime.h"
#include "Saving.h"
#include "Text.h"
#include "Window1.h"

namespace vantory {
namespace {

// Rows of names go no lower than this on a page; nor does any line of a name
// that wraps, so the footer below stays clear.
constexpr int kLastRow = 680;

void DrawHeading(fw::Graphics& page) {
  page.Bold(true);
  page.TextSize(16);
  page.DrawString("Vantory", 20, 30, 500, false);
}

void DrawFooter(fw::Graphics& page, int pageNumber, const std::string& stamp) {
  page.DrawString("Page " + fw::Str(pageNumber), 20, 700, 500, false);
  page.DrawString(stamp, 20, 720, 500, false);
}

}  // namespace

bool Window1::TablesCanDraw() {
  // A count of 0 or less draws no name, so it needs none: the heading and
  // footer print, or an empty file is saved.
  if (NamesToPrint <= 0) return true;
  if (Suggestions().ListCount() == 0) {
    fw::MsgBox("The first-name table is empty: add names in Names > Show First Names.");
    return false;
  }
  if (Suggestions2().ListCount() == 0) {
    fw::MsgBox("The last-name table is empty: add names in Names > Show Last Names.");
    return false;
  }
  return true;
}

bool Window1::FilePrintNames_Action() {
  if (!TablesCanDraw()) return true;
  // One stamp for the whole job: the moment the user chose to print.
  const fw::Date now;
  const std::string stamp = now.ShortTime() + ", " + now.ShortDate();
  std::unique_ptr<fw::Graphics> page = fw::OpenPrinterDialog();
  if (!page) return true;

  int x = 20, y = 30, pageNumber = 1;
  DrawHeading(*page);
  y = y + 20;
  page->TextSize(8);
  page->Bold(false);

  std::string name;
  for (int i = 0; i < NamesToPrint; ++i) {
    fw::BackgroundTask();
    DrawFullNameInto(name);
    page->DrawString(name, x, y, 500, false, kLastRow);
    x = x + 115;
    if (x > 500) {
      x = 20;
      y = y + 20;
    }
    if (y > kLastRow) {
      DrawFooter(*page, pageNumber, stamp);
      pageNumber = pageNumber + 1;
      page->NextPage();
      DrawHeading(*page);
      page->Bold(false);
      page->TextSize(8);
      x = 20;
      y = 50;
    }
  }
  DrawFooter(*page, pageNumber, stamp);
  return true;
}

bool Window1::FileSaveNamestoaFile_Action() {
  if (!TablesCanDraw()) return true;
  const auto file = fw::GetSaveFolderItem(" ", "Full Names.txt");
  if (!file) return true;
  std::string line;
  const auto count = static_cast<std::size_t>(std::max(NamesToPrint, 0));
  SaveLines(*file, count, [this, &line](std::size_t) -> const std::string& {
    DrawFullNameInto(line);
    return line;
  });
  return true;
}

}  // namespace vantory
