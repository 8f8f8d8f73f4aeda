#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// tests/support/http_server.py in a process of its own on 127.0.0.1: a real
// server that answers with whatever bytes a test gives it, and records each
// request (see the script for the details).
class TestServer {
 public:
  // How the server ends a connection after its reply.
  enum class End { Close, Reset, Open };
  struct Options {
    End end = End::Close;
    int delayMs = 0;  // before each reply
    int port = 0;     // 0: one the system picks
  };

  TestServer() = default;
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  ~TestServer() { Stop(); }

  // Starts the server and waits until it listens; false, with the reason in
  // Why(), when it could not.
  bool Start(const Options& options);
  bool Start() { return Start(Options{}); }
  void Stop();
  const std::string& Why() const { return why_; }

  int Port() const { return port_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path = "/") const { return "http://" + Host() + path; }

  // What every request is answered with, and what request n is answered
  // with instead; the server reads them as the request comes. Without
  // either, a request gets no answer at all.
  void Reply(const std::string& bytes) const;
  void ReplyTo(int n, const std::string& bytes) const;

  int Requests() const { return Count("request-"); }
  std::string Request(int n) const;
  // The server is done with connection n: it closed it, or, where it sent
  // nothing or left it open, the client did.
  bool Done(int n) const;
  int Answered() const { return Count("done-"); }
  // How many reply bytes the system took from the server on connection n.
  long Sent(int n) const;

 private:
  int Count(const std::string& prefix) const;

  pid_t pid_ = -1;
  int port_ = 0;
  std::string dir_;
  std::string why_;
};

// A whole HTTP/1.0 reply with a Content-Length.
std::string HTTPReply(int status, const std::string& body);

// A port on which nothing listens: the system hands one out, we let it go.
int UnusedPort();

}  // namespace testing_support
