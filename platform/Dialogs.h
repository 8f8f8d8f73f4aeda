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

// Every dialog, the beep and ShowURL go through one interface, so tests can
// answer them from a script. All text reaches the screen as plain text.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with only an OK button.
  virtual void MsgBox(const std::string& text) = 0;
  // A message box with buttons by style (0 OK, 1 OK/Cancel, 2 Abort/Retry/
  // Ignore, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; +16 stop, +32
  // question, +48 caution, +64 note icon; +256 second, +512 third button is
  // the default). Returns the pressed button's code: 1 OK, 2 Cancel,
  // 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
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

// The real dialogs, on Qt.
std::unique_ptr<Dialogs> MakeQtDialogs();

// Short forms the program calls.
void MsgBox(const std::string& text);
int MsgBox(const std::string& prompt, int style, const std::string& title = "");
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
  int Icon = 0;  // 0 note, 1 caution, 2 stop, 3 question
  Button ActionButton{"OK", true};
  Button CancelButton{"Cancel", false};
  Button AlternateActionButton{"Don't Save", false};

  // The pressed button, one of this dialog's own, or nullptr.
  Button* ShowModal();
};

}  // namespace fw
