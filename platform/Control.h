#pragma once

#include <functional>
#include <string>

class QWidget;

namespace fw {

class Window;

// The design values every control has, with the layer's defaults, so a
// window's design lists only what differs (with designated initialisers,
// in this order). Each kind adds a design of its own (LabelDesign...).
struct ControlDesign {
  int Left = 0;
  int Top = 0;
  int Width = 80;
  int Height = 20;
  std::string TextFont = "System";
  double TextSize = 0;  // 0: the desktop's default size
  bool Bold = false;
  bool LockLeft = true;
  bool LockTop = true;
  bool LockRight = false;
  bool LockBottom = false;
  bool Visible = true;
  bool Enabled = true;
  bool TabStop = true;
  int TabIndex = 0;
};

// Base of every control. A control sits at an absolute position on its
// window's content area (it may lie outside it: then it is clipped, never
// shown) and keeps its distance to the edges it is locked to when the window
// is resized.
class Control {
 public:
  Control(Window& owner, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Window& Owner() const { return owner_; }
  void Apply(const ControlDesign& design);

  // The design's place and size, in its units (see Window::Width); where
  // the control shows now, in pixels, is ShownBounds.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Bounds(int left, int top, int width, int height);
  void Lock(bool left, bool top, bool right, bool bottom);
  bool LockLeft() const { return lockLeft_; }
  bool LockTop() const { return lockTop_; }
  bool LockRight() const { return lockRight_; }
  bool LockBottom() const { return lockBottom_; }

  bool Visible() const { return visible_; }
  void Visible(bool visible);
  bool Enabled() const;
  void Enabled(bool enabled);

  void TextFont(const std::string& font);
  void TextSize(double size);
  double TextSize() const { return textSize_; }
  void Bold(bool bold);
  bool Bold() const { return bold_; }
  void TabIndex(int index) { tabIndex_ = index; }
  int TabIndex() const { return tabIndex_; }
  void TabStop(bool tabStop);
  bool TabStop() const { return tabStop_; }

  // Where the control is drawn now (after anchoring), on the content area.
  struct Rect {
    int Left, Top, Width, Height;
    bool operator==(const Rect&) const = default;
  };
  Rect ShownBounds() const;

  void Refresh(bool eraseBackground = false);
  void SetFocus();

  // Raised once by the window's build, after every control exists.
  std::function<void()> OpenHandler;
  void RaiseOpen();

  // The widget that shows the control; nullptr for a control that shows
  // nothing (the HTTP client).
  virtual QWidget* widget() const { return nullptr; }
  // Places the widget for a content area of that size, the design's being
  // the other, both in pixels (the layer calls it).
  void Place(int contentWidth, int contentHeight, int designWidth, int designHeight);

 protected:
  // Subclasses call it once they have made their widget.
  void Attach(QWidget* widget);
  void ApplyFont();
  // Whether the control can take the keyboard focus at all (labels can't).
  virtual bool TakesFocus() const { return true; }
  void ApplyFocus();

 private:
  void ApplyVisibility();

  Window& owner_;
  std::string name_;
  int left_ = 0, top_ = 0, width_ = 80, height_ = 20;
  bool lockLeft_ = true, lockTop_ = true, lockRight_ = false, lockBottom_ = false;
  bool visible_ = true;
  std::string font_ = "System";
  double textSize_ = 0;  // 0: the desktop's default size
  bool bold_ = false;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  bool inside_ = true;
};

}  // namespace fw
