/*
 * Runs a Python helper server as a child process and talks to it through files in its own folder
 * under the test root. The server writes the port and the request-N and done-N files, and the test
 * writes reply and reply-N. Start stops any earlier server, spawns a new one and polls until the
 * port file appears. Stop sends SIGTERM and reaps the child.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "TestFolders.h"

// Passed to the child so that it inherits this process's environment, including the test's HOME
// and XDG folders.
extern char** environ;

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// The server may read a reply file at any moment: it must never see half.
void WriteWhole(const std::string& path, const std::string& bytes) {
  // The bytes go to a temporary name and are then renamed into place, so a reader sees either the
  // old file or the whole new one.
  WriteFile(path + ".tmp", bytes);
  fs::rename(path + ".tmp", path);
}

}  // namespace

bool TestServer::Start(const Options& options) {
  Stop();
  // Each start in the process gets a new folder, for example server-2 on the second start, so
  // files from an earlier server are never read.
  static int serial = 0;
  dir_ = TestRoot() + "/server-" + std::to_string(++serial);
  fs::create_directories(dir_);
  // posix_spawnp searches PATH when only the bare name is given.
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const char* end = options.end == End::Reset  ? "reset"
                    : options.end == End::Open ? "open"
                                               : "close";
  std::vector<std::string> args = {python,     VANTORY_TEST_SERVER,
                                   "--dir",    dir_,
                                   "--port",   std::to_string(options.port),
                                   "--end",    end,
                                   "--delay-ms", std::to_string(options.delayMs),
                                   "--lifetime", "60"};
  std::vector<char*> argv;
  // The pointers point into args, which must outlive the spawn call.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = -1;
    why_ = "cannot start " + python;
    return false;
  }
  const std::string portFile = dir_ + "/port";
  // Polls up to 1000 times at 10 ms each, about ten seconds in all. port_ is zero here because
  // Stop reset it.
  for (int i = 0; i < 1000 && port_ == 0; ++i) {
    if (fs::exists(portFile)) {
      port_ = std::stoi(ReadFile(portFile));
      break;
    }
    int status = 0;
    // WNOHANG reaps a child that has already exited without blocking, and clearing pid_ keeps Stop
    // from signalling it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      why_ = "the test server ended at once (it could not listen?)";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (port_ == 0) why_ = "the test server did not start listening";
  return port_ != 0;
}

void TestServer::Stop() {
  if (pid_ > 0) {
    // The blocking waitpid after SIGTERM reaps the child, so no zombie is left.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // Reset even when there was no child, so a later Stop does nothing.
  pid_ = -1;
  port_ = 0;
}

void TestServer::Reply(const std::string& bytes) const { WriteWhole(dir_ + "/reply", bytes); }

void TestServer::ReplyTo(int n, const std::string& bytes) const {
  WriteWhole(dir_ + "/reply-" + std::to_string(n), bytes);
}

std::string TestServer::Request(int n) const {
  return ReadFile(dir_ + "/request-" + std::to_string(n));
}

bool TestServer::Done(int n) const { return fs::exists(dir_ + "/done-" + std::to_string(n)); }

long TestServer::Sent(int n) const {
  // The done file holds a byte count, and stol throws if the file holds no number.
  return std::stol(ReadFile(dir_ + "/done-" + std::to_string(n)));
}

// Counts numbered files from 1 and stops at the first gap, so files 1, 2 and 4 give 2.
int TestServer::Count(const std::string& prefix) const {
  int n = 0;
  while (fs::exists(dir_ + "/" + prefix + std::to_string(n + 1))) ++n;
  return n;
}

// The reason phrase is always "Status". Content-Length counts body bytes, so a body of "<a/>"
// gives 4.
std::string HTTPReply(int status, const std::string& body) {
  return "HTTP/1.0 " + std::to_string(status) +
         " Status\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// Binding to port 0 makes the system pick a free loopback port, getsockname reads which one, and
// closing the socket releases it.
int UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace testing_support
