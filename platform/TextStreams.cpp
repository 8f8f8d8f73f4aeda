#include "TextStreams.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Large reads and writes keep a million-line or a 50 MB file quick.
constexpr std::size_t kChunk = std::size_t{1} << 20;

mode_t NewFileMode() {
  // umask can only be read by setting it; do it once.
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

void SyncFolder(const std::string& folder) {
  // Makes the rename itself durable; a folder that cannot be synced loses
  // nothing that is not already on disk, so failures are ignored.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
  if (file.Path().empty()) return nullptr;
  std::FILE* handle = std::fopen(file.Path().c_str(), "rbe");
  if (!handle) return nullptr;
  // fopen opens a folder for reading on Linux; reading it fails later.
  struct stat info;
  if (::fstat(::fileno(handle), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(handle);
    return nullptr;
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
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

TextInputStream::~TextInputStream() { Close(); }

void TextInputStream::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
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
  const std::size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_);
  buffer_.resize(old + got);
  if (std::ferror(file_)) {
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

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
  if (file.Path().empty()) return nullptr;
  std::FILE* handle = std::fopen(file.Path().c_str(), "wbe");
  if (!handle) return nullptr;
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(handle, file.Path(), std::string()));
}

std::unique_ptr<TextOutputStream> TextOutputStream::CreateReplacing(const FolderItem& file) {
  const std::string& target = file.Path();
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) return nullptr;
  // Hidden, and in the target's folder so that the rename stays on one
  // file system and is atomic.
  std::string temp = folder + "." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  // mkstemp makes the file private; give it the mode the file it replaces
  // had, or the mode a new file would get.
  struct stat info;
  const mode_t mode = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? (info.st_mode & 07777)
                                                                                   : NewFileMode();
  ::fchmod(fd, mode);
  std::FILE* handle = ::fdopen(fd, "wb");
  if (!handle) {
    ::close(fd);
    ::unlink(temp.c_str());
    return nullptr;
  }
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(handle, target, temp));
}

TextOutputStream::TextOutputStream(std::FILE* file, std::string target, std::string temp)
    : file_(file), buffer_(new char[kChunk]), target_(std::move(target)), temp_(std::move(temp)) {
  std::setvbuf(file_, buffer_.get(), _IOFBF, kChunk);
}

TextOutputStream::~TextOutputStream() {
  if (file_) std::fclose(file_);
  // Never closed: the old file stays as it was.
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void TextOutputStream::Write(const std::string& text) {
  if (!file_) {
    good_ = false;
    return;
  }
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) good_ = false;
}

void TextOutputStream::WriteLine(const std::string& line) {
  Write(line);
  if (file_ && std::fputc('\n', file_) < 0) good_ = false;
}

bool TextOutputStream::Close() {
  if (!file_) return good_;
  bool ok = good_;
  if (std::fflush(file_) != 0) ok = false;
  if (!temp_.empty() && ::fsync(::fileno(file_)) != 0) ok = false;
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (!temp_.empty()) {
    if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
    if (ok) {
      const std::size_t slash = target_.rfind('/');
      SyncFolder(slash == std::string::npos ? std::string() : target_.substr(0, slash + 1));
    } else {
      ::unlink(temp_.c_str());
    }
    temp_.clear();
  }
  good_ = ok;
  return ok;
}

}  // namespace fw
