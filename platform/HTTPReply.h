#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

using InternetHeaders = std::vector<std::pair<std::string, std::string>>;

// Reads one HTTP reply as its bytes arrive and decides when it is whole, so
// a broken transfer is never passed off as a reply. The reply is whole:
//   - for status 204 or 304, at the empty line that ends the headers;
//   - with "Transfer-Encoding: chunked", after the last chunk and its
//     trailer (the body is handed on decoded);
//   - with a Content-Length, once that many body bytes have come (anything
//     after them is ignored), whether or not the server closes;
//   - otherwise, when the connection ends.
// A connection that ends any earlier has lost the reply; a reply that breaks
// the framing is not HTTP. Needs no socket, so it is tested on its own.
class HTTPReplyReader {
 public:
  enum class Outcome { Reading, Whole, Lost, Malformed };

  // Takes the next bytes of the connection.
  Outcome Add(std::string_view bytes);
  // The connection has ended, closed or reset.
  Outcome End();

  Outcome Current() const { return outcome_; }
  int Status() const { return status_; }
  const InternetHeaders& Headers() const { return headers_; }
  const std::string& Body() const { return body_; }

 private:
  enum class Stage {
    StatusLine,
    Headers,
    BodyByLength,
    BodyToTheEnd,
    ChunkSize,
    ChunkData,
    ChunkDataEnd,
    Trailer,
  };

  // Takes what it can from pending_ at pos; false once it needs more bytes
  // or the outcome is decided.
  bool Step();
  // The next line from pending_ without its line end, or nothing yet.
  std::optional<std::string_view> NextLine();
  void TakeBody(std::size_t at_most);
  // After the empty line: how the body ends.
  void StartBody();

  Outcome outcome_ = Outcome::Reading;
  Stage stage_ = Stage::StatusLine;
  std::string pending_;
  std::size_t pos_ = 0;
  std::size_t remaining_ = 0;  // body or chunk bytes still to come
  int status_ = 0;
  InternetHeaders headers_;
  std::string body_;
};

}  // namespace fw
