/*
 * Swaps Qt's application font for a given family and point size while a DesktopFont lives, and
 * checks whether a label's, push button's or line edit's text fits the room its style leaves it.
 * TextCutOff first rules out controls that are hidden or reach past their parent, then picks a
 * measuring helper by widget type. Each helper returns the text, the size it needs under the
 * widget's own font metrics, and the contents rectangle, and the caller compares the two sizes.
 */
#include "DesktopFont.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>

#include "Control.h"
#include "QtText.h"
#include "Window.h"

namespace testing_support {

// Keeps QFont out of the header, which holds only a pointer to this.
struct DesktopFont::Saved {
  QFont font;
};

// The current application font is saved before it is replaced, so the destructor can put it back.
DesktopFont::DesktopFont(const std::string& family, double points)
    : saved_(std::make_unique<Saved>(Saved{QApplication::font()})) {
  QFont font(QString::fromStdString(family));
  font.setPointSizeF(points);
  QApplication::setFont(font);
}

DesktopFont::~DesktopFont() { QApplication::setFont(saved_->font); }

namespace {

// What the text needs and the room it has, with the widget's own font.
struct Fit {
  QString text;
  QSize need;
  QRect room;
};

Fit LabelFit(const QLabel& label) {
  const QRect room = label.contentsRect();
  // Passing the label's word wrap makes boundingRect break lines within the room's width. A
  // wrapped label then reports a taller size rather than one over-wide line.
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  return {label.text(), label.fontMetrics().boundingRect(room, flags, label.text()).size(), room};
}

Fit ButtonFit(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  // Default and auto-default buttons can get a different contents rectangle from the style, so the
  // option must carry the same features the button has.
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  // TextShowMnemonic keeps a shortcut marker such as the one in "&Save" from being measured as a
  // character.
  return {button.text(), button.fontMetrics().size(Qt::TextShowMnemonic, button.text()), room};
}

Fit FieldFit(const QLineEdit& field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  // Without a frame the width is zero, so the style leaves no room for a border.
  option.lineWidth =
      field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
  // Qt's line edit keeps 2 pixels across and 1 down inside its contents.
  const QRect room = field.style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                         .marginsRemoved(field.textMargins())
                         .adjusted(2, 1, -2, -1);
  const QFontMetrics metrics = field.fontMetrics();
  // A line edit shows one line: its width is the text's advance, and its height is one line of the
  // font.
  return {field.text(), QSize(metrics.horizontalAdvance(field.text()), metrics.height()), room};
}

}  // namespace

std::string TextCutOff(const fw::Control& control) {
  const QWidget* widget = control.widget();
  // A missing or hidden widget shows nothing, so nothing is cut.
  if (widget == nullptr || widget->isHidden()) return {};
  const QWidget* window = widget->parentWidget();
  // geometry() is in the parent's coordinates, which is what the parent's own rect() uses. A
  // widget at x 10 and 100 wide inside a window 105 wide fails here.
  if (!window->rect().contains(widget->geometry()))
    return control.Name() + " reaches past its window's edge";
  Fit fit;
  // Only these three widget types are measured; any other control reports nothing.
  if (const auto* label = qobject_cast<const QLabel*>(widget)) fit = LabelFit(*label);
  else if (const auto* button = qobject_cast<const QPushButton*>(widget)) fit = ButtonFit(*button);
  else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) fit = FieldFit(*field);
  else return {};
  // Both sides must fit. For example, a need of 120 x 18 against a room of 110 x 20 fails on width
  // and reports "needs 120 x 18 px, has 110 x 20".
  if (fit.need.width() <= fit.room.width() && fit.need.height() <= fit.room.height()) return {};
  return control.Name() + " \"" + fw::FromQt(fit.text) + "\" needs " + std::to_string(fit.need.width()) +
         " x " + std::to_string(fit.need.height()) + " px, has " + std::to_string(fit.room.width()) + " x " +
         std::to_string(fit.room.height());
}

PixelSize ContentPixels(const fw::Window& window) {
  return {window.contentWidget()->width(), window.contentWidget()->height()};
}

}  // namespace testing_support
