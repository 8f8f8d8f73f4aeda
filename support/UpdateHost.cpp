/*
 * Keeps one process-wide setting. UpdateHost returns the test's host when one is set, or else the
 * maker's host. Clearing the test host also resets the time-out to 0.
 */
#include "UpdateHost.h"

#include <utility>

#include "MakerAddresses.h"

namespace vantory {

namespace {

struct HostSetting {
  std::optional<std::string> testHost;
  int testTimeoutMs = 0;
};

HostSetting& Setting() {
  static HostSetting setting;
  return setting;
}

}  // namespace

const std::string& UpdateHost() {
  // Static, so the returned reference outlives the call.
  static const std::string makerHost = kMakerHost;
  const HostSetting& s = Setting();
  return s.testHost ? *s.testHost : makerHost;
}

void SetUpdateHostForTesting(std::optional<std::string> host, int timeoutMs) {
  HostSetting& s = Setting();
  s.testHost = std::move(host);
  s.testTimeoutMs = s.testHost ? timeoutMs : 0;
}

int UpdateTimeoutMs() { return Setting().testTimeoutMs; }

}  // namespace vantory
