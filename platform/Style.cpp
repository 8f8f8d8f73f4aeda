#include "Style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace fw {
namespace {

// Fusion, Qt's style on a desktop that brings none of its own, paints a
// scroll bar's thumb lighter than its track. Where the thumb nearly fills
// the track (the help text is a few lines taller than its area), the short
// strip of track left over reads as the thumb, at the wrong end, and seems
// to move against the text. The thumb is filled with the palette's darker
// shades instead, as most desktops draw it; all else is Fusion's.
class VisibleThumbStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider)) return;
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget);
    if (thumb.isEmpty()) return;
    const bool active = (option->activeSubControls & SC_ScrollBarSlider) &&
                        (option->state & (State_Sunken | State_MouseOver));
    const bool enabled = option->state & State_Enabled;
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->setBrush(option->palette.color(active || !enabled ? QPalette::Dark : QPalette::Mid));
    if (!enabled) painter->setOpacity(0.5);
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

void AdjustStyle() {
  QStyle* style = QApplication::style();
  if (style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
    QApplication::setStyle(new VisibleThumbStyle(QStringLiteral("fusion")));
}

}  // namespace fw
