/*
 * Drives File > Save Vantory to a File end to end. Each test starts the program with chosen first
 * and last names and a count, scripts the answer to the save dialog, and chooses the menu item. It
 * then compares the written file with the lines of NextExpectedNames. It also checks what the file
 * dialog was asked, which messages were shown and what is left in the folder. The cases cover
 * counts at and below zero, replaced files, a cancelled dialog, a file that cannot be created and
 * a write cut short. Both failures must show a SaysSaveUnsuccessful message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FullNamesFixture.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Each name is followed by a newline, so {"A B", "C D"} gives "A B\nC D\n" and an empty list gives
// "", which is what a save of no names must write.
std::string Lines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

class SaveNamesTest : public FullNamesTest {
 protected:
  // Chooses File > Save Vantory to a File and answers the save dialog.
  void SaveTo(const std::string& path) {
    dialogs().AnswerFile(path);
    // Choose returns false for a disabled item; the ASSERT ends the test there instead of reading
    // a file that was never written.
    ASSERT_TRUE(Choose(Main(), "FileSaveNamestoaFile"));
  }
  static std::string Documents() { return testing_support::DocumentsPath(); }
};

TEST_F(SaveNamesTest, WritesOneDrawnFullNameALine) {
  StartWith(SomeFirstNames(), SomeLastNames(), 50);
  const std::string path = Documents() + "/Full Names.txt";
  SaveTo(path);

  EXPECT_EQ(ReadFile(path), Lines(NextExpectedNames(50)));
  ASSERT_EQ(dialogs().FileDialogs.size(), 1u);
  const fw::FileDialogRequest& asked = dialogs().FileDialogs[0];
  EXPECT_EQ(asked.kind, fw::FileDialogRequest::Kind::Save);
  EXPECT_EQ(asked.Filter, " ");
  EXPECT_EQ(asked.SuggestedFileName, "Full Names.txt");
  // As Load File and Save File do, not the process's working folder.
  EXPECT_EQ(asked.InitialDirectory, Documents());
  EXPECT_TRUE(dialogs().Messages.empty());
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(FolderListing(Documents()), std::vector<std::string>{"Full Names.txt"});
}

TEST_F(SaveNamesTest, FirstNameHoldingABlankIsKeptWhole) {
  StartWith({"Mary Ann"}, {"Lee"}, 2);
  const std::string path = Documents() + "/names.txt";
  SaveTo(path);
  EXPECT_EQ(ReadFile(path), "Mary Ann Lee\nMary Ann Lee\n");
}

TEST_F(SaveNamesTest, CountsAndExistingFiles) {
  struct Row {
    const char* name;
    int count;
    const char* before;  // the file's content before the save, or null: no file
  };
  const Row rows[] = {
      {"one name gives one line", 1, nullptr},
      {"no names give an empty file", 0, nullptr},
      {"a negative count gives an empty file", -3, nullptr},
      {"an existing file is replaced, not appended to", 2, "Old Name\nOther Name\n"},
      {"an existing file is emptied by a save of no names", 0, "Old Name\n"},
  };
  // Started with a count of 0; each row sets vantory::NamesToPrint itself before its save.
  StartWith(SomeFirstNames(), SomeLastNames(), 0);
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // ++n gives each row its own file, "save 1.txt" to "save 5.txt", so no row sees another's
    // output.
    const std::string path = Documents() + "/save " + std::to_string(++n) + ".txt";
    if (row.before) WriteFile(path, row.before);
    vantory::NamesToPrint = row.count;
    SaveTo(path);
    ASSERT_TRUE(FileExists(path));
    // std::max turns the count of -3 into 0, so the file must be empty. NextExpectedNames keeps
    // moving from row to row, so each row expects the names after the previous row's.
    EXPECT_EQ(ReadFile(path), Lines(NextExpectedNames(std::max(row.count, 0))));
  }
  EXPECT_TRUE(dialogs().Messages.empty());
}

TEST_F(SaveNamesTest, EachSaveDrawsAfresh) {
  StartWith(SomeFirstNames(), SomeLastNames(), 200);
  SaveTo(Documents() + "/a.txt");
  SaveTo(Documents() + "/b.txt");
  const std::string a = ReadFile(Documents() + "/a.txt");
  const std::string b = ReadFile(Documents() + "/b.txt");
  EXPECT_EQ(a, Lines(NextExpectedNames(200)));
  EXPECT_EQ(b, Lines(NextExpectedNames(200)));
  // Both files matching consecutive batches already shows the draws go on; this also rules out two
  // identical files.
  EXPECT_NE(a, b);
}

TEST_F(SaveNamesTest, CancelWritesNothingShowsNothingAndDrawsNothing) {
  StartWith(SomeFirstNames(), SomeLastNames(), 10);
  // std::nullopt answers the save dialog as a cancel.
  dialogs().AnswerFile(std::nullopt);
  ASSERT_TRUE(Choose(Main(), "FileSaveNamestoaFile"));
  EXPECT_EQ(dialogs().FileDialogs.size(), 1u);
  EXPECT_TRUE(dialogs().Messages.empty());
  EXPECT_TRUE(FolderListing(Documents()).empty());

  // The generators did not move: the next save starts the sequence.
  SaveTo(Documents() + "/after.txt");
  EXPECT_EQ(ReadFile(Documents() + "/after.txt"), Lines(NextExpectedNames(10)));
}

TEST_F(SaveNamesTest, FileThatCannotBeCreatedSaysSaveUnsuccessful) {
  StartWith(SomeFirstNames(), SomeLastNames(), 10);
  // Root ignores folder permissions; a plain file as the parent stops anyone.
  const std::string plain = testing_support::TestRoot() + "/plain";
  WriteFile(plain, "not a folder");
  // The parent in the path is a plain file, so creating the target fails whatever the process's
  // permissions.
  SaveTo(plain + "/Full Names.txt");
  ASSERT_EQ(dialogs().Messages.size(), 1u);
  EXPECT_PRED2(SaysSaveUnsuccessful, dialogs().Messages[0], plain + "/Full Names.txt");
  EXPECT_EQ(ReadFile(plain), "not a folder");

  // The user may try again.
  SaveTo(Documents() + "/Full Names.txt");
  EXPECT_EQ(ReadFile(Documents() + "/Full Names.txt"), Lines(NextExpectedNames(10)));
  // Still one message: the successful retry showed nothing.
  EXPECT_EQ(dialogs().Messages.size(), 1u);
}

TEST_F(SaveNamesTest, WriteThatFailsOnTheWayIsReportedAndKeepsTheOldFile) {
  StartWith(SomeFirstNames(), SomeLastNames(), 20000);
  const std::string path = Documents() + "/Full Names.txt";
  WriteFile(path, "Old Name\n");
  {
    // The limit lasts only for this block. Each of the 20000 lines holds at least a blank and a
    // newline, so at least 40000 bytes are written and the write passes 4096 bytes partway
    // through.
    testing_support::FileSizeLimit limit(4096);
    SaveTo(path);
  }
  ASSERT_EQ(dialogs().Messages.size(), 1u);
  EXPECT_PRED2(SaysSaveUnsuccessful, dialogs().Messages[0], path);
  // The earlier content survives the failed write, and the listing below shows no partial or extra
  // file next to it.
  EXPECT_EQ(ReadFile(path), "Old Name\n");
  EXPECT_EQ(FolderListing(Documents()), std::vector<std::string>{"Full Names.txt"});
}

}  // namespace
