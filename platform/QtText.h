#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

class QFont;

namespace fw {

// Where the program's UTF-8 std::strings meet Qt's strings. Text goes to Qt
// only to be shown, printed or measured: bytes that are not UTF-8 show as
// U+FFFD there, while the program's own string keeps them untouched.
QString ToQt(std::string_view text);
std::string FromQt(const QString& text);

// The program ends its lines with CR (and files may bring CRLF); Qt breaks
// lines at LF only. Text shown on as many lines as it has: each CRLF and
// each lone CR becomes one LF.
QString ToQtLines(std::string_view text);
// Text kept on one line: each line end, whichever kind, becomes one space.
QString OneLine(QString text);

// The first (last) at most maxBytes bytes of UTF-8 text, never cutting a
// character's byte sequence in two.
std::string_view Utf8Head(std::string_view text, std::size_t maxBytes);
std::string_view Utf8Tail(std::string_view text, std::size_t maxBytes);

// Text to be laid out on the screen, however long it is: as ToQtLines, but
// a line longer than a few thousand bytes keeps only its start and its end,
// whole characters and clusters, with "…" between. Laying out the rest
// of a name of megabytes would freeze the program for minutes.
QString ToQtShownLines(std::string_view text);

// Each line of text shortened in the middle with "…" so that no
// unbreakable run of it (a name; in a path, a folder's name) is wider than
// width pixels and no
// line is wider than lines times width: wrapped at width, a line then takes
// at most about that many lines. Text that fits is returned as it is.
QString ElideLines(const QString& text, const QFont& font, int width, int lines);

// File paths, in the encoding the system's file calls use.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

}  // namespace fw
