/*
 * Keeps the single process-wide application object in a function-local unique_ptr.
 * RuntimeRegisterAppObject sets it, TheApplication reads it and RuntimeReleaseAppObject destroys
 * it. The object carries the menu bar, the menu handlers and a version seeded from the build's
 * VANTORY_VERSION macros.
 */
#include "Application.h"

#include "MenuItem.h"

namespace fw {
namespace {
std::unique_ptr<Application>& AppObject() {
  // The static is created on the first call, so registration works whatever order static objects
  // are initialised in.
  static std::unique_ptr<Application> app;
  return app;
}
}  // namespace

// Both version strings start as VANTORY_VERSION until SetVersion replaces them.
Application::Application()
    : major_(VANTORY_VERSION_MAJOR),
      minor_(VANTORY_VERSION_MINOR),
      bug_(VANTORY_VERSION_PATCH),
      shortVersion_(VANTORY_VERSION),
      longVersion_(VANTORY_VERSION) {}

Application::~Application() = default;

void Application::MenuBar(std::shared_ptr<MenuItem> bar) { menuBar_ = std::move(bar); }
MenuItem* Application::MenuBar() const { return menuBar_.get(); }

void Application::AddMenuHandler(const std::string& itemName, MenuHandler handler) {
  handlers_.Add(itemName, std::move(handler));
}

void Application::SetVersion(int major, int minor, int bug, std::string shortVersion,
                             std::string longVersion) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  shortVersion_ = std::move(shortVersion);
  longVersion_ = std::move(longVersion);
}

void RuntimeRegisterAppObject(std::unique_ptr<Application> app) { AppObject() = std::move(app); }
Application* TheApplication() { return AppObject().get(); }
// After this, TheApplication returns nullptr until another object is registered.
void RuntimeReleaseAppObject() { AppObject().reset(); }

}  // namespace fw
