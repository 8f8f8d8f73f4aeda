#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "NameTablesFixture.h"

namespace fs = std::filesystem;
using testing_support::DocumentsPath;
using testing_support::PreferencesPath;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// No store files yet: each table is its default list, sorted, and is stored
// and handed to the main window at once.
TEST_F(NameTablesTest, FirstRunFillsBothTablesFromTheirDefaultListsAndStoresThem) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const Names rows = Rows(*kind);
    const Names defaults = Defaults(*kind);
    ASSERT_EQ(defaults.size(), kind->defaultCount);
    ASSERT_EQ(rows.size(), kind->defaultCount);
    EXPECT_TRUE(std::is_permutation(rows.begin(), rows.end(), defaults.begin(), defaults.end()));
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), fw::NameLess));
    EXPECT_EQ(Table(*kind).CountLabel().Text(), std::to_string(kind->defaultCount));

    const std::string stored = StoreText(*kind);
    EXPECT_EQ(LineCount(stored), kind->defaultCount);
    EXPECT_EQ(stored, Lines(rows));
    EXPECT_EQ(MainCopy(*kind), rows);
    EXPECT_FALSE(Table(*kind).Visible());
  }
  // The one pair the built-in last-name list holds out of order comes out
  // in order, as does the pair that only a byte-wise order would swap.
  const Names last = Rows(kLastTable);
  auto at = [&](const char* name) { return std::find(last.begin(), last.end(), name) - last.begin(); };
  EXPECT_LT(at("McGrath"), at("McLean"));
  EXPECT_LT(at("Mackenzie"), at("MacLeod"));
}

// The store and Load File read a file by the same rule, and the store and
// Save File write what they read back byte for byte (LF after each name).
struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class NameTableReadTest : public ColdNameTablesTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(NameTableReadTest, StoreAndLoadFileReadTheSameRows) {
  const ReadCase& c = GetParam();
  WriteFile(StorePath(kFirstTable), c.bytes);
  WriteFile(DocPath("import.txt"), c.bytes);
  Start();

  // The store, as start-up read it, closed and read it again.
  EXPECT_EQ(Rows(kFirstTable), c.rows);
  EXPECT_EQ(MainCopy(kFirstTable), c.rows);
  EXPECT_EQ(StoreText(kFirstTable), Lines(c.rows));

  // The same bytes through Load File, into a table that held other names.
  Table(kFirstTable).UseDefaultList().Push();
  LoadFile(kFirstTable, DocPath("import.txt"));
  EXPECT_EQ(Rows(kFirstTable), c.rows);
  if (!c.rows.empty()) {
    EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), std::to_string(c.rows.size()));
  }

  SaveFile(kFirstTable, DocPath("export.txt"));
  EXPECT_EQ(ReadFile(DocPath("export.txt")), Lines(c.rows));

  // What Save File wrote loads back the same.
  LoadFile(kFirstTable, DocPath("export.txt"));
  EXPECT_EQ(Rows(kFirstTable), c.rows);
  Table(kFirstTable).Close();
  EXPECT_EQ(StoreText(kFirstTable), Lines(c.rows));
  EXPECT_TRUE(dialogs().Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, NameTableReadTest,
    testing::Values(
        ReadCase{"EmptyLineEndsTheTable", "Ann\nBo\n\nCyd\nDee\n", {"Ann", "Bo"}},
        ReadCase{"EmptyLineBetweenCrLfEndsTheTable", "Ann\r\n\r\nBo\r\n", {"Ann"}},
        ReadCase{"LeadingEmptyLineGivesEmptyTable", "\nAnn\nBo\n", {}},
        ReadCase{"EmptyFileGivesEmptyTable", "", {}},
        ReadCase{"BlanksAndDuplicatesKept", " Ann\nBo \nBo\n \n\tCyd\n", {" Ann", "Bo ", "Bo", " ", "\tCyd"}},
        ReadCase{"FileOrderKept", "Zed\namy\nBob\n", {"Zed", "amy", "Bob"}},
        ReadCase{"CrLfLineEnds", "Ann\r\nBo\r\n", {"Ann", "Bo"}},
        ReadCase{"CrLineEnds", "Ann\rBo\r", {"Ann", "Bo"}},
        ReadCase{"NoFinalLineEnd", "Ann\nBo", {"Ann", "Bo"}},
        ReadCase{"MixedLineEnds", "Ann\r\nBo\rCyd\nDee", {"Ann", "Bo", "Cyd", "Dee"}},
        ReadCase{"ByteOrderMarkIsNotPartOfTheFirstName", "\xEF\xBB\xBF" "Ann\nBo\n", {"Ann", "Bo"}},
        ReadCase{"ByteOrderMarkLaterIsKept", "Ann\n\xEF\xBB\xBF" "Bo\n", {"Ann", "\xEF\xBB\xBF" "Bo"}},
        ReadCase{"InvalidUtf8KeptByteForByte", "\xFF\xFE" "A\n\xC3\n\xE2\x82\nZ\xC0\xAF\n",
                 {"\xFF\xFE" "A", "\xC3", "\xE2\x82", "Z\xC0\xAF"}},
        ReadCase{"NulBytesKept", std::string("A\0B\n\0\nC\0", 8),
                 {std::string("A\0B", 3), std::string("\0", 1), std::string("C\0", 2)}},
        ReadCase{"NonAsciiNamesKept", "Zoë\nÅsa\n李\n", {"Zoë", "Åsa", "李"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// One name of 50 MB, no line end: loads, shows and stores without trouble.
TEST_F(NameTablesTest, AFiftyMegabyteLineLoadsAndShows) {
  const std::string huge(50u << 20, 'n');
  WriteFile(DocPath("huge.txt"), huge + "\nBo");
  LoadFile(kFirstTable, DocPath("huge.txt"));
  ASSERT_EQ(Table(kFirstTable).Quillbank().ListCount(), 2);
  EXPECT_EQ(Table(kFirstTable).Quillbank().Cell(0, 0).size(), huge.size());
  EXPECT_EQ(Table(kFirstTable).Quillbank().Cell(1, 0), "Bo");

  ASSERT_TRUE(Choose(Main(), kFirstTable.showItem));
  ProcessEvents();
  EXPECT_TRUE(Table(kFirstTable).Visible());

  Table(kFirstTable).Close();
  ProcessEvents();
  EXPECT_EQ(StoreText(kFirstTable), huge + "\nBo\n");
  ASSERT_EQ(MainCopy(kFirstTable).size(), 2u);
  EXPECT_EQ(MainCopy(kFirstTable)[0].size(), huge.size());
  // And back from the store into a new window.
  EXPECT_EQ(Table(kFirstTable).Quillbank().Cell(0, 0).size(), huge.size());
}

// Closing a window without a change still rewrites its store and its own
// list of the main window, and leaves the other table's alone.
TEST_F(NameTablesTest, CloseRewritesOwnStoreAndOwnMainWindowListOnly) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const TableKind& other = kind == &kFirstTable ? kLastTable : kFirstTable;
    const Names table = Rows(*kind);
    WriteFile(StorePath(*kind), "Stale\n");
    kind->mainCopy(Main()).SetRows({"stale"});
    WriteFile(StorePath(other), "Other\n");
    other.mainCopy(Main()).SetRows({"other"});

    Table(*kind).Close();

    EXPECT_EQ(StoreText(*kind), Lines(table));
    EXPECT_EQ(MainCopy(*kind), table);
    EXPECT_EQ(StoreText(other), "Other\n");
    EXPECT_EQ(MainCopy(other), Names{"other"});
    WriteFile(StorePath(other), Lines(Rows(other)));
  }
}

// Edits stay in the window until it closes; then store and main window get
// exactly the table, in its order.
TEST_F(NameTablesTest, EditsReachStoreAndMainWindowOnlyAtClose) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    const std::string before = StoreText(*kind);
    const Names copyBefore = MainCopy(*kind);
    AddName(*kind, "Zebedee");
    Table(*kind).Quillbank().ListIndex(0);
    dialogs().AnswerMsgBox(1);
    Table(*kind).DeleteWord().Push();
    const Names edited = Rows(*kind);
    ASSERT_EQ(edited.size(), kind->defaultCount);
    EXPECT_EQ(StoreText(*kind), before);
    EXPECT_EQ(MainCopy(*kind), copyBefore);

    Table(*kind).Close();
    EXPECT_EQ(StoreText(*kind), Lines(edited));
    EXPECT_EQ(MainCopy(*kind), edited);
    // The next window reads the stored table.
    EXPECT_EQ(Rows(*kind), edited);
  }
}

// A store file that cannot be replaced keeps its old content; the user is
// told, and the main window still gets the table the user sees.
TEST_F(NameTablesTest, FailedStoreKeepsOldFileAndTable) {
  struct Row {
    const char* name;
    void (*breakIt)();
    void (*repair)();
    bool folderUnusable;
  };
  const Row rows[] = {
      {"StorePathIsAFolder",
       [] {
         fs::rename(StorePath(kFirstTable), PreferencesPath() + "/old.txt");
         WriteFile(StorePath(kFirstTable) + "/keep.txt", "kept\n");
       },
       [] {
         EXPECT_EQ(ReadFile(StorePath(kFirstTable) + "/keep.txt"), "kept\n");
         fs::remove_all(StorePath(kFirstTable));
         fs::rename(PreferencesPath() + "/old.txt", StorePath(kFirstTable));
       },
       false},
      {"PreferencesFolderIsAFile",
       [] {
         fs::rename(PreferencesPath(), PreferencesPath() + ".moved");
         WriteFile(PreferencesPath(), "not a folder\n");
       },
       [] {
         EXPECT_EQ(ReadFile(PreferencesPath()), "not a folder\n");
         fs::remove(PreferencesPath());
         fs::rename(PreferencesPath() + ".moved", PreferencesPath());
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string old = StoreText(kFirstTable);
    const std::vector<std::string> filesBefore = FolderListing(PreferencesPath());
    AddName(kFirstTable, "Zebedee");
    const Names table = Rows(kFirstTable);
    dialogs().Messages.clear();

    row.breakIt();
    Table(kFirstTable).Close();
    ASSERT_EQ(dialogs().Messages.size(), 1u);
    if (row.folderUnusable)
      EXPECT_EQ(dialogs().Messages[0],
                "Settings can't be saved in " + PreferencesPath() + ": no folder can be made there.");
    else
      EXPECT_PRED2(SaysSaveUnsuccessful, dialogs().Messages[0], StorePath(kFirstTable));
    EXPECT_EQ(MainCopy(kFirstTable), table);
    row.repair();

    EXPECT_EQ(StoreText(kFirstTable), old);
    EXPECT_EQ(FolderListing(PreferencesPath()), filesBefore) << "a temporary file was left behind";
    dialogs().Messages.clear();
  }
}

// A store that exists but cannot be read must not be replaced by the
// little that was read: it is left as it is, and the user is told once, by
// its name, not at every open and close of its window. Edits made in that
// table are lost at its close: that is said too, once, at the first close
// after an edit.
struct UnreadableStoreCase {
  const char* name;
  const char* cause;  // as the message names it
  void (*makeIt)(const std::string& store);
  void (*checkIt)(const std::string& store);
};

void PrintTo(const UnreadableStoreCase& c, std::ostream* os) { *os << c.name; }

class UnreadableStoreTest : public ColdNameTablesTest, public testing::WithParamInterface<UnreadableStoreCase> {};

TEST_P(UnreadableStoreTest, IsSaidOnceAndNeverOverwritten) {
  const std::string store = StorePath(kFirstTable);
  fs::create_directories(PreferencesPath());
  GetParam().makeIt(store);
  const std::string said = store + " can't be read (" + GetParam().cause + "); it is left as it is.";

  Start();  // also the start-up close of both tables
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{said});
  EXPECT_TRUE(Rows(kFirstTable).empty());
  EXPECT_TRUE(MainCopy(kFirstTable).empty());
  EXPECT_EQ(Rows(kLastTable).size(), kLastTable.defaultCount) << "the other table is not concerned";

  // What the user sees still reaches the main window, not the store.
  Table(kFirstTable).Close();
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{said}) << "nothing was changed, nothing is lost";
  Table(kFirstTable).UseDefaultList().Push();
  Table(kFirstTable).Close();
  const std::vector<std::string> saidBoth = {
      said, "Changes made in the First Names window won't be kept: " + store + " can't be read, so it is left as it is."};
  EXPECT_EQ(dialogs().Messages, saidBoth);
  EXPECT_EQ(MainCopy(kFirstTable).size(), kFirstTable.defaultCount);
  EXPECT_TRUE(Rows(kFirstTable).empty()) << "read again, still unreadable";
  AddName(kFirstTable, "Zebedee");
  Table(kFirstTable).Close();
  EXPECT_EQ(MainCopy(kFirstTable), Names{"Zebedee"});
  CloseMainWindow();  // opens and closes both tables once more

  EXPECT_EQ(dialogs().Messages, saidBoth);
  GetParam().checkIt(store);
  for (const auto& entry : fs::directory_iterator(PreferencesPath()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableStoreTest,
    testing::Values(
        UnreadableStoreCase{"ReadError", "Input/output error",
                            [](const std::string& store) { fs::create_symlink("/proc/self/mem", store); },
                            [](const std::string& store) {
                              EXPECT_TRUE(fs::is_symlink(store));
                              EXPECT_EQ(fs::read_symlink(store), "/proc/self/mem");
                            }},
        UnreadableStoreCase{"Folder", "it is a folder",
                            [](const std::string& store) { WriteFile(store + "/keep.txt", "kept\n"); },
                            [](const std::string& store) { EXPECT_EQ(ReadFile(store + "/keep.txt"), "kept\n"); }},
        // Opening a FIFO for reading would wait for a writer: start-up froze.
        UnreadableStoreCase{"Fifo", "it is a FIFO, not a file", [](const std::string& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); },
                            [](const std::string& store) { EXPECT_TRUE(fs::is_fifo(store)); }}),
    [](const testing::TestParamInfo<UnreadableStoreCase>& info) { return std::string(info.param.name); });

// XDG_CONFIG_HOME naming a plain file leaves no place for settings: the
// program runs on the default lists and says so once, not at every store.
TEST_F(ColdNameTablesTest, UnusablePreferencesFolderIsSaidOnce) {
  const std::string plain = testing_support::TestRoot() + "/config-file";
  WriteFile(plain, "not a folder\n");
  ::setenv("XDG_CONFIG_HOME", plain.c_str(), 1);
  const std::string said = "Settings can't be saved in " + plain + "/Vantory: no folder can be made there.";

  Start();
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{said});
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    EXPECT_EQ(Rows(*kind).size(), kind->defaultCount);
    EXPECT_EQ(MainCopy(*kind).size(), kind->defaultCount);
    Table(*kind).Close();
  }
  CloseMainWindow();
  EXPECT_EQ(dialogs().Messages, std::vector<std::string>{said});
  EXPECT_EQ(ReadFile(plain), "not a folder\n");
}

// A store kept elsewhere through a symbolic link stays linked: the file it
// points to gets the table.
TEST_F(ColdNameTablesTest, LinkedStoreKeepsItsLink) {
  const std::string target = testing_support::TestRoot() + "/synced/firstnames.txt";
  WriteFile(target, "Ann\nBo\n");
  fs::create_directories(PreferencesPath());
  fs::create_symlink(target, StorePath(kFirstTable));
  Start();
  EXPECT_EQ(Rows(kFirstTable), (Names{"Ann", "Bo"}));
  AddName(kFirstTable, "Cyd");
  Table(kFirstTable).Close();
  EXPECT_TRUE(fs::is_symlink(StorePath(kFirstTable)));
  EXPECT_EQ(fs::read_symlink(StorePath(kFirstTable)), target);
  EXPECT_EQ(ReadFile(target), "Ann\nBo\nCyd\n");
  EXPECT_TRUE(dialogs().Messages.empty());
}

// Load File asks for any file in the documents folder.
TEST_F(NameTablesTest, LoadFileAsksForAnyFileInDocuments) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    dialogs().FileDialogs.clear();
    LoadFile(*kind, std::nullopt);
    ASSERT_EQ(dialogs().FileDialogs.size(), 1u);
    const fw::FileDialogRequest& asked = dialogs().FileDialogs[0];
    EXPECT_EQ(asked.kind, fw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(asked.Title, "Select a Text file");
    EXPECT_EQ(asked.InitialDirectory, DocumentsPath());
    EXPECT_EQ(asked.Filter, "");
  }
}

TEST_F(NameTablesTest, LoadFileCancelledKeepsTableAndRefreshesCount) {
  const Names before = Rows(kFirstTable);
  Table(kFirstTable).CountLabel().Text("stale");
  LoadFile(kFirstTable, std::nullopt);
  EXPECT_EQ(Rows(kFirstTable), before);
  EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), "164");
}

TEST_F(NameTablesTest, LoadFileOfMissingFileEmptiesTable) {
  Table(kFirstTable).CountLabel().Text("stale");
  LoadFile(kFirstTable, DocPath("gone.txt"));
  EXPECT_TRUE(Rows(kFirstTable).empty());
  const std::string count = Table(kFirstTable).CountLabel().Text();
  EXPECT_TRUE(count == "" || count == "0") << count;
  EXPECT_TRUE(dialogs().Messages.empty());
}

// A chosen file that is there but cannot be read leaves the table whole.
TEST_F(NameTablesTest, LoadFileThatCannotBeReadKeepsTable) {
  fs::create_directories(DocPath("folder.txt"));
  // A FIFO would wait for a writer and freeze the program.
  ASSERT_EQ(::mkfifo(DocPath("fifo.txt").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
  } rows[] = {{"ChosenFolder", DocPath("folder.txt")}, {"ReadError", "/proc/self/mem"}, {"ChosenFifo", DocPath("fifo.txt")}};
  const Names before = Rows(kFirstTable);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs().Messages.clear();
    LoadFile(kFirstTable, row.path);
    EXPECT_EQ(dialogs().Messages, std::vector<std::string>{"Load unsuccessful!"});
    EXPECT_EQ(Rows(kFirstTable), before);
    EXPECT_EQ(Table(kFirstTable).CountLabel().Text(), "164");
  }
}

TEST_F(NameTablesTest, LoadFileTouchesNeitherStoreNorMainWindow) {
  const std::string stored = StoreText(kFirstTable);
  const Names copy = MainCopy(kFirstTable);
  WriteFile(DocPath("few.txt"), "Ann\nBo\n");
  LoadFile(kFirstTable, DocPath("few.txt"));
  EXPECT_EQ(StoreText(kFirstTable), stored);
  EXPECT_EQ(MainCopy(kFirstTable), copy);
  EXPECT_EQ(Defaults(kFirstTable), Table(kFirstTable).Quillbank2().Rows()) << "the default list changed";
}

// Save File offers the table's own file name in the documents folder and
// writes the rows in table order; nothing else changes.
TEST_F(NameTablesTest, SaveFileWritesTableUnderProposedName) {
  for (const TableKind* kind : kBothTables) {
    SCOPED_TRACE(kind->name);
    AddName(*kind, " Zed ");
    const Names table = Rows(*kind);
    const std::string stored = StoreText(*kind);
    const Names copy = MainCopy(*kind);
    const std::string path = DocPath(kind->exportName);
    WriteFile(path, "older and longer content\nthat must go\n");
    dialogs().FileDialogs.clear();
    Table(*kind).CountLabel().Text("stale");

    SaveFile(*kind, path);

    ASSERT_EQ(dialogs().FileDialogs.size(), 1u);
    const fw::FileDialogRequest& asked = dialogs().FileDialogs[0];
    EXPECT_EQ(asked.kind, fw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.SuggestedFileName, kind->exportName);
    EXPECT_EQ(asked.InitialDirectory, DocumentsPath());
    EXPECT_EQ(asked.Title, "");
    EXPECT_EQ(ReadFile(path), Lines(table));
    EXPECT_EQ(Rows(*kind), table);
    EXPECT_EQ(StoreText(*kind), stored);
    EXPECT_EQ(MainCopy(*kind), copy);
    EXPECT_EQ(Table(*kind).CountLabel().Text(), "stale");
  }
  EXPECT_TRUE(dialogs().Messages.empty());
}

TEST_F(NameTablesTest, SaveFileOfEmptyTableWritesEmptyFile) {
  dialogs().AnswerMsgBox(1);
  Table(kFirstTable).ClearTable().Push();
  SaveFile(kFirstTable, DocPath("empty.txt"));
  ASSERT_TRUE(testing_support::FileExists(DocPath("empty.txt")));
  EXPECT_EQ(ReadFile(DocPath("empty.txt")), "");
}

TEST_F(NameTablesTest, SaveFileCancelledDoesNothing) {
  const std::vector<std::string> before = FolderListing(DocumentsPath());
  SaveFile(kFirstTable, std::nullopt);
  EXPECT_EQ(FolderListing(DocumentsPath()), before);
  EXPECT_TRUE(dialogs().Messages.empty());
}

TEST_F(NameTablesTest, SaveFileThatCannotBeCreatedSaysSo) {
  WriteFile(DocPath("plain.txt"), "a file, not a folder\n");
  const Names table = Rows(kFirstTable);
  SaveFile(kFirstTable, DocPath("plain.txt/names.txt"));
  ASSERT_EQ(dialogs().Messages.size(), 1u);
  EXPECT_PRED2(SaysSaveUnsuccessful, dialogs().Messages[0], DocPath("plain.txt/names.txt"));
  EXPECT_EQ(ReadFile(DocPath("plain.txt")), "a file, not a folder\n");
  EXPECT_EQ(FolderListing(DocumentsPath()), std::vector<std::string>{"plain.txt"});
  EXPECT_EQ(Rows(kFirstTable), table);
}
