// The About window: its page in an HTML view and its OK button, opened modally over the main
// window.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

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
  struct Layout {
    static constexpr int kWidth = 373, kHeight = 186;
    static constexpr RECT kView = {8, 8, 8 + 352, 8 + 96};
    static constexpr RECT kOkButton = {280, 120, 280 + 80, 120 + 32};
  };
  enum ControlId { kViewId = 201, kOkButtonId = 202 };

  explicit AboutWindow(HINSTANCE instance, Opener opener = &openInBrowser);
  ~AboutWindow() { destroyWindow(); }

  // Creates the window anew, shows it centred and returns once it has closed; the owner takes
  // no input meanwhile, while the thread's other messages are still handled. False when the
  // window could not be created.
  bool openModal(HWND owner);

  HtmlView& view() { return view_; }

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  void closeStep();

  HINSTANCE instance_;
  Opener opener_;
  HtmlView view_;
  HWND owner_ = nullptr;
  HWND focus_ = nullptr;  // the control to focus when the window is active again
  bool closed_ = true;
};

}  // namespace vorlix
