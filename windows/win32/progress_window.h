// The small frameless, always-on-top window that shows how far a batch has come.
#pragma once
#include <windows.h>

#include <string>

#include "base/vocabulary.h"
#include "base/win32/window.h"

namespace vorlix {

class ProgressWindow : public Window<ProgressWindow> {
 public:
  struct Layout {
    static constexpr int kWidth = 407, kHeight = 120;
    static constexpr RECT kStepLabel = {8, 8, 8 + 352, 8 + 24};
    static constexpr RECT kBatchBar = {8, 40, 8 + 392, 40 + 24};
    static constexpr RECT kFileBar = {8, 80, 8 + 392, 80 + 24};
  };
  enum ControlId { kStepLabelId = 101, kBatchBarId = 102, kFileBarId = 103 };

  // `closeDue` receives the posted close of close(): the window that gets it carries it out
  // only if it still is the same window (see generation()).
  ProgressWindow(HINSTANCE instance, HWND closeDue, UINT closeDueMessage);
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

 private:
  friend Window;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool createControls();

  HINSTANCE instance_;
  HWND closeDue_;
  UINT closeDueMessage_;
  // Its children, kept: a lookup by id costs a trip to the window server under Wine, and a
  // batch sets them several times a file.
  HWND stepLabel_ = nullptr, batchBar_ = nullptr, fileBar_ = nullptr;
  bool closePending_ = false;
  unsigned generation_ = 0;
};

}  // namespace vorlix
