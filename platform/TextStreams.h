#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "FolderItem.h"

// The end-of-file tests are named IsEOF: <cstdio> makes EOF a macro.

namespace fw {

// Reads a text file line by line, as bytes (UTF-8 or not, NUL bytes
// included). A line ends at LF, CRLF or CR; a UTF-8 byte-order mark at the
// start of the file is skipped.
class TextInputStream {
 public:
  static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its end; "" at the end of the file.
  std::string ReadLine();
  // True once no line is left to read.
  bool IsEOF() const;
  // True when a read failed (as opposed to reaching the end).
  bool Failed() const { return failed_; }
  void Close();

 private:
  explicit TextInputStream(std::FILE* file);
  bool Fill();
  void TakeLine(std::string& line, std::size_t end, std::size_t next);
  std::size_t Next(char byte, std::size_t& cache, std::size_t from) const;
  std::FILE* file_;
  std::string buffer_;  // unread bytes start at pos_
  std::size_t pos_ = 0;
  // Where the next LF / CR was found (or the end of the buffer when none
  // was), so that a file with only one kind of line end is not searched
  // to the end of the buffer for the other kind on every line.
  std::size_t nextLf_ = 0;
  std::size_t nextCr_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// Writes a text file line by line (each line ended by LF), as bytes.
// Create replaces the file in place. CreateReplacing writes a temporary file
// in the same folder and renames it over the target only on Close, so a
// failure or crash on the way leaves the old file whole.
class TextOutputStream {
 public:
  static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);
  static std::unique_ptr<TextOutputStream> CreateReplacing(const FolderItem& file);
  ~TextOutputStream();  // an unclosed replacing stream removes its temp file
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  void WriteLine(const std::string& line);
  void Write(const std::string& text);
  // True while every write so far has succeeded.
  bool Good() const { return good_; }
  // Flushes and closes; for a replacing stream also syncs and renames into
  // place. Returns false when anything on the way failed.
  bool Close();

 private:
  TextOutputStream(std::FILE* file, std::string target, std::string temp);
  std::FILE* file_;
  std::unique_ptr<char[]> buffer_;  // the FILE's buffer; outlives it
  std::string target_;
  std::string temp_;  // empty for a stream that writes in place
  bool good_ = true;
};

}  // namespace fw
