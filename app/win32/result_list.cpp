#include "app/win32/result_list.h"

#include <algorithm>
#include <utility>

#include "app/win32/list_text.h"
#include "base/geometry.h"
#include "base/win32/wide_text.h"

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
    return item.pszText && item.cchTextMax > 0 ? lstrlenA(item.pszText) : 0;
  }
  if (message == LVM_GETITEMA && lParam) {
    auto& item = *reinterpret_cast<LVITEMA*>(lParam);
    const UINT mask = item.mask;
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
  list_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA, place.left,
      place.top, place.right - place.left, place.bottom - place.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!list_) return false;
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
  SetWindowSubclass(list_, &answerAnsiReads, kAnsiReadsId, reinterpret_cast<DWORD_PTR>(this));
  setHighContrast(highContrast_);
  dpi_ = dpi;
  makeFont(dpi);
  for (int i = 0; i < kResultColumnCount; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = kColumns[i].width == kFitsSha256 ? sha256Width()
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
  for (int i = 0; i < kResultColumnCount; ++i) {
    const int width = kColumns[i].width == kFitsSha256
                          ? sha256Width()
                          : MulDiv(ListView_GetColumnWidth(list_, i), static_cast<int>(dpi),
                                   static_cast<int>(old));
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

int ResultList::sha256Width() const {
  // The widest digit 64 times, and the room a report list leaves around a cell's text.
  const int margins = atDpi(kCellMargins, static_cast<int>(dpi_));
  int widest = 0;
  for (const char digit : std::string("0123456789ABCDEF")) {
    const std::string digits(64, digit);
    widest =
        std::max(widest, static_cast<int>(SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0,
                                                       reinterpret_cast<LPARAM>(digits.c_str()))));
  }
  return widest + margins;
}

int ResultList::appendRow() {
  const int row = addRow();
  catchUp();
  return row;
}

void ResultList::setCell(int row, ResultColumn column, const std::string& text) {
  if (storeCell(row, column, text)) catchUp();
}

int ResultList::addRow() {
  rows_.emplace_back();
  const int row = static_cast<int>(rows_.size()) - 1;
  changed(row);
  return row;
}

bool ResultList::storeCell(int row, ResultColumn column, std::string text) {
  if (row < 0 || row >= rowCount()) return false;
  rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = std::move(text);
  changed(row);
  if ((column == ResultColumn::Md5 || column == ResultColumn::Sha1 ||
       column == ResultColumn::Sha256) &&
      digestsChanged_)
    digestsChanged_(row);
  return true;
}

void ResultList::mark(int row, bool on) {
  if (row < 0 || row >= rowCount() || rows_[static_cast<size_t>(row)].marked == on) return;
  rows_[static_cast<size_t>(row)].marked = on;
  changed(row);
}

bool ResultList::marked(int row) const {
  return row >= 0 && row < rowCount() && rows_[static_cast<size_t>(row)].marked;
}

void ResultList::judge(int row, Judged judged) {
  if (row < 0 || row >= rowCount() || rows_[static_cast<size_t>(row)].judged == judged) return;
  rows_[static_cast<size_t>(row)].judged = judged;
  changed(row);
}

ResultList::Judged ResultList::judged(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)].judged : Judged::No;
}

LRESULT ResultList::onCustomDraw(NMLVCUSTOMDRAW& draw) const {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  // The selected row keeps its highlight where it shows: while the list has the focus.
  const bool highlighted = (draw.nmcd.uItemState & CDIS_SELECTED) && GetFocus() == list_;
  // In high contrast every colour is the system's, and rows carry no tints.
  if (highlighted || highContrast_) return CDRF_DODEFAULT;
  const Judged verdict = judged(row);
  if (verdict == Judged::No && !marked(row)) return CDRF_DODEFAULT;
  draw.clrText = RGB(0, 0, 0);
  draw.clrTextBk = verdict == Judged::Fails ? kFailsColour : kMatchesColour;
  return CDRF_NEWFONT;
}

void ResultList::storeExactPath(int row, std::wstring path) {
  if (row < 0 || row >= rowCount()) return;
  rows_[static_cast<size_t>(row)].exact = std::move(path);
  changed(row);
}

void ResultList::changed(int row) {
  if (dirtyFirst_ < 0 || row < dirtyFirst_) dirtyFirst_ = row;
  if (row > dirtyLast_) dirtyLast_ = row;
}

bool ResultList::newRowsShow() const {
  const size_t top = static_cast<size_t>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
  const size_t page = static_cast<size_t>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  return listCount_ <= top + page;
}

void ResultList::catchUp() {
  if (listCount_ != rows_.size()) {
    listCount_ = rows_.size();
    SendMessageA(list_, LVM_SETITEMCOUNT, listCount_, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  }
  repaintChanged();
  caughtUpAt_ = GetTickCount();
}

void ResultList::repaintChanged() {
  // Only changed rows in view, of those the list knows, are painted again.
  if (dirtyFirst_ >= 0) {
    const int top = static_cast<int>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
    const int last =
        std::min(top + static_cast<int>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0)),
                 static_cast<int>(listCount_) - 1);
    const int first = std::max(dirtyFirst_, top);
    const int end = std::min(dirtyLast_, last);
    if (first <= end) SendMessageA(list_, LVM_REDRAWITEMS, first, end);
    // Rows the list does not know yet stay changed until it does.
    if (dirtyLast_ >= static_cast<int>(listCount_)) {
      dirtyFirst_ = std::max(dirtyFirst_, static_cast<int>(listCount_));
    } else {
      dirtyFirst_ = dirtyLast_ = -1;
    }
  }
  UpdateWindow(list_);
}

const std::string& ResultList::cell(int row, int column) const {
  static const std::string kNone;
  if (row < 0 || row >= rowCount() || column < 0 || column >= kResultColumnCount) return kNone;
  return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

std::wstring ResultList::exactText(int row, int column) const {
  if (row < 0 || row >= rowCount()) return {};
  const std::wstring& path = rows_[static_cast<size_t>(row)].exact;
  if (path.empty()) return {};
  if (column == static_cast<int>(ResultColumn::Path)) return path;
  if (column != static_cast<int>(ResultColumn::Name)) return {};
  // As the Name cell is made of the path: its last backslash-separated part.
  const size_t last = path.find_last_of(L'\\');
  return last == std::wstring::npos ? path : path.substr(last + 1);
}

std::u16string ResultList::exactCellText(int row, ResultColumn column) const {
  std::wstring text = exactText(row, static_cast<int>(column));
  if (text.empty()) text = wideText(cell(row, static_cast<int>(column)));
  return std::u16string(text.begin(), text.end());
}

std::string ResultList::cellText(int row, ResultColumn column) const {
  return cell(row, static_cast<int>(column));
}

int ResultList::rowCount() const { return static_cast<int>(rows_.size()); }

int ResultList::selectedRow() const {
  return static_cast<int>(
      SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

int ResultList::findRow(const std::string& text, int start, UINT flags) const {
  // Typing in the list goes to the first row from start on whose name begins with the typed
  // letters (is them, without LVFI_PARTIAL), letters compared without case.
  const int count = rowCount();
  if (count == 0 || text.empty()) return -1;
  if (start < 0 || start >= count) start = 0;
  const int length = static_cast<int>(text.size());
  for (int k = 0; k < count; ++k) {
    if (start + k >= count && !(flags & LVFI_WRAP)) break;
    const int row = (start + k) % count;
    const std::string& name = cell(row, static_cast<int>(ResultColumn::Name));
    const int compared = (flags & LVFI_PARTIAL) ? std::min(length, static_cast<int>(name.size()))
                                                : static_cast<int>(name.size());
    if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), compared, text.data(),
                       length) == CSTR_EQUAL)
      return row;
  }
  return -1;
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
      if (item.mask & LVIF_TEXT)
        copyFitting(cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
      return 0;
    }
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
      if (!(item.mask & LVIF_TEXT)) return 0;
      if (const std::wstring exact = exactText(item.iItem, item.iSubItem); !exact.empty())
        copyFitting(exact, item.pszText, item.cchTextMax);
      else
        copyFitting(cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
      return 0;
    }
    case LVN_ODFINDITEMA: {
      const auto& find = *reinterpret_cast<const NMLVFINDITEMA*>(&header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return findRow(find.lvfi.psz, find.iStart, find.lvfi.flags);
    }
    case LVN_ODFINDITEMW: {
      const auto& find = *reinterpret_cast<const NMLVFINDITEMW*>(&header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return findRow(ansiOf(find.lvfi.psz), find.iStart, find.lvfi.flags);
    }
  }
  return std::nullopt;
}

}  // namespace vorlix
