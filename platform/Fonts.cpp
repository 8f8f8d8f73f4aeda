#include "Fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

#include "QtText.h"

namespace fw {

QFont DesignFont(const std::string& name) {
  const QString family = ToQt(name);
  QFont font = QGuiApplication::font();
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

DesignScale DesktopScale() {
  QFont reference(QStringLiteral("Sans Serif"));
  reference.setPixelSize(12);
  const QFontMetricsF ref(reference), desktop(DesignFont("System"));
  // Across: how much wider the letters are, as dialog units take it, but
  // capitals, small letters with spaces and digits apart, the most of the
  // three: fonts differ in how they grow (a monospaced font's small letters
  // and spaces grow far more than its capitals). Down: the line height.
  double across = 1;
  for (const QString& sample : {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                QStringLiteral("the quick brown fox jumps over the lazy dog"),
                                QStringLiteral("0123456789")})
    across = std::max(across, desktop.horizontalAdvance(sample) / ref.horizontalAdvance(sample));
  return {across, std::max(1.0, desktop.height() / ref.height())};
}

}  // namespace fw
