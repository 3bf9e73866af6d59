#include "windows/win32/about_window.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "base/geometry.h"
#include "base/win32/dpi.h"
#include "base/win32/message_loop.h"
#include "base/win32/resources.h"
#include "windows/about_content.h"
#include "windows/link_command.h"
#include "windows/texts.h"

namespace vorlix {
namespace {

// The command registered for opening .htm documents; empty when there is none.
std::string registeredHtmlCommand() {
  DWORD length = 0;
  if (AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, ".htm", "open", nullptr, &length) !=
          S_FALSE ||
      length == 0) {
    return {};
  }
  std::string command(length, '\0');
  if (FAILED(AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, ".htm", "open", command.data(),
                               &length))) {
    return {};
  }
  command.resize(length > 0 ? length - 1 : 0);  // the count includes the terminating zero
  return command;
}

}  // namespace

void openInBrowser(const std::string& address) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return;
  const std::string registered = registeredHtmlCommand();
  if (registered.empty()) return;
  std::string commandLine = browserCommandLine(registered, address);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &started)) {
    KernelHandle process(started.hProcess), thread(started.hThread);
  }
}

AboutWindow::AboutWindow(HINSTANCE instance, Opener opener, HighContrastQuery highContrast)
    : instance_(instance),
      opener_(std::move(opener)),
      highContrast_(std::move(highContrast)),
      view_(instance) {
  registerClass(instance, {kClassName, LoadCursor(nullptr, IDC_ARROW),
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
  view_.onLink([this](const std::string& href) {
    if (opener_) opener_(href);
  });
}

bool AboutWindow::openModal(HWND owner) {
  if (window()) return false;  // already open: one modal loop at a time
  // Centred on the primary screen, whose DPI the system's is.
  const UINT dpi = systemDpi();
  owner_ = owner;
  closed_ = false;
  // Owned by the main window, so it has no taskbar button and stays in front of it.
  if (!createWindow(instance_, kClassName, kAboutCaption,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0,
                    centredAtDpi(Layout::kWindow, dpi), owner)) {
    closed_ = true;
    return false;
  }
  if (dpi_ != dpi) placeWindow(window(), centredAtDpi(Layout::kWindow, dpi_));
  if (owner_) EnableWindow(owner_, FALSE);
  ShowWindow(window(), SW_SHOWNORMAL);
  UpdateWindow(window());
  // Sent messages (a worker's table updates) are handled inside GetMessage meanwhile.
  if (!runMessageLoop(closed_) && window()) close();  // WM_QUIT: reposted, window closed
  return true;
}

void AboutWindow::layOut() {
  setAppIcons(window(), instance_, dpi_);
  placeWindow(view_.window(), atDpi(Layout::kView, dpi_));
  placeWindow(okButton_, atDpi(Layout::kOkButton, dpi_));
  view_.setDpi(dpi_);
  setDialogFont(okButton_, dpi_, buttonFont_);
}

void AboutWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  layOut();
  placeWindow(window(), WindowPlace::of(suggested));
}

void AboutWindow::takeColours() { view_.setHighContrast(highContrast_ && highContrast_()); }

void AboutWindow::close() {
  // The owner takes input again before this window goes, so activation returns to it.
  if (owner_) EnableWindow(owner_, TRUE);
  destroyWindow();
}

bool AboutWindow::createControls() {
  HWND self = window();
  dpi_ = windowDpi(self);
  HWND view = view_.create(self, kViewId, atDpi(Layout::kView, dpi_), dpi_);
  okButton_ = CreateWindowExA(
      0, "BUTTON", kOkButtonText,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER, 0, 0, 0, 0, self,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOkButtonId)), instance_, nullptr);
  if (!view || !okButton_) return false;
  layOut();
  takeColours();
  // The page replaces the view's first content.
  SetWindowTextA(view, aboutText().c_str());
  // No focus cues until the keyboard is used, as in a dialog opened with the mouse.
  SendMessageA(self, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  return true;
}

LRESULT AboutWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return createControls() ? 0 : -1;
    case WM_ACTIVATE:
      // The focus comes back to the control that had it, at first the view.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window(), focus)) focus_ = focus;
      } else {
        SetFocus(focus_ && IsChild(window(), focus_) ? focus_ : view_.window());
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kOkButtonId && HIWORD(wParam) == BN_CLICKED) {
        // Closes right after the click has been handled.
        PostMessageA(window(), WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CLOSE:
      close();
      return 0;
    case WM_DPICHANGED:
      onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      takeColours();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) takeColours();
      break;
    case WM_NCDESTROY:
      okButton_ = nullptr;
      closed_ = true;
      break;
  }
  return byDefault(message, wParam, lParam);
}

}  // namespace vorlix
