#include "Fonts.h"

#include <QFontDatabase>

#include "QtText.h"

namespace fw {

QFont DesignFont(const std::string& name) {
  const QString family = ToQt(name);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) return font;
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
    font.setFamily(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
  } else if (family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
    font.setFamily(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
  } else {
    font.setFamily(family);
  }
  return font;
}

QFont PrintFont(const std::string& family, double size, bool bold) {
  QFont font = DesignFont(family);
  // A size of 0 or less means the default size, as it does for window text.
  font.setPointSizeF(size > 0 ? size : 12);
  font.setBold(bold);
  // Unhinted outlines keep widths proportional to the size at any
  // resolution, so layout measured at 72 dpi holds on a 1200 dpi printer.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace fw
