/*
 * Declares the first-name table window, which exposes its count label as NumFirstNames.
 */
#pragma once

#include "NameTableWindow.h"

namespace vantory {

class FirstNames : public NameTableWindow {
 public:
  static constexpr const char* kClassName = "FirstNames.FirstNames";
  FirstNames();
  fw::Label& NumFirstNames() const { return CountLabel(); }
};

}  // namespace vantory
