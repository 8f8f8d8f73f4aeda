#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "Dialogs.h"
#include "Runtime.h"
#include "TestFolders.h"

namespace fs = std::filesystem;

namespace testing_support {
std::string& MutableTestRoot();
}

namespace {

// A death test's child process gets no test events; it inherits the
// environment, and with it the folders of the test that started it.
constexpr const char* kRootVariable = "VANTORY_TEST_ROOT";

// Makes a fresh root and points HOME and the XDG folders into it.
void UseFreshFolders(const fs::path& root) {
  fs::remove_all(root);
  fs::create_directories(root / "home" / "Documents");
  fs::create_directories(root / "config");
  testing_support::MutableTestRoot() = root.string();
  ::setenv(kRootVariable, root.c_str(), 1);
  ::setenv("HOME", (root / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  // Qt wants the runtime folder private to its user, and warns otherwise.
  fs::create_directories(root / "runtime");
  fs::permissions(root / "runtime", fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
}

// Gives every test fresh folders and removes them afterwards.
class FreshFolders : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo& info) override {
    std::string name = std::string(info.test_suite_name()) + "." + info.name();
    for (char& c : name)
      if (c == '/') c = '_';
    UseFreshFolders(fs::temp_directory_path() / ("vantory-test-" + std::to_string(::getpid())) / name);
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    if (!info.result()->Failed()) fs::remove_all(testing_support::TestRoot());
  }
};

// The offscreen platform can't raise windows or pass size limits on and
// says so every time.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not support raise()")) return;
  if (message.contains("does not support propagateSizeHints()")) return;
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // A developer may watch the tests on a real display by setting it.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  // ctest asks each program for its test names before running any: that
  // needs no Qt, so none is started (nor checked for leaks).
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  qInstallMessageHandler(QuietMessages);
  fw::RuntimeInit(argc, argv);
  // A threadsafe death test's child runs its test again from the start, the
  // program's start-up included, while the test that started it still holds
  // the settings folder: it takes fresh folders inside that test's.
  if (const char* root = std::getenv(kRootVariable))
    UseFreshFolders(fs::path(root) / ("death-test-" + std::to_string(::getpid())));
  testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders);
  int result = RUN_ALL_TESTS();
  fw::SetDialogs(nullptr);
  fw::RuntimeExit();
  fs::remove_all(fs::temp_directory_path() / ("vantory-test-" + std::to_string(::getpid())));
  return result;
}
