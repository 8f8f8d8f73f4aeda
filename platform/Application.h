#pragma once

#include <memory>
#include <string>

#include "MenuHandlers.h"

namespace fw {

class MenuItem;

// The application object: its menu bar, its menu handlers, its events and
// the version taken from the build's metadata.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual void Event_Open() {}
  virtual void Event_EnableMenuItems() {}

  void MenuBar(std::shared_ptr<MenuItem> bar);
  MenuItem* MenuBar() const;

  void AddMenuHandler(const std::string& itemName, MenuHandler handler);
  const MenuHandlers& Handlers() const { return handlers_; }

  int MajorVersion() const { return major_; }
  int MinorVersion() const { return minor_; }
  int BugVersion() const { return bug_; }
  const std::string& ShortVersion() const { return shortVersion_; }
  const std::string& LongVersion() const { return longVersion_; }

  // The metadata normally comes from the build; tests may replace it.
  void SetVersion(int major, int minor, int bug, std::string shortVersion,
                  std::string longVersion);

 private:
  std::shared_ptr<MenuItem> menuBar_;
  MenuHandlers handlers_;
  int major_;
  int minor_;
  int bug_;
  std::string shortVersion_;
  std::string longVersion_;
};

// Makes app the application object (owned by the runtime from then on).
void RuntimeRegisterAppObject(std::unique_ptr<Application> app);
Application* TheApplication();
// Drops the application object; the runtime does this only for tests.
void RuntimeReleaseAppObject();

}  // namespace fw
