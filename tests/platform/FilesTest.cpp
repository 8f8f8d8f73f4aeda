#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

std::string PathIn(const std::string& name) { return TestRoot() + "/" + name; }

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

// Files left in the test's folder whose names start with a dot: where a
// replacing writer keeps its temporary file.
std::vector<std::string> HiddenFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] == '.') names.push_back(name);
  }
  return names;
}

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

struct WriterCase {
  const char* name;
  std::function<std::unique_ptr<fw::TextOutputStream>(const fw::FolderItem&)> create;
};

const WriterCase kWriters[] = {
    {"in place", [](const fw::FolderItem& f) { return f.CreateTextFile(); }},
    {"replacing", [](const fw::FolderItem& f) { return fw::TextOutputStream::CreateReplacing(f); }},
};

TEST(TextStreams, LinesRoundTripByteForByte) {
  for (const WriterCase& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const std::string path = PathIn(std::string("round-trip-") + writer.name);
    WriteFile(path, "an older and much longer text that must not survive\n");
    {
      std::unique_ptr<fw::TextOutputStream> out = writer.create(fw::FolderItem(path));
      ASSERT_TRUE(out);
      for (const std::string& line : kAwkwardLines) out->WriteLine(line);
      EXPECT_TRUE(out->Good());
      EXPECT_TRUE(out->Close());
    }
    std::string expectedBytes;
    for (const std::string& line : kAwkwardLines) expectedBytes += line + "\n";
    EXPECT_EQ(ReadFile(path), expectedBytes);
    EXPECT_EQ(ReadAllLines(path), kAwkwardLines);
  }
  EXPECT_TRUE(HiddenFiles(TestRoot()).empty());
}

struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextStreams, ReadsEveryKindOfLineEnd) {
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
    const std::size_t repeats = (2 * kChunk + 100) / 3;
    std::string bytes = std::string(shift, 'h') + "\n";
    bytes.reserve(bytes.size() + 3 * repeats);
    for (std::size_t i = 0; i < repeats; ++i) bytes += "x\r\n";
    const std::string path = PathIn("crlf-chunks");
    WriteFile(path, bytes);
    const std::vector<std::string> lines = ReadAllLines(path);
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
  for (std::size_t i = 0; line.size() < 3 * kChunk + 17; ++i) line += static_cast<char>('a' + i % 26);
  for (const std::string end : {"", "\n", "\r\n", "\r"}) {
    SCOPED_TRACE("end " + std::to_string(end.size()));
    const std::string path = PathIn("long-line");
    WriteFile(path, line + end + "next");
    const std::vector<std::string> lines = ReadAllLines(path);
    if (end.empty()) {
      ASSERT_EQ(lines.size(), 1u);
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
  for (int i = 0; i < count; ++i) bytes += std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  const std::string path = PathIn("many");
  WriteFile(path, bytes);
  const std::vector<std::string> lines = ReadAllLines(path);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ASSERT_EQ(lines[i], std::to_string(i));
}

TEST(TextStreams, OpenFailsOnMissingFileAndFolder) {
  EXPECT_FALSE(fw::FolderItem(PathIn("missing")).OpenAsTextFile());
  EXPECT_FALSE(fw::FolderItem(TestRoot()).OpenAsTextFile());
  EXPECT_FALSE(fw::FolderItem("").OpenAsTextFile());
}

TEST(TextStreams, CreateFailsWhereNoFileCanBe) {
  WriteFile(PathIn("plain"), "a file, not a folder");
  fs::create_directories(PathIn("a-folder"));
  const std::string paths[] = {PathIn("plain/child"), PathIn("no-such-folder/child"), PathIn("a-folder/"), ""};
  for (const WriterCase& writer : kWriters) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(std::string(writer.name) + " " + path);
      EXPECT_FALSE(writer.create(fw::FolderItem(path)));
    }
  }
  // A folder in the file's place: a replacing writer finds out on Close.
  EXPECT_FALSE(fw::FolderItem(PathIn("a-folder")).CreateTextFile());
  EXPECT_EQ(ReadFile(PathIn("plain")), "a file, not a folder");
  EXPECT_TRUE(HiddenFiles(TestRoot()).empty());
}

TEST(TextStreams, ReplacingKeepsOldFileUntilClose) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::CreateReplacing(fw::FolderItem(path));
  ASSERT_TRUE(out);
  out->WriteLine(std::string(3 * kChunk, 'n'));  // past the write buffer
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_EQ(HiddenFiles(TestRoot()).size(), 1u);
  EXPECT_TRUE(out->Close());
  EXPECT_EQ(ReadFile(path).size(), 3 * kChunk + 1);
  EXPECT_TRUE(HiddenFiles(TestRoot()).empty());
}

TEST(TextStreams, ReplacingStreamNeverClosedLeavesOldFile) {
  const std::string path = PathIn("store");
  WriteFile(path, "old\n");
  {
    std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::CreateReplacing(fw::FolderItem(path));
    ASSERT_TRUE(out);
    out->WriteLine("new");
  }
  EXPECT_EQ(ReadFile(path), "old\n");
  EXPECT_TRUE(HiddenFiles(TestRoot()).empty());
}

TEST(TextStreams, StoreSurvivesFailedRename) {
  // A non-empty folder where the file should go cannot be renamed over, even
  // by root: the one failure the rename step can be made to meet.
  const std::string path = PathIn("store");
  WriteFile(path + "/kept", "old");
  std::unique_ptr<fw::TextOutputStream> out = fw::TextOutputStream::CreateReplacing(fw::FolderItem(path));
  ASSERT_TRUE(out);
  out->WriteLine("new");
  EXPECT_TRUE(out->Good());
  EXPECT_FALSE(out->Close());
  EXPECT_FALSE(out->Good());
  EXPECT_EQ(ReadFile(path + "/kept"), "old");
  EXPECT_TRUE(HiddenFiles(TestRoot()).empty());
}

TEST(TextStreams, WriteErrorsAreReported) {
  // /dev/full takes the open and fails every write; the failure shows when
  // the buffer is flushed.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::unique_ptr<fw::TextOutputStream> out = fw::FolderItem("/dev/full").CreateTextFile();
  ASSERT_TRUE(out);
  out->WriteLine("fits in the buffer");
  EXPECT_FALSE(out->Close());
  EXPECT_FALSE(out->Good());
}

TEST(FolderItem, ChildIsFormedOnlyFromAPlainName) {
  const fw::FolderItem folder("/base");
  struct Case {
    const char* name;
    std::string child;
    std::optional<std::string> path;
  };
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
  EXPECT_EQ(fw::FolderItem("/base/folder/").Name(), "folder");
}

TEST(FolderItem, ExistsIsDirectoryAndDelete) {
  const fw::FolderItem root(TestRoot());
  const fw::FolderItem file = *root.Child("file");
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(file.Delete());
  WriteFile(file.Path(), "x");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.IsDirectory());
  EXPECT_TRUE(root.IsDirectory());
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(fw::FolderItem().Exists());
}

struct ConfigCase {
  const char* name;
  std::optional<std::string> xdgConfigHome;  // relative to the test root; nullopt: unset
  std::string expected;                      // relative to the test root
};

TEST(SpecialFolder, PreferencesFollowsXdgConfigHomeAndIsCreated) {
  const ConfigCase cases[] = {
      {"set", "elsewhere/config", "elsewhere/config/Vantory"},
      {"empty", "", "home/.config/Vantory"},
      {"unset", std::nullopt, "home/.config/Vantory"},
  };
  for (const ConfigCase& row : cases) {
    SCOPED_TRACE(row.name);
    if (!row.xdgConfigHome)
      ::unsetenv("XDG_CONFIG_HOME");
    else if (row.xdgConfigHome->empty())
      ::setenv("XDG_CONFIG_HOME", "", 1);
    else
      ::setenv("XDG_CONFIG_HOME", PathIn(*row.xdgConfigHome).c_str(), 1);
    const std::string expected = PathIn(row.expected);
    ASSERT_FALSE(fs::exists(expected));
    const fw::FolderItem preferences = fw::SpecialFolder::Preferences();
    EXPECT_EQ(preferences.Path(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    fs::remove_all(expected);
    // Created again when it has gone.
    EXPECT_TRUE(fw::SpecialFolder::Preferences().IsDirectory());
    fs::remove_all(expected);
  }
}

TEST(SpecialFolder, DocumentsFallsBackToHome) {
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), testing_support::DocumentsPath());
  ::setenv("XDG_DOCUMENTS_DIR", PathIn("docs").c_str(), 1);
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("docs"));
  ::unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("home/Documents"));
  fs::remove_all(PathIn("home/Documents"));
  EXPECT_EQ(fw::SpecialFolder::Documents().Path(), PathIn("home"));
}

}  // namespace
