#include "FolderItem.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "TextStreams.h"

namespace fw {

namespace fs = std::filesystem;

std::string FolderItem::Name() const {
  std::string_view path = path_;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<FolderItem> FolderItem::Child(const std::string& name) const {
  // A name that climbs out of the folder or names it again is no child.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::nullopt;
  if (path_.empty() || path_.back() == '/') return FolderItem(path_ + name);
  return FolderItem(path_ + "/" + name);
}

bool FolderItem::Exists() const {
  std::error_code error;
  return !path_.empty() && fs::exists(path_, error);
}

bool FolderItem::IsDirectory() const {
  std::error_code error;
  return !path_.empty() && fs::is_directory(path_, error);
}

bool FolderItem::Delete() const {
  std::error_code error;
  return !path_.empty() && fs::remove(path_, error) && !error;
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const { return TextOutputStream::Create(*this); }

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const { return TextInputStream::Open(*this); }

namespace SpecialFolder {

namespace {

// The environment is read on every call: tests give each test its own.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return "/";
}

}  // namespace

FolderItem Preferences() {
  std::string base = Environment("XDG_CONFIG_HOME");
  if (base.empty()) base = HomeFolder() + "/.config";
  const std::string path = base + "/Vantory";
  // Callers write into it next; a failure shows up there.
  std::error_code error;
  fs::create_directories(path, error);
  return FolderItem(path);
}

FolderItem Documents() {
  std::string documents = Environment("XDG_DOCUMENTS_DIR");
  if (!documents.empty()) return FolderItem(documents);
  const std::string home = HomeFolder();
  std::error_code error;
  if (fs::is_directory(home + "/Documents", error)) return FolderItem(home + "/Documents");
  return FolderItem(home);
}

}  // namespace SpecialFolder

}  // namespace fw
