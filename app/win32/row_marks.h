// The marks before judged rows' names in the result list: their images for the DPI, where a row's
// mark stands, a marked Name cell drawn, and the tip that tells a mark's meaning under the mouse.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/result_rows.h"
#include "app/row_mark.h"
#include "base/geometry.h"
#include "base/win32/handle.h"

namespace vorlix {

class RowMarks {
 public:
  // The marks' size at 96 DPI, and the room on either side of one.
  static constexpr int kMarkSize = 12;
  static constexpr int kMarkMargin = 2;
  // The room a report list leaves before a name in its cell.
  static constexpr int kNameMargin = 2;

  explicit RowMarks(const ResultRows& rows) : rows_(rows) {}
  // Makes the tip of the list's marks and follows the list's mouse for it.
  bool create(HWND list, HINSTANCE instance);
  // The images for a DPI.
  void setDpi(UINT dpi);

  // A row's mark, as its state image index tells it too (INDEXTOSTATEIMAGEMASK).
  RowMark of(int row) const { return rowMark(rows_.verdict(row), rows_.marked(row)); }
  // Where a row's mark is drawn, in the list's client area; empty when the row has none.
  RECT place(int row) const;
  HIMAGELIST images() const { return images_.get(); }
  HWND tip() const { return tip_; }

  // A marked row's Name cell in its colours: its ground, its mark, then its name.
  void drawName(const NMLVCUSTOMDRAW& draw, COLORREF text, COLORREF ground) const;
  // A row's state image, where the list asks for it: the index of its mark.
  template <class Item>
  void answerState(Item& item) const {
    if (!(item.mask & LVIF_STATE) || !(item.stateMask & LVIS_STATEIMAGEMASK)) return;
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                 INDEXTOSTATEIMAGEMASK(static_cast<UINT>(of(item.iItem).image));
  }

 private:
  static LRESULT CALLBACK followMouse(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR self);
  bool makeTip();
  void tipFollows(POINT pointer);
  bool answerTip(NMHDR& header) const;

  const ResultRows& rows_;
  HINSTANCE instance_ = nullptr;
  HWND list_ = nullptr;           // the list's: it goes with the main window
  HWND tip_ = nullptr;            // owned by the main window: it goes with it
  int tipRow_ = -1;               // the row whose mark the tip's tool covers
  mutable std::wstring tipText_;  // what a Unicode tip was handed stays here
  ImageListHandle images_;
  int size_ = kMarkSize;
  UINT dpi_ = kLayoutDpi;
};

}  // namespace vorlix
