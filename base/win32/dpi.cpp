#include "base/win32/dpi.h"

#include <utility>

namespace vorlix {
namespace {

// The calls of Windows 10 that take a DPI, looked up once; null where the system lacks them.
struct DpiCalls {
  UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
  UINT(WINAPI* dpiForSystem)() = nullptr;
  int(WINAPI* metricForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* parametersForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
};

template <class Function>
void lookUp(HMODULE module, const char* name, Function& into) {
  into = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const DpiCalls& dpiCalls() {
  static const DpiCalls calls = [] {
    DpiCalls found;
    if (HMODULE user = GetModuleHandleA("user32.dll")) {
      lookUp(user, "GetDpiForWindow", found.dpiForWindow);
      lookUp(user, "GetDpiForSystem", found.dpiForSystem);
      lookUp(user, "GetSystemMetricsForDpi", found.metricForDpi);
      lookUp(user, "SystemParametersInfoForDpi", found.parametersForDpi);
    }
    return found;
  }();
  return calls;
}

LONG heightAt(LONG height, UINT from, UINT to) {
  return MulDiv(height, static_cast<int>(to), static_cast<int>(from));
}

}  // namespace

UINT systemDpi() {
  if (const auto call = dpiCalls().dpiForSystem) return call();
  WindowDc screen(nullptr);
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

UINT windowDpi(HWND window) {
  if (const auto call = dpiCalls().dpiForWindow) {
    if (const UINT dpi = call(window)) return dpi;
  }
  return systemDpi();
}

int systemMetric(int index, UINT dpi) {
  if (const auto call = dpiCalls().metricForDpi) return call(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(systemDpi()));
}

LOGFONTW iconTitleFont(UINT dpi) {
  LOGFONTW font{};
  if (const auto call = dpiCalls().parametersForDpi) {
    if (call(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0, dpi)) return font;
  }
  SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
  font.lfHeight = heightAt(font.lfHeight, systemDpi(), dpi);
  return font;
}

LOGFONTW statusFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (const auto call = dpiCalls().parametersForDpi) {
    if (call(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
      return metrics.lfStatusFont;
  }
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfStatusFont.lfHeight = heightAt(metrics.lfStatusFont.lfHeight, systemDpi(), dpi);
  return metrics.lfStatusFont;
}

FontHandle systemFontAt(HGDIOBJ font, UINT dpi) {
  const UINT system = systemDpi();
  LOGFONTW form{};
  if (dpi == system || !GetObjectW(font, sizeof form, &form)) return FontHandle();
  form.lfHeight = heightAt(form.lfHeight, system, dpi);
  form.lfWidth = heightAt(form.lfWidth, system, dpi);
  return FontHandle(CreateFontIndirectW(&form));
}

void setDialogFont(HWND control, UINT dpi, FontHandle& made) {
  HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  FontHandle font = systemFontAt(stock, dpi);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font.get() : stock), TRUE);
  made = std::move(font);  // the control has let go of the one before
}

WindowPlace atDpi(const WindowPlace& place, UINT dpi) {
  const int at = static_cast<int>(dpi);
  const Point corner = atDpi(Point{place.x, place.y}, at);
  const Size size = atDpi(Size{place.width, place.height}, at);
  return {corner.x, corner.y, size.width, size.height};
}

WindowPlace centredAtDpi(Size outer, UINT dpi) {
  const Size size = atDpi(outer, static_cast<int>(dpi));
  const Point at = centredOn({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, size);
  return {at.x, at.y, size.width, size.height};
}

void placeWindow(HWND window, const WindowPlace& place) {
  SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vorlix
