// The table of results and the owner-data list view that shows it. The control
// holds no rows of its own: it learns how many there are and asks for the texts of the rows it
// paints.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts.h"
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
  // The SHA256 column's width comes from the font: 64 digits and a cell's margins.
  static constexpr int kFitsSha256 = 0;
  static constexpr int kCellMargins = 16;
  static constexpr Column kColumns[kResultColumnCount] = {
      {kColumnName, 120},     {kColumnMd5, 220},  {kColumnSha1, 260},           {kColumnSize, 80},
      {kColumnModified, 130}, {kColumnPath, 180}, {kColumnSha256, kFitsSha256},
  };

  bool create(HWND parent, HINSTANCE instance, int id, const RECT& place, UINT dpi);
  HWND window() const { return list_; }
  // The font and the column widths for another DPI: a width the user set is scaled with it.
  void setDpi(UINT dpi);
  // Black on white, and the rows' tints; in high contrast the system's colours and no tints.
  void setHighContrast(bool on);

  // The operations of the table, each shown at once.
  int appendRow();
  void setCell(int row, ResultColumn column, const std::string& text);
  std::string cellText(int row, ResultColumn column) const override;
  // The cell itself, valid until the table changes.
  std::string_view cellView(int row, ResultColumn column) const {
    return cell(row, static_cast<int>(column));
  }
  std::u16string exactCellText(int row, ResultColumn column) const override;
  int rowCount() const override;
  int selectedRow() const override;

  // The same changes without showing them, for a stream of them; catchUp() shows them.
  int addRow();
  bool storeCell(int row, ResultColumn column, std::string text);  // false: no such row
  // The exact path of a row's file (see BatchHost::setExactPath).
  void storeExactPath(int row, std::wstring path);

  // Marked rows are drawn light green, but for the selected row in its highlight. A change of
  // mark shows as the list catches up.
  void mark(int row, bool on);
  bool marked(int row) const;
  static constexpr COLORREF kMarkColour = RGB(198, 239, 206);
  // What a checksum list's check made of a row: green when it matched, red when it did not or
  // the file could not be read. It outweighs the clipboard's mark.
  enum class Judged { No, Matches, Fails };
  void judge(int row, Judged judged);
  Judged judged(int row) const;
  static constexpr COLORREF kMatchesColour = RGB(198, 239, 206);
  static constexpr COLORREF kFailsColour = RGB(255, 199, 206);
  // A row's Md5, Sha1 or Sha256 cell has changed.
  void watchDigests(std::function<void(int row)> watcher) { digestsChanged_ = std::move(watcher); }
  // Tells the list of new rows and repaints the changed ones in view.
  void catchUp();
  // Repaints the changed rows in view alone: new rows wait for the next catch-up.
  void repaintChanged();
  bool behind() const { return rowsBehind() || dirtyFirst_ >= 0; }
  bool rowsBehind() const { return listCount_ != rows_.size(); }
  // Rows added now would show: the list's last row is in view.
  bool newRowsShow() const;
  DWORD caughtUpAt() const { return caughtUpAt_; }

  // The list's notifications that the table answers: the texts it paints, type-ahead, column
  // clicks. Nothing for any other.
  std::optional<LRESULT> onNotify(const NMHDR& header) const;
  LRESULT onCustomDraw(NMLVCUSTOMDRAW& draw) const;

 private:
  static LRESULT CALLBACK answerAnsiReads(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self);
  const std::string& cell(int row, int column) const;  // empty outside the table
  // The Name or Path of a row as its exact path has them; empty for other columns, or when the
  // row has no exact path.
  std::wstring exactText(int row, int column) const;
  int findRow(const std::string& text, int start, UINT flags) const;
  void makeFont(UINT dpi);
  int sha256Width() const;
  void changed(int row);

  HWND list_ = nullptr;  // a child: it goes with the main window
  FontHandle font_;      // outlives the list: the main window destroys its children first
  UINT dpi_ = kLayoutDpi;
  bool highContrast_ = false;
  struct Row {
    std::array<std::string, kResultColumnCount> cells;
    std::wstring exact;  // the exact path; empty when none was given
    bool marked = false;
    Judged judged = Judged::No;
  };
  std::vector<Row> rows_;
  size_t listCount_ = 0;                  // rows the list has been told of
  int dirtyFirst_ = -1, dirtyLast_ = -1;  // rows changed since the list last caught up
  DWORD caughtUpAt_ = 0;
  std::function<void(int row)> digestsChanged_;
};

}  // namespace vorlix
