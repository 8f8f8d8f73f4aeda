/*
 * Tests an HTTP reply reader that is fed raw bytes through Add and reports whether the reply is
 * whole, still being read, lost or malformed. Each row of a table is fed twice, in one piece and
 * then a byte at a time. Current gives the outcome while the connection is still open and End
 * gives it once the connection has ended. Body is compared only for replies that End finds whole.
 * A second test checks the status and headers kept from a chunked reply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HTTPReply.h"

namespace {

using Outcome = fw::HTTPReplyReader::Outcome;
using namespace std::string_literals;

// Has no blank line after it, so each row adds its own headers and the blank line that ends them.
const std::string kHead = "HTTP/1.0 200 OK\r\n";
// Already ends with the blank line, so rows append chunks straight after it.
const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

// One reply and the outcomes expected at two moments: while the connection is still open and after
// it has ended.
struct ReplyCase {
  const char* name;
  std::string bytes;
  Outcome beforeEnd;  // once every byte has come, the connection still open
  Outcome afterEnd;   // once the connection has ended
  std::string body;   // when whole
};

// Example, "chunked": 9 is hex for the 9 bytes of "Version 2", and 15 is hex 21, the length of
// ".0.0 is now available"; the 0 chunk ends the body. Rows that are not whole at the end leave
// body empty, and it is never compared.
const std::vector<ReplyCase> kCases = {
    {"length_reached_while_open", kHead + "Content-Length: 5\r\n\r\nhello", Outcome::Whole,
     Outcome::Whole, "hello"},
    {"bytes_past_the_length_ignored", kHead + "Content-Length: 5\r\n\r\nhello, and more",
     Outcome::Whole, Outcome::Whole, "hello"},
    {"length_zero", kHead + "content-length: 0\r\n\r\n", Outcome::Whole, Outcome::Whole, ""},
    {"repeated_lengths_that_agree", kHead + "Content-Length: 2, 2\r\nContent-Length: 2\r\n\r\nok",
     Outcome::Whole, Outcome::Whole, "ok"},
    {"cut_short_of_the_length", kHead + "Content-Length: 300\r\n\r\n" + std::string(70, 'x'),
     Outcome::Reading, Outcome::Lost, ""},
    {"lengths_that_disagree", kHead + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok",
     Outcome::Malformed, Outcome::Malformed, ""},
    {"length_not_a_number", kHead + "Content-Length: 5x\r\n\r\nhello", Outcome::Malformed,
     Outcome::Malformed, ""},
    {"negative_length", kHead + "Content-Length: -1\r\n\r\n", Outcome::Malformed,
     Outcome::Malformed, ""},
    {"no_length_ends_with_the_connection", kHead + "X: 1\r\n\r\nline\r\n\0\xff"s, Outcome::Reading,
     Outcome::Whole, "line\r\n\0\xff"s},
    {"no_length_empty_body", kHead + "\r\n", Outcome::Reading, Outcome::Whole, ""},
    {"other_transfer_coding_ends_with_the_connection",
     kHead + "Transfer-Encoding: gzip\r\nContent-Length: 1\r\n\r\nabc", Outcome::Reading,
     Outcome::Whole, "abc"},
    {"no_content_is_whole_at_the_blank_line", "HTTP/1.1 204 No Content\r\n\r\n", Outcome::Whole,
     Outcome::Whole, ""},
    {"chunked", kChunkedHead + "9\r\nVersion 2\r\n15\r\n.0.0 is now available\r\n0\r\n\r\n",
     Outcome::Whole, Outcome::Whole, "Version 2.0.0 is now available"},
    {"chunked_hex_extensions_trailer_lf_only",
     "HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\n"
     "A;name=value\n0123456789\n0\nX-Trailer: t\n\n",
     Outcome::Whole, Outcome::Whole, "0123456789"},
    {"chunks_outrank_a_length",
     kHead + "Content-Length: 1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
     Outcome::Whole, Outcome::Whole, "abc"},
    {"chunked_cut_before_the_last_chunk", kChunkedHead + "3\r\nabc\r\n", Outcome::Reading,
     Outcome::Lost, ""},
    {"chunked_cut_inside_a_chunk", kChunkedHead + "10\r\nabc", Outcome::Reading, Outcome::Lost,
     ""},
    {"chunked_cut_inside_the_trailer", kChunkedHead + "0\r\nX: 1\r\n", Outcome::Reading,
     Outcome::Lost, ""},
    {"chunk_size_not_hex", kChunkedHead + "zz\r\nabc\r\n0\r\n\r\n", Outcome::Malformed,
     Outcome::Malformed, ""},
    {"chunk_longer_than_its_size", kChunkedHead + "2\r\nabc\r\n0\r\n\r\n", Outcome::Malformed,
     Outcome::Malformed, ""},
    {"headers_cut_off", kHead + "Content-Length: 5\r\n", Outcome::Reading, Outcome::Lost, ""},
    {"status_line_cut_off", "HTTP/1.0 20", Outcome::Reading, Outcome::Lost, ""},
    {"nothing_at_all", "", Outcome::Reading, Outcome::Lost, ""},
    {"not_http", "<html>\r\n\r\n", Outcome::Malformed, Outcome::Malformed, ""},
};

// Each reply both in one piece and a byte at a time: the outcome must not
// depend on how the network cuts the stream.
TEST(HTTPReplyReader, DecidesWhenAReplyIsWhole) {
  for (const ReplyCase& row : kCases) {
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (byteByByte ? ", byte by byte" : ", in one piece"));
      fw::HTTPReplyReader reader;
      if (byteByByte) {
        // Each byte goes in alone, including the '\0' kept by the s-suffixed literals, so a size,
        // CRLF or header is split at every point.
        for (char c : row.bytes) reader.Add(std::string_view(&c, 1));
      } else {
        reader.Add(row.bytes);
      }
      // Current is read before End, which reports the outcome as if the connection had closed
      // after the last byte.
      EXPECT_EQ(reader.Current(), row.beforeEnd);
      EXPECT_EQ(reader.End(), row.afterEnd);
      if (row.afterEnd == Outcome::Whole) {
        EXPECT_EQ(reader.Body(), row.body);
      }
    }
  }
}

TEST(HTTPReplyReader, KeepsStatusAndHeadersOfAChunkedReply) {
  fw::HTTPReplyReader reader;
  // The spaces around the value "1" must not survive into the kept header.
  reader.Add("HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\nX-A:  1 \r\n\r\n0\r\n\r\n");
  ASSERT_EQ(reader.Current(), Outcome::Whole);
  EXPECT_EQ(reader.Status(), 404);
  EXPECT_EQ(reader.Headers(),
            (fw::InternetHeaders{{"Transfer-Encoding", "chunked"}, {"X-A", "1"}}));
}

}  // namespace
