#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "NameTablesFixture.h"
#include "Saving.h"

namespace fs = std::filesystem;
using testing_support::PreferencesPath;
using testing_support::ReadFile;
using testing_support::TestRoot;
using testing_support::WriteFile;

namespace {

const std::string kFirstLost =
    "Changes made in the First Names window are not stored while this lasts, and are gone when it next opens.";
const std::string kLastLost =
    "Changes made in the Last Names window are not stored while this lasts, and are gone when it next opens.";

// The cause the user reads names what is to be put right, not the step that
// failed. Modes do not stop root, who runs the tests, so these are the facts
// as the file system would give them to a user.
TEST(FailedWriteMessage, NamesTheRealCause) {
  const std::string store = "/c/Vantory/firstnames.txt";
  const std::string deny = store + ": Permission denied";
  const struct {
    const char* name;
    vantory::FailedWrite failure;
    std::string cause;
  } rows[] = {
      {"FolderReadOnly",
       {.path = store, .target = store, .folder = "/c/Vantory", .folderWriteable = false, .targetExists = true,
        .error = deny},
       "The folder /c/Vantory is read-only, so firstnames.txt can't be saved in it."},
      {"FolderReadOnlyAndNoFileYet",
       {.path = store, .target = store, .folder = "/c/Vantory", .folderWriteable = false, .error = deny},
       "The folder /c/Vantory is read-only, so firstnames.txt can't be saved in it."},
      {"FileReadOnly",
       {.path = store, .target = store, .folder = "/c/Vantory", .targetExists = true, .targetWriteable = false,
        .error = store + ": Existing file " + store + " is not writable"},
       "The file /c/Vantory/firstnames.txt is read-only."},
      {"FileAndFolderReadOnly",
       {.path = store, .target = store, .folder = "/c/Vantory", .folderWriteable = false, .targetExists = true,
        .targetWriteable = false, .error = deny},
       "The file /c/Vantory/firstnames.txt is read-only."},
      {"LinkToReadOnlyFile",
       {.path = store, .target = "/sync/first.txt", .folder = "/sync", .targetExists = true,
        .targetWriteable = false, .error = deny},
       "/c/Vantory/firstnames.txt is a link to /sync/first.txt, which is read-only."},
      {"LinkIntoReadOnlyFolder",
       {.path = store, .target = "/sync/first.txt", .folder = "/sync", .folderWriteable = false, .error = deny},
       "The folder /sync is read-only, so first.txt can't be saved in it."},
      {"DanglingLinkIntoMissingFolder",
       {.path = store, .target = "/gone/first.txt", .folder = "/gone", .folderExists = false,
        .folderWriteable = false, .error = store + ": No such file or directory"},
       "/c/Vantory/firstnames.txt is a link to /gone/first.txt, but the folder /gone is not there."},
      {"FolderGone",
       {.path = store, .target = store, .folder = "/c/Vantory", .folderExists = false, .folderWriteable = false,
        .error = store + ": No such file or directory"},
       "The folder /c/Vantory is not there."},
      {"DiskFullSaysTheWritersReason",
       {.path = store, .target = store, .folder = "/c/Vantory", .targetExists = true,
        .error = store + ": No space left on device"},
       "/c/Vantory/firstnames.txt: No space left on device"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(vantory::FailedWriteMessage(row.failure, kFirstLost),
              "Save unsuccessful!\n\n" + row.cause + "\n\n" + kFirstLost);
  }
}

// The facts are looked up where the writer would have written: through
// every link, in the folder of the file at its end.
TEST(FailedWriteMessage, LooksThroughLinks) {
  const std::string link = TestRoot() + "/link.txt";
  fs::create_symlink(TestRoot() + "/gone/names.txt", link);
  const vantory::FailedWrite failure = vantory::LookAtFailedWrite(fw::FolderItem(link), "why");
  EXPECT_EQ(failure.path, link);
  EXPECT_EQ(failure.target, TestRoot() + "/gone/names.txt");
  EXPECT_EQ(failure.folder, TestRoot() + "/gone");
  EXPECT_FALSE(failure.folderExists);
  EXPECT_FALSE(failure.targetExists);
  EXPECT_EQ(failure.error, "why");
}

}  // namespace

// A store that can't be written at all is said once per file in a run, at
// the first write, whatever the user opens and closes after; the
// preferences are not worth a word. Every file is left as it was.
struct StoreFailureCase {
  const char* name;
  // Lays out the files before start-up; the limit on a file's size in the
  // run (the room left on the disk), 0 for none.
  void (*layOut)();
  rlim_t room;
  // The messages in the order they come, the paths given.
  std::vector<std::string> (*said)(const std::string& first, const std::string& last);
};

void PrintTo(const StoreFailureCase& c, std::ostream* os) { *os << c.name; }

class StoreFailureTest : public ColdNameTablesTest, public testing::WithParamInterface<StoreFailureCase> {
 protected:
  static std::string PreferencesFile() { return PreferencesPath() + "/vantory.txt"; }
  // Every file, a link as its target, and what the folders hold.
  static std::vector<std::string> Snapshot() {
    std::vector<std::string> seen;
    for (const std::string& folder : {PreferencesPath(), TestRoot() + "/synced"}) {
      if (!fs::is_directory(folder)) continue;
      for (const std::string& name : FolderListing(folder)) {
        // The running copy's lock comes and goes with it.
        if (name == "vantory.lock") continue;
        const std::string path = folder + "/" + name;
        seen.push_back(path + (fs::is_symlink(path) ? " -> " + fs::read_symlink(path).string() : "") + "\n" +
                       (fs::is_regular_file(path) ? ReadFile(path) : ""));
      }
    }
    return seen;
  }
};

TEST_P(StoreFailureTest, IsSaidOncePerTableNotForThePreferencesAndKeepsEveryFile) {
  fs::create_directories(PreferencesPath());
  GetParam().layOut();
  const std::vector<std::string> before = Snapshot();
  const auto said = GetParam().said(StorePath(kFirstTable), StorePath(kLastTable));
  {
    std::optional<testing_support::FileSizeLimit> room;
    if (GetParam().room) room.emplace(GetParam().room);
    Start();  // opens and closes both tables
    for (int round = 0; round < 2; ++round) {
      for (const TableKind* kind : kBothTables) {
        ASSERT_TRUE(Choose(Main(), kind->showItem));
        AddName(*kind, "Zebedee");
        Table(*kind).Close();
        ProcessEvents();
      }
    }
    CloseMainWindow();  // closes both tables again, writes the preferences
  }
  EXPECT_EQ(dialogs().Messages, said);
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreFailureTest,
    testing::Values(
        // The disk fills up while the program runs: each write stops short.
        StoreFailureCase{"DiskFull",
                         [] {
                           WriteFile(PreferencesPath() + "/firstnames.txt", "Ann\nBo\n");
                           WriteFile(PreferencesPath() + "/lastnames.txt", "Cyd\nDee\n");
                           WriteFile(PreferencesPath() + "/vantory.txt", "#Window1Position 70,10\n#SavedNoNames 7\n");
                         },
                         4,
                         [](const std::string& first, const std::string& last) {
                           return std::vector<std::string>{
                               "Save unsuccessful!\n\n" + first + ": File too large\n\n" + kFirstLost,
                               "Save unsuccessful!\n\n" + last + ": File too large\n\n" + kLastLost};
                         }},
        // Files kept elsewhere through links whose folder is gone.
        StoreFailureCase{"DanglingLinks",
                         [] {
                           fs::create_symlink(TestRoot() + "/synced/gone/first.txt",
                                              PreferencesPath() + "/firstnames.txt");
                           fs::create_symlink(TestRoot() + "/synced/gone/last.txt",
                                              PreferencesPath() + "/lastnames.txt");
                           fs::create_symlink(TestRoot() + "/synced/gone/vantory.txt",
                                              PreferencesPath() + "/vantory.txt");
                           fs::create_directories(TestRoot() + "/synced");
                         },
                         0,
                         [](const std::string& first, const std::string& last) {
                           const std::string gone = TestRoot() + "/synced/gone";
                           return std::vector<std::string>{
                               "Save unsuccessful!\n\n" + first + " is a link to " + gone +
                                   "/first.txt, but the folder " + gone + " is not there.\n\n" + kFirstLost,
                               "Save unsuccessful!\n\n" + last + " is a link to " + gone +
                                   "/last.txt, but the folder " + gone + " is not there.\n\n" + kLastLost};
                         }}),
    [](const testing::TestParamInfo<StoreFailureCase>& info) { return std::string(info.param.name); });
