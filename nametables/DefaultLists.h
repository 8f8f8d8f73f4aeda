#pragma once

namespace vantory {

// The built-in name lists: 164 first names and 149 last names.
extern const char* const kFirstNameDefaults;
extern const char* const kLastNameDefaults;

}  // namespace vantory
