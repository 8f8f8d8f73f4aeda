#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolderItem.h"

namespace fw {

class Graphics;
class MessageDialog;

// What a file dialog is asked to show.
struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  std::string Title;
  std::string InitialDirectory;   // a folder path, or empty
  std::string SuggestedFileName;  // save dialogs
  std::string Filter;             // file-type filter; blank names no type
};

enum class MessageDialogResult { Action, Alternate, Cancel, None };

// A message box's style code: one set of buttons, plus at most one icon,
// plus which button is the default (the first unless one is named).
enum class MsgBoxStyle {
  OK = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  StopIcon = 16,
  QuestionIcon = 32,
  CautionIcon = 48,
  NoteIcon = 64,
  SecondButtonDefault = 256,
  ThirdButtonDefault = 512,
};
constexpr MsgBoxStyle operator|(MsgBoxStyle a, MsgBoxStyle b) {
  return static_cast<MsgBoxStyle>(static_cast<int>(a) | static_cast<int>(b));
}

// The code of the button pressed in a message box.
enum class MsgBoxButton { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The icon a MessageDialog shows.
enum class MessageDialogIcon { Note = 0, Caution = 1, Stop = 2, Question = 3 };

// Every dialog, the beep and ShowURL go through one interface, so tests can
// answer them from a script. All text reaches the screen as plain text.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with only an OK button.
  virtual void MsgBox(const std::string& text) = 0;
  // A message box with buttons, icon and default button by style; returns
  // the pressed button.
  virtual MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) = 0;
  virtual MessageDialogResult ShowMessageDialog(const MessageDialog& dialog) = 0;
  virtual std::optional<FolderItem> ShowFileDialog(const FileDialogRequest& request) = 0;
  // The print dialog: the first page of the job, or nullptr when cancelled.
  virtual std::unique_ptr<Graphics> OpenPrinterDialog() = 0;
  virtual void Beep() = 0;
  // Hands a web address or a mailto: link to the desktop.
  virtual void ShowURL(const std::string& url) = 0;
};

// The dialogs in use: the real ones unless a test installed its own.
Dialogs& TheDialogs();
// Installs dialogs (nullptr: back to the real ones); returns the previous.
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs);

// What a message box shows of text: a line too long for the screen is
// shortened in the middle with "…" (a name of any length shows at once).
std::string MessageBoxText(const std::string& text);

// The real dialogs, on Qt.
std::unique_ptr<Dialogs> MakeQtDialogs();

// Short forms the program calls.
void MsgBox(const std::string& text);
MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title = "");
void Beep();
void ShowURL(const std::string& url);
std::unique_ptr<Graphics> OpenPrinterDialog();

// Open and save dialogs with the framework's shape.
class OpenDialog {
 public:
  std::string Title;
  std::optional<FolderItem> InitialDirectory;
  std::string Filter;
  std::optional<FolderItem> ShowModal() const;
};

class SaveAsDialog {
 public:
  std::string Title;
  std::optional<FolderItem> InitialDirectory;
  std::string SuggestedFileName;
  std::string Filter;
  std::optional<FolderItem> ShowModal() const;
};

// The save dialog with a file-type filter and a suggested name, opened in
// the documents folder.
std::optional<FolderItem> GetSaveFolderItem(const std::string& filter,
                                            const std::string& suggestedName);

// A dialog with an action, an alternate and a cancel button.
class MessageDialog {
 public:
  struct Button {
    std::string Caption;
    bool Visible = false;
  };
  std::string Title;
  std::string Message;
  std::string Explanation;
  MessageDialogIcon Icon = MessageDialogIcon::Note;
  Button ActionButton{"OK", true};
  Button CancelButton{"Cancel", false};
  Button AlternateActionButton{"Don't Save", false};

  // The pressed button, one of this dialog's own, or nullptr.
  Button* ShowModal();
};

}  // namespace fw
