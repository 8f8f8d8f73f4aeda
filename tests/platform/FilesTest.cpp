/*
 * Exercises the file layer against real files under TestRoot. Text streams are written and read
 * back byte for byte, across LF, CR and CRLF line ends and across the reader's chunk boundaries.
 * Writers must replace the old file only on a successful Close, keep its mode and links, and leave
 * no temporary file beside it. Openers must refuse anything but a regular file, without blocking,
 * and say why. Folder items, children, link targets and the preferences and documents folders must
 * resolve as each test's table lays out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolderItem.h"
#include "TestFolders.h"
#include "TextStreams.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::ReadFile;
using testing_support::TestRoot;
using testing_support::WriteFile;

// The reader's chunk size; lines and line ends that straddle it are the
// cases a chunked reader gets wrong.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// Joins with a plain slash, so a name that has its own slashes, such as "a-folder/kept", lands in
// a subfolder.
std::string PathIn(const std::string& name) { return TestRoot() + "/" + name; }

// Reads until IsEOF, then checks that one more read gives "" and leaves the stream at its end and
// not failed. Every test that uses this helper therefore also checks the past-the-end behaviour.
std::vector<std::string> ReadAllLines(const std::string& path) {
  std::vector<std::string> lines;
  std::unique_ptr<fw::TextInputStream> in = fw::FolderItem(path).OpenAsTextFile();
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return lines;
  }
  while (!in->IsEOF()) lines.push_back(in->ReadLine());
  EXPECT_EQ(in->ReadLine(), "") << "a read past the end gives an empty line";
  EXPECT_TRUE(in->IsEOF());
  EXPECT_FALSE(in->Failed());
  return lines;
}

// The names in a folder but the test's home, config and runtime folders,
// sorted: a writer must leave no temporary file.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "home" && name != "config" && name != "runtime") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Lines a writer must keep unchanged: blanks at either end, an empty line, a lone tab, embedded
// NUL bytes (the s suffix keeps them in the string), bytes that are not valid UTF-8, and
// multi-byte UTF-8.
const std::vector<std::string> kAwkwardLines = {
    "  leading blanks",
    "trailing blanks  ",
    "",
    "\t",
    "with\0NUL\0bytes"s,
    "bad utf-8 \xFF\xFE\xC3",
    "\xC3\xBCn\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9",
    "last",
};

TEST(TextStreams, LinesRoundTripByteForByte) {
  const std::string path = PathIn("round-trip");
  // A file is already at the path, so the test also checks that creating replaces it rather than
  // appending to it.
  WriteFile(path, "an older and much longer text that must not survive\n");
  {
    std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
    ASSERT_TRUE(out);
    for (const std::string& line : kAwkwardLines) out->WriteLine(line);
    EXPECT_TRUE(out->Good());
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(out->ErrorString(), "");
  }
  std::string expectedBytes;
  for (const std::string& line : kAwkwardLines) expectedBytes += line + "\n";
  EXPECT_EQ(ReadFile(path), expectedBytes);
  EXPECT_EQ(ReadAllLines(path), kAwkwardLines);
  // Only the written file is left in the folder, with no temporary file beside it.
  EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"round-trip"});
}

// A new file gets the mode any new file gets, not a temporary file's 0600.
TEST(TextStreams, NewFileGetsTheUsualMode) {
  // A umask of 022 pins down the usual mode: 0666 masked by 022 is 0644, which is owner read-write
  // and read for group and others. The old mask is restored before the check.
  const mode_t mask = ::umask(022);
  const std::string path = PathIn("new");
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->Close());
  ::umask(mask);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read);
}

// A name pasted with a line break must not split into two lines (and an
// empty line, which ends a table) in the file.
TEST(TextStreams, LineBreakInsideALineIsWrittenAsASpace) {
  const std::string path = PathIn("breaks");
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
  ASSERT_TRUE(out);
  // Each CR and each LF becomes one space, including the two bytes of a CRLF. So "Ann\r\n" ends in
  // two spaces, and the lone "\n" writes a line holding one space rather than an empty line.
  for (const char* line : {"Bea\nCarl", "Ann\r\n", "\rDee\r\rEd", "\n"}) out->WriteLine(line);
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadFile(path), "Bea Carl\nAnn  \n Dee  Ed\n \n");
}

// One row: the file's bytes and the lines the reader must return for them.
struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextStreams, ReadsEveryKindOfLineEnd) {
  // A CR directly followed by an LF is one line end; any other CR or LF is an end of its own. A
  // BOM is skipped only as the file's first three bytes, and the last line needs no line end. An
  // empty file yields no lines, while a lone line end yields one empty line.
  const LineEndCase cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CRLF", "a\r\nb\r\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"no final line end", "a\nb", {"a", "b"}},
      {"blank lines", "a\n\n\r\n\rb\n", {"a", "", "", "", "b"}},
      {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
      {"single LF", "\n", {""}},
      {"single CR", "\r", {""}},
      {"single CRLF", "\r\n", {""}},
      {"BOM skipped", "\xEF\xBB\xBF" "a\nb", {"a", "b"}},
      {"BOM only", "\xEF\xBB\xBF", {}},
      {"BOM then empty line", "\xEF\xBB\xBF\n", {""}},
      {"BOM kept after the start", "a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
      {"second BOM kept", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}},
      {"part of a BOM kept", "\xEF\xBB" "a", {"\xEF\xBB" "a"}},
  };
  for (const LineEndCase& row : cases) {
    SCOPED_TRACE(row.name);
    // All rows share one path, and each row writes its own bytes there before reading.
    const std::string path = PathIn("line-ends");
    WriteFile(path, row.bytes);
    EXPECT_EQ(ReadAllLines(path), row.lines);
  }
}

TEST(TextStreams, EmptyFileIsAtItsEndAtOnce) {
  const std::string path = PathIn("empty");
  WriteFile(path, "");
  std::unique_ptr<fw::TextInputStream> in = fw::FolderItem(path).OpenAsTextFile();
  ASSERT_TRUE(in);
  // The stream is at its end before any read, and ReadLine then gives "", just as it does after
  // the last line.
  EXPECT_TRUE(in->IsEOF());
  EXPECT_EQ(in->ReadLine(), "");
}

TEST(TextStreams, OneLineThenEndWithOrWithoutLineEnd) {
  for (const std::string bytes : {"a\n", "a"}) {
    SCOPED_TRACE(bytes);
    const std::string path = PathIn("one-line");
    WriteFile(path, bytes);
    std::unique_ptr<fw::TextInputStream> in = fw::FolderItem(path).OpenAsTextFile();
    ASSERT_TRUE(in);
    // The stream is not at its end until the line has been read, and is at its end right after,
    // whether or not a line end follows.
    EXPECT_FALSE(in->IsEOF());
    EXPECT_EQ(in->ReadLine(), "a");
    EXPECT_TRUE(in->IsEOF());
  }
}

TEST(TextStreams, CrlfSplitAcrossChunksIsOneLineEnd) {
  // Lines of "x" ended by CRLF after a first line of 0, 1 or 2 bytes: one of
  // the three puts a CR at the last byte of every chunk of any size.
  for (std::size_t shift = 0; shift < 3; ++shift) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    // With kChunk = 1048576, repeats = 2097252 / 3 = 699084 lines of three bytes, which is just
    // over two chunks of CRLF lines.
    const std::size_t repeats = (2 * kChunk + 100) / 3;
    std::string bytes = std::string(shift, 'h') + "\n";
    bytes.reserve(bytes.size() + 3 * repeats);
    for (std::size_t i = 0; i < repeats; ++i) bytes += "x\r\n";
    const std::string path = PathIn("crlf-chunks");
    WriteFile(path, bytes);
    const std::vector<std::string> lines = ReadAllLines(path);
    // One line for the first line plus one per repeat. If a CRLF split by a chunk boundary counted
    // as two line ends, extra empty lines would appear.
    ASSERT_EQ(lines.size(), repeats + 1);
    EXPECT_EQ(lines[0], std::string(shift, 'h'));
    for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i], "x") << "line " << i;
  }
}

TEST(TextStreams, CrAtTheVeryEndOfAChunkAndOfTheFile) {
  struct Case {
    const char* name;
    std::string tail;
    std::vector<std::string> rest;
  };
  // Each tail starts with a CR as the chunk's last byte. The reader has to look into the next
  // chunk, or reach the file's end, to know whether an LF follows. A CR as the file's final byte
  // ends the line and adds no empty line.
  const Case cases[] = {
      {"CRLF straddles", "\r\nb", {"b"}},
      {"CR then text", "\rb", {"b"}},
      {"CR ends the file", "\r", {}},
      {"CR CR straddles", "\r\rb", {"", "b"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string first(kChunk - 1, 'a');  // the CR is the chunk's last byte
    const std::string path = PathIn("cr-boundary");
    WriteFile(path, first + row.tail);
    std::vector<std::string> expected{first};
    expected.insert(expected.end(), row.rest.begin(), row.rest.end());
    EXPECT_EQ(ReadAllLines(path), expected);
  }
}

TEST(TextStreams, LineLongerThanManyChunks) {
  std::string line;
  line.reserve(3 * kChunk + 17);
  // A repeating alphabet, so any stretch dropped or repeated at a chunk boundary changes the line.
  // The length of 3 chunks plus 17 bytes means the line does not end on a boundary.
  for (std::size_t i = 0; line.size() < 3 * kChunk + 17; ++i) line += static_cast<char>('a' + i % 26);
  for (const std::string end : {"", "\n", "\r\n", "\r"}) {
    SCOPED_TRACE("end " + std::to_string(end.size()));
    const std::string path = PathIn("long-line");
    WriteFile(path, line + end + "next");
    const std::vector<std::string> lines = ReadAllLines(path);
    // With no line end, "next" joins the long line.
    if (end.empty()) {
      ASSERT_EQ(lines.size(), 1u);
      // EXPECT_TRUE reports only the expression, not the multi-megabyte strings that EXPECT_EQ
      // would print.
      EXPECT_TRUE(lines[0] == line + "next");
    } else {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_TRUE(lines[0] == line);
      EXPECT_EQ(lines[1], "next");
    }
  }
}

TEST(TextStreams, ManyShortLines) {
  std::string bytes;
  const int count = 300000;
  // Line ends cycle through CRLF, LF and CR by i mod 3, so each kind follows each other kind. The
  // file runs over more than one chunk.
  for (int i = 0; i < count; ++i) bytes += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  const std::string path = PathIn("many");
  WriteFile(path, bytes);
  const std::vector<std::string> lines = ReadAllLines(path);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ASSERT_EQ(lines[i], std::to_string(i));
}

// Opening a FIFO for reading waits for a writer: the program would freeze.
// Only regular files are opened, at once, whatever else is there, and what
// is refused says why in words a user can act on.
TEST(TextStreams, OpenReadsRegularFilesOnly) {
  WriteFile(PathIn("plain"), "a\n");
  // The FIFO must exist before the watchdog tries to open it for writing.
  ASSERT_EQ(::mkfifo(PathIn("fifo").c_str(), 0600), 0);
  fs::create_symlink(PathIn("fifo"), PathIn("link-to-fifo"));
  fs::create_symlink(PathIn("plain"), PathIn("link-to-plain"));
  // Should an open block, a writer comes after a while so the test ends
  // (and fails) instead of hanging.
  std::atomic<bool> done{false}, rescued{false};
  // Waits up to 200 x 50 ms = 10 s for done. If an open is still stuck after that, it opens the
  // FIFO for writing, which lets a reader blocked on the FIFO go on, and it records that it had to
  // step in.
  std::thread watchdog([&] {
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done) return;
    rescued = true;
    const int fd = ::open(PathIn("fifo").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  // A link that points to itself, so resolving it fails.
  fs::create_symlink(PathIn("loop"), PathIn("loop"));
  const struct {
    const char* name;
    std::string path;
    const char* why;  // nullptr: it opens
  } rows[] = {
      {"PlainFile", PathIn("plain"), nullptr},
      {"LinkToPlainFile", PathIn("link-to-plain"), nullptr},
      {"Missing", PathIn("missing"), "No such file or directory"},
      {"Folder", TestRoot(), "it is a folder"},
      {"EmptyPath", "", "no file named"},
      {"Fifo", PathIn("fifo"), "it is a FIFO, not a file"},
      {"LinkToFifo", PathIn("link-to-fifo"), "it is a FIFO, not a file"},
      {"EndlessDevice", "/dev/zero", "it is no regular file"},
      {"LinkLoop", PathIn("loop"), "Too many levels of symbolic links"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string why;
    // why is passed in empty and must stay empty when the file opens.
    const bool opens = fw::FolderItem(row.path).OpenAsTextFile(&why) != nullptr;
    EXPECT_EQ(opens, row.why == nullptr);
    // The reason must match exactly. Missing and LinkLoop expect the system's error text; the
    // other rows expect the layer's own wording.
    EXPECT_EQ(why, row.why ? row.why : "");
  }
  // Set only after every row has run, so a blocked open is still released within the 10 s.
  done = true;
  watchdog.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
}

TEST(TextStreams, CreateFailsWhereNoFileCanBe) {
  WriteFile(PathIn("plain"), "a file, not a folder");
  WriteFile(PathIn("a-folder/kept"), "kept");
  ASSERT_EQ(::mkfifo(PathIn("fifo").c_str(), 0600), 0);
  fs::create_symlink(PathIn("fifo"), PathIn("link-to-fifo"));
  fs::create_symlink(PathIn("link-loop"), PathIn("link-loop"));
  // Taken before the attempts, so any file a failed create leaves behind, temporary or not, shows
  // up in the final comparison.
  const std::vector<std::string> before = Listing(TestRoot());
  const struct {
    const char* name;
    std::string path;
  } rows[] = {
      {"ParentIsAFile", PathIn("plain/child")},
      {"NoSuchFolder", PathIn("no-such-folder/child")},
      {"FolderInItsPlace", PathIn("a-folder")},
      {"FolderNamedWithSlash", PathIn("a-folder/")},
      {"FifoInItsPlace", PathIn("fifo")},
      {"LinkToFifo", PathIn("link-to-fifo")},
      {"LinkToItself", PathIn("link-loop")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    // Every failure message must start with the path and ": ", and must say more after that.
    EXPECT_FALSE(fw::TextOutputStream::Create(fw::FolderItem(row.path), &error));
    EXPECT_EQ(error.rfind(row.path + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), row.path.size() + 2) << "no reason given";
  }
  // An empty path creates nothing through this entry point either.
  EXPECT_FALSE(fw::FolderItem("").CreateTextFile());
  EXPECT_EQ(ReadFile(PathIn("plain")), "a file, not a folder");
  EXPECT_EQ(ReadFile(PathIn("a-folder/kept")), "kept");
  EXPECT_TRUE(fs::is_fifo(PathIn("fifo")));
  EXPECT_TRUE(fs::is_symlink(PathIn("link-loop")));
  EXPECT_EQ(Listing(TestRoot()), before);
}

TEST(TextStreams, OldFileStaysUntilClose) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  // Mode 0640, unlike the 0644 a new file gets, so finding it after Close shows the old mode was
  // carried over to the replacement.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
  ASSERT_TRUE(out);
  // Even with this much written, the path must still read "old\n" until Close.
  out->WriteLine(std::string(3 * kChunk, 'n'));  // past the write buffer
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_TRUE(out->Close());
  // 3 * kChunk bytes of 'n' plus the line end.
  EXPECT_EQ(ReadFile(path).size(), 3 * kChunk + 1);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"store"});
}

TEST(TextStreams, StreamNeverClosedLeavesOldFile) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  {
    std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
  }
  // Destroying the stream without Close discards the new lines and keeps the old file.
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"store"});
}

// A linked store keeps its link; the file it points to gets the new lines,
// also when it does not exist yet.
TEST(TextStreams, SymlinkStaysAndItsTargetIsWritten) {
  const struct {
    const char* name;
    bool targetExists;
  } rows[] = {{"ExistingTarget", true}, {"MissingTarget", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own target and link name, so the two rows do not collide in the shared
    // folder.
    const std::string target = PathIn(std::string("elsewhere/") + row.name);
    const std::string link = PathIn(std::string("link-") + row.name);
    fs::create_directories(PathIn("elsewhere"));
    if (row.targetExists) WriteFile(target, "old\n");
    fs::create_symlink(target, link);
    std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(link).CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("new");
    ASSERT_TRUE(out->Close());
    EXPECT_TRUE(fs::is_symlink(link));
    // The link still points where it did, so the writer replaced the target and not the link.
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(ReadFile(target), "new\n");
  }
}

// Only the final step can fail here: something the file can't replace took
// its place while it was written.
TEST(TextStreams, FailedCommitKeepsWhatWasThere) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
  ASSERT_TRUE(out);
  out->WriteLine("new");
  // The store is replaced by a folder while the stream is open. Good stays true, because only
  // Close runs into the change.
  fs::remove(path);
  WriteFile(path + "/kept", "kept");
  EXPECT_TRUE(out->Good());
  EXPECT_FALSE(out->Close());
  EXPECT_FALSE(out->Good());
  EXPECT_EQ(out->ErrorString().rfind(path + ": ", 0), 0u) << out->ErrorString();
  EXPECT_EQ(ReadFile(path + "/kept"), "kept");
  // The folder carries the store's name, so Listing shows only "store", and no temporary file.
  EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"store"});
}

TEST(TextStreams, WriteErrorsAreReported) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
  ASSERT_TRUE(out);
  {
    // The limit holds only within this scope. 1000 lines of 2097 bytes plus line ends make 2098000
    // bytes, far past 4096, whichever write hits the limit first.
    testing_support::FileSizeLimit limit(4096);
    for (int i = 0; i < 1000; ++i) out->WriteLine(std::string(2 * kChunk / 1000, 'n'));
    // Close must report the failure even when an earlier write was the one that hit the limit.
    EXPECT_FALSE(out->Close());
  }
  EXPECT_FALSE(out->Good());
  EXPECT_EQ(out->ErrorString().rfind(path + ": ", 0), 0u) << out->ErrorString();
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"store"});
}

// The last write of a file is the one Qt's commit() did not check: a file
// small enough for one buffer, or the tail after a full chunk, that fails to
// reach the disk must neither replace the old file nor pass for saved.
TEST(TextStreams, FailedLastWriteKeepsOldFileAndSaysWhy) {
  // fullChunks chunks that fit under the limit, then one small line that
  // does not.
  const struct {
    const char* name;
    int fullChunks;
    std::size_t tailSize;
    // Limit in bytes. 64 and 0 stop the only write; kChunk + 10 lets the full chunk through and
    // stops the 101-byte tail.
    rlim_t limit;
  } rows[] = {
      {"WholeFileInOneSmallWrite", 0, 100, 64},
      {"NothingFitsAtAll", 0, 10, 0},
      {"SmallTailAfterAFullChunk", 1, 100, kChunk + 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = PathIn("store");
    WriteFile(path, "old\n");
    std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem(path).CreateTextFile();
    ASSERT_TRUE(out);
    {
      testing_support::FileSizeLimit limit(row.limit);
      // Four lines of kChunk / 4 - 1 bytes, each with its line end, make exactly kChunk bytes per
      // full chunk.
      for (int i = 0; i < 4 * row.fullChunks; ++i) out->WriteLine(std::string(kChunk / 4 - 1, 'n'));
      EXPECT_TRUE(out->Good());
      out->WriteLine(std::string(row.tailSize, 't'));
      EXPECT_FALSE(out->Close());
    }
    EXPECT_FALSE(out->Good());
    // The exact message: the path, then the system's text for exceeding the size limit.
    EXPECT_EQ(out->ErrorString(), path + ": File too large");
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_EQ(Listing(TestRoot()), std::vector<std::string>{"store"});
  }
}

TEST(FolderItem, ChildIsFormedOnlyFromAPlainName) {
  const fw::FolderItem folder("/base");
  struct Case {
    const char* name;
    std::string child;
    std::optional<std::string> path;
  };
  // A child must be one non-empty name, with no slash, no NUL, and not "." or "..", so it cannot
  // point outside the folder. A trailing slash on the folder is not doubled in the child's path.
  const Case cases[] = {
      {"plain", "names.txt", "/base/names.txt"},
      {"with spaces", "my names", "/base/my names"},
      {"dotted", ".hidden", "/base/.hidden"},
      {"empty", "", std::nullopt},
      {"slash", "a/b", std::nullopt},
      {"only a slash", "/", std::nullopt},
      {"dot", ".", std::nullopt},
      {"dot dot", "..", std::nullopt},
      {"NUL", "a\0b"s, std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const std::optional<fw::FolderItem> child = folder.Child(row.child);
    ASSERT_EQ(child.has_value(), row.path.has_value());
    if (child) {
      EXPECT_EQ(child->Path(), *row.path);
      EXPECT_EQ(child->Name(), row.child);
    }
  }
  EXPECT_EQ(fw::FolderItem("/base/").Child("x")->Path(), "/base/x");
  // Name ignores a trailing slash.
  EXPECT_EQ(fw::FolderItem("/base/folder/").Name(), "folder");
}

TEST(FolderItem, ExistsIsDirectoryAndDelete) {
  const fw::FolderItem root(TestRoot());
  const fw::FolderItem file = *root.Child("file");
  EXPECT_FALSE(file.Exists());
  // Deleting a file that does not exist reports failure.
  EXPECT_FALSE(file.Delete());
  WriteFile(file.Path(), "x");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.IsDirectory());
  EXPECT_TRUE(root.IsDirectory());
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(file.Exists());
  // A default-constructed item does not exist.
  EXPECT_FALSE(fw::FolderItem().Exists());
}

struct ConfigCase {
  const char* name;
  std::optional<std::string> xdgConfigHome;  // relative to the test root; nullopt: unset
  std::string expected;                      // relative to the test root
};

// What a failed write is blamed on: the file a writer would replace and
// its folder. (Modes do not stop root, so only the missing cases show here.)
TEST(FolderItem, ParentLinkTargetAndIsWriteable) {
  WriteFile(PathIn("folder/file"), "x");
  fs::create_symlink(PathIn("folder/file"), PathIn("link"));
  // A relative target, resolved against the folder the link sits in.
  fs::create_symlink("link", PathIn("link-to-link"));
  fs::create_symlink(PathIn("gone/file"), PathIn("dangling"));
  fs::create_symlink(PathIn("loop"), PathIn("loop"));
  // LinkTarget follows a chain of links to its last target, even a missing one, and a loop gives
  // back the link itself. Parent of a link is the link's own folder, not its target's. IsWriteable
  // is false in every row where the file or its folder is missing.
  const struct {
    const char* name;
    std::string path;
    std::string target;
    std::string parent;
    bool writeable;
  } rows[] = {
      {"PlainFile", PathIn("folder/file"), PathIn("folder/file"), PathIn("folder"), true},
      {"Folder", PathIn("folder"), PathIn("folder"), TestRoot(), true},
      {"Link", PathIn("link"), PathIn("folder/file"), TestRoot(), true},
      {"LinkToALink", PathIn("link-to-link"), PathIn("folder/file"), TestRoot(), true},
      {"DanglingLink", PathIn("dangling"), PathIn("gone/file"), TestRoot(), false},
      {"LinkLoop", PathIn("loop"), PathIn("loop"), TestRoot(), false},
      {"Missing", PathIn("gone/file"), PathIn("gone/file"), PathIn("gone"), false},
      {"UnderAPlainFile", PathIn("folder/file/child"), PathIn("folder/file/child"), PathIn("folder/file"), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fw::FolderItem item(row.path);
    EXPECT_EQ(item.LinkTarget().Path(), row.target);
    EXPECT_EQ(item.Parent().Path(), row.parent);
    EXPECT_EQ(item.IsWriteable(), row.writeable);
  }
  // An empty path is not writeable.
  EXPECT_FALSE(fw::FolderItem("").IsWriteable());
}

TEST(SpecialFolder, PreferencesFollowsXdgConfigHomeAndIsCreated) {
  const ConfigCase cases[] = {
      {"set", "elsewhere/config", "elsewhere/config/Vantory"},
      {"empty", "", "home/.config/Vantory"},
      {"unset", std::nullopt, "home/.config/Vantory"},
  };
  for (const ConfigCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each row sets or clears the variable itself, so no row inherits another row's value. An
    // empty value gives the same folder as an unset one.
    if (!row.xdgConfigHome)
      ::unsetenv("XDG_CONFIG_HOME");
    else if (row.xdgConfigHome->empty())
      ::setenv("XDG_CONFIG_HOME", "", 1);
    else
      ::setenv("XDG_CONFIG_HOME", PathIn(*row.xdgConfigHome).c_str(), 1);
    const std::string expected = PathIn(row.expected);
    // The folder must not exist yet, so the call under test is what creates it.
    ASSERT_FALSE(fs::exists(expected));
    const fw::FolderItem preferences = fw::SpecialFolder::Preferences();
    EXPECT_EQ(preferences.Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    fs::remove_all(expected);
    // Created again when it has gone.
    EXPECT_TRUE(fw::SpecialFolder::Preferences().IsDirectory());
    // Removed so the next row starts without it.
    fs::remove_all(expected);
  }
}

TEST(SpecialFolder, PreferencesInPlaceOfAPlainFileIsNoFolder) {
  WriteFile(PathIn("config-file"), "not a folder");
  ::setenv("XDG_CONFIG_HOME", PathIn("config-file").c_str(), 1);
  const fw::FolderItem preferences = fw::SpecialFolder::Preferences();
  EXPECT_EQ(preferences.Path(), PathIn("config-file/Vantory"));
  EXPECT_FALSE(preferences.IsDirectory());
  EXPECT_EQ(ReadFile(PathIn("config-file")), "not a folder");
}

// Documents is where the desktop says (a translated or moved folder), else
// ~/Documents, else home when that is no folder.
TEST(SpecialFolder, DocumentsFollowsTheDesktopsUserFolders) {
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), testing_support::DocumentsPath());
  fs::create_directories(PathIn("home/Dokumente"));
  // The user-dirs file in the test's config folder names the folder through $HOME, which must be
  // expanded to the test home.
  WriteFile(PathIn("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("home/Dokumente"));
  // With the file removed, ~/Documents is used, which the next check expects to exist under the
  // test home.
  fs::remove(PathIn("config/user-dirs.dirs"));
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("home/Documents"));
  fs::remove_all(PathIn("home/Documents"));
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("home"));
}

}  // namespace
