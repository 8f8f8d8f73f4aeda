/*
 * Tests an HTTP GET client control against a local TestServer, driving every request through the
 * Qt event loop and recording each page or error the control reports. The fixture builds a window
 * holding one socket whose two callbacks append to pages_ and errors_. A test starts Get, waits
 * for an outcome, then compares the records with what the server received or sent. Parameterized
 * suites cover request bytes, reply parsing and broken replies; table-driven tests clear the
 * records before each row. Other tests cover time-outs, the size cap, bad addresses, replaced
 * requests, and handlers that start requests, destroy the window or throw.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "HTTPSocket.h"
#include "ScriptedDialogs.h"
#include "TestServer.h"
#include "Window.h"

namespace {

using namespace std::string_literals;
using testing_support::TestServer;

// Gives the socket a parent window; tests end a request by closing or resetting this window.
class TestWindow : public fw::Window {
 public:
  TestWindow() : fw::Window("TestWindow") {}
};

// One recorded PageReceived call; status stays 0 only if a Page is built without one.
struct Page {
  std::string url;
  int status = 0;
  fw::InternetHeaders headers;
  std::string body;
};

class HTTPSocketTest : public testing::Test {
 protected:
  void SetUp() override { MakeWindow(); }

  // Replaces window_ and socket_ together. HandlerMayDestroyTheWindow calls it once per row
  // because the previous row's handler reset window_. Each callback checks that the reporting
  // socket is the one created here.
  void MakeWindow() {
    window_ = std::make_unique<TestWindow>();
    socket_ = &window_->AddControl<fw::HTTPSocket>("hp");
    socket_->PageReceived = [this](fw::HTTPSocket& socket, const std::string& url, int status,
                                   const fw::InternetHeaders& headers, const std::string& body) {
      EXPECT_EQ(&socket, socket_);
      pages_.push_back({url, status, headers, body});
    };
    socket_->Error = [this](fw::HTTPSocket& socket, int code) {
      EXPECT_EQ(&socket, socket_);
      errors_.push_back(code);
    };
  }

  // previousDialogs_ is only meaningful once InstallScriptedDialogs has run, so it is restored
  // only in that case.
  void TearDown() override {
    window_.reset();
    if (dialogsInstalled_) fw::SetDialogs(std::move(previousDialogs_));
  }

  // A request that behaves correctly ends with exactly one outcome: one page or one error.
  std::size_t Outcomes() const { return pages_.size() + errors_.size(); }

  // Waits for the first outcome, then a little longer so that a second one
  // (which must never come) would be seen.
  bool WaitForOutcome(int ms = 5000) {
    // qWaitFor keeps processing events until the predicate holds, and returns false on time-out.
    // The extra 50 ms lets a duplicate report arrive so the count checks can catch it.
    bool got = QTest::qWaitFor([this] { return Outcomes() > 0; }, ms);
    QTest::qWait(50);
    return got;
  }

  // Exactly one error with this code, no page, and the socket no longer busy after reporting.
  void ExpectOnlyError(int code) {
    EXPECT_TRUE(pages_.empty());
    EXPECT_EQ(errors_, std::vector<int>{code});
    EXPECT_FALSE(socket_->IsBusy());
  }

  // Ownership of the new dialogs passes to SetDialogs. The returned reference stays usable while
  // they remain installed, which lasts until TearDown.
  fw::ScriptedDialogs& InstallScriptedDialogs() {
    auto dialogs = std::make_unique<fw::ScriptedDialogs>();
    // The reference is taken before the move, because dialogs is empty afterwards.
    fw::ScriptedDialogs& ref = *dialogs;
    previousDialogs_ = fw::SetDialogs(std::move(dialogs));
    dialogsInstalled_ = true;
    return ref;
  }

  std::unique_ptr<TestWindow> window_;
  // Points into window_, so it dangles once window_ is reset.
  fw::HTTPSocket* socket_ = nullptr;
  std::vector<Page> pages_;
  std::vector<int> errors_;

 private:
  std::unique_ptr<fw::Dialogs> previousDialogs_;
  bool dialogsInstalled_ = false;
};

// The body "hi" is exactly the 2 bytes that Content-Length announces.
const std::string kSimpleReply = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi";

struct RequestCase {
  const char* name;
  std::string path;  // after http://127.0.0.1:port
  std::string requestLine;
};

class HTTPSocketRequestTest : public HTTPSocketTest,
                              public testing::WithParamInterface<RequestCase> {};

// The server records the raw request bytes. The expected bytes are the request line, Host with the
// test port, fixed Accept and Accept-Language lines, then a blank line. For example, path "?x=1"
// gives "GET /?x=1 HTTP/1.0". The page's url is the URL passed to Get, so it still includes any
// fragment.
TEST_P(HTTPSocketRequestTest, SendsExactRequestBytes) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(kSimpleReply);

  socket_->Get(server.Url(GetParam().path));
  ASSERT_TRUE(WaitForOutcome());

  ASSERT_EQ(server.Requests(), 1);
  EXPECT_EQ(server.Request(1), GetParam().requestLine + "\r\nHost: 127.0.0.1:" +
                                         std::to_string(server.Port()) +
                                         "\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n");
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_EQ(pages_[0].url, server.Url(GetParam().path));
}

// The lambda names each instance after its case, so case names must be unique and valid in a test
// name.
INSTANTIATE_TEST_SUITE_P(
    Paths, HTTPSocketRequestTest,
    testing::Values(RequestCase{"path_and_query", "/updates/vantory.txt?v=1.0",
                                "GET /updates/vantory.txt?v=1.0 HTTP/1.0"},
                    RequestCase{"no_path_asks_for_root", "", "GET / HTTP/1.0"},
                    RequestCase{"query_without_path", "?x=1", "GET /?x=1 HTTP/1.0"},
                    RequestCase{"fragment_stays_home", "/page#top", "GET /page HTTP/1.0"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// The default port is left out of the Host line; only a server on port 80
// shows it, which needs the right to bind there.
TEST_F(HTTPSocketTest, HostLineOmitsDefaultPort) {
  TestServer server;
  // Skipped rather than failed where binding port 80 is not allowed.
  if (!server.Start({.port = 80})) GTEST_SKIP() << "cannot listen on port 80 here";
  server.Reply(kSimpleReply);

  socket_->Get("http://127.0.0.1/a");
  ASSERT_TRUE(WaitForOutcome());

  ASSERT_EQ(server.Requests(), 1);
  EXPECT_EQ(server.Request(1),
            "GET /a HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n");
}

struct PageCase {
  const char* name;
  std::string reply;
  int status;
  fw::InternetHeaders headers;
  std::string body;
};

class HTTPSocketPageTest : public HTTPSocketTest, public testing::WithParamInterface<PageCase> {};

TEST_P(HTTPSocketPageTest, ParsesReply) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(GetParam().reply);

  socket_->Get(server.Url("/x"));
  ASSERT_TRUE(WaitForOutcome());

  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_EQ(pages_[0].url, server.Url("/x"));
  EXPECT_EQ(pages_[0].status, GetParam().status);
  EXPECT_EQ(pages_[0].headers, GetParam().headers);
  EXPECT_EQ(pages_[0].body, GetParam().body);
  EXPECT_FALSE(socket_->IsBusy());
}

// The s suffix makes std::string literals, which keep the embedded \0 byte; a plain char literal
// would end at it.
INSTANTIATE_TEST_SUITE_P(
    Replies, HTTPSocketPageTest,
    testing::Values(
        PageCase{"crlf_with_binary_body",
                 "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-Padded: \t two words  \r\n"
                 "\r\nline1\r\n\0\xff\xfe\r\n\r\ntail"s,
                 200,
                 {{"Content-Type", "text/plain"}, {"X-Padded", "two words"}},
                 "line1\r\n\0\xff\xfe\r\n\r\ntail"s},
        PageCase{"lf_only_line_ends", "HTTP/1.1 200 OK\nServer: test\nX-A:1\n\nbody\nmore\n", 200,
                 {{"Server", "test"}, {"X-A", "1"}}, "body\nmore\n"},
        PageCase{"mixed_line_ends", "HTTP/1.0 200 OK\r\nA: 1\nB: 2\r\n\nrest", 200,
                 {{"A", "1"}, {"B", "2"}}, "rest"},
        PageCase{"error_status_is_still_a_page", "HTTP/1.0 404 Not Found\r\n\r\nmissing", 404,
                 {}, "missing"},
        PageCase{"status_without_reason", "HTTP/1.1 204\r\n\r\n", 204, {}, ""},
        PageCase{"colon_in_value_and_empty_value", "HTTP/1.0 302 Found\r\nLocation: http://h:8/p\r\nX-Empty:\r\n\r\n",
                 302, {{"Location", "http://h:8/p"}, {"X-Empty", ""}}, ""}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

struct BadReplyCase {
  const char* name;
  std::string reply;  // sent, then the server closes
  int code;
};

class HTTPSocketBadReplyTest : public HTTPSocketTest,
                               public testing::WithParamInterface<BadReplyCase> {};

// Url() with no path asks for the server root.
TEST_P(HTTPSocketBadReplyTest, RaisesOneError) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(GetParam().reply);

  socket_->Get(server.Url());
  ASSERT_TRUE(WaitForOutcome());
  ExpectOnlyError(GetParam().code);
}

// A reply that stops before the blank line ending the headers reports kLostConnection. Text that
// cannot be a status line reports kMalformed, even though the server closes afterwards too.
INSTANTIATE_TEST_SUITE_P(
    Replies, HTTPSocketBadReplyTest,
    testing::Values(
        BadReplyCase{"closed_without_a_byte", "", fw::HTTPSocket::kLostConnection},
        BadReplyCase{"closed_inside_status_line", "HTTP/1.0 20", fw::HTTPSocket::kLostConnection},
        BadReplyCase{"closed_inside_headers", "HTTP/1.0 200 OK\r\nContent-Ty",
                     fw::HTTPSocket::kLostConnection},
        BadReplyCase{"closed_before_the_blank_line", "HTTP/1.0 200 OK\r\nA: 1\r\n",
                     fw::HTTPSocket::kLostConnection},
        BadReplyCase{"closed_inside_http_prefix", "HTT", fw::HTTPSocket::kLostConnection},
        BadReplyCase{"html_instead_of_http", "<html><body>hello</body></html>\r\n\r\n",
                     fw::HTTPSocket::kMalformed},
        BadReplyCase{"garbage_without_line_end", "\x01\x02garbage"s, fw::HTTPSocket::kMalformed},
        BadReplyCase{"status_line_without_code", "HTTP/1.0 OK\r\n\r\nbody",
                     fw::HTTPSocket::kMalformed},
        BadReplyCase{"status_line_alone", "HTTP/1.0\r\n\r\n", fw::HTTPSocket::kMalformed}),
    [](const testing::TestParamInfo<BadReplyCase>& info) { return std::string(info.param.name); });

// How a real server frames or breaks its reply decides the outcome: a
// broken transfer is never passed off as a page, and a whole reply is taken
// at once even where the server keeps the connection open.
TEST_F(HTTPSocketTest, ReplyIsWholeOrAnError) {
  const std::string document = "<CurrentVersion>9.0.0</CurrentVersion><Free>Yes</Free>";
  // Announces 300 body bytes but sends only 70.
  const std::string announced300 =
      "HTTP/1.0 200 OK\r\nContent-Length: 300\r\n\r\n" + std::string(70, 'x');
  struct Row {
    const char* name;
    std::string reply;
    TestServer::End end;
    std::optional<std::string> body;  // nothing: error 102
  };
  // In the chunked row, the hex sizes 10 (16 bytes, "<CurrentVersion>") and 5 ("9.0.0") are
  // followed by a 0 chunk. The expected body is the two chunks joined, without the size lines.
  const std::vector<Row> rows = {
      {"cut_short_of_content_length", announced300, TestServer::End::Close, std::nullopt},
      {"reset_mid_body", announced300, TestServer::End::Reset, std::nullopt},
      {"headers_cut_off", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n", TestServer::End::Close,
       std::nullopt},
      {"content_length_reached_on_kept_open",
       "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(document.size()) + "\r\n\r\n" +
           document,
       TestServer::End::Open, document},
      {"chunked_on_kept_open",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n<CurrentVersion>\r\n"
       "5\r\n9.0.0\r\n0\r\n\r\n",
       TestServer::End::Open, "<CurrentVersion>9.0.0"},
      {"whole_without_content_length", "HTTP/1.0 200 OK\r\n\r\n" + document,
       TestServer::End::Close, document},
  };
  // The fixture's records are shared by all rows, so they are cleared per row; each row gets a
  // fresh server.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    pages_.clear();
    TestServer server;
    // End decides whether the server closes, resets or keeps the connection open after sending the
    // reply.
    ASSERT_TRUE(server.Start({.end = row.end})) << server.Why();
    server.Reply(row.reply);

    QElapsedTimer clock;
    clock.start();
    socket_->Get(server.Url());
    ASSERT_TRUE(WaitForOutcome(10000));
    // The time-out stays at its 30 s: the outcome must not wait for it.
    EXPECT_LT(clock.elapsed(), 5000);
    if (row.body) {
      EXPECT_TRUE(errors_.empty());
      ASSERT_EQ(pages_.size(), 1u);
      EXPECT_EQ(pages_[0].body, *row.body);
      EXPECT_FALSE(socket_->IsBusy());
    } else {
      ExpectOnlyError(fw::HTTPSocket::kLostConnection);
    }
    // A kept-open connection is closed by the client once the reply is whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 2000)) << "left open";
  }
}

TEST_F(HTTPSocketTest, RefusedConnectionRaisesRefused) {
  // Nothing listens on this port, so the connection is refused.
  socket_->Get("http://127.0.0.1:" + std::to_string(testing_support::UnusedPort()) + "/");
  ASSERT_TRUE(WaitForOutcome());
  ExpectOnlyError(fw::HTTPSocket::kRefused);
}

TEST_F(HTTPSocketTest, UnknownHostRaisesNameNotFound) {
  // .invalid never resolves.
  socket_->Get("http://no-such-host.invalid/");
  // The wait allows more than the 30 s time-out, since the outcome may come from the name lookup
  // or from the time-out.
  ASSERT_TRUE(WaitForOutcome(35000));
  ExpectOnlyError(fw::HTTPSocket::kNameNotFound);
}

// A server that accepts and then stalls must not keep the request open:
// the time-out runs from Get and drops the connection.
TEST_F(HTTPSocketTest, StalledServerTimesOutAndIsDropped) {
  struct Row {
    const char* name;
    std::optional<std::string> reply;  // nothing: no answer at all
  };
  const std::vector<Row> rows = {
      {"never_answers", std::nullopt},
      {"answers_but_never_closes", "HTTP/1.0 200 OK\r\n\r\npartial"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    pages_.clear();
    TestServer server;
    ASSERT_TRUE(server.Start({.end = TestServer::End::Open})) << server.Why();
    if (row.reply) server.Reply(*row.reply);

    // Set before Get, because the time-out runs from Get. Even a partial answer on an open
    // connection does not restart it.
    socket_->TimeoutMs(300);
    socket_->Get(server.Url());
    ASSERT_TRUE(WaitForOutcome());
    ExpectOnlyError(fw::HTTPSocket::kTimeout);
    // Exactly one request reached the server: a time-out is not retried.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 2000)) << "left open";
  }
}

// The cap counts the whole reply, head included. The head is 19 bytes, so the 1000-byte row
// carries 981 body bytes and is accepted. The 1001-byte row carries 982 and reports kTooLarge.
TEST_F(HTTPSocketTest, ReplySizeCapIsInclusive) {
  struct Row {
    const char* name;
    std::size_t size;
    bool accepted;
  };
  const std::string head = "HTTP/1.0 200 OK\r\n\r\n";
  const std::vector<Row> rows = {{"exactly_the_cap", 1000, true}, {"one_byte_over", 1001, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    pages_.clear();
    TestServer server;
    ASSERT_TRUE(server.Start()) << server.Why();
    // row.size must be at least head.size(), or the subtraction wraps around.
    server.Reply(head + std::string(row.size - head.size(), 'x'));

    socket_->MaxReplyBytes(1000);
    socket_->Get(server.Url());
    ASSERT_TRUE(WaitForOutcome());
    if (row.accepted) {
      EXPECT_TRUE(errors_.empty());
      ASSERT_EQ(pages_.size(), 1u);
      EXPECT_EQ(pages_[0].body.size(), 1000 - head.size());
    } else {
      ExpectOnlyError(fw::HTTPSocket::kTooLarge);
    }
  }
}

// A huge reply is cut off as soon as it passes the cap, not read to its end.
TEST_F(HTTPSocketTest, HugeReplyIsAbortedAtTheCap) {
  // Larger than what the system's socket buffers can hold on their own.
  const std::string reply = "HTTP/1.0 200 OK\r\n\r\n" + std::string(32 * 1024 * 1024, 'x');
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(reply);

  socket_->MaxReplyBytes(1000);
  socket_->Get(server.Url());
  ASSERT_TRUE(WaitForOutcome());
  ExpectOnlyError(fw::HTTPSocket::kTooLarge);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 5000));
  // The server sent fewer bytes than the full reply, which shows the client closed the connection
  // instead of draining it.
  EXPECT_LT(server.Sent(1), static_cast<long>(reply.size()));
}

// Every row is rejected, including https, other schemes, user info, bad or zero ports, and blanks
// or line breaks in the path. The error is always queued rather than raised inside Get: right
// after Get nothing is recorded and the socket reports busy.
TEST_F(HTTPSocketTest, BadAddressIsReportedLaterNotDuringGet) {
  const std::vector<std::pair<const char*, std::string>> rows = {
      {"empty", ""},
      {"plain_words", "update server"},
      {"https", "https://example.com/"},
      {"ftp", "ftp://example.com/file"},
      {"no_host", "http:///path"},
      {"scheme_only", "http://"},
      {"port_not_a_number", "http://example.com:eighty/"},
      {"port_out_of_range", "http://example.com:65536/"},
      {"port_zero", "http://example.com:0/"},
      {"empty_port", "http://example.com:/"},
      {"blank_in_path", "http://example.com/a b"},
      {"line_break_in_path", "http://example.com/a\r\nX: y"},
      {"user_info", "http://user@example.com/"},
  };
  for (const auto& [name, url] : rows) {
    SCOPED_TRACE(name);
    errors_.clear();
    pages_.clear();
    socket_->Get(url);
    EXPECT_EQ(Outcomes(), 0u) << "raised from inside Get";
    EXPECT_TRUE(socket_->IsBusy());
    ASSERT_TRUE(WaitForOutcome());
    ExpectOnlyError(fw::HTTPSocket::kNotAnAddress);
  }
}

// Only the server's second connection gets a reply. The first is never answered, so a page can
// come only from the second Get, and the client itself must close the first connection.
TEST_F(HTTPSocketTest, SecondGetReplacesFirstSilently) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.ReplyTo(2, kSimpleReply);

  socket_->Get(server.Url("/first"));
  // Waiting until the first request reaches the server makes the second Get replace a live
  // connection, not one still connecting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, 5000));
  socket_->Get(server.Url("/second"));
  ASSERT_TRUE(WaitForOutcome());
  // The extra wait gives any late report from the first Get time to show up.
  QTest::qWait(100);

  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_EQ(pages_[0].url, server.Url("/second"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 2000)) << "first left open";
}

// The first address's pending error must not be raised for the second Get.
TEST_F(HTTPSocketTest, GetAfterBadAddressRaisesOnlyTheNewOutcome) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(kSimpleReply);

  // This Get queues a kNotAnAddress error that the next Get must discard.
  socket_->Get("not an address");
  socket_->Get(server.Url());
  ASSERT_TRUE(WaitForOutcome());
  QTest::qWait(100);

  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(pages_.size(), 1u);
}

TEST_F(HTTPSocketTest, HandlerMayStartTheNextRequest) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(kSimpleReply);
  // Replaces the fixture's handler for this test. The size check starts the second request only
  // once, so the chain stops after two pages.
  socket_->PageReceived = [&](fw::HTTPSocket& socket, const std::string& url, int status,
                              const fw::InternetHeaders&, const std::string&) {
    pages_.push_back({url, status, {}, {}});
    if (pages_.size() == 1) socket.Get(server.Url("/again"));
  };

  socket_->Get(server.Url("/first"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pages_.size() == 2; }, 5000));
  EXPECT_EQ(pages_[1].url, server.Url("/again"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(HTTPSocketTest, NothingRaisedAfterWindowClosed) {
  // The answer comes after the window has closed.
  TestServer server;
  // delayMs holds the answer back so the window can be closed in between.
  ASSERT_TRUE(server.Start({.delayMs = 300})) << server.Why();
  server.Reply(kSimpleReply);

  socket_->Get(server.Url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, 5000));
  window_->Close();
  // The connection must end even though no handler will be called.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 5000));
  QTest::qWait(100);

  EXPECT_EQ(Outcomes(), 0u);
}

TEST_F(HTTPSocketTest, DestroyedMidRequestRaisesNothing) {
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();

  // The server was given no reply, so it never answers.
  socket_->Get(server.Url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, 5000));
  window_.reset();
  // The server answers nothing, so only the client can end the connection.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.Done(1); }, 2000)) << "left open";
  QTest::qWait(100);

  EXPECT_EQ(Outcomes(), 0u);
}

// A handler that closes its window destroys the socket while the socket is
// still reporting; that must be safe.
TEST_F(HTTPSocketTest, HandlerMayDestroyTheWindow) {
  struct Row {
    const char* name;
    std::string reply;
  };
  // The "garbage" reply takes the error path, so both callbacks are exercised. Each handler resets
  // window_, destroying the socket during its own callback; exactly one report must follow.
  const std::vector<Row> rows = {{"page", kSimpleReply}, {"error", "garbage"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // On the first row this replaces the window built in SetUp; on later rows the previous window
    // is already gone.
    MakeWindow();
    int raised = 0;
    socket_->PageReceived = [&](fw::HTTPSocket&, const std::string&, int,
                                const fw::InternetHeaders&, const std::string&) {
      ++raised;
      window_.reset();
    };
    socket_->Error = [&](fw::HTTPSocket&, int) {
      ++raised;
      window_.reset();
    };
    TestServer server;
    ASSERT_TRUE(server.Start()) << server.Why();
    server.Reply(row.reply);

    socket_->Get(server.Url());
    ASSERT_TRUE(QTest::qWaitFor([&] { return raised > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(window_);
  }
}

// The throwing handler's exception must reach the installed dialogs as exactly one message. The
// socket must still finish its request and stop reporting busy.
TEST_F(HTTPSocketTest, ExceptionInHandlerIsReported) {
  fw::ScriptedDialogs& dialogs = InstallScriptedDialogs();
  TestServer server;
  ASSERT_TRUE(server.Start()) << server.Why();
  server.Reply(kSimpleReply);
  socket_->PageReceived = [](fw::HTTPSocket&, const std::string&, int,
                             const fw::InternetHeaders&, const std::string&) {
    throw std::runtime_error("handler failed");
  };

  socket_->Get(server.Url());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Messages.empty(); }, 5000));
  QTest::qWait(50);
  EXPECT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_FALSE(socket_->IsBusy());
}

}  // namespace
