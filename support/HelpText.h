#pragma once

namespace vantory {

// The text the help window opens with: five paragraphs separated by two
// carriage returns, nothing after the last.
extern const char* const kHelpText;

}  // namespace vantory
