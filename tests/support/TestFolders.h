#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <sys/resource.h>

// Each test runs with HOME and the XDG folders in a fresh temporary folder,
// so no test touches a real user's files.
namespace testing_support {

// The temporary folder of the running test.
const std::string& TestRoot();
// Writes a file (creating its folders); the bytes are taken as they are.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Dates an entry (a link itself, not what it leads to) `age` before now;
// a negative age puts it ahead of the clock.
void SetFileAge(const std::string& path, std::chrono::seconds age);
// The program's preferences folder for the running test.
std::string PreferencesPath();
std::string DocumentsPath();

// Makes writes beyond `bytes` fail (EFBIG) for as long as it lives; this
// fails a write on the way even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace testing_support
