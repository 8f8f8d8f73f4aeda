/*
 * Keeps the Enabled flags of a menu tree in step with the front window, and routes a chosen item
 * to a handler. UpdateEnabling walks the bar that BarOf picks and recomputes each AutoEnable item
 * from the registered handlers and from EditCan. Choose runs that update first, so a choice is
 * judged against the current focus, then tries the window, the application and standard editing in
 * turn.
 */
#include "Menus.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include "Application.h"
#include "MenuItem.h"
#include "Window.h"

namespace fw::Menus {
namespace {

// The front window's own bar wins; otherwise the application's bar is used, or nullptr when there
// is no application.
MenuItem* BarOf(Window* front) {
  if (front != nullptr && front->MenuBar() != nullptr) return front->MenuBar();
  Application* app = TheApplication();
  return app != nullptr ? app->MenuBar() : nullptr;
}

// With no front window, the application-wide focus widget stands in, so the Edit items still
// follow the focused text control.
QWidget* FocusedWidget(Window* front) {
  if (front != nullptr && front->widget() != nullptr) return front->editingWidget();
  return QApplication::focusWidget();
}

// What the standard Edit items can do on the focused text control.
bool EditCan(Window* front, const std::string& name) {
  QWidget* focus = FocusedWidget(front);
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    const bool writable = !line->isReadOnly();
    if (name == "EditUndo") return writable && line->isUndoAvailable();
    if (name == "EditCut" || name == "EditClear") return writable && line->hasSelectedText();
    // A line edit that hides its text, such as a password field, never offers Copy.
    if (name == "EditCopy") return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    if (name == "EditPaste") return writable && !QApplication::clipboard()->text().isEmpty();
    if (name == "EditSelectAll") return !line->text().isEmpty();
  } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    const bool writable = !text->isReadOnly();
    const bool selection = text->textCursor().hasSelection();
    if (name == "EditUndo") return writable && text->document()->isUndoAvailable();
    if (name == "EditCut" || name == "EditClear") return writable && selection;
    if (name == "EditCopy") return selection;
    if (name == "EditPaste") return writable && text->canPaste();
    if (name == "EditSelectAll") return !text->document()->isEmpty();
  }
  // Any other widget or item name can do nothing here.
  return false;
}

void EditDo(Window* front, const std::string& name) {
  QWidget* focus = FocusedWidget(front);
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    if (name == "EditUndo") line->undo();
    else if (name == "EditCut") line->cut();
    else if (name == "EditCopy") line->copy();
    else if (name == "EditPaste") line->paste();
    else if (name == "EditClear") line->del();
    else if (name == "EditSelectAll") line->selectAll();
  } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    if (name == "EditUndo") text->undo();
    else if (name == "EditCut") text->cut();
    else if (name == "EditCopy") text->copy();
    else if (name == "EditPaste") text->paste();
    else if (name == "EditClear") text->textCursor().removeSelectedText();
    else if (name == "EditSelectAll") text->selectAll();
  }
}

void ResetEnabling(MenuItem& node, Window* front, Application* app) {
  for (int i = 0; i < node.Count(); ++i) {
    MenuItem& item = *node.Item(i);
    if (item.AutoEnable) {
      // Menu titles stay enabled; their items decide for themselves.
      item.Enabled = item.Count() > 0 ||
                     (front != nullptr && front->Handlers().Has(item.Name)) ||
                     (app != nullptr && app->Handlers().Has(item.Name)) ||
                     EditCan(front, item.Name);
    }
    // Descends into every item, AutoEnable or not, so a fixed menu title still has its items
    // recomputed.
    ResetEnabling(item, front, app);
  }
}

}  // namespace

void UpdateEnabling(Window* front) {
  Application* app = TheApplication();
  if (MenuItem* bar = BarOf(front)) ResetEnabling(*bar, front, app);
  // Runs after the automatic pass, so whatever the application sets there overrides it.
  if (app != nullptr) app->Event_EnableMenuItems();
}

bool Choose(Window* front, const std::string& itemName) {
  UpdateEnabling(front);
  MenuItem* bar = BarOf(front);
  MenuItem* item = bar != nullptr ? bar->FindItem(itemName) : nullptr;
  if (item == nullptr || !item->Enabled) return false;
  // A handler that returns False passes the choice on to the next in line.
  if (front != nullptr && front->Handlers().Has(itemName) && front->Handlers().Run(itemName))
    return true;
  Application* app = TheApplication();
  if (app != nullptr && app->Handlers().Has(itemName) && app->Handlers().Run(itemName)) return true;
  // Counts as handled even when the focus is not a text control and EditDo does nothing.
  EditDo(front, itemName);
  return true;
}

std::string QtShortcut(const std::string& shortcut) {
  std::string result;
  std::size_t start = 0;
  // Splits on '+' and maps each part on its own; start may reach the size, so a trailing '+' still
  // yields an empty last part. Example: "Cmd+Shift+P" becomes "Ctrl+Shift+P", and an empty
  // shortcut gives an empty result.
  while (start <= shortcut.size() && !shortcut.empty()) {
    std::size_t plus = shortcut.find('+', start);
    std::string part = shortcut.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (part == "Cmd") part = "Ctrl";
    if (!result.empty()) result += '+';
    result += part;
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return result;
}

}  // namespace fw::Menus
