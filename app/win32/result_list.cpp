#include "app/win32/result_list.h"

#include <algorithm>
#include <utility>

#include "app/win32/list_text.h"
#include "base/geometry.h"

namespace vorlix {
namespace {

constexpr UINT_PTR kAnsiReadsId = 0x414E5349;

}  // namespace

LRESULT CALLBACK ResultList::answerAnsiReads(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR self) {
  // The list paints from UTF-16 texts (see WM_NOTIFYFORMAT in the main window), and would convert
  // them back for a program that reads its cells in ANSI, cutting characters in two at a short
  // buffer. Such reads get the cells themselves, each character whole.
  const auto* table = reinterpret_cast<const ResultList*>(self);
  if (message == LVM_GETITEMTEXTA && lParam) {
    auto& item = *reinterpret_cast<LVITEMA*>(lParam);
    copyFitting(table->cell(static_cast<int>(wParam), item.iSubItem), item.pszText,
                item.cchTextMax);
    // The message's result is the length of the copied text without its ending null, so it is
    // counted in the buffer after the copy, which may have been cut short.
    return item.pszText && item.cchTextMax > 0 ? lstrlenA(item.pszText) : 0;
  }
  if (message == LVM_GETITEMA && lParam) {
    auto& item = *reinterpret_cast<LVITEMA*>(lParam);
    const UINT mask = item.mask;
    // The control fills in everything but the text. The caller's mask is put back afterwards, so
    // the caller finds its structure as it passed it, with the text added from the table.
    item.mask &= ~LVIF_TEXT;
    const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
    item.mask = mask;
    if (mask & LVIF_TEXT)
      copyFitting(table->cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
    return result;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

bool ResultList::create(HWND parent, HINSTANCE instance, int id, const RECT& place, UINT dpi) {
  // Its window text is the name a screen reader gives it.
  list_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, kListCaption,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA, place.left,
      place.top, place.right - place.left, place.bottom - place.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!list_) return false;
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
  SetWindowSubclass(list_, &answerAnsiReads, kAnsiReadsId, reinterpret_cast<DWORD_PTR>(this));
  if (!marks_.create(list_, instance)) return false;
  setHighContrast(highContrast_);
  dpi_ = dpi;
  makeFont(dpi);
  marks_.setDpi(dpi);
  for (int i = 0; i < kResultColumnCount; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = kColumns[i].width < 0 ? digitsWidth(-kColumns[i].width)
                                      : atDpi(kColumns[i].width, static_cast<int>(dpi));
    column.pszText = const_cast<char*>(kColumns[i].caption);
    column.iSubItem = i;
    if (SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)) != i)
      return false;
  }
  return true;
}

void ResultList::makeFont(UINT dpi) {
  FontHandle font(CreateFontA(-atDpi(kFontHeight, static_cast<int>(dpi)), 0, 0, 0, FW_NORMAL, FALSE,
                              FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kListFont));
  SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);  // the list uses the new one now
}

void ResultList::setDpi(UINT dpi) {
  const UINT old = std::exchange(dpi_, dpi);
  makeFont(dpi);
  marks_.setDpi(dpi);
  for (int i = 0; i < kResultColumnCount; ++i) {
    const int width = kColumns[i].width < 0 ? digitsWidth(-kColumns[i].width)
                                            : MulDiv(ListView_GetColumnWidth(list_, i),
                                                     static_cast<int>(dpi), static_cast<int>(old));
    ListView_SetColumnWidth(list_, i, width);
  }
}

void ResultList::setHighContrast(bool on) {
  highContrast_ = on;
  const COLORREF text = on ? GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 0);
  const COLORREF back = on ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 255);
  ListView_SetTextColor(list_, text);
  ListView_SetTextBkColor(list_, back);
  ListView_SetBkColor(list_, back);
  InvalidateRect(list_, nullptr, TRUE);
}

int ResultList::digitsWidth(int count) const {
  // The widest digit so many times, and the room a report list leaves around a cell's text.
  const int margins = atDpi(kCellMargins, static_cast<int>(dpi_));
  int widest = 0;
  for (const char digit : std::string("0123456789ABCDEF")) {
    const std::string digits(static_cast<std::size_t>(count), digit);
    widest =
        std::max(widest, static_cast<int>(SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0,
                                                       reinterpret_cast<LPARAM>(digits.c_str()))));
  }
  return widest + margins;
}

bool ResultList::highlighted(int row) const {
  // The selected row keeps its highlight where it shows: while the list has the focus.
  return ListView_GetItemState(list_, row, LVIS_SELECTED) && GetFocus() == list_;
}

bool ResultList::tinted(int row) const {
  // In high contrast every colour is the system's, and rows carry no tints.
  if (highContrast_ || highlighted(row)) return false;
  return rows_.verdict(row) != Verdict::None || rows_.marked(row);
}

ResultList::Paint ResultList::paintOf(int row) const {
  if (highlighted(row)) return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  if (highContrast_) return {GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)};
  if (!tinted(row)) return {RGB(0, 0, 0), RGB(255, 255, 255)};
  const Verdict verdict = rows_.verdict(row);
  return {RGB(0, 0, 0), verdict == Verdict::None      ? kMarkColour
                        : verdict == Verdict::Matches ? kMatchesColour
                        : verdict == Verdict::Missing ? kMissingColour
                                                      : kFailsColour};
}

LRESULT ResultList::onCustomDraw(NMLVCUSTOMDRAW& draw) const {
  const DWORD stage = draw.nmcd.dwDrawStage;
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (stage != CDDS_ITEMPREPAINT && stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
    return CDRF_DODEFAULT;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  const bool marked = markOf(row).image != MarkImage::None;
  // A judged row's Name cell is drawn here, its mark before the name; the list draws the rest.
  if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && draw.iSubItem == 0 && marked) {
    const Paint paint = paintOf(row);
    marks_.drawName(draw, paint.text, paint.ground);
    return CDRF_SKIPDEFAULT;
  }
  LRESULT answer = CDRF_DODEFAULT;
  if (tinted(row)) {
    const Paint paint = paintOf(row);
    draw.clrText = paint.text;
    draw.clrTextBk = paint.ground;
    answer = CDRF_NEWFONT;
  }
  return stage == CDDS_ITEMPREPAINT && marked ? answer | CDRF_NOTIFYSUBITEMDRAW : answer;
}

void ResultList::changed(const ChangedRows& rows) {
  if (rows.empty()) return;
  if (dirtyFirst_ < 0 || rows.first < dirtyFirst_) dirtyFirst_ = rows.first;
  if (rows.last > dirtyLast_) dirtyLast_ = rows.last;
}

bool ResultList::newRowsShow() const {
  const size_t top = static_cast<size_t>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
  const size_t page = static_cast<size_t>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  // With top row 10 and 20 rows to a page, a list of 30 rows still counts as showing new ones, and
  // one of 31 does not.
  return listCount_ <= top + page;
}

void ResultList::catchUp() {
  if (rowsBehind()) {
    listCount_ = static_cast<size_t>(rows_.rowCount());
    SendMessageA(list_, LVM_SETITEMCOUNT, listCount_, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  }
  repaintChanged();
  caughtUpAt_ = GetTickCount();
}

void ResultList::repaintChanged() {
  // Only changed rows in view, of those the list knows, are painted again.
  if (dirtyFirst_ >= 0) {
    const int top = static_cast<int>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
    // The page count covers only fully visible rows, so top + page is the row that may be cut off
    // at the bottom edge; it is included.
    const int last =
        std::min(top + static_cast<int>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0)),
                 static_cast<int>(listCount_) - 1);
    // With top 10, page 20, 25 known rows and dirty rows 5 to 40, last is 24 and rows 10 to 24 are
    // redrawn. Rows 5 to 9 need nothing, since the control asks for their texts when they scroll
    // into view.
    const int first = std::max(dirtyFirst_, top);
    const int end = std::min(dirtyLast_, last);
    if (first <= end) SendMessageA(list_, LVM_REDRAWITEMS, first, end);
    // Rows the list does not know yet stay changed until it does.
    if (dirtyLast_ >= static_cast<int>(listCount_)) {
      // In that example rows 25 to 40 stay dirty for the next catch-up.
      dirtyFirst_ = std::max(dirtyFirst_, static_cast<int>(listCount_));
    } else {
      dirtyFirst_ = dirtyLast_ = -1;
    }
  }
  UpdateWindow(list_);
}

std::string ResultList::cell(int row, int column) const {
  if (column < 0 || column >= kResultColumnCount) return {};
  return rows_.cellText(row, static_cast<ResultColumn>(column));
}

int ResultList::selectedRow() const {
  // The search starts before the first row, at -1, and the result is -1 when no row is selected.
  return static_cast<int>(
      SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

POINT ResultList::menuCorner() const {
  POINT corner{};
  const int row = selectedRow();
  if (row >= 0) {
    ListView_EnsureVisible(list_, row, FALSE);
    RECT bounds{};
    ListView_GetItemRect(list_, row, &bounds, LVIR_BOUNDS);
    corner = {std::max<LONG>(bounds.left, 0), bounds.bottom};
  }
  ClientToScreen(list_, &corner);
  return corner;
}

std::optional<LRESULT> ResultList::onNotify(const NMHDR& header) const {
  if (header.hwndFrom != list_) return std::nullopt;
  switch (header.code) {
    case NM_CUSTOMDRAW:
      return onCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    case LVN_COLUMNCLICK:
      return 0;  // no sorting
    case LVN_GETDISPINFOA: {
      LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(&header))->item;
      marks_.answerState(item);
      if (item.mask & LVIF_TEXT)
        copyFitting(cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
      return 0;
    }
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      marks_.answerState(item);
      if (!(item.mask & LVIF_TEXT) || item.iSubItem < 0 || item.iSubItem >= kResultColumnCount)
        return 0;
      const std::u16string text =
          rows_.exactCellText(item.iItem, static_cast<ResultColumn>(item.iSubItem));
      copyFitting(std::wstring(text.begin(), text.end()), item.pszText, item.cchTextMax);
      return 0;
    }
    case LVN_ODFINDITEMA: {
      const auto& find = *reinterpret_cast<const NMLVFINDITEMA*>(&header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return findRow(rows_, find.lvfi.psz, find.iStart, find.lvfi.flags);
    }
    case LVN_ODFINDITEMW: {
      const auto& find = *reinterpret_cast<const NMLVFINDITEMW*>(&header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return findRow(rows_, ansiOf(find.lvfi.psz), find.iStart, find.lvfi.flags);
    }
  }
  return std::nullopt;
}

}  // namespace vorlix
