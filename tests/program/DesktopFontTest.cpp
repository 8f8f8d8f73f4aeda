#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AboutBox.h"
#include "Control.h"
#include "DesktopFont.h"
#include "FirstNames.h"
#include "Help.h"
#include "LastNames.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "TestServer.h"
#include "UpdateHost.h"
#include "Window1.h"
#include "selfTest.h"
#include "updateWindow.h"

namespace {

using testing_support::ContentPixels;
using testing_support::PixelSize;
using testing_support::TextCutOff;

struct FontRow {
  const char* name;
  const char* family;  // nullptr: the tests' own font, the designs' reference
  double points;
  // Whether the windows keep the design's pixels (a font no larger than
  // the reference one).
  bool designPixels;
};

class DesktopFontTest : public ProgramTest, public testing::WithParamInterface<FontRow> {
 protected:
  DesktopFontTest() {
    startInSetUp_ = false;
    if (GetParam().family != nullptr) font_.emplace(GetParam().family, GetParam().points);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    server_.Stop();
    vantory::SetUpdateHostForTesting(std::nullopt);
  }

  // Every text of the window shows whole; at a font no larger than the
  // reference one every control and the window have the design's pixels,
  // at a larger one they grow while their design units stay.
  void ExpectFits(const fw::Window& window) {
    SCOPED_TRACE(window.Title());
    const PixelSize pixels = ContentPixels(window);
    EXPECT_EQ(window.Width(), window.Design().Width);
    EXPECT_EQ(window.Height(), window.Design().Height);
    if (GetParam().designPixels) {
      EXPECT_EQ(pixels, (PixelSize{window.Design().Width, window.Design().Height}));
    } else {
      EXPECT_GT(pixels.width, window.Design().Width);
      EXPECT_GT(pixels.height, window.Design().Height);
    }
    for (const auto& control : window.Controls()) {
      SCOPED_TRACE(control->Name());
      EXPECT_EQ(TextCutOff(*control), "");
      if (GetParam().designPixels && control->widget() != nullptr)
        EXPECT_EQ(control->ShownBounds(),
                  (fw::Control::Rect{control->Left(), control->Top(), control->Width(), control->Height()}));
    }
  }

  std::optional<testing_support::DesktopFont> font_;
  testing_support::TestServer server_;
};

TEST_P(DesktopFontTest, EveryWindowShowsEveryTextWhole) {
  Start();
  auto& main = fw::Shared<vantory::Window1>();
  ExpectFits(main);
  ASSERT_TRUE(Choose(main, "NamesShowFirstNames"));
  ExpectFits(fw::Shared<vantory::FirstNames>());
  ASSERT_TRUE(Choose(main, "NamesShowLastNames"));
  ExpectFits(fw::Shared<vantory::LastNames>());
  ASSERT_TRUE(Choose(main, "HelpAbout"));
  ExpectFits(fw::Shared<vantory::AboutBox>());
  ASSERT_TRUE(Choose(main, "HelpShow"));
  ExpectFits(fw::Shared<vantory::Help>());
  ASSERT_TRUE(Choose(main, "CheckforUpdateCheckNow"));
  ExpectFits(fw::Shared<vantory::selfTest>());
  // A server that holds the request keeps the update window open.
  ASSERT_TRUE(server_.Start()) << server_.Why();
  vantory::SetUpdateHostForTesting(server_.Host());
  fw::Shared<vantory::selfTest>().PushButton1().Push();
  ProcessEvents();
  const fw::Window* update = fw::SharedWindows::Find(vantory::updateWindow::kClassName);
  ASSERT_NE(update, nullptr);
  ExpectFits(*update);
}

// DejaVu, the fonts the tests can count on (fonts-dejavu-core): the
// reference font itself is DejaVu Sans at 12 pixels.
const FontRow kFonts[] = {
    {"reference", nullptr, 0, true},
    {"smaller_8pt", "DejaVu Sans", 8, true},
    {"sans_11pt", "DejaVu Sans", 11, false},
    {"sans_14pt", "DejaVu Sans", 14, false},
    {"sans_20pt", "DejaVu Sans", 20, false},
    {"serif_14pt", "DejaVu Serif", 14, false},
    {"mono_14pt", "DejaVu Sans Mono", 14, false},
};

INSTANTIATE_TEST_SUITE_P(Fonts, DesktopFontTest, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
