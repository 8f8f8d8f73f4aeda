#pragma once

#include <optional>
#include <string>

namespace vantory {

// The web host the update check talks to: the maker's host, unless a test
// pointed the check at a server of its own ("127.0.0.1:<port>").
const std::string& UpdateHost();

// Tests only; the program never calls it. nullopt goes back to the maker's
// host. timeoutMs > 0 also shortens the check's request time-out, which has
// to be set before the window's Open event sends the request.
void SetUpdateHostForTesting(std::optional<std::string> host, int timeoutMs = 0);

// The request time-out a test asked for, or 0 for the HTTP client's own.
int UpdateTimeoutMs();

}  // namespace vantory
