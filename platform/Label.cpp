#include "Label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "QtText.h"

namespace fw {

namespace {

// A label of several lines whose lines, at the family's own line spacing,
// are taller than the label: a design made for one family's metrics (a
// large name on two lines) shown in another whose ascent and descent carry
// more room around the letters. Rather than cut the last line off, it sets
// the lines closer by their ink, and only where even that doesn't fit,
// lowers the size. Text that fits is drawn by QLabel as usual.
class FittingLabel : public QLabel {
 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect area = contentsRect();
    if (!wordWrap() || text().isEmpty() || heightForWidth(width()) <= height()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    QFont font = this->font();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int size = pixels; size >= 1; --size) {
      font.setPixelSize(size);
      if (DrawFitting(painter, font, area, size == 1)) return;
    }
  }

 private:
  struct Ink {
    double above = 0, below = 0;  // from the baseline; 0 for an empty line
  };

  // Draws the text in font within area if its lines fit there by their ink
  // (or force): each line's ink whole, 2 pixels apart from the next's and
  // from the label's edges.
  bool DrawFitting(QPainter& painter, const QFont& font, const QRect& area, bool force) const {
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    std::vector<Ink> inks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(area.width());
      const QString part = shown.mid(line.textStart(), line.textLength()).trimmed();
      const QRectF ink = part.isEmpty() ? QRectF() : metrics.tightBoundingRect(part);
      inks.push_back({std::max(0.0, -ink.top()), std::max(0.0, ink.bottom())});
    }
    const int count = layout.lineCount();
    // Between two lines' baselines: the natural spacing, closed up to what
    // the room allows but never so far that one line's ink meets the next.
    constexpr double margin = 2, gap = 2;
    const double room = area.height() - 2 * margin - inks.front().above - inks.back().below;
    double pitch = metrics.lineSpacing(), needed = 0;
    for (int i = 0; i + 1 < count; ++i) needed = std::max(needed, inks[i].below + inks[i + 1].above + gap);
    if (count > 1) pitch = std::min(pitch, room / (count - 1));
    const bool fits = room >= (count - 1) * needed && (count == 1 || pitch >= needed);
    if (!fits && !force) {
      layout.endLayout();
      return false;
    }
    // The lines' ink centred in the label, as a label's single line is.
    const double used = (count - 1) * pitch;
    double baseline = margin + inks.front().above + std::max(0.0, (room - used) / 2);
    for (int i = 0; i < count; ++i, baseline += pitch) {
      QTextLine line = layout.lineAt(i);
      line.setPosition(QPointF(0, std::floor(baseline) - line.ascent()));
    }
    layout.endLayout();
    painter.setClipRect(area);
    layout.draw(&painter, area.topLeft());
    return true;
  }
};

}  // namespace

Label::Label(Window& owner, std::string name) : Control(owner, std::move(name)), label_(new FittingLabel) {
  // Names and server replies are untrusted: never let Qt guess rich text.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Attach(label_);
}

void Label::Text(const std::string& text) {
  text_ = text;
  label_->setText(ToQtLines(text));
}

void Label::Apply(const LabelDesign& d) {
  Text(d.Text);
  TextAlign(d.TextAlign);
  Multiline(d.Multiline);
}

void Label::TextAlign(fw::TextAlign align) {
  const Qt::Alignment h = align == fw::TextAlign::Center ? Qt::AlignHCenter
                          : align == fw::TextAlign::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft;
  label_->setAlignment(h | (label_->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::Multiline(bool multiline) {
  label_->setWordWrap(multiline);
  Qt::Alignment h = label_->alignment() & Qt::AlignHorizontal_Mask;
  label_->setAlignment(h | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

QWidget* Label::widget() const { return label_; }

}  // namespace fw
