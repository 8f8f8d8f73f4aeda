#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Control.h"
#include "HTTPReply.h"

namespace fw {

// An HTTP/1.0 client on the event loop (no threads). Get sends
//   GET <path> HTTP/1.0\r\nHost: <host>\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n
// reads the reply until it is whole (see HTTPReplyReader) and then raises
// PageReceived, or else Error. The error codes:
//   -1 the address is not a usable http:// address
//  102 the connection was lost before a whole reply came
//  103 the host name could not be resolved
//  104 the connection was refused
//  105 no whole reply within the time-out (30 s)
//  106 the reply is larger than the cap (1 MiB)
//  107 the reply is not HTTP (no status line, or broken framing)
// Nothing is raised after the owner window has closed.
class HTTPSocket : public Control {
 public:
  HTTPSocket(Window& owner, std::string name);
  ~HTTPSocket() override;

  void Get(const std::string& url);
  bool IsBusy() const;

  static constexpr int kNotAnAddress = -1;
  static constexpr int kLostConnection = 102;
  static constexpr int kNameNotFound = 103;
  static constexpr int kRefused = 104;
  static constexpr int kTimeout = 105;
  static constexpr int kTooLarge = 106;
  static constexpr int kMalformed = 107;

  // Tests may shorten the time-out and the cap.
  void TimeoutMs(int ms);
  void MaxReplyBytes(std::size_t bytes);

  std::function<void(HTTPSocket&, const std::string& url, int status,
                     const InternetHeaders& headers, const std::string& body)>
      PageReceived;
  std::function<void(HTTPSocket&, int code)> Error;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace fw
