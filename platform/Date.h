#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace fw {

// A moment, with the system locale's short formats.
class Date {
 public:
  // The current moment (of the test clock when one is set).
  Date();
  explicit Date(std::chrono::system_clock::time_point moment) : moment_(moment) {}
  std::string ShortTime() const;
  std::string ShortDate() const;
  std::chrono::system_clock::time_point Moment() const { return moment_; }

  // Tests: make "now" a fixed moment (nullopt: the real clock again).
  static void SetClockForTesting(std::optional<std::chrono::system_clock::time_point> now);

 private:
  std::chrono::system_clock::time_point moment_;
};

}  // namespace fw
