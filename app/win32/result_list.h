// The owner-data list view that shows the result rows. The control holds no rows of its own,
// and neither does this: it tells the control how many there are and answers the texts of the
// cells it paints from the rows themselves. A judged row carries a mark before its name, with its
// meaning in a tip.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "app/result_rows.h"
#include "app/row_mark.h"
#include "app/texts.h"
#include "app/win32/row_marks.h"
#include "base/geometry.h"
#include "base/win32/handle.h"
#include "export/result_table.h"

namespace vorlix {

class ResultList : public ResultTable {
 public:
  struct Column {
    const char* caption;
    int width;  // at 96 DPI
  };
  // The font's character height at 96 DPI.
  static constexpr int kFontHeight = 12;
  // The SHA256 and SHA512 columns' widths come from the font: their digits and a cell's
  // margins. A width below 0 is so many digits.
  static constexpr int kCellMargins = 16;
  static constexpr Column kColumns[kResultColumnCount] = {
      {kColumnName, 120},
      {kColumnMd5, 220},
      {kColumnSha1, 260},
      {kColumnSize, 80},
      {kColumnModified, 130},
      {kColumnPath, 180},
      {kColumnSha256, -static_cast<int>(hexDigitsOf(DigestKind::Sha256))},
      {kColumnSha512, -static_cast<int>(hexDigitsOf(DigestKind::Sha512))},
  };

  explicit ResultList(const ResultRows& rows) : rows_(rows), marks_(rows) {}
  bool create(HWND parent, HINSTANCE instance, int id, const RECT& place, UINT dpi);
  HWND window() const { return list_; }
  // The font, the column widths and the marks for another DPI: a width the user set is scaled
  // with it.
  void setDpi(UINT dpi);
  // Black on white, and the rows' tints; in high contrast the system's colours and no tints.
  void setHighContrast(bool on);

  // The rows as the exports read them, with the list's selection.
  std::string cellText(int row, ResultColumn column) const override {
    return rows_.cellText(row, column);
  }
  std::u16string exactCellText(int row, ResultColumn column) const override {
    return rows_.exactCellText(row, column);
  }
  bool isComplete(int row) const override { return rows_.isRead(row); }
  int rowCount() const override { return rows_.rowCount(); }
  int selectedRow() const override;
  // Where the row menu opens for Shift+F10 or the menu key, on the screen: below the selected
  // row's visible start, the row brought into view, or at the list's corner when none is.
  POINT menuCorner() const;

  // A row's mark, where it is drawn, the marks' images, and the tip of their meaning.
  RowMark markOf(int row) const { return marks_.of(row); }
  RECT markPlace(int row) const { return marks_.place(row); }
  HIMAGELIST markImages() const { return marks_.images(); }
  HWND markTip() const { return marks_.tip(); }

  // Rows that changed, or came, since the list last caught up; they show as it catches up.
  void changed(const ChangedRows& rows);
  // Tells the list of new rows and repaints the changed ones in view.
  void catchUp();
  // Repaints the changed rows in view alone: new rows wait for the next catch-up.
  void repaintChanged();
  bool behind() const { return rowsBehind() || dirtyFirst_ >= 0; }
  bool rowsBehind() const { return listCount_ != static_cast<size_t>(rows_.rowCount()); }
  // Rows added now would show: the list's last row is in view.
  bool newRowsShow() const;
  DWORD caughtUpAt() const { return caughtUpAt_; }

  // Rows that the clipboard marks are drawn light green, those that a checksum list's check
  // matched green, those it names that are not there grey, and those it did not match, that are
  // unreadable, or that are lists with no entry, red; the selected row keeps its highlight.
  static constexpr COLORREF kMarkColour = RGB(198, 239, 206);
  static constexpr COLORREF kMatchesColour = RGB(198, 239, 206);
  static constexpr COLORREF kMissingColour = RGB(230, 230, 230);
  static constexpr COLORREF kFailsColour = RGB(255, 199, 206);

  // The list's notifications that the table answers: the texts it paints, type-ahead, column
  // clicks. Nothing for any other.
  std::optional<LRESULT> onNotify(const NMHDR& header) const;
  LRESULT onCustomDraw(NMLVCUSTOMDRAW& draw) const;

 private:
  static LRESULT CALLBACK answerAnsiReads(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self);
  struct Paint {
    COLORREF text, ground;
  };
  // A row's colours as the list paints them, the selection's while it shows.
  Paint paintOf(int row) const;
  bool tinted(int row) const;
  bool highlighted(int row) const;
  std::string cell(int row, int column) const;  // empty outside the table
  void makeFont(UINT dpi);
  int digitsWidth(int count) const;

  const ResultRows& rows_;
  HWND list_ = nullptr;  // a child: it goes with the main window
  RowMarks marks_;
  FontHandle font_;  // outlives the list: the main window destroys its children first
  UINT dpi_ = kLayoutDpi;
  bool highContrast_ = false;
  size_t listCount_ = 0;                  // rows the list has been told of
  int dirtyFirst_ = -1, dirtyLast_ = -1;  // rows changed since the list last caught up
  DWORD caughtUpAt_ = 0;
};

}  // namespace vorlix
