/*
 * Reads an HTTP reply incrementally: Add appends bytes to pending_, and Step runs repeatedly,
 * consuming from pos_ until it needs more bytes or the outcome is settled. The stages go from the
 * status line to the headers; at the empty line StartBody picks the body's framing, and the body
 * stages then fill body_. NextLine and TakeBody share pos_, and remaining_ counts the body or
 * chunk bytes still due. End settles a reply whose connection has closed.
 */
#include "HTTPReply.h"

#include <algorithm>

#include "Text.h"

namespace fw {

namespace {

// Strips spaces and tabs from both ends; text made only of them gives an empty view.
std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "HTTP/x.y NNN reason": the code, or nothing when the line is not HTTP.
std::optional<int> ParseStatusLine(std::string_view line) {
  // Only the code is checked here, not the version word. For "HTTP/1.1 200 OK", rest becomes "200
  // OK", giving 200. "HTTP/1.1 2000" is refused because its fourth character is a digit.
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(space);
  // If rest is all spaces, find_first_not_of gives npos; the min clamps that to size, so rest ends
  // up empty.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  if (rest.size() < 3) return std::nullopt;
  int status = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
    status = status * 10 + (rest[i] - '0');
  }
  if (rest.size() > 3 && rest[3] != ' ' && rest[3] != '\t') return std::nullopt;
  return status;
}

// Digits in the given base, short enough never to overflow; nothing else.
std::optional<std::size_t> ParseNumber(std::string_view text, int base) {
  // Empty text is refused, and so is any sign, blank or '0x' prefix.
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * static_cast<std::size_t>(base) + static_cast<std::size_t>(digit);
  }
  return value;
}

// For "gzip, chunked" this gives "chunked": only the last coding decides the framing.
std::string_view LastListItem(std::string_view value) {
  std::size_t comma = value.rfind(',');
  return Trim(comma == std::string_view::npos ? value : value.substr(comma + 1));
}

}  // namespace

// Once the outcome is decided, later bytes are ignored. A line split across two calls waits in
// pending_ until its newline arrives.
HTTPReplyReader::Outcome HTTPReplyReader::Add(std::string_view bytes) {
  if (outcome_ != Outcome::Reading || bytes.empty()) return outcome_;
  // The body runs to the end of the connection, so bytes skip pending_ and go straight to body_.
  if (stage_ == Stage::BodyToTheEnd) {
    body_.append(bytes);
    return outcome_;
  }
  pending_.append(bytes);
  while (Step()) {
  }
  // Drops what Step consumed, so pos_ restarts at 0 for the next call.
  pending_.erase(0, pos_);
  pos_ = 0;
  return outcome_;
}

HTTPReplyReader::Outcome HTTPReplyReader::End() {
  if (outcome_ != Outcome::Reading) return outcome_;
  // Without a length or chunks, only the end of the connection ends the
  // body; at any other stage the connection ended too early.
  outcome_ = stage_ == Stage::BodyToTheEnd ? Outcome::Whole : Outcome::Lost;
  return outcome_;
}

// The view points into pending_ and is only valid until Add erases from it. For that reason header
// names and values are copied into strings.
std::optional<std::string_view> HTTPReplyReader::NextLine() {
  std::size_t newline = pending_.find('\n', pos_);
  if (newline == std::string::npos) return std::nullopt;
  std::string_view line(pending_.data() + pos_, newline - pos_);
  pos_ = newline + 1;
  // A bare '\n' ends a line as well as "\r\n".
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void HTTPReplyReader::TakeBody(std::size_t at_most) {
  std::size_t n = std::min(at_most, pending_.size() - pos_);
  body_.append(pending_, pos_, n);
  pos_ += n;
  // Clamped at zero: in BodyToTheEnd remaining_ stays 0 while any amount is taken.
  remaining_ -= std::min(remaining_, n);
}

void HTTPReplyReader::StartBody() {
  // These statuses never carry a body, whatever the headers say.
  if (status_ == 204 || status_ == 304) {
    outcome_ = Outcome::Whole;
    return;
  }
  std::optional<std::string_view> transferCoding;
  std::optional<std::size_t> length;
  // A later Transfer-Encoding header replaces an earlier one. "10, 10" gives 10, and "10, 12" is
  // Malformed.
  for (const auto& [name, value] : headers_) {
    if (EqualsCaseless(name, "Transfer-Encoding")) {
      transferCoding = LastListItem(value);
    } else if (EqualsCaseless(name, "Content-Length")) {
      // Repeated lengths must agree: either one may be the truth.
      std::string_view rest = value;
      for (;;) {
        std::size_t comma = rest.find(',');
        std::optional<std::size_t> n = ParseNumber(Trim(rest.substr(0, comma)), 10);
        if (!n || (length && *length != *n)) {
          outcome_ = Outcome::Malformed;
          return;
        }
        length = n;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    }
  }
  // The chunks frame the body even where a length is given as well.
  if (transferCoding && EqualsCaseless(*transferCoding, "chunked")) {
    stage_ = Stage::ChunkSize;
  } else if (length && !transferCoding) {
    remaining_ = *length;
    stage_ = Stage::BodyByLength;
    // With a zero length, Step never reaches BodyByLength, because the outcome is already Whole.
    if (remaining_ == 0) outcome_ = Outcome::Whole;
  } else {
    stage_ = Stage::BodyToTheEnd;
  }
}

bool HTTPReplyReader::Step() {
  if (outcome_ != Outcome::Reading) return false;
  switch (stage_) {
    case Stage::StatusLine: {
      // Not HTTP as soon as the first bytes say so, not only at the end.
      constexpr std::string_view kHttp = "HTTP/";
      // Compares only as many bytes as have arrived: "HT" passes for now, while "HX" is Malformed
      // at once.
      std::size_t compared = std::min(pending_.size(), kHttp.size());
      if (std::string_view(pending_).substr(0, compared) != kHttp.substr(0, compared)) {
        outcome_ = Outcome::Malformed;
        return false;
      }
      std::optional<std::string_view> line = NextLine();
      if (!line) return false;
      std::optional<int> status = ParseStatusLine(*line);
      if (!status) {
        outcome_ = Outcome::Malformed;
        return false;
      }
      status_ = *status;
      stage_ = Stage::Headers;
      return true;
    }
    case Stage::Headers: {
      std::optional<std::string_view> line = NextLine();
      if (!line) return false;
      if (line->empty()) {
        StartBody();
        return true;
      }
      std::size_t colon = line->find(':');
      // A header line without a colon is skipped.
      if (colon != std::string_view::npos)
        headers_.emplace_back(std::string(Trim(line->substr(0, colon))),
                              std::string(Trim(line->substr(colon + 1))));
      return true;
    }
    case Stage::BodyByLength:
      // When the length is reached, any bytes beyond it stay unread in pending_.
      TakeBody(remaining_);
      if (remaining_ == 0) outcome_ = Outcome::Whole;
      return false;
    case Stage::BodyToTheEnd:
      // Bytes that followed the headers in the same Add become the start of the body.
      TakeBody(pending_.size());
      return false;
    case Stage::ChunkSize: {
      std::optional<std::string_view> line = NextLine();
      if (!line) return false;
      // "<hex size>[;extension]"; the extensions mean nothing to us.
      std::optional<std::size_t> size = ParseNumber(Trim(line->substr(0, line->find(';'))), 16);
      if (!size) {
        outcome_ = Outcome::Malformed;
        return false;
      }
      remaining_ = *size;
      // "1a" means 26 bytes; a size of 0 marks the last chunk and leads to the trailer.
      stage_ = remaining_ == 0 ? Stage::Trailer : Stage::ChunkData;
      return true;
    }
    case Stage::ChunkData:
      TakeBody(remaining_);
      if (remaining_ > 0) return false;
      stage_ = Stage::ChunkDataEnd;
      return true;
    case Stage::ChunkDataEnd: {
      // Only a line end may follow the chunk's data.
      if (pos_ < pending_.size() && pending_[pos_] != '\r' && pending_[pos_] != '\n') {
        outcome_ = Outcome::Malformed;
        return false;
      }
      std::optional<std::string_view> line = NextLine();
      if (!line) return false;
      if (!line->empty()) {
        outcome_ = Outcome::Malformed;
        return false;
      }
      stage_ = Stage::ChunkSize;
      return true;
    }
    case Stage::Trailer: {
      std::optional<std::string_view> line = NextLine();
      if (!line) return false;
      // Trailer header lines are read and dropped; the empty line ends the reply.
      if (line->empty()) outcome_ = Outcome::Whole;
      return true;
    }
  }
  return false;
}

}  // namespace fw
