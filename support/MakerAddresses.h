#pragma once

namespace vantory {

// Where the maker can be reached. The about box links to the mail address
// and the web site; the update check asks the same host for its version
// document, so the host lives here once.
inline constexpr char kMakerHost[] = "www.vantory.example";
inline constexpr char kMakerEmailAddress[] = "author@vantory.example";
inline constexpr char kMakerMailtoLink[] = "mailto:author@vantory.example";
inline constexpr char kMakerWebSite[] = "http://www.vantory.example";

}  // namespace vantory
