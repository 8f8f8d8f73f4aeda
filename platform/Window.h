#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MenuHandlers.h"
#include "MenuItem.h"

class QWidget;

namespace fw {

class Control;
struct ControlDesign;

// The design of a window, applied by its Layout event. The defaults are the
// common design: a visible, fixed-size document window with a close button;
// a window's design states only what differs from it.
struct WindowDesign {
  std::string Title{};
  int Width = 300;
  int Height = 300;
  int MinWidth = 64;
  int MinHeight = 64;
  int MaxWidth = 32000;
  int MaxHeight = 32000;
  bool Visible = true;
  bool CloseButton = true;
  bool Resizeable = false;
  bool MinimizeButton = false;
  bool MaximizeButton = false;
  bool MenuBarVisible = true;
};

class WindowWidget;

// Base of every window. A window is built once (Build) by its shared-instance
// accessor and raises, in this order: Layout, CreateControls,
// AddMenuHandlers, each control's Open (in creation order), Event_Open; it
// then shows itself when its design is visible. Close raises Event_Close and
// destroys the window; the next reference through the accessor builds anew.
class Window {
 public:
  explicit Window(std::string className);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& ClassName() const { return className_; }

  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void AddMenuHandlers() {}
  virtual void Event_Open() {}
  virtual void Event_Close() {}

  void Build();
  // Closing: the Close event is running; closed: the window is gone.
  bool IsClosing() const { return closing_ || closed_; }
  bool IsClosed() const { return closed_; }

  void ApplyDesign(const WindowDesign& design);
  const WindowDesign& Design() const { return design_; }

  void MenuBar(std::shared_ptr<MenuItem> bar);
  MenuItem* MenuBar() const { return menuBar_.get(); }
  // The item of that Name anywhere in this window's bar, or nullptr.
  MenuItem* MenuItemNamed(const std::string& name) const;
  // The same, typed; NilObjectException when the bar has no such item.
  template <typename T = MenuItem>
  T& MenuItemAs(const std::string& name) const {
    T* item = dynamic_cast<T*>(MenuItemNamed(name));
    if (item == nullptr) ThrowNoMenuItem(name);
    return *item;
  }

  void AddMenuHandler(const std::string& itemName, MenuHandler handler);
  const MenuHandlers& Handlers() const { return handlers_; }

  // Position of the content area (menu bar included) on the desktop, set
  // and read the same way, so a stored position comes back exactly. It is
  // a place on the screen, in the screen's pixels, whatever the font.
  int Top() const;
  void Top(int top);
  int Left() const;
  void Left(int left);
  // Size of the content area below the menu bar, in the design's units,
  // as the controls' places are: at a larger desktop font each unit is
  // more than one pixel (see DesktopScale), at the reference font one.
  int Width() const;
  int Height() const;
  // Resizes the content area within the design's limits (as the user can).
  void Resize(int width, int height);
  // Whether the window, its content area placed at top,left, would show on
  // some screen at the size it has there.
  bool OnSomeScreenAt(int top, int left) const;

  std::string Title() const;
  bool Visible() const;
  void Show();
  void Close();
  void Refresh(bool eraseBackground = false);
  void SetFocus();

  // Controls, owned by the window, found by name.
  template <typename C>
  C& AddControl(const std::string& name) {
    auto control = std::make_unique<C>(*this, name);
    C& ref = *control;
    Adopt(std::move(control));
    return ref;
  }
  // A control laid out by its design: the values every control has and, in
  // the second form, those of its kind (C::Design). A value a design leaves
  // out keeps the layer's default.
  template <typename C>
  C& AddControl(const std::string& name, const ControlDesign& design) {
    C& control = AddControl<C>(name);
    control.Control::Apply(design);
    return control;
  }
  template <typename C>
  C& AddControl(const std::string& name, const ControlDesign& design, const typename C::Design& own) {
    C& control = AddControl<C>(name, design);
    control.Apply(own);
    return control;
  }
  Control* FindControl(const std::string& name) const;
  template <typename C>
  C& ControlNamed(const std::string& name) const {
    C* found = dynamic_cast<C*>(FindControl(name));
    if (found == nullptr) ThrowNoControl(name);
    return *found;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // For the layer: the top-level widget and the area controls sit on.
  QWidget* widget() const;
  QWidget* contentWidget() const;
  // Design units to pixels, across and down: edges scale, so controls that
  // line up in the design line up on the screen.
  int PixelsAcross(int units) const;
  int PixelsDown(int units) const;
  double ScaleDown() const { return scaleDown_; }
  // Places a control's widget for the content area's present size.
  void Place(Control& control) const;
  // The control the Edit items act on: the focused one, or the one that
  // had the focus before the menu bar took it from the keyboard.
  QWidget* editingWidget() const;
  // The push buttons that Return and Escape press, if any.
  void PressDefaultButton();
  void PressCancelButton();

 private:
  friend class WindowWidget;
  void Adopt(std::unique_ptr<Control> control);
  [[noreturn]] void ThrowNoControl(const std::string& name) const;
  [[noreturn]] void ThrowNoMenuItem(const std::string& name) const;
  void CloseFromDesktop();
  void LayOutControls();
  int BarHeight() const;
  void QueueMapping();
  void FitOnScreen();
  void BringForward();

  std::string className_;
  WindowDesign design_;
  std::shared_ptr<MenuItem> menuBar_;
  MenuHandlers handlers_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unique_ptr<WindowWidget> widget_;
  bool shown_ = false;
  bool mappingQueued_ = false;
  bool fitted_ = false;
  bool closing_ = false;
  bool closed_ = false;
  // Taken from the desktop's font when the window is made.
  double scaleAcross_ = 1;
  double scaleDown_ = 1;
};

}  // namespace fw
