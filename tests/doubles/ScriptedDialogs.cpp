/*
 * Each Answer call appends to one queue that mixes answers of every kind. Each dialog first
 * records what it was shown, then takes the front answer if that answer is of the kind it needs. A
 * mismatch leaves the queue untouched, so one wrong answer at the front holds back every later
 * dialog until a dialog of its own kind consumes it.
 */
#include "ScriptedDialogs.h"

#include "Graphics.h"

namespace fw {

void ScriptedDialogs::AnswerMsgBox(int code) { answers_.emplace_back(code); }
void ScriptedDialogs::AnswerFile(std::optional<std::string> path) { answers_.emplace_back(FileAnswer{std::move(path)}); }
void ScriptedDialogs::AnswerPrinter(PageFactory page) { answers_.emplace_back(std::move(page)); }
void ScriptedDialogs::AnswerMessageDialog(MessageDialogResult result) { answers_.emplace_back(result); }

// Pops the front answer only when it holds a T. Otherwise it records what in Unexpected and
// returns nullopt without changing the queue.
template <typename T>
std::optional<T> ScriptedDialogs::Take(const std::string& what) {
  if (answers_.empty() || !std::holds_alternative<T>(answers_.front())) {
    Unexpected.push_back(what);
    return std::nullopt;
  }
  T answer = std::get<T>(std::move(answers_.front()));
  answers_.pop_front();
  return answer;
}

void ScriptedDialogs::MsgBox(const std::string& text) {
  Messages.push_back(text);
  if (OnMsgBox) OnMsgBox(text);
}

MsgBoxButton ScriptedDialogs::MsgBox(const std::string& prompt, MsgBoxStyle style, const std::string& title) {
  Questions.push_back({prompt, static_cast<int>(style), title, MessageBoxText(prompt)});
  if (OnQuestion) OnQuestion(prompt);
  // An int answer is cast to a button as it stands. With no int answer, the question counts as
  // cancelled.
  return static_cast<MsgBoxButton>(
      Take<int>("question: " + prompt).value_or(static_cast<int>(MsgBoxButton::Cancel)));
}

MessageDialogResult ScriptedDialogs::ShowMessageDialog(const MessageDialog& dialog) {
  MessageDialogs.push_back(dialog);
  return Take<MessageDialogResult>("message dialog: " + dialog.Message).value_or(MessageDialogResult::Cancel);
}

std::optional<FolderItem> ScriptedDialogs::ShowFileDialog(const FileDialogRequest& request) {
  FileDialogs.push_back(request);
  auto answer = Take<FileAnswer>(request.kind == FileDialogRequest::Kind::Open ? "open dialog" : "save dialog");
  if (!answer || !answer->path) return std::nullopt;
  return FolderItem(*answer->path);
}

std::unique_ptr<Graphics> ScriptedDialogs::OpenPrinterDialog() {
  ++PrintDialogs;
  auto factory = Take<PageFactory>("print dialog");
  // An empty factory means a cancelled print dialog, just like having no answer. The page itself
  // is made only here, at the moment the dialog opens.
  if (!factory || !*factory) return nullptr;
  return (*factory)();
}

}  // namespace fw
