// The small frameless, always-on-top window that shows how far a batch has come.
#pragma once
#include <windows.h>

#include <string>

#include "base/geometry.h"
#include "base/vocabulary.h"
#include "base/win32/high_contrast.h"
#include "base/win32/window.h"

namespace vorlix {

class ProgressWindow : public Window<ProgressWindow> {
 public:
  // At 96 DPI.
  struct Layout {
    static constexpr Size kWindow = {407, 120};
    static constexpr WindowPlace kStepLabel = {8, 8, 352, 24};
    static constexpr WindowPlace kBatchBar = {8, 40, 392, 24};
    static constexpr WindowPlace kFileBar = {8, 80, 392, 24};
  };
  enum ControlId { kStepLabelId = 101, kBatchBarId = 102, kFileBarId = 103 };

  // `closeDue` receives the posted close of close(): the window that gets it carries it out
  // only if it still is the same window (see generation()).
  ProgressWindow(HINSTANCE instance, HWND closeDue, UINT closeDueMessage,
                 HighContrastQuery highContrast = &systemHighContrast);
  ~ProgressWindow() { destroyWindow(); }

  // Creates the window, or brings the open one to the front; a pending close is carried out
  // first, so the window comes back fresh.
  bool open();
  bool isOpen() const { return window() != nullptr; }
  void setStep(const std::string& text);
  void setBar(ProgressBar bar, long long position);
  // Asks for a close; it happens when the posted request comes back (closeDueArrived).
  void close();
  void closeDueArrived(unsigned generation);
  unsigned generation() const { return generation_; }

  HWND bar(ProgressBar which) const;
  HWND stepLabel() const { return stepLabel_; }
  UINT dpi() const { return dpi_; }
  // Draws the label's text with the widths it has at 96 DPI, scaled (off 96 DPI).
  void drawStep(HDC dc) const;

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();
  // Places the controls and gives the label its font, for the window's DPI.
  void layOut();
  void onDpiChanged(UINT dpi, const RECT& suggested);
  // The label's text colour: black, or the system's in high contrast.
  void takeColours();

  HINSTANCE instance_;
  HWND closeDue_;
  UINT closeDueMessage_;
  HighContrastQuery highContrast_;
  bool highContrastOn_ = false;
  UINT dpi_ = kLayoutDpi;
  FontHandle labelFont_;   // at a DPI other than the system's; else the stock font serves
  FontHandle layoutFont_;  // the same at 96 DPI, unless the system's is 96
  // Its children, kept: a lookup by id costs a trip to the window server under Wine, and a
  // batch sets them several times a file.
  HWND stepLabel_ = nullptr, batchBar_ = nullptr, fileBar_ = nullptr;
  bool closePending_ = false;
  unsigned generation_ = 0;
};

}  // namespace vorlix
