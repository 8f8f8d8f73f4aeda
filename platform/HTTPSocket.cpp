#include "HTTPSocket.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

#include "QtText.h"
#include "Runtime.h"
#include "Window.h"

namespace fw {

namespace {

struct Address {
  QString host;            // what the socket connects to (no brackets)
  std::string hostHeader;  // what the Host line says
  quint16 port = 80;
  std::string target;      // path and query, as the request line has them
};

// "http://host[:port][/path][?query]"; anything else is not an address we
// can ask.
std::optional<Address> ParseAddress(const std::string& text) {
  const QString raw = ToQt(text);
  // Strict: a blank or a control character would break the request line.
  const QUrl url(raw, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty())
    return std::nullopt;
  // The request has no place for a user name or password.
  if (url.authority().contains(QLatin1Char('@'))) return std::nullopt;
  // QUrl reads "host:" as the default port; we take the colon for a slip.
  static const QRegularExpression emptyPort(QStringLiteral("^[^:/?#]+://[^/?#]*:(?:[/?#]|$)"));
  if (emptyPort.match(raw).hasMatch()) return std::nullopt;
  const int port = url.port(80);
  if (port < 1) return std::nullopt;

  Address address;
  address.host = url.host(QUrl::FullyEncoded);
  address.port = static_cast<quint16>(port);
  QString hostHeader = address.host;
  if (hostHeader.contains(QLatin1Char(':'))) hostHeader = '[' + hostHeader + ']';
  if (port != 80) hostHeader += ':' + QString::number(port);
  address.hostHeader = FromQt(hostHeader);
  // The fragment belongs to the reader, never to the server.
  QString target = url.path(QUrl::FullyEncoded);
  if (target.isEmpty()) target = QStringLiteral("/");
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded);
  address.target = FromQt(target);
  return address;
}

}  // namespace

// The Qt side of one HTTPSocket. Each Get makes a request object that owns
// its socket and timers and is the context of every connection they have,
// so replacing or ending a request cuts all of its callbacks at once.
struct HTTPSocket::Impl : public QObject {
  explicit Impl(HTTPSocket& owner) : owner_(owner) {}
  ~Impl() override {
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
  // Feeds what has arrived to the reader; raises the outcome once there is
  // one and then returns false.
  bool ReadAvailable();
  // The connection has ended: the reply is whole now or never.
  void Ended();
  void Raise(HTTPReplyReader::Outcome outcome);
  void Fail(int code);
  void SocketError(QAbstractSocket::SocketError error);

  HTTPSocket& owner_;
  QObject* request_ = nullptr;
  QTcpSocket* tcp_ = nullptr;
  QTimer* start_ = nullptr;
  QTimer* deadline_ = nullptr;
  bool connected_ = false;
  std::string url_;
  std::size_t received_ = 0;
  HTTPReplyReader reader_;
};

QObject* HTTPSocket::Impl::Drop() {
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
  received_ = 0;
  reader_ = HTTPReplyReader();
  return request;
}

void HTTPSocket::Impl::Get(const std::string& url) {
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
  QByteArray bytes = QByteArray::fromStdString("GET " + address->target + " HTTP/1.0\r\nHost: " +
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
  // A reply without a length or chunks ends when the server closes.
  QObject::connect(tcp_, &QTcpSocket::disconnected, request, [this, request] {
    if (request == request_ && connected_) Ended();
  });
  QObject::connect(tcp_, &QAbstractSocket::errorOccurred, request,
                   [this, request](QAbstractSocket::SocketError error) {
                     if (request == request_) SocketError(error);
                   });
  QObject::connect(start_, &QTimer::timeout, request,
                   [this, request, host = address->host, port = address->port] {
                     if (request == request_) tcp_->connectToHost(host, port);
                   });
  deadline_->start();
  start_->start();
}

bool HTTPSocket::Impl::ReadAvailable() {
  constexpr std::size_t kChunk = 64 * 1024;
  while (tcp_->bytesAvailable() > 0) {
    // One byte past the cap is enough to know the reply is too large, so a
    // huge reply is never read to its end.
    std::size_t room = maxReplyBytes - std::min(received_, maxReplyBytes);
    room = room >= kChunk ? kChunk : room + 1;
    QByteArray chunk = tcp_->read(static_cast<qint64>(room));
    if (chunk.isEmpty()) break;
    received_ += static_cast<std::size_t>(chunk.size());
    HTTPReplyReader::Outcome outcome =
        reader_.Add(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
    if (outcome != HTTPReplyReader::Outcome::Reading) {
      Raise(outcome);
      return false;
    }
    if (received_ > maxReplyBytes) {
      Fail(HTTPSocket::kTooLarge);
      return false;
    }
  }
  return true;
}

void HTTPSocket::Impl::SocketError(QAbstractSocket::SocketError error) {
  switch (error) {
    // Qt reports a reset with the same code as a close; the reader tells
    // whether the reply was whole by then.
    case QAbstractSocket::RemoteHostClosedError:
      Ended();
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

void HTTPSocket::Impl::Ended() {
  if (ReadAvailable()) Raise(reader_.End());
}

void HTTPSocket::Impl::Raise(HTTPReplyReader::Outcome outcome) {
  switch (outcome) {
    case HTTPReplyReader::Outcome::Reading:
      return;
    case HTTPReplyReader::Outcome::Lost:
      Fail(HTTPSocket::kLostConnection);
      return;
    case HTTPReplyReader::Outcome::Malformed:
      Fail(HTTPSocket::kMalformed);
      return;
    case HTTPReplyReader::Outcome::Whole:
      break;
  }
  HTTPReplyReader reply = std::move(reader_);
  std::string url = std::move(url_);
  // Also closes a connection that the server keeps open.
  Retire();
  // The handler may close the window and so destroy this object: after it
  // returns, touch nothing of ours.
  HTTPSocket& owner = owner_;
  if (owner.Owner().IsClosed()) return;
  Dispatch([&] {
    auto handler = owner.PageReceived;
    if (handler) handler(owner, url, reply.Status(), reply.Headers(), reply.Body());
  });
}

void HTTPSocket::Impl::Fail(int code) {
  Retire();
  HTTPSocket& owner = owner_;
  if (owner.Owner().IsClosed()) return;
  Dispatch([&] {
    auto handler = owner.Error;
    if (handler) handler(owner, code);
  });
}

HTTPSocket::HTTPSocket(Window& owner, std::string name)
    : Control(owner, std::move(name)), d_(std::make_unique<Impl>(*this)) {}

HTTPSocket::~HTTPSocket() = default;

void HTTPSocket::Get(const std::string& url) { d_->Get(url); }

bool HTTPSocket::IsBusy() const { return d_->IsBusy(); }

void HTTPSocket::TimeoutMs(int ms) { d_->timeoutMs = ms; }

void HTTPSocket::MaxReplyBytes(std::size_t bytes) { d_->maxReplyBytes = bytes; }

}  // namespace fw
