#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Globals.h"
#include "ProgramFixture.h"
#include "Random.h"
#include "SharedWindows.h"
#include "TestFolders.h"
#include "Window1.h"

// The program started on name tables of the test's choosing, stored as an
// earlier run would have left them, with both generators seeded, so every
// full name that printing or saving draws is known in advance.
class FullNamesTest : public ProgramTest {
 protected:
  static constexpr std::uint64_t kFirstSeed = 20240611;
  static constexpr std::uint64_t kLastSeed = 977;

  FullNamesTest() { startInSetUp_ = false; }

  static std::vector<std::string> SomeFirstNames() { return {"Ann", "Bo", "Cyd", "Dee", "Eve", "Flo", "Gus"}; }
  static std::vector<std::string> SomeLastNames() { return {"Ames", "Bell", "Cole", "Dunn", "Eyre"}; }

  // The store file of a table: one name a line.
  static std::string StoreText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
  }
  static std::string StorePath(const std::string& file) { return testing_support::PreferencesPath() + "/" + file; }

  void StartWith(const std::vector<std::string>& firsts, const std::vector<std::string>& lasts, int count) {
    firsts_ = firsts;
    lasts_ = lasts;
    testing_support::WriteFile(StorePath("firstnames.txt"), StoreText(firsts));
    testing_support::WriteFile(StorePath("lastnames.txt"), StoreText(lasts));
    Start();
    ASSERT_EQ(Main().Suggestions().Rows(), firsts);
    ASSERT_EQ(Main().Suggestions2().Rows(), lasts);
    vantory::NamesToPrint = count;
    vantory::FirstNameRandom->Seed(kFirstSeed);
    vantory::LastNameRandom->Seed(kLastSeed);
    expectedFirst_.Seed(kFirstSeed);
    expectedLast_.Seed(kLastSeed);
  }

  vantory::Window1& Main() { return fw::Shared<vantory::Window1>(); }

  // The next `count` full names the program should draw: a whole first name
  // (its own generator), then a last name, one blank between. Successive
  // calls continue the sequence, as the program's generators do.
  std::vector<std::string> NextExpectedNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string& first = firsts_.at(expectedFirst_.InRange(0, static_cast<int>(firsts_.size()) - 1));
      const std::string& last = lasts_.at(expectedLast_.InRange(0, static_cast<int>(lasts_.size()) - 1));
      names.push_back(first + " " + last);
    }
    return names;
  }

  std::vector<std::string> firsts_, lasts_;
  fw::Random expectedFirst_{0};
  fw::Random expectedLast_{0};
};
