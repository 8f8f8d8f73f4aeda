#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Dialogs.h"

namespace fw {

// Dialogs for tests: answers come from a queue in the order the dialogs
// open, and every dialog is recorded. A question, file, print or message
// dialog without a queued answer of its kind is recorded in Unexpected and
// answered as cancelled; plain message boxes need no answer.
class ScriptedDialogs : public Dialogs {
 public:
  using PageFactory = std::function<std::unique_ptr<Graphics>()>;

  struct Question {
    std::string Prompt;
    int Style = 0;  // the style's code, as it reached the layer
    std::string Title;
    std::string Shown;  // the prompt as a real message box shows it
  };

  // Queue answers; a message box's answer is its button's code.
  void AnswerMsgBox(int code);
  void AnswerFile(std::optional<std::string> path);  // nullopt: cancel
  void AnswerPrinter(PageFactory page);              // empty: cancel
  void AnswerMessageDialog(MessageDialogResult result);
  // Runs while a plain message box is up (e.g. to check the screen).
  std::function<void(const std::string&)> OnMsgBox;
  // Runs while a question is up, before it takes its answer (e.g. to end
  // the session meanwhile).
  std::function<void(const std::string&)> OnQuestion;

  // What was shown.
  std::vector<std::string> Messages;
  std::vector<Question> Questions;
  std::vector<FileDialogRequest> FileDialogs;
  std::vector<MessageDialog> MessageDialogs;
  int PrintDialogs = 0;
  int Beeps = 0;
  std::vector<std::string> URLs;
  std::vector<std::string> Unexpected;
  // Answers queued but never asked for.
  std::size_t PendingAnswers() const { return answers_.size(); }

  void MsgBox(const std::string& text) override;
  MsgBoxButton MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) override;
  MessageDialogResult ShowMessageDialog(const MessageDialog& dialog) override;
  std::optional<FolderItem> ShowFileDialog(const FileDialogRequest& request) override;
  std::unique_ptr<Graphics> OpenPrinterDialog() override;
  void Beep() override { ++Beeps; }
  void ShowURL(const std::string& url) override { URLs.push_back(url); }

 private:
  struct FileAnswer {
    std::optional<std::string> path;
  };
  using Answer = std::variant<int, FileAnswer, PageFactory, MessageDialogResult>;
  template <typename T>
  std::optional<T> Take(const std::string& what);
  std::deque<Answer> answers_;
};

}  // namespace fw
