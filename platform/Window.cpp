#include "Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Control.h"
#include "Fonts.h"
#include "MenuItem.h"
#include "Menus.h"
#include "PushButton.h"
#include "QtText.h"
#include "Runtime.h"
#include "Screens.h"
#include "SharedWindows.h"

namespace fw {

// The top-level widget of a window: passes the desktop's close, resize and
// Return/Escape keys to the window.
class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(Window& owner) : owner_(owner) {
    setCentralWidget(new QWidget(this));
    centralWidget()->setAutoFillBackground(false);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (!owner_.IsClosing()) Dispatch([this] { owner_.CloseFromDesktop(); });
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    owner_.LayOutControls();
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Dispatch([this] { owner_.PressDefaultButton(); });
        return;
      case Qt::Key_Escape:
        Dispatch([this] { owner_.PressCancelButton(); });
        return;
      default:
        QMainWindow::keyPressEvent(event);
    }
  }

 private:
  friend class Window;
  Window& owner_;
  // The control that had the focus when the menu bar took it from the
  // keyboard (Alt): the Edit items judge and act on it.
  QPointer<QWidget> focusBeforeBar_;
};

namespace {

// The actions of one menu, each with the item of the shared tree it shows.
// The menu owns the actions (a submenu's through the submenu), so they live
// as long as the connections that use them.
using MirroredActions = std::vector<std::pair<QAction*, MenuItem*>>;

// Keeps a menu's actions in step with the shared tree while it is open.
void HookEnabling(QMenu* menu, MirroredActions actions, Window& owner) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [actions = std::move(actions), &owner] {
    Dispatch([&] {
      Menus::UpdateEnabling(&owner);
      for (const auto& [action, item] : actions) action->setEnabled(item->Enabled);
    });
  });
  // Closed menus leave every action enabled, so a shortcut always reaches
  // the routing, which brings the enabling up to date first.
  QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
    const auto actions = menu->actions();
    for (QAction* action : actions) action->setEnabled(true);
  });
}

void MirrorItems(QMenu* menu, MenuItem& node, Window& owner) {
  MirroredActions mirrored;
  for (int i = 0; i < node.Count(); ++i) {
    MenuItem& item = *node.Item(i);
    if (!item.Visible) continue;
    if (item.IsSeparator()) {
      menu->addSeparator();
      continue;
    }
    const QString text = ToQt(item.Text);
    if (item.Count() > 0) {
      QMenu* sub = menu->addMenu(text);
      mirrored.emplace_back(sub->menuAction(), &item);
      MirrorItems(sub, item, owner);
      continue;
    }
    QAction* action = menu->addAction(text);
    mirrored.emplace_back(action, &item);
    if (!item.KeyboardShortcut.empty()) {
      action->setShortcut(QKeySequence(ToQt(Menus::QtShortcut(item.KeyboardShortcut))));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const std::string name = item.Name;
    QObject::connect(action, &QAction::triggered, action, [&owner, name] {
      if (!owner.IsClosed()) Dispatch([&] { Menus::Choose(&owner, name); });
    });
  }
  HookEnabling(menu, std::move(mirrored), owner);
}

QMenuBar* MirrorBar(MenuItem& bar, Window& owner, QWidget* parent, QPointer<QWidget>& focusBeforeBar) {
  auto* qbar = new QMenuBar(parent);
  QObject::connect(qApp, &QApplication::focusChanged, qbar, [qbar, &focusBeforeBar](QWidget* old, QWidget* now) {
    if (now == qbar) focusBeforeBar = old != nullptr && old->window() == qbar->window() ? old : nullptr;
  });
  qbar->setNativeMenuBar(false);
  // A narrow window keeps its design width: menus that don't fit go behind
  // the bar's extension button instead of widening the window.
  qbar->setMinimumWidth(1);
  for (int i = 0; i < bar.Count(); ++i) {
    MenuItem& menuNode = *bar.Item(i);
    if (!menuNode.Visible) continue;
    MirrorItems(qbar->addMenu(ToQt(menuNode.Text)), menuNode, owner);
  }
  return qbar;
}

}  // namespace

Window::Window(std::string className)
    : className_(std::move(className)), widget_(std::make_unique<WindowWidget>(*this)) {
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  const DesignScale scale = DesktopScale();
  scaleAcross_ = scale.across;
  scaleDown_ = scale.down;
}

Window::~Window() {
  // The widget tree goes first, taking every connection to the controls
  // with it; then the controls themselves.
  widget_.reset();
  controls_.clear();
}

QWidget* Window::widget() const { return widget_.get(); }
QWidget* Window::contentWidget() const { return widget_->centralWidget(); }

namespace {
// Units to pixels and back; the size limits' 32000 stays within Qt's.
int ToPixels(int units, double scale) {
  const long pixels = std::lround(units * scale);
  return static_cast<int>(std::clamp(pixels, -long{QWIDGETSIZE_MAX}, long{QWIDGETSIZE_MAX}));
}
int ToUnits(int pixels, double scale) { return static_cast<int>(std::lround(pixels / scale)); }
}  // namespace

int Window::PixelsAcross(int units) const { return ToPixels(units, scaleAcross_); }
int Window::PixelsDown(int units) const { return ToPixels(units, scaleDown_); }

QWidget* Window::editingWidget() const {
  QWidget* focus = widget_->focusWidget();
  if (focus != nullptr && focus == widget_->menuWidget()) return widget_->focusBeforeBar_;
  return focus;
}

void Window::Build() {
  Layout();
  CreateControls();
  // Tab order follows the controls' tab indices.
  std::vector<Control*> order;
  for (const auto& c : controls_)
    if (c->widget() != nullptr) order.push_back(c.get());
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
  AddMenuHandlers();
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->RaiseOpen();
  Event_Open();
  if (design_.Visible && !closed_) Show();
}

void Window::ApplyDesign(const WindowDesign& design) {
  design_ = design;
  widget_->setWindowTitle(ToQt(design.Title));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint;
  if (design.CloseButton) flags |= Qt::WindowCloseButtonHint;
  if (design.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
  if (design.MaximizeButton && design.Resizeable) flags |= Qt::WindowMaximizeButtonHint;
  widget_->setWindowFlags(flags);
  if (menuBar_ && !design.MenuBarVisible) widget_->menuBar()->hide();
  // The design gives the content area; the window adds its menu bar.
  const int bar = BarHeight();
  QWidget* content = contentWidget();
  const int width = PixelsAcross(design.Width), height = PixelsDown(design.Height);
  if (design.Resizeable) {
    widget_->setMinimumSize(std::max(PixelsAcross(design.MinWidth), 1),
                            std::max(PixelsDown(design.MinHeight), 1) + bar);
    widget_->setMaximumSize(std::min(PixelsAcross(design.MaxWidth), QWIDGETSIZE_MAX),
                            std::min(PixelsDown(design.MaxHeight) + bar, QWIDGETSIZE_MAX));
    widget_->resize(width, height + bar);
  } else {
    widget_->setFixedSize(width, height + bar);
  }
  content->resize(width, height);
}

void Window::MenuBar(std::shared_ptr<MenuItem> bar) {
  menuBar_ = std::move(bar);
  if (menuBar_) widget_->setMenuBar(MirrorBar(*menuBar_, *this, widget_.get(), widget_->focusBeforeBar_));
}

MenuItem* Window::MenuItemNamed(const std::string& name) const {
  return menuBar_ ? menuBar_->FindItem(name) : nullptr;
}

void Window::AddMenuHandler(const std::string& itemName, MenuHandler handler) {
  handlers_.Add(itemName, std::move(handler));
}

int Window::Top() const { return widget_->geometry().y(); }
int Window::Left() const { return widget_->geometry().x(); }

void Window::Top(int top) {
  QRect g = widget_->geometry();
  g.moveTop(top);
  widget_->setGeometry(g);
  if (shown_ && !widget_->isVisible()) QueueMapping();
}

void Window::Left(int left) {
  QRect g = widget_->geometry();
  g.moveLeft(left);
  widget_->setGeometry(g);
  if (shown_ && !widget_->isVisible()) QueueMapping();
}

int Window::Width() const { return ToUnits(contentWidget()->width(), scaleAcross_); }
int Window::Height() const { return ToUnits(contentWidget()->height(), scaleDown_); }

bool Window::OnSomeScreenAt(int top, int left) const {
  return WindowOnSomeScreen(top, left, contentWidget()->width(), contentWidget()->height());
}

int Window::BarHeight() const {
  if (!menuBar_ || !design_.MenuBarVisible) return 0;
  return widget_->menuBar()->sizeHint().height();
}

void Window::Resize(int width, int height) {
  const int bar = BarHeight();
  width = PixelsAcross(width);
  height = PixelsDown(height);
  width = std::clamp(width, widget_->minimumWidth(), widget_->maximumWidth());
  height = std::clamp(height + bar, widget_->minimumHeight(), widget_->maximumHeight()) - bar;
  widget_->resize(width, height + bar);
  // Offscreen and hidden windows get their resize event late; lay out now.
  contentWidget()->resize(width, height);
  LayOutControls();
}

void Window::LayOutControls() {
  for (const auto& c : controls_) Place(*c);
}

void Window::Place(Control& control) const {
  control.Place(contentWidget()->width(), contentWidget()->height(), PixelsAcross(design_.Width),
                PixelsDown(design_.Height));
}

std::string Window::Title() const { return FromQt(widget_->windowTitle()); }
bool Window::Visible() const { return shown_ && !closed_; }

// A shown window reaches the screen only when control is back in an event
// loop, and only where some screen can show it: a window opened and closed
// within one handler, or placed wholly off every screen, is never mapped,
// so it never flashes on the desktop.
void Window::Show() {
  if (closed_) return;
  shown_ = true;
  if (widget_->isVisible()) BringForward();
  else QueueMapping();
}

void Window::QueueMapping() {
  if (mappingQueued_) return;
  mappingQueued_ = true;
  QMetaObject::invokeMethod(widget_.get(), [this] {
    mappingQueued_ = false;
    if (closed_ || !shown_ || widget_->isVisible()) return;
    const QRect area = widget_->geometry();
    const auto screens = QGuiApplication::screens();
    if (std::none_of(screens.begin(), screens.end(),
                     [&area](const QScreen* screen) { return screen->geometry().intersects(area); }))
      return;
    FitOnScreen();
    widget_->show();
    BringForward();
  }, Qt::QueuedConnection);
}

// A window grown with the desktop's font can be larger than a small screen,
// its bottom buttons out of reach. Before it first shows, a resizable one
// is made no larger than the screen's free area (what is locked to both
// edges, a table's list, gets shorter), and one that the font pushed past
// the screen's right or bottom edge moves in by as much, never more: a
// place the user chose partly off the screen stays theirs.
void Window::FitOnScreen() {
  if (fitted_) return;
  fitted_ = true;
  if (scaleAcross_ <= 1 && scaleDown_ <= 1) return;
  QRect area = widget_->geometry();
  const QScreen* screen = QGuiApplication::screenAt(area.center());
  if (screen == nullptr) screen = QGuiApplication::screenAt(area.topLeft());
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QMargins frame = FrameMargins(*widget_);
  const int bar = BarHeight();
  if (design_.Resizeable) {
    const int width = std::min(area.width(), free.width() - frame.left() - frame.right());
    const int height = std::min(area.height(), free.height() - frame.top() - frame.bottom());
    if (width < area.width() || height < area.height()) {
      widget_->setMinimumSize(std::min(widget_->minimumWidth(), width), std::min(widget_->minimumHeight(), height));
      widget_->resize(width, height);
      contentWidget()->resize(width, height - bar);
      LayOutControls();
      area.setSize({width, height});
    }
  }
  // A window no code placed is placed by the window manager, on the screen.
  if (!widget_->testAttribute(Qt::WA_Moved)) return;
  const int grownAcross = std::max(0, area.width() - design_.Width);
  const int grownDown = std::max(0, area.height() - bar - design_.Height);
  const int pastRight = area.right() + frame.right() - free.right();
  const int pastBottom = area.bottom() + frame.bottom() - free.bottom();
  const int left = area.left() - std::clamp(pastRight, 0, grownAcross);
  const int top = area.top() - std::clamp(pastBottom, 0, grownDown);
  // Never moved in past the free area's other edge.
  const QPoint inside(std::max(left, std::min(area.left(), free.left() + frame.left())),
                      std::max(top, std::min(area.top(), free.top() + frame.top())));
  if (inside == area.topLeft()) return;
  area.moveTopLeft(inside);
  widget_->setGeometry(area);
}

// Restores a minimised window too: the window manager may offer the
// button although the design has none.
void Window::BringForward() {
  widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
  widget_->raise();
  widget_->activateWindow();
}

void Window::Close() {
  if (closing_ || closed_) return;
  // While its Close event runs the window is still the shared instance, so
  // what it closes in turn can still reach it.
  closing_ = true;
  struct Retire {
    Window& w;
    ~Retire() {
      w.closed_ = true;
      w.widget_->hide();
      SharedWindows::Retire(w);
    }
  } retire{*this};
  Event_Close();
}

void Window::CloseFromDesktop() { Close(); }

void Window::Refresh(bool) { widget_->update(); }

void Window::SetFocus() {
  widget_->raise();
  widget_->activateWindow();
}

void Window::Adopt(std::unique_ptr<Control> control) {
  controls_.push_back(std::move(control));
}

Control* Window::FindControl(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void Window::ThrowNoControl(const std::string& name) const {
  throw NilObjectException("no control named " + name + " in " + className_);
}

void Window::ThrowNoMenuItem(const std::string& name) const {
  throw NilObjectException("no menu item named " + name + " in the bar of " + className_);
}

void Window::PressDefaultButton() {
  for (const auto& c : controls_)
    if (auto* b = dynamic_cast<PushButton*>(c.get()); b && b->Default() && b->Enabled()) {
      b->Push();
      return;
    }
}

void Window::PressCancelButton() {
  for (const auto& c : controls_)
    if (auto* b = dynamic_cast<PushButton*>(c.get()); b && b->Cancel() && b->Enabled()) {
      b->Push();
      return;
    }
}

}  // namespace fw
