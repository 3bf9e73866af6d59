// The About window: its page in an HTML view and its OK button, opened modally over the main
// window.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "base/geometry.h"
#include "base/win32/high_contrast.h"
#include "base/win32/window.h"
#include "windows/win32/html_view.h"

namespace vorlix {

// Opens an address with the system's default handler, else with the program registered for
// .htm documents; reports nothing when both fail.
void openInBrowser(const std::string& address);

class AboutWindow : public Window<AboutWindow> {
 public:
  using Opener = std::function<void(const std::string& address)>;
  static constexpr char kClassName[] = "Vorlix.AboutWindow";
  // At 96 DPI.
  struct Layout {
    static constexpr Size kWindow = {373, 186};
    static constexpr WindowPlace kView = {8, 8, 352, 96};
    static constexpr WindowPlace kOkButton = {280, 120, 80, 32};
  };
  enum ControlId { kViewId = 201, kOkButtonId = 202 };

  explicit AboutWindow(HINSTANCE instance, Opener opener = &openInBrowser,
                       HighContrastQuery highContrast = &systemHighContrast);
  ~AboutWindow() { destroyWindow(); }

  // Creates the window anew, shows it centred and returns once it has closed; the owner takes
  // no input meanwhile, while the thread's other messages are still handled. False when the
  // window could not be created.
  bool openModal(HWND owner);

  HtmlView& view() { return view_; }
  HWND okButton() const { return okButton_; }
  UINT dpi() const { return dpi_; }

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  // Places the controls and gives them their fonts and the window its icons, for its DPI.
  void layOut();
  void onDpiChanged(UINT dpi, const RECT& suggested);
  void takeColours();
  // Gives the owner its input back and goes.
  void close();

  HINSTANCE instance_;
  Opener opener_;
  HighContrastQuery highContrast_;
  HtmlView view_;
  HWND okButton_ = nullptr;
  FontHandle buttonFont_;  // at a DPI other than the system's; else the stock font serves
  UINT dpi_ = kLayoutDpi;
  HWND owner_ = nullptr;
  HWND focus_ = nullptr;  // the control to focus when the window is active again
  bool closed_ = true;
};

}  // namespace vorlix
