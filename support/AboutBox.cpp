#include "AboutBox.h"

#include <string>

#include "App.h"
#include "Dialogs.h"
#include "MakerAddresses.h"

namespace vantory {

void AboutBox::Layout() {
  // Only what differs from the common design of a fixed-size document
  // window (see fw::WindowDesign).
  fw::WindowDesign design;
  design.Title = "About...";
  design.Width = 250;
  design.Height = 292;
  ApplyDesign(design);
}

void AboutBox::CreateControls() { CreateControls0(); }

namespace {

// Design values the six controls share.
void Common(fw::Control& c, int left, int top, int width, int height, const std::string& font,
            bool bold, int tabIndex) {
  c.Bounds(left, top, width, height);
  c.TextFont(font);
  c.Bold(bold);
  c.Lock(true, true, false, false);
  c.Visible(true);
  c.Enabled(true);
  c.TabStop(true);
  c.TabIndex(tabIndex);
}

fw::PushButton& LinkButton(fw::Window& w, const char* name, const char* caption, int top,
                           int tabIndex) {
  auto& b = w.AddControl<fw::PushButton>(name);
  b.TextUnit(0);
  Common(b, 65, top, 120, 21, "System", true, tabIndex);
  b.Caption(caption);
  b.Default(false);
  b.Cancel(false);
  return b;
}

// The size comes first: the design holds none, so it stays in force.
fw::Label& Text(fw::Window& w, const char* name, double size, int left, int top, int width,
                int height, const std::string& text, const std::string& font, bool bold, int align,
                bool multiline, int tabIndex) {
  auto& l = w.AddControl<fw::Label>(name);
  l.TextUnit(0);
  if (size > 0) l.TextSize(size);
  Common(l, left, top, width, height, font, bold, tabIndex);
  l.Text(text);
  l.TextAlign(align);
  l.Multiline(multiline);
  return l;
}

}  // namespace

void AboutBox::CreateControls0() {
  auto& email = LinkButton(*this, "PushButton1", "Email Author", 209, 0);
  email.Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

  auto& web = LinkButton(*this, "PushButton2", "Visit Web Site", 247, 1);
  web.Action = [this](fw::PushButton& b) { PushButton2_Action(b); };

  Text(*this, "StaticText2", 0, 73, 114, 104, 87,
       "Developed by\rMorgan Ashdale\r\rSr. Beta Tester\rRobin Calloway", "System", false, 1, true,
       2);
  Text(*this, "StaticText1", 30, 20, 14, 210, 70, "Van\rtory", "Arial", true, 1, true, 3);
  Text(*this, "StaticText3", 12, 65, 91, 59, 20, "Version:", "Arial", true, 0, false, 4);
  auto& version =
      Text(*this, "StaticText4", 12, 124, 91, 61, 20, "1.5.0 Intel", "Arial", true, 2, false, 5);
  version.OpenHandler = [this, &version] { StaticText4_Open(version); };
}

void AboutBox::PushButton1_Action(fw::PushButton&) { fw::ShowURL(kMakerMailtoLink); }

void AboutBox::PushButton2_Action(fw::PushButton&) { fw::ShowURL(kMakerWebSite); }

void AboutBox::StaticText4_Open(fw::Label& label) { label.Text(TheApp().LongVersion()); }

}  // namespace vantory
