#include "Control.h"

#include <QFont>
#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "Fonts.h"
#include "QtText.h"
#include "Window.h"

namespace fw {

Control::Control(Window& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// The widget belongs to the window's widget tree, which deletes it.
Control::~Control() = default;

void Control::Attach(QWidget* widget) {
  widget->setParent(owner_.contentWidget());
  widget->setObjectName(ToQt(name_));
  owner_.Place(*this);
  ApplyVisibility();
  ApplyFocus();
}

void Control::Bounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (widget() != nullptr) owner_.Place(*this);
}

void Control::Lock(bool left, bool top, bool right, bool bottom) {
  lockLeft_ = left;
  lockTop_ = top;
  lockRight_ = right;
  lockBottom_ = bottom;
}

void Control::Apply(const ControlDesign& d) {
  Lock(d.LockLeft, d.LockTop, d.LockRight, d.LockBottom);
  Bounds(d.Left, d.Top, d.Width, d.Height);
  TextFont(d.TextFont);
  TextSize(d.TextSize);
  Bold(d.Bold);
  Visible(d.Visible);
  Enabled(d.Enabled);
  TabStop(d.TabStop);
  TabIndex(d.TabIndex);
}

void Control::Place(int contentWidth, int contentHeight, int designWidth, int designHeight) {
  QWidget* w = widget();
  if (w == nullptr) return;
  // A control keeps its distance to every edge it is locked to: locked to
  // both it stretches, locked to the far edge only it moves.
  const int dx = contentWidth - designWidth;
  const int dy = contentHeight - designHeight;
  int left = owner_.PixelsAcross(left_), top = owner_.PixelsDown(top_);
  int width = owner_.PixelsAcross(left_ + width_) - left, height = owner_.PixelsDown(top_ + height_) - top;
  if (lockRight_) {
    if (lockLeft_) width += dx;
    else left += dx;
  }
  if (lockBottom_) {
    if (lockTop_) height += dy;
    else top += dy;
  }
  w->setGeometry(left, top, std::max(0, width), std::max(0, height));
  const bool inside = left < contentWidth && top < contentHeight && left + width > 0 && top + height > 0;
  if (inside != inside_) {
    inside_ = inside;
    ApplyVisibility();
    ApplyFocus();
  }
}

void Control::Visible(bool visible) {
  visible_ = visible;
  ApplyVisibility();
}

// A control wholly outside the content area can't be seen anyway; hiding
// its widget spares Qt the work of laying it out (a list of a million
// rows kept off the window would otherwise be laid out on every change).
void Control::ApplyVisibility() {
  if (QWidget* w = widget()) w->setVisible(visible_ && inside_);
}

bool Control::Enabled() const {
  QWidget* w = widget();
  return w == nullptr || w->isEnabled();
}

void Control::Enabled(bool enabled) {
  if (QWidget* w = widget()) w->setEnabled(enabled);
}

void Control::TextFont(const std::string& font) {
  font_ = font;
  ApplyFont();
}

void Control::TextSize(double size) {
  textSize_ = size;
  ApplyFont();
}

void Control::Bold(bool bold) {
  bold_ = bold;
  ApplyFont();
}

void Control::TabStop(bool tabStop) {
  tabStop_ = tabStop;
  ApplyFocus();
}

// Tab never lands on a control the user can't see: one that lies wholly
// outside the content area, or one that shows only text.
void Control::ApplyFocus() {
  if (QWidget* w = widget())
    w->setFocusPolicy(tabStop_ && inside_ && TakesFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

Control::Rect Control::ShownBounds() const {
  QWidget* w = widget();
  if (w == nullptr) return {left_, top_, width_, height_};
  const QRect g = w->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void Control::ApplyFont() {
  QWidget* w = widget();
  if (w == nullptr) return;
  QFont font = DesignFont(font_);
  font.setBold(bold_);
  if (textSize_ > 0) {
    // Designs give text sizes in pixels, which grow with the desktop's font
    // as the design's other pixels do: the largest size whose lines are no
    // taller than the design size's grown (a rounded-up size can be a pixel
    // taller, and a label that holds its lines exactly would cut the last).
    const int designSize = std::max(1, static_cast<int>(std::lround(textSize_)));
    font.setPixelSize(designSize);
    const double room = QFontMetricsF(font).height() * owner_.ScaleDown();
    int size = static_cast<int>(std::lround(designSize * owner_.ScaleDown()));
    for (; size > designSize; --size) {
      font.setPixelSize(size);
      if (QFontMetricsF(font).height() <= room) break;
    }
    font.setPixelSize(size);
  }
  w->setFont(font);
}

void Control::Refresh(bool) {
  if (QWidget* w = widget()) w->repaint();
}

void Control::SetFocus() {
  if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

void Control::RaiseOpen() {
  if (OpenHandler) OpenHandler();
}

}  // namespace fw
