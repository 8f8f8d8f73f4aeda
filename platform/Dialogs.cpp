#include "Dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Graphics.h"
#include "Runtime.h"
#include "PrinterGraphics.h"
#include "QtText.h"
#include "SessionEnd.h"

namespace fw {
namespace {

std::unique_ptr<Dialogs>& Installed() {
  static std::unique_ptr<Dialogs> dialogs;
  return dialogs;
}

// Every label of a message box shows plain text, the informative one too.
void MakePlain(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  const auto labels = box.findChildren<QLabel*>();
  for (QLabel* label : labels) label->setTextFormat(Qt::PlainText);
}

// One part of a style code: the buttons (mask 7) or the icon (0x70).
MsgBoxStyle PartOf(MsgBoxStyle style, int mask) {
  return static_cast<MsgBoxStyle>(static_cast<int>(style) & mask);
}
bool Has(MsgBoxStyle style, MsgBoxStyle flag) { return PartOf(style, static_cast<int>(flag)) == flag; }

QMessageBox::Icon IconOfStyle(MsgBoxStyle style) {
  switch (PartOf(style, 0x70)) {
    case MsgBoxStyle::StopIcon: return QMessageBox::Critical;
    case MsgBoxStyle::QuestionIcon: return QMessageBox::Question;
    case MsgBoxStyle::CautionIcon: return QMessageBox::Warning;
    case MsgBoxStyle::NoteIcon: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// What a question answers when it is closed without a button: OK where OK
// is its only button, else Cancel.
MsgBoxButton Unanswered(MsgBoxStyle style) {
  return PartOf(style, 7) == MsgBoxStyle::OK ? MsgBoxButton::OK : MsgBoxButton::Cancel;
}

// The screen a dialog opens on: the one under the mouse.
QScreen* DialogScreen() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Message text as a dialog lays it out, each line on its own. An
// unbreakable run (a name, a folder's name in a path) may take three
// quarters of the screen, so the box, with its icon and margins, stays
// narrower than the screen; a line of words or a path, which wraps after
// each "/", may wrap over eight such widths, so a long path in an error
// stays whole even at a large font. Only what is longer, a name of any
// length above all, is shortened in the middle with "…", its start and
// end kept.
QString MessageText(std::string_view text, const QFont& font) {
  constexpr int kLines = 8;
  const QScreen* screen = DialogScreen();
  const int width = screen != nullptr ? std::min(screen->availableGeometry().width() * 3 / 4, 1000) : 600;
  return ElideLines(ToQtShownLines(text), font, width, kLines);
}

// The font Qt gives a message box's text.
QString MessageBoxQtText(std::string_view text) {
  return MessageText(text, QApplication::font("QMessageBoxLabel"));
}

class QtDialogs : public Dialogs {
 public:
  void MsgBox(const std::string& text) override { MsgBox(text, MsgBoxStyle::OK, ""); }

  MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) override {
    QMessageBox box(IconOfStyle(style), title.empty() ? QApplication::applicationName() : ToQtLines(title),
                    MessageBoxQtText(prompt));
    struct Choice {
      const char* caption;
      MsgBoxButton code;
      QMessageBox::ButtonRole role;
    };
    using enum MsgBoxButton;
    const Choice ok{"OK", OK, QMessageBox::AcceptRole}, cancel{"Cancel", Cancel, QMessageBox::RejectRole},
        abort{"Abort", Abort, QMessageBox::RejectRole}, retry{"Retry", Retry, QMessageBox::AcceptRole},
        ignore{"Ignore", Ignore, QMessageBox::AcceptRole}, yes{"Yes", Yes, QMessageBox::YesRole},
        no{"No", No, QMessageBox::NoRole};
    const MsgBoxStyle buttonsOfStyle = PartOf(style, 7);
    std::vector<Choice> choices;
    switch (buttonsOfStyle) {
      case MsgBoxStyle::OKCancel: choices = {ok, cancel}; break;
      case MsgBoxStyle::AbortRetryIgnore: choices = {abort, retry, ignore}; break;
      case MsgBoxStyle::YesNoCancel: choices = {yes, no, cancel}; break;
      case MsgBoxStyle::YesNo: choices = {yes, no}; break;
      case MsgBoxStyle::RetryCancel: choices = {retry, cancel}; break;
      default: choices = {ok}; break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices) buttons.push_back(box.addButton(c.caption, c.role));
    const std::size_t defaultIndex = Has(style, MsgBoxStyle::ThirdButtonDefault)    ? 2
                                     : Has(style, MsgBoxStyle::SecondButtonDefault) ? 1
                                                                                    : 0;
    if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex]);
    for (std::size_t i = 0; i < choices.size(); ++i)
      if (choices[i].code == Cancel) box.setEscapeButton(buttons[i]);
    MakePlain(box);
    UserWait wait;
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) return choices[i].code;
    return Unanswered(style);
  }

  // Built here rather than on QMessageBox, which grows with its informative
  // text until the dialog and its buttons leave the screen: the explanation
  // scrolls instead, in a dialog that never outgrows the available area.
  MessageDialogResult ShowMessageDialog(const MessageDialog& dialog) override {
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion};
    QDialog box;
    box.setWindowTitle(ToQtLines(dialog.Title));
    auto* layout = new QGridLayout(&box);
    if (const auto kind = static_cast<std::size_t>(dialog.Icon); kind < std::size(icons)) {
      auto* icon = new QLabel;
      QStyle* style = box.style();
      const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
      icon->setPixmap(style->standardIcon(icons[kind], nullptr, &box).pixmap(size, size));
      layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    }
    auto* message = new QLabel;
    message->setObjectName(QStringLiteral("message"));
    message->setText(MessageText(dialog.Message, message->font()));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message, 0, 1);
    // The explanation is kept whole: it scrolls in an area of its own, and
    // what reaches it is no larger than a reply may be.
    if (!dialog.Explanation.empty()) {
      auto* explanation = new QLabel(ToQtLines(dialog.Explanation));
      explanation->setObjectName(QStringLiteral("explanation"));
      explanation->setTextFormat(Qt::PlainText);
      explanation->setWordWrap(true);
      explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      auto* scroll = new QScrollArea;
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setWidget(explanation);
      layout->addWidget(scroll, 1, 1);
      layout->setRowStretch(1, 1);
    }

    auto* buttons = new QDialogButtonBox;
    QPushButton* action = nullptr;
    QPushButton* alternate = nullptr;
    QPushButton* cancel = nullptr;
    if (dialog.ActionButton.Visible)
      action =
          buttons->addButton(ToQtLines(dialog.ActionButton.Caption), QDialogButtonBox::AcceptRole);
    if (dialog.AlternateActionButton.Visible)
      alternate = buttons->addButton(ToQtLines(dialog.AlternateActionButton.Caption),
                                     QDialogButtonBox::ActionRole);
    if (dialog.CancelButton.Visible)
      cancel =
          buttons->addButton(ToQtLines(dialog.CancelButton.Caption), QDialogButtonBox::RejectRole);
    if (action != nullptr) action->setDefault(true);
    layout->addWidget(buttons, 2, 0, 1, 2);
    QAbstractButton* clicked = nullptr;
    QObject::connect(buttons, &QDialogButtonBox::clicked, &box, [&](QAbstractButton* button) {
      clicked = button;
      box.done(QDialog::Accepted);
    });

    // The frame and title bar come on top of the dialog's own size.
    if (const QScreen* screen = DialogScreen(); screen != nullptr)
      box.setMaximumSize(screen->availableGeometry().size() * 0.9);
    UserWait wait;
    box.exec();
    if (clicked != nullptr && clicked == action) return MessageDialogResult::Action;
    if (clicked != nullptr && clicked == alternate) return MessageDialogResult::Alternate;
    // Escape or the close box count as the cancel button where there is one.
    return cancel != nullptr ? MessageDialogResult::Cancel : MessageDialogResult::None;
  }

  std::optional<FolderItem> ShowFileDialog(const FileDialogRequest& request) override {
    QString chosen;
    QString filter;
    if (!request.Filter.empty() && request.Filter != " ") filter = ToQtLines(request.Filter);
    UserWait wait;
    if (request.kind == FileDialogRequest::Kind::Open) {
      chosen = QFileDialog::getOpenFileName(nullptr, ToQtLines(request.Title),
                                            PathToQt(request.InitialDirectory), filter);
    } else {
      QString start = PathToQt(request.InitialDirectory);
      if (!request.SuggestedFileName.empty())
        start = (start.isEmpty() ? QString() : start + "/") + PathToQt(request.SuggestedFileName);
      chosen = QFileDialog::getSaveFileName(nullptr, ToQtLines(request.Title), start, filter);
    }
    if (chosen.isEmpty()) return std::nullopt;
    return FolderItem(PathFromQt(chosen));
  }

  std::unique_ptr<Graphics> OpenPrinterDialog() override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get());
    UserWait wait;
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<PrinterGraphics>(std::move(printer));
  }

  void Beep() override { QApplication::beep(); }

  void ShowURL(const std::string& url) override {
    QDesktopServices::openUrl(QUrl(ToQt(url)));
  }
};

// The dialogs in use as the program reaches them: the installed ones, unless
// nobody is there to answer (the session is ending, or the session manager's
// save runs). Then nothing is shown, and nothing waits: a message goes to
// standard error, the session's log; a question counts as cancelled, a file
// or print dialog as closed. A dialog that was up when the end came counts
// the same, whatever answer it got.
class SessionDialogs : public Dialogs {
 public:
  void MsgBox(const std::string& text) override {
    if (Unattended(text)) return;
    Target().MsgBox(text);
  }
  MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) override {
    if (Unattended("not asked: " + prompt)) return Unanswered(style);
    const MsgBoxButton answer = Target().MsgBox(prompt, style, title);
    return SessionEnd::Unattended() ? Unanswered(style) : answer;
  }
  MessageDialogResult ShowMessageDialog(const MessageDialog& dialog) override {
    const MessageDialogResult cancelled =
        dialog.CancelButton.Visible ? MessageDialogResult::Cancel : MessageDialogResult::None;
    if (Unattended("not asked: " + dialog.Message)) return cancelled;
    const MessageDialogResult answer = Target().ShowMessageDialog(dialog);
    return SessionEnd::Unattended() ? cancelled : answer;
  }
  std::optional<FolderItem> ShowFileDialog(const FileDialogRequest& request) override {
    if (SessionEnd::Unattended()) return std::nullopt;
    auto chosen = Target().ShowFileDialog(request);
    if (SessionEnd::Unattended()) return std::nullopt;
    return chosen;
  }
  std::unique_ptr<Graphics> OpenPrinterDialog() override {
    if (SessionEnd::Unattended()) return nullptr;
    auto page = Target().OpenPrinterDialog();
    if (SessionEnd::Unattended()) return nullptr;
    return page;
  }
  void Beep() override {
    if (!SessionEnd::Unattended()) Target().Beep();
  }
  void ShowURL(const std::string& url) override {
    if (!SessionEnd::Unattended()) Target().ShowURL(url);
  }

 private:
  static Dialogs& Target() {
    if (!Installed()) Installed() = MakeQtDialogs();
    return *Installed();
  }
  // True, having logged the text, when nobody is there to answer. The log
  // has no screen to fit: it keeps paths whole, and shortens in the middle
  // only what no reader wants whole (a name of millions of characters).
  static bool Unattended(const std::string& text) {
    if (!SessionEnd::Unattended()) return false;
    constexpr qsizetype kKept = 2000;
    QString shown = ToQt(text);
    if (shown.size() > 2 * kKept) shown = shown.left(kKept) + QStringLiteral("…") + shown.right(kKept);
    const std::string line = FromQt(shown);
    std::fprintf(stderr, "Vantory: %s\n", line.c_str());
    std::fflush(stderr);
    return true;
  }
};

}  // namespace

std::string MessageBoxText(const std::string& text) {
  return FromQt(MessageBoxQtText(text));
}

std::unique_ptr<Dialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

Dialogs& TheDialogs() {
  static SessionDialogs dialogs;
  return dialogs;
}

std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs) {
  std::unique_ptr<Dialogs> previous = std::move(Installed());
  Installed() = std::move(dialogs);
  return previous;
}

void MsgBox(const std::string& text) { TheDialogs().MsgBox(text); }
MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) {
  return TheDialogs().MsgBox(prompt, style, title);
}
void Beep() { TheDialogs().Beep(); }
void ShowURL(const std::string& url) { TheDialogs().ShowURL(url); }
std::unique_ptr<Graphics> OpenPrinterDialog() { return TheDialogs().OpenPrinterDialog(); }

std::optional<FolderItem> OpenDialog::ShowModal() const {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::Open;
  request.Title = Title;
  request.InitialDirectory = InitialDirectory ? InitialDirectory->Path() : std::string();
  request.Filter = Filter;
  return TheDialogs().ShowFileDialog(request);
}

std::optional<FolderItem> SaveAsDialog::ShowModal() const {
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::Save;
  request.Title = Title;
  request.InitialDirectory = InitialDirectory ? InitialDirectory->Path() : std::string();
  request.SuggestedFileName = SuggestedFileName;
  request.Filter = Filter;
  return TheDialogs().ShowFileDialog(request);
}

std::optional<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& suggestedName) {
  SaveAsDialog dialog;
  // Where Load File and Save File start too, not the process's working folder.
  dialog.InitialDirectory = SpecialFolder::Documents();
  dialog.Filter = filter;
  dialog.SuggestedFileName = suggestedName;
  return dialog.ShowModal();
}

MessageDialog::Button* MessageDialog::ShowModal() {
  switch (TheDialogs().ShowMessageDialog(*this)) {
    case MessageDialogResult::Action: return &ActionButton;
    case MessageDialogResult::Alternate: return &AlternateActionButton;
    case MessageDialogResult::Cancel: return &CancelButton;
    case MessageDialogResult::None: break;
  }
  return nullptr;
}

}  // namespace fw
