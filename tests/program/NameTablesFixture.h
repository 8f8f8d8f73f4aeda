#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "DefaultLists.h"
#include "FirstNames.h"
#include "LastNames.h"
#include "Listbox.h"
#include "ProgramFixture.h"
#include "SharedWindows.h"
#include "TestFolders.h"
#include "Window1.h"

// What a test needs to know about one of the two table windows, so that a
// behaviour both share is checked on both in one loop.
struct TableKind {
  const char* name;        // also the SCOPED_TRACE text
  const char* className;
  const char* storeFile;   // in the preferences folder
  const char* exportName;  // proposed by Save File
  const char* countLabel;
  const char* showItem;    // the Names menu item that shows it
  const char* defaults;    // the built-in list, carriage-return separated
  std::size_t defaultCount;
  vantory::NameTableWindow& (*window)();
  fw::Listbox& (*mainCopy)(vantory::Window1&);
};

inline const TableKind kFirstTable{
    "FirstNames",
    vantory::FirstNames::kClassName,
    "firstnames.txt",
    "First Names.txt",
    "NumFirstNames",
    "NamesShowFirstNames",
    vantory::kFirstNameDefaults,
    164,
    []() -> vantory::NameTableWindow& { return fw::Shared<vantory::FirstNames>(); },
    [](vantory::Window1& w) -> fw::Listbox& { return w.Suggestions(); }};

inline const TableKind kLastTable{
    "LastNames",
    vantory::LastNames::kClassName,
    "lastnames.txt",
    "Last Names.txt",
    "NumLastNames",
    "NamesShowLastNames",
    vantory::kLastNameDefaults,
    149,
    []() -> vantory::NameTableWindow& { return fw::Shared<vantory::LastNames>(); },
    [](vantory::Window1& w) -> fw::Listbox& { return w.Suggestions2(); }};

inline const TableKind* const kBothTables[] = {&kFirstTable, &kLastTable};

// The program started as for the user, with helpers to reach the table
// windows, their files and the main window's copies.
class NameTablesTest : public ProgramTest {
 protected:
  using Names = std::vector<std::string>;

  static vantory::Window1& Main() { return fw::Shared<vantory::Window1>(); }
  static vantory::NameTableWindow& Table(const TableKind& kind) { return kind.window(); }
  static Names Rows(const TableKind& kind) { return kind.window().Quillbank().Rows(); }
  static Names MainCopy(const TableKind& kind) { return kind.mainCopy(Main()).Rows(); }
  // The live window of that kind, if any; never builds one.
  static fw::Window* Live(const TableKind& kind) { return fw::SharedWindows::Find(kind.className); }

  static std::string StorePath(const TableKind& kind) {
    return testing_support::PreferencesPath() + "/" + kind.storeFile;
  }
  static std::string StoreText(const TableKind& kind) { return testing_support::ReadFile(StorePath(kind)); }
  static std::string DocPath(const std::string& name) { return testing_support::DocumentsPath() + "/" + name; }

  // A file as the store and Save File write it: each name ended by LF.
  static std::string Lines(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
  }

  // The built-in list in its stored order.
  static Names Defaults(const TableKind& kind) {
    Names names;
    std::string text = kind.defaults;
    std::size_t start = 0;
    for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
      names.push_back(text.substr(start, cr - start));
    names.push_back(text.substr(start));
    return names;
  }

  // Load File as the user does: push the button, pick the file.
  void LoadFile(const TableKind& kind, std::optional<std::string> path) {
    dialogs().AnswerFile(std::move(path));
    Table(kind).AddFile().Push();
  }
  // Save File as the user does.
  void SaveFile(const TableKind& kind, std::optional<std::string> path) {
    dialogs().AnswerFile(std::move(path));
    Table(kind).SaveFile().Push();
  }
  // Types a name in the field and pushes Add Name.
  void AddName(const TableKind& kind, const std::string& name) {
    Table(kind).NewWord().Text(name);
    Table(kind).AddWord().Push();
  }
};

// For tests that lay out files before the program starts; they call Start.
class ColdNameTablesTest : public NameTablesTest {
 protected:
  ColdNameTablesTest() { startInSetUp_ = false; }
};
