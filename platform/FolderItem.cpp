#include "FolderItem.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "QtText.h"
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

bool FolderItem::IsWriteable() const {
  if (path_.empty()) return false;
  return ::access(path_.c_str(), IsDirectory() ? W_OK | X_OK : W_OK) == 0;
}

FolderItem FolderItem::Parent() const { return FolderItem(PathFromQt(QFileInfo(PathToQt(path_)).absolutePath())); }

FolderItem FolderItem::LinkTarget() const {
  // The same walk as QSaveFile's, so that the file named is the one it
  // writes; a loop of links is left as it is.
  QFileInfo item(PathToQt(path_));
  for (int depth = 0; depth < 128 && item.isSymLink(); ++depth) item.setFile(item.symLinkTarget());
  if (item.isSymLink()) return *this;
  return FolderItem(PathFromQt(item.filePath()));
}

bool FolderItem::Delete() const {
  std::error_code error;
  return !path_.empty() && fs::remove(path_, error) && !error;
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const { return TextOutputStream::Create(*this); }

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(std::string* error) const {
  return TextInputStream::Open(*this, error);
}

namespace SpecialFolder {

// Qt reads the environment on every call: tests give each test its own.
FolderItem Preferences() {
  // $XDG_CONFIG_HOME, else ~/.config: where the tables have always been.
  const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/Vantory");
  // Callers that need it check that it is a folder.
  QDir().mkpath(path);
  return FolderItem(PathFromQt(path));
}

FolderItem Documents() {
  // user-dirs.dirs names a translated or moved folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (QFileInfo(documents).isDir()) return FolderItem(PathFromQt(documents));
  return FolderItem(PathFromQt(QDir::homePath()));
}

}  // namespace SpecialFolder

}  // namespace fw
