#include "HelpPrinting.h"

#include <memory>
#include <string>

#include "Date.h"
#include "Dialogs.h"
#include "Graphics.h"
#include "Help.h"
#include "SharedWindows.h"
#include "StyledTextPrinter.h"
#include "Text.h"

namespace vantory {
namespace {

void DrawFooter(fw::Graphics& page, int pageNumber, const std::string& stamp) {
  page.TextFont("Arial");
  page.Bold(false);
  page.DrawString("page " + fw::Str(pageNumber), 40, 720, 0, false);
  page.DrawString(stamp, 100, 720, 0, false);
}

}  // namespace

void PrintHelpText() {
  // One stamp for the whole job, taken before the dialog keeps the user.
  const fw::Date now;
  const std::string stamp = now.ShortTime() + ", " + now.ShortDate();
  int pageNumber = 1;

  std::unique_ptr<fw::Graphics> page = fw::OpenPrinterDialog();
  if (!page) return;

  page->TextFont("Courier");
  page->TextSize(10);
  page->ForeColor(fw::Color{0, 0, 0, 0});
  page->Bold(true);

  const int pageWidth = 540;
  const int pageHeight = 720;
  std::unique_ptr<fw::StyledTextPrinter> printer =
      fw::Shared<Help>().TextArea1().StyledTextPrinter(*page, pageWidth - 48);

  while (!printer->IsEOF()) {
    printer->DrawBlock(36, 36, pageHeight - 48);
    // A page ends only while text remains, so no page holds a footer alone.
    if (!printer->IsEOF()) {
      DrawFooter(*page, pageNumber, stamp);
      page->TextFont("Courier");
      page->Bold(true);
      pageNumber = pageNumber + 1;
      page->NextPage();
    }
  }
  DrawFooter(*page, pageNumber, stamp);
}

}  // namespace vantory
