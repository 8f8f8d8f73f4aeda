#include "selfTest.h"

#include <string>

#include "App.h"
#include "SharedWindows.h"
#include "updateWindow.h"

namespace vantory {

void selfTest::Layout() {
  // Only what differs from the common design of a fixed-size document
  // window (see fw::WindowDesign).
  fw::WindowDesign design;
  design.Title = "Self Test";
  design.Width = 212;
  design.Height = 102;
  ApplyDesign(design);
}

void selfTest::CreateControls() { CreateControls0(); }

namespace {

// Design values the three controls share: the desktop's font, bold.
void Common(fw::Control& c, int left, int top, int width, int height, int tabIndex) {
  c.Bounds(left, top, width, height);
  c.TextFont("System");
  c.Bold(true);
  c.Lock(true, true, false, false);
  c.Visible(true);
  c.Enabled(true);
  c.TabStop(true);
  c.TabIndex(tabIndex);
}

fw::Label& VersionLabel(fw::Window& w, const char* name, int left, int width,
                        const std::string& text, int align, int tabIndex) {
  auto& l = w.AddControl<fw::Label>(name);
  l.TextUnit(0);
  Common(l, left, 20, width, 20, tabIndex);
  l.Text(text);
  l.TextAlign(align);
  l.Multiline(false);
  return l;
}

}  // namespace

void selfTest::CreateControls0() {
  VersionLabel(*this, "StaticText1", 48, 61, "Version:", 0, 0);

  auto& version = VersionLabel(*this, "StaticText2", 109, 57, "1.0.0 UB", 2, 1);
  version.OpenHandler = [this, &version] { StaticText2_Open(version); };

  auto& check = AddControl<fw::PushButton>("PushButton1");
  check.TextUnit(0);
  Common(check, 28, 61, 157, 21, 2);
  check.Caption("Check for Updates");
  check.Default(true);
  check.Cancel(false);
  check.Action = [this](fw::PushButton& b) { PushButton1_Action(b); };
}

void selfTest::StaticText2_Open(fw::Label& label) { label.Text(TheApp().LongVersion()); }

// Opening a new update window is what starts a check; an open one only
// comes forward, so a second press sends no second request.
void selfTest::PushButton1_Action(fw::PushButton&) { fw::Shared<updateWindow>().Show(); }

}  // namespace vantory
