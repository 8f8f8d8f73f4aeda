#pragma once

namespace fw {

// Adjusts the desktop's style where it misleads: see Style.cpp. Called once
// the application object exists.
void AdjustStyle();

}  // namespace fw
