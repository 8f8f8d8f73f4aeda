#include "TextStreams.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QtText.h"

namespace fw {

namespace {

// Large reads and writes keep a million-line or a 50 MB file quick.
constexpr std::size_t kChunk = std::size_t{1} << 20;

}  // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, std::string* error) {
  auto refuse = [error](std::string why) -> std::unique_ptr<TextInputStream> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (file.Path().empty()) return refuse("no file named");
  // Opening a FIFO for reading waits for a writer, and a device may never
  // end: open without waiting and read regular files only.
  const int fd = ::open(file.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    return refuse(why);
  }
  if (!S_ISREG(info.st_mode)) {
    const std::string why = S_ISDIR(info.st_mode)    ? "it is a folder"
                            : S_ISFIFO(info.st_mode) ? "it is a FIFO, not a file"
                                                     : "it is no regular file";
    ::close(fd);
    return refuse(why);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* handle = ::fdopen(fd, "rb");
  if (!handle) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    return refuse(why);
  }
  std::unique_ptr<TextInputStream> stream(new TextInputStream(handle));
  while (stream->buffer_.size() < 3 && stream->Fill()) {
  }
  if (stream->buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) stream->pos_ = 3;
  // IsEOF must know at once whether a line follows (a file of a BOM alone
  // has none).
  if (stream->pos_ >= stream->buffer_.size()) stream->Fill();
  return stream;
}

TextInputStream::TextInputStream(std::FILE* file) : file_(file) {
  // Our own buffer does the buffering; the FILE's would only add a copy.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::Close() {
  file_.reset();
  buffer_.clear();
  buffer_.shrink_to_fit();
  pos_ = nextLf_ = nextCr_ = 0;
  atEnd_ = true;
}

bool TextInputStream::Fill() {
  if (atEnd_ || !file_) {
    atEnd_ = true;
    return false;
  }
  if (pos_ > 0) {
    buffer_.erase(0, pos_);
    nextLf_ = nextLf_ > pos_ ? nextLf_ - pos_ : 0;
    nextCr_ = nextCr_ > pos_ ? nextCr_ - pos_ : 0;
    pos_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  const std::size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_.get());
  buffer_.resize(old + got);
  if (std::ferror(file_.get())) {
    if (!failed_) error_ = std::strerror(errno);
    failed_ = true;
    atEnd_ = true;
  } else if (got == 0) {
    atEnd_ = true;
  }
  return got > 0;
}

std::size_t TextInputStream::Next(char byte, std::size_t& cache, std::size_t from) const {
  // Nothing between from and cache holds the byte: it was searched before.
  const std::size_t size = buffer_.size();
  std::size_t at = std::min(std::max(cache, from), size);
  if (at < size && buffer_[at] != byte) {
    const void* hit = std::memchr(buffer_.data() + at, byte, size - at);
    at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.data()) : size;
  }
  cache = at;
  return at;
}

// Hands out the bytes from pos_ to end as the line and goes on at next.
void TextInputStream::TakeLine(std::string& line, std::size_t end, std::size_t next) {
  if (pos_ == 0 && end >= kChunk) {
    // A line of many chunks fills the buffer almost alone: hand the buffer
    // itself out and keep only what follows, instead of copying the line.
    std::string rest(buffer_, next);
    line = std::move(buffer_);
    line.resize(end);
    buffer_ = std::move(rest);
    nextLf_ = nextLf_ > next ? nextLf_ - next : 0;
    nextCr_ = nextCr_ > next ? nextCr_ - next : 0;
    pos_ = 0;
    return;
  }
  line.assign(buffer_, pos_, end - pos_);
  pos_ = next;
}

std::string TextInputStream::ReadLine() {
  if (pos_ >= buffer_.size() && !Fill()) return {};
  std::string line;
  for (;;) {
    const std::size_t size = buffer_.size();
    const std::size_t lf = Next('\n', nextLf_, pos_);
    const std::size_t cr = Next('\r', nextCr_, pos_);
    const std::size_t end = std::min(lf, cr);
    if (end < size) {
      // A CR that ends the buffer may be the first half of a CRLF.
      if (end == cr && end + 1 == size && !atEnd_) {
        Fill();
        continue;
      }
      std::size_t next = end + 1;
      if (end == cr && next < size && buffer_[next] == '\n') ++next;
      TakeLine(line, end, next);
      break;
    }
    if (atEnd_) {
      TakeLine(line, size, size);
      break;
    }
    Fill();
  }
  // Learn now whether another line follows, so that IsEOF can answer.
  if (pos_ >= buffer_.size()) Fill();
  return line;
}

bool TextInputStream::IsEOF() const { return atEnd_ && pos_ >= buffer_.size(); }

struct TextOutputStream::Impl {
  QSaveFile file;
  std::string path;
  std::string buffer;  // written to the file a chunk at a time
  std::string error;
  bool good = true;

  void Fail(const QString& reason) { Fail(FromQt(reason)); }
  void Fail(const std::string& reason) {
    if (!good) return;
    good = false;
    error = path + ": " + reason;
  }
};

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file, std::string* error) {
  auto d = std::make_unique<Impl>();
  d->path = file.Path();
  const QString name = PathToQt(d->path);
  const QFileInfo existing(name);
  if (d->path.empty()) {
    d->Fail(QStringLiteral("no file name"));
  } else if (existing.exists() && !existing.isFile() && !existing.isDir()) {
    // A FIFO or a device would be replaced by a plain file.
    d->Fail(QStringLiteral("not a regular file"));
  } else if (struct stat info; ::stat(d->path.c_str(), &info) != 0 && errno == ELOOP) {
    // Links that lead round in a loop name no file to write: the link would
    // be replaced by a plain file.
    d->Fail(std::string(std::strerror(ELOOP)));
  } else {
    d->file.setFileName(name);
    // Unbuffered: every write goes to the file at once and reports its own
    // failure (a full disk, say). Qt 6.4's commit() does not notice when the
    // flush of its own buffer fails, and would put the cut file in place.
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) d->Fail(d->file.errorString());
  }
  if (!d->good) {
    if (error) *error = d->error;
    return nullptr;
  }
  d->buffer.reserve(kChunk);
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(d)));
}

TextOutputStream::TextOutputStream(std::unique_ptr<Impl> d) : d_(std::move(d)) {}

// QSaveFile's destructor discards an uncommitted file.
TextOutputStream::~TextOutputStream() = default;

void TextOutputStream::Flush() {
  // A short write is followed by another, which gives the reason if the
  // first one stopped at an error.
  const char* next = d_->buffer.data();
  qint64 left = static_cast<qint64>(d_->buffer.size());
  while (d_->good && left > 0) {
    const qint64 written = d_->file.write(next, left);
    if (written <= 0) {
      d_->Fail(d_->file.errorString());
    } else {
      next += written;
      left -= written;
    }
  }
  d_->buffer.clear();
}

void TextOutputStream::WriteLine(const std::string& line) {
  if (!d_->good) return;
  std::string& buffer = d_->buffer;
  const std::size_t start = buffer.size();
  buffer += line;
  // A line break inside a line would split it in two; names seldom hold one,
  // so look first (memchr is quick) and only then walk the bytes.
  if (std::memchr(line.data(), '\n', line.size()) || std::memchr(line.data(), '\r', line.size())) {
    for (auto c = buffer.begin() + static_cast<std::ptrdiff_t>(start); c != buffer.end(); ++c)
      if (*c == '\r' || *c == '\n') *c = ' ';
  }
  buffer += '\n';
  if (buffer.size() >= kChunk) Flush();
}

bool TextOutputStream::Good() const { return d_->good; }

bool TextOutputStream::Close() {
  if (!d_->file.isOpen()) return d_->good;
  Flush();
  // The file is unbuffered, so every write has reported already. Some file
  // systems only find out at the sync that the disk is full (delayed
  // allocation, network file systems), and commit() ignores the result of
  // its own sync.
  if (d_->good && ::fsync(d_->file.handle()) != 0 && errno != EINVAL) d_->Fail(std::string(std::strerror(errno)));
  if (!d_->good) {
    d_->file.cancelWriting();
    d_->file.commit();  // closes without touching the old file
    return false;
  }
  if (!d_->file.commit()) d_->Fail(d_->file.errorString());
  return d_->good;
}

const std::string& TextOutputStream::ErrorString() const { return d_->error; }

}  // namespace fw
