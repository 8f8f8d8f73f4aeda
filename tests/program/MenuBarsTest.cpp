/*
 * Tests of the two menu bars: the main bar, which the application and its windows share, and the
 * help bar. Flatten and ExpectTree compare a bar's menus and their items, in order, against an
 * expected list of name, text and shortcut, with item names indented by two spaces. The plain TEST
 * cases build a bar through SharedMenuBar1 or SharedHelpMenuBar and clear the global instance when
 * they finish. The MenuBarsInProgram cases run against the started program and check that the bar
 * is shared, which items are enabled and how items are found by name.
 */
#include <gtest/gtest.h>

#include "App.h"
#include "Globals.h"
#include "HelpMenuBar.h"
#include "MenuBar1.h"
#include "Menus.h"
#include "Runtime.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "Window1.h"

using vantory::Window1;

namespace {

// One flattened row. An item's name carries a two-space prefix, so a row placed under the wrong
// menu fails on its name.
struct Node {
  std::string name, text, shortcut;
};

// Visits only two levels: each menu is followed by its direct items, and deeper submenus are not
// listed.
std::vector<Node> Flatten(const fw::MenuItem& bar) {
  std::vector<Node> out;
  for (int i = 0; i < bar.Count(); ++i) {
    const fw::MenuItem& menu = *bar.Item(i);
    out.push_back({menu.Name, menu.Text, menu.KeyboardShortcut});
    for (int j = 0; j < menu.Count(); ++j) {
      const fw::MenuItem& item = *menu.Item(j);
      out.push_back({"  " + item.Name, item.Text, item.KeyboardShortcut});
    }
  }
  return out;
}

void ExpectTree(const fw::MenuItem& bar, const std::vector<Node>& expected) {
  const auto actual = Flatten(bar);
  // An assertion, not an expectation, so the loop below never indexes past the end of the actual
  // rows.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].text, expected[i].text);
    EXPECT_EQ(actual[i].shortcut, expected[i].shortcut);
  }
}

}  // namespace

TEST(MenuBars, MainBarHoldsItsMenusInOrder) {
  auto bar = vantory::SharedMenuBar1();
  ExpectTree(*bar, {{"FileMenu", "File", ""},
                    {"  FilePrintNames", "Print Vantory", "Cmd+Shift+P"},
                    {"  FileSaveNamestoaFile", "Save Vantory to a File", ""},
                    {"  FilePrintHelp", "Print Help", "Cmd+P"},
                    {"EditMenu", "Edit", ""},
                    {"  EditCut", "Cut", "Cmd+X"},
                    {"  EditCopy", "Copy", "Cmd+C"},
                    {"  EditPaste", "Paste", "Cmd+V"},
                    {"  UntitledSeparator", "-", ""},
                    {"  EditSelectAll", "Select All", "Cmd+A"},
                    {"NamesMenu", "Names", ""},
                    {"  NamesShowFirstNames", "Show First Names", ""},
                    {"  NamesShowLastNames", "Show Last Names", ""},
                    {"CheckforUpdateMenu", "Check for Update", ""},
                    {"  CheckforUpdateCheckNow", "Check Now", ""},
                    {"HelpMenu", "Names Help", ""},
                    {"  HelpShow", "Show Help", ""},
                    {"  HelpAbout", "About...", ""}});
  EXPECT_NE(dynamic_cast<fw::ApplicationMenuItem*>(bar->Child("CheckforUpdateMenu")), nullptr);
  // FindItem reaches HelpAbout inside HelpMenu, whereas Child above looks only at the bar's direct
  // menus.
  EXPECT_NE(dynamic_cast<fw::AppleMenuItem*>(bar->FindItem("HelpAbout")), nullptr);
  vantory::MenuBar1Instance.reset();
}

// Unlike the main bar, texts carry & access keys, and Print Help here has no shortcut.
TEST(MenuBars, HelpBarHoldsFileAndEditWithAccessKeys) {
  auto bar = vantory::SharedHelpMenuBar();
  ExpectTree(*bar, {{"FileMenu", "&File", ""},
                    {"  FilePrintHelp", "Print Help", ""},
                    {"EditMenu", "&Edit", ""},
                    {"  EditUndo", "&Undo", "Cmd+Z"},
                    {"  UntitledMenu1", "-", ""},
                    {"  EditCut", "Cu&t", "Cmd+X"},
                    {"  EditCopy", "&Copy", "Cmd+C"},
                    {"  EditPaste", "&Paste", "Cmd+V"},
                    {"  EditClear", "&Delete", ""},
                    {"  UntitledMenu0", "-", ""},
                    {"  EditSelectAll", "Select &All", "Cmd+A"}});
  vantory::HelpMenuBarInstance.reset();
}

TEST(MenuBars, EveryNodeIsAutoEnabledAndVisible) {
  auto bar = vantory::SharedMenuBar1();
  // Unlike Flatten, this recursion walks every depth. std::function is used because a lambda
  // cannot name itself.
  std::function<void(const fw::MenuItem&)> check = [&](const fw::MenuItem& node) {
    for (int i = 0; i < node.Count(); ++i) {
      SCOPED_TRACE(node.Item(i)->Name);
      EXPECT_TRUE(node.Item(i)->AutoEnable);
      EXPECT_TRUE(node.Item(i)->Visible);
      check(*node.Item(i));
    }
  };
  check(*bar);
  vantory::MenuBar1Instance.reset();
}

TEST(MenuBars, MenuShortcutsBecomeCtrlKeys) {
  // Only the Cmd part is rewritten; an empty shortcut stays empty.
  EXPECT_EQ(fw::Menus::QtShortcut("Cmd+Shift+P"), "Ctrl+Shift+P");
  EXPECT_EQ(fw::Menus::QtShortcut("Cmd+P"), "Ctrl+P");
  EXPECT_EQ(fw::Menus::QtShortcut(""), "");
}

// These tests call no Start of their own and use the program as the fixture leaves it.
class MenuBarsInProgram : public ProgramTest {};

TEST_F(MenuBarsInProgram, AppAndWindowsCarryTheOneSharedBar) {
  auto& main = fw::Shared<Window1>();
  // The application and the main window hold the same bar object, not copies.
  EXPECT_EQ(vantory::TheApp().MenuBar(), vantory::MenuBar1Instance.get());
  EXPECT_EQ(main.MenuBar(), vantory::MenuBar1Instance.get());
  // The Names items sit one level down, inside the Names menu.
  EXPECT_EQ(&vantory::NamesShowFirstNames(),
            vantory::MenuBar1Instance->Child("NamesMenu")->Child("NamesShowFirstNames"));
  // Child looks only one level down, so a nested item is not found from the bar.
  EXPECT_EQ(vantory::MenuBar1Instance->Child("NamesShowFirstNames"), nullptr);
  // A run without a help window never builds the help bar.
  EXPECT_EQ(vantory::HelpMenuBarInstance, nullptr);
}

TEST_F(MenuBarsInProgram, ItemsWithHandlersAreEnabledOthersAreNot) {
  auto& main = fw::Shared<Window1>();
  // Enabled states are worked out for the given window, so this call has to come before any
  // Enabled flag is read.
  fw::Menus::UpdateEnabling(&main);
  fw::MenuItem& bar = *main.MenuBar();
  for (const char* name : {"FilePrintNames", "FileSaveNamestoaFile", "FilePrintHelp", "NamesShowFirstNames",
                           "NamesShowLastNames", "CheckforUpdateCheckNow", "HelpShow", "HelpAbout"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(bar.FindItem(name)->Enabled);
  }
  // Nothing to edit: the main window's count field is read-only and empty
  // of any selection.
  for (const char* name : {"EditCut", "EditPaste"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(bar.FindItem(name)->Enabled);
  }
  // Choose refuses a disabled item and returns false.
  EXPECT_FALSE(Choose(main, "EditCut"));
}

TEST_F(MenuBarsInProgram, NamesItemsStayEnabledInTableWindows) {
  // Choosing the item opens the First Names table window, which can then be found by its shared
  // name.
  ASSERT_TRUE(Choose(fw::Shared<Window1>(), "NamesShowFirstNames"));
  fw::Window* table = fw::SharedWindows::Find("FirstNames.FirstNames");
  ASSERT_NE(table, nullptr);
  fw::Menus::UpdateEnabling(table);
  // The table window's bar is checked after its own enabling pass, so this shows which handlers
  // that window itself offers.
  EXPECT_TRUE(table->MenuBar()->FindItem("NamesShowLastNames")->Enabled);
  // The table window has no handler of its own for printing.
  EXPECT_FALSE(table->MenuBar()->FindItem("FilePrintNames")->Enabled);
}

TEST_F(MenuBarsInProgram, WindowsFindTheirItemsByName) {
  auto& main = fw::Shared<Window1>();
  EXPECT_EQ(&main.FilePrintNames(), vantory::MenuBar1Instance->FindItem("FilePrintNames"));
  EXPECT_EQ(&main.HelpAbout(), vantory::MenuBar1Instance->FindItem("HelpAbout"));
  EXPECT_EQ(main.CheckforUpdateMenu().Text, "Check for Update");
  // An unknown name throws NilObjectException rather than returning null.
  EXPECT_THROW(main.MenuItemAs("NoSuchItem"), fw::NilObjectException);
}
