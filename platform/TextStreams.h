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
  // nullptr when the file can't be opened or is no regular file; error,
  // when given, then says why in plain words ("Permission denied", "it is
  // a folder").
  static std::unique_ptr<TextInputStream> Open(const FolderItem& file, std::string* error = nullptr);
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its end; "" at the end of the file.
  std::string ReadLine();
  // True once no line is left to read.
  bool IsEOF() const;
  // True when a read failed (as opposed to reaching the end).
  bool Failed() const { return failed_; }
  // Why the read failed; empty while none did.
  const std::string& ErrorString() const { return error_; }
  void Close();

 private:
  explicit TextInputStream(std::FILE* file);
  bool Fill();
  void TakeLine(std::string& line, std::size_t end, std::size_t next);
  std::size_t Next(char byte, std::size_t& cache, std::size_t from) const;
  struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
  std::string buffer_;  // unread bytes start at pos_
  std::string error_;
  std::size_t pos_ = 0;
  // Where the next LF / CR was found (or the end of the buffer when none
  // was), so that a file with only one kind of line end is not searched
  // to the end of the buffer for the other kind on every line.
  std::size_t nextLf_ = 0;
  std::size_t nextCr_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// Writes a text file line by line (each line ended by LF), as bytes, through
// a QSaveFile: nothing reaches the file until Close commits the whole, so a
// failure or crash on the way leaves the old file as it was. A symbolic link
// stays in place and its target gets the new content.
class TextOutputStream {
 public:
  // nullptr when the file can't be written (no such folder, a folder or a
  // device in its place); error, when given, then says why.
  static std::unique_ptr<TextOutputStream> Create(const FolderItem& file, std::string* error = nullptr);
  ~TextOutputStream();  // an unclosed stream leaves the old file as it was
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  // A CR or LF inside the text is written as a space: a line never breaks
  // into two when it is read back.
  void WriteLine(const std::string& line);
  // True while every write so far has succeeded.
  bool Good() const;
  // Writes out what is left, syncs it to the disk and commits; false when
  // anything on the way failed, the last write included (ErrorString then
  // says what), and then the old file is as it was.
  bool Close();
  // The file's path and the reason of the first failure; empty while none.
  const std::string& ErrorString() const;

 private:
  struct Impl;
  explicit TextOutputStream(std::unique_ptr<Impl> d);
  void Flush();
  std::unique_ptr<Impl> d_;
};

}  // namespace fw
