// The system's high-contrast mode. Windows that draw colours of their own take every colour from
// the system while it is on, and ask again on WM_SYSCOLORCHANGE and WM_SETTINGCHANGE.
#pragma once
#include <windows.h>

#include <functional>

namespace vorlix {

inline bool systemHighContrast() {
  HIGHCONTRASTA state{};
  state.cbSize = sizeof state;
  return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof state, &state, 0) &&
         (state.dwFlags & HCF_HIGHCONTRASTON);
}

// How a window asks whether the mode is on: the system, or a test's stand-in (Wine has no such
// mode).
using HighContrastQuery = std::function<bool()>;

}  // namespace vorlix
