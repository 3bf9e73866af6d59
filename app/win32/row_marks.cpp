#include "app/win32/row_marks.h"

#include "base/win32/resources.h"
#include "base/win32/wide_text.h"

namespace vorlix {
namespace {

constexpr UINT_PTR kFollowMouseId = 0x4D41524B;
constexpr UINT_PTR kMarkToolId = 1;

bool contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

LRESULT CALLBACK RowMarks::followMouse(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  // The mark tip's tool covers the mark under the mouse alone, and hears of the mouse from here,
  // after the tool has moved.
  auto* marks = reinterpret_cast<RowMarks*>(self);
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && marks->tip_) {
    if (message == WM_MOUSEMOVE)
      marks->tipFollows({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    MSG relayed{list, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageA(marks->tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  if (message == WM_NOTIFY && marks->answerTip(*reinterpret_cast<NMHDR*>(lParam))) return 0;
  return DefSubclassProc(list, message, wParam, lParam);
}

bool RowMarks::create(HWND list, HINSTANCE instance) {
  list_ = list;
  instance_ = instance;
  // Each row's mark is its state image, answered with its texts. The list gets no state image
  // list, which would indent the name of every row: the marks are drawn with the judged rows.
  ListView_SetCallbackMask(list_, LVIS_STATEIMAGEMASK);
  if (!makeTip()) return false;
  SetWindowSubclass(list_, &followMouse, kFollowMouseId, reinterpret_cast<DWORD_PTR>(this));
  return true;
}

void RowMarks::setDpi(UINT dpi) {
  dpi_ = dpi;
  const size_t strip = fittingSize(kMarkImageSizes, atDpi(kMarkSize, static_cast<int>(dpi)));
  size_ = kMarkImageSizes[strip];
  images_ = imageStrip(instance_, kFirstMarkStripId + static_cast<int>(strip), size_, kMarkCount);
  if (images_) ImageList_SetBkColor(images_.get(), CLR_NONE);
}

bool RowMarks::makeTip() {
  tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, list_, nullptr, instance_, nullptr);
  if (!tip_) return false;
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = list_;
  tool.uId = kMarkToolId;
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  return SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

void RowMarks::tipFollows(POINT pointer) {
  LVHITTESTINFO hit{};
  hit.pt = pointer;
  const int row =
      static_cast<int>(SendMessageA(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  RECT place = row >= 0 ? this->place(row) : RECT{};
  const int over = contains(place, pointer) ? row : -1;
  if (over == tipRow_) return;
  if (tipRow_ >= 0) SendMessageA(tip_, TTM_POP, 0, 0);
  tipRow_ = over;
  TTTOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = list_;
  tool.uId = kMarkToolId;
  tool.rect = over >= 0 ? place : RECT{};
  SendMessageA(tip_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
}

bool RowMarks::answerTip(NMHDR& header) const {
  if (header.hwndFrom != tip_) return false;
  const char* meaning = tipRow_ >= 0 ? of(tipRow_).meaning : "";
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<char*>(meaning);
    return true;
  }
  if (header.code == TTN_GETDISPINFOW) {
    tipText_ = wideText(meaning);
    reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = tipText_.data();
    return true;
  }
  return false;
}

RECT RowMarks::place(int row) const {
  if (of(row).image == MarkImage::None) return {};
  RECT cell{};
  if (!ListView_GetSubItemRect(list_, row, 0, LVIR_LABEL, &cell)) return {};
  const int left = cell.left + atDpi(kMarkMargin, static_cast<int>(dpi_));
  const int top = cell.top + (cell.bottom - cell.top - size_) / 2;
  return {left, top, left + size_, top + size_};
}

void RowMarks::drawName(const NMLVCUSTOMDRAW& draw, COLORREF text, COLORREF ground) const {
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  HDC dc = draw.nmcd.hdc;
  RECT cell{};
  ListView_GetSubItemRect(list_, row, 0, LVIR_LABEL, &cell);
  const COLORREF oldGround = SetBkColor(dc, ground);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
  SetBkColor(dc, oldGround);
  const RECT mark = place(row);
  ImageList_Draw(images_.get(), static_cast<int>(of(row).image) - 1, dc, mark.left, mark.top,
                 ILD_TRANSPARENT);
  // The name stands where the list would draw it, after the mark and its margins.
  RECT room = cell;
  room.left = mark.right + atDpi(kMarkMargin + kNameMargin, static_cast<int>(dpi_));
  const std::u16string name = rows_.exactCellText(row, ResultColumn::Name);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, text);
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(name.c_str()), static_cast<int>(name.size()),
            &room, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

}  // namespace vorlix
