/*
 * Declares the last-name table window, which exposes its count label as NumLastNames.
 */
#pragma once

#include "NameTableWindow.h"

namespace vantory {

class LastNames : public NameTableWindow {
 public:
  static constexpr const char* kClassName = "LastNames.LastNames";
  LastNames();
  fw::Label& NumLastNames() const { return CountLabel(); }
};

}  // namespace vantory
