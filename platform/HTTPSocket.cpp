#include "HTTPSocket.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "Runtime.h"
#include "Window.h"

namespace fw {

namespace {

struct Address {
  std::string host;        // what the socket connects to (no brackets)
  std::string hostHeader;  // what the Host line says
  quint16 port = 80;
  std::string path;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::optional<quint16> ParsePort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<quint16>(port);
}

// "http://host[:port][/path]"; anything else is not an address we can ask.
std::optional<Address> ParseAddress(std::string_view url) {
  constexpr std::string_view kScheme = "http://";
  if (!StartsWithNoCase(url, kScheme)) return std::nullopt;
  // A blank or control character would break the request line.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return std::nullopt;

  std::string_view rest = url.substr(kScheme.size());
  std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string path(authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd));
  // The fragment belongs to the reader, never to the server.
  if (std::size_t hash = path.find('#'); hash != std::string::npos) path.erase(hash);
  if (path.empty() || path.front() != '/') path.insert(0, "/");
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  Address address;
  std::string_view portText;
  bool hasPort = false;
  bool bracketed = false;
  if (!authority.empty() && authority.front() == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
      hasPort = true;
    }
    bracketed = true;
  } else {
    std::size_t colon = authority.find(':');
    address.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      hasPort = true;
    }
  }
  if (address.host.empty()) return std::nullopt;
  if (hasPort) {
    std::optional<quint16> port = ParsePort(portText);
    if (!port) return std::nullopt;
    address.port = *port;
  }
  address.hostHeader = bracketed ? "[" + address.host + "]" : address.host;
  if (address.port != 80) address.hostHeader += ":" + std::to_string(address.port);
  address.path = std::move(path);
  return address;
}

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view WithoutCR(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// "HTTP/x.y NNN reason": the code, or nothing when the line is not HTTP.
std::optional<int> ParseStatusLine(std::string_view line) {
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(space);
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

struct Reply {
  int status = 0;
  InternetHeaders headers;
  std::string body;
};

// Parses a whole HTTP/1.0 reply; returns 0 or the error code to raise.
int ParseReply(std::string_view text, Reply& reply) {
  if (text.empty()) return HTTPSocket::kLostConnection;
  constexpr std::string_view kHttp = "HTTP/";
  std::size_t compared = std::min(text.size(), kHttp.size());
  if (text.substr(0, compared) != kHttp.substr(0, compared)) return HTTPSocket::kMalformed;

  std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return HTTPSocket::kLostConnection;
  std::optional<int> status = ParseStatusLine(WithoutCR(text.substr(0, lineEnd)));
  if (!status) return HTTPSocket::kMalformed;
  reply.status = *status;

  std::size_t pos = lineEnd + 1;
  for (;;) {
    // Closed right after a whole header line: a reply without a body.
    if (pos >= text.size()) return 0;
    std::size_t newline = text.find('\n', pos);
    // Closed inside a header line.
    if (newline == std::string_view::npos) return HTTPSocket::kLostConnection;
    std::string_view line = WithoutCR(text.substr(pos, newline - pos));
    pos = newline + 1;
    if (line.empty()) {
      reply.body.assign(text.substr(pos));
      return 0;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    reply.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                               std::string(Trim(line.substr(colon + 1))));
  }
}

}  // namespace

// The Qt side of one HTTPSocket. Each Get makes a request object that owns
// its socket and timers and is the context of every connection they have,
// so replacing or ending a request cuts all of its callbacks at once.
class HTTPSocketImpl : public QObject {
 public:
  explicit HTTPSocketImpl(HTTPSocket& owner) : owner_(owner) {}
  ~HTTPSocketImpl() override {
    // Nothing of ours is on the stack here: events are raised only after
    // their request has been dropped, so the request can go at once.
    delete Drop();
  }

  void Get(const std::string& url);
  bool IsBusy() const { return request_ != nullptr; }

  int timeoutMs = 30000;
  std::size_t maxReplyBytes = 1024 * 1024;

 private:
  // Cuts the request in flight off; returns it for the caller to delete.
  QObject* Drop();
  // Drops the request from inside one of its own callbacks: Qt must not
  // delete a socket or timer while it is emitting.
  void Retire() {
    if (QObject* request = Drop()) {
      request->setParent(nullptr);
      request->deleteLater();
    }
  }
  bool ReadAvailable();
  void Finish();
  void Fail(int code);
  void SocketError(QAbstractSocket::SocketError error);

  HTTPSocket& owner_;
  QObject* request_ = nullptr;
  QTcpSocket* tcp_ = nullptr;
  QTimer* start_ = nullptr;
  QTimer* deadline_ = nullptr;
  bool connected_ = false;
  std::string url_;
  std::string received_;
};

QObject* HTTPSocketImpl::Drop() {
  QObject* request = std::exchange(request_, nullptr);
  if (request == nullptr) return nullptr;
  for (QObject* part : {static_cast<QObject*>(tcp_), static_cast<QObject*>(start_),
                        static_cast<QObject*>(deadline_)})
    if (part != nullptr) part->disconnect(request);
  if (start_ != nullptr) start_->stop();
  if (deadline_ != nullptr) deadline_->stop();
  if (tcp_ != nullptr) tcp_->abort();
  tcp_ = nullptr;
  start_ = nullptr;
  deadline_ = nullptr;
  connected_ = false;
  received_.clear();
  received_.shrink_to_fit();
  return request;
}

void HTTPSocketImpl::Get(const std::string& url) {
  // A new Get replaces the one in flight without a word about it.
  Retire();
  url_ = url;
  QObject* request = new QObject(this);
  request_ = request;

  // Even a bad address is reported from the event loop, never from inside
  // Get, so a handler that calls Get again cannot re-enter itself.
  start_ = new QTimer(request);
  start_->setSingleShot(true);
  start_->setInterval(0);

  std::optional<Address> address = ParseAddress(url);
  if (!address) {
    QObject::connect(start_, &QTimer::timeout, request, [this, request] {
      if (request == request_) Fail(HTTPSocket::kNotAnAddress);
    });
    start_->start();
    return;
  }

  deadline_ = new QTimer(request);
  deadline_->setSingleShot(true);
  deadline_->setInterval(std::max(timeoutMs, 0));
  QObject::connect(deadline_, &QTimer::timeout, request, [this, request] {
    if (request == request_) Fail(HTTPSocket::kTimeout);
  });

  tcp_ = new QTcpSocket(request);
  // The request is plain HTTP spoken over the socket itself; an HTTP proxy
  // would need a different request, so never go through one.
  tcp_->setProxy(QNetworkProxy::NoProxy);
  QByteArray bytes = QByteArray::fromStdString("GET " + address->path + " HTTP/1.0\r\nHost: " +
                                               address->hostHeader +
                                               "\r\nAccept: */*\r\nAccept-Language: en\r\n\r\n");
  QObject::connect(tcp_, &QTcpSocket::connected, request, [this, request, bytes] {
    if (request != request_) return;
    connected_ = true;
    tcp_->write(bytes);
  });
  QObject::connect(tcp_, &QTcpSocket::readyRead, request, [this, request] {
    if (request == request_) ReadAvailable();
  });
  // HTTP/1.0: the server ends the reply by closing the connection.
  QObject::connect(tcp_, &QTcpSocket::disconnected, request, [this, request] {
    if (request == request_ && connected_) Finish();
  });
  QObject::connect(tcp_, &QAbstractSocket::errorOccurred, request,
                   [this, request](QAbstractSocket::SocketError error) {
                     if (request == request_) SocketError(error);
                   });
  QObject::connect(start_, &QTimer::timeout, request,
                   [this, request, host = QString::fromStdString(address->host),
                    port = address->port] {
                     if (request == request_) tcp_->connectToHost(host, port);
                   });
  deadline_->start();
  start_->start();
}

// Takes what has arrived; false once the reply has grown past the cap (and
// the request has failed), so a huge reply is never read to its end.
bool HTTPSocketImpl::ReadAvailable() {
  constexpr std::size_t kChunk = 64 * 1024;
  while (tcp_->bytesAvailable() > 0) {
    // One byte past the cap is enough to know the reply is too large.
    std::size_t room = maxReplyBytes - received_.size();
    room = room >= kChunk ? kChunk : room + 1;
    QByteArray chunk = tcp_->read(static_cast<qint64>(room));
    if (chunk.isEmpty()) break;
    received_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    if (received_.size() > maxReplyBytes) {
      Fail(HTTPSocket::kTooLarge);
      return false;
    }
  }
  return true;
}

void HTTPSocketImpl::SocketError(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
      Finish();
      break;
    case QAbstractSocket::HostNotFoundError:
      Fail(HTTPSocket::kNameNotFound);
      break;
    case QAbstractSocket::ConnectionRefusedError:
      Fail(HTTPSocket::kRefused);
      break;
    default:
      Fail(HTTPSocket::kLostConnection);
      break;
  }
}

void HTTPSocketImpl::Finish() {
  if (!ReadAvailable()) return;
  Reply reply;
  if (int code = ParseReply(received_, reply); code != 0) {
    Fail(code);
    return;
  }
  std::string url = std::move(url_);
  Retire();
  // The handler may close the window and so destroy this object: after it
  // returns, touch nothing of ours.
  HTTPSocket& owner = owner_;
  if (owner.Owner().IsClosed()) return;
  Dispatch([&] {
    auto handler = owner.PageReceived;
    if (handler) handler(owner, url, reply.status, reply.headers, reply.body);
  });
}

void HTTPSocketImpl::Fail(int code) {
  Retire();
  HTTPSocket& owner = owner_;
  if (owner.Owner().IsClosed()) return;
  Dispatch([&] {
    auto handler = owner.Error;
    if (handler) handler(owner, code);
  });
}

HTTPSocket::HTTPSocket(Window& owner, std::string name)
    : Control(owner, std::move(name)), impl_(std::make_unique<HTTPSocketImpl>(*this)) {}

HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::Get(const std::string& url) { impl_->Get(url); }

bool HTTPSocket::IsBusy() const { return impl_->IsBusy(); }

void HTTPSocket::TimeoutMs(int ms) { impl_->timeoutMs = ms; }

void HTTPSocket::MaxReplyBytes(std::size_t bytes) { impl_->maxReplyBytes = bytes; }

}  // namespace fw
