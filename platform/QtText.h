#pragma once

#include <QString>
#include <string>
#include <string_view>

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

// File paths, in the encoding the system's file calls use.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

}  // namespace fw
