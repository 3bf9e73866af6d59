#include "app/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/layout.h"
#include "app/win32/messages.h"
#include "base/win32/resources.h"

namespace vorlix {
namespace {

constexpr char kClassName[] = "Vorlix.MainWindow";

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {}

MainWindow::~MainWindow() {
  progress_.reset();
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

bool MainWindow::create(Events events) {
  events_ = std::move(events);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExA(instance_, kClassName, &wc)) {
    bigIcon_.reset(static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(kAppIconId),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), 0)));
    smallIcon_.reset(static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(kAppIconId),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0)));
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &routeToOwner<MainWindow>;
    wc.hInstance = instance_;
    wc.hIcon = bigIcon_.get();
    wc.hIconSm = smallIcon_.get();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExA(&wc)) return false;
  }
  const Point at = centredOn({GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                             {Layout::kWidth, Layout::kHeight});
  HWND window = CreateWindowExA(WS_EX_APPWINDOW, kClassName, kMainCaption,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, at.x, at.y, Layout::kWidth,
                                Layout::kHeight, nullptr, nullptr, instance_, this);
  if (!window) return false;
  progress_ = std::make_unique<ProgressWindow>(instance_, window, kProgressCloseDue);
  createdStep();
  resizeStep();
  return true;
}

void MainWindow::show(int how) {
  ShowWindow(window_.get(), how);
  UpdateWindow(window_.get());
}

bool MainWindow::createControls() {
  HWND window = window_.get();
  list_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA,
      Layout::kListLeft, Layout::kListTop, Layout::kListWidth, Layout::kListHeight, window,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance_, nullptr);
  if (!list_) return false;
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
  ListView_SetTextColor(list_, RGB(0, 0, 0));
  ListView_SetTextBkColor(list_, RGB(255, 255, 255));
  ListView_SetBkColor(list_, RGB(255, 255, 255));
  listFont_.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_DONTCARE, kListFont));
  SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.get()), FALSE);
  for (int i = 0; i < kResultColumnCount; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = Layout::kColumns[i].width;
    column.pszText = const_cast<char*>(Layout::kColumns[i].caption);
    column.iSubItem = i;
    if (SendMessageA(list_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)) != i)
      return false;
  }

  toolBar_ = createToolBar(window, instance_, kToolBarId, toolImages_);
  if (!toolBar_) return false;
  // Where a large system font makes the bar reach below 54, the list stays on top of its margin.
  SetWindowPos(list_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  status_ =
      CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)), instance_, nullptr);
  if (!status_) return false;
  // The bar adds a size grip by itself under a resizable frame; this one has none.
  SetWindowLongPtrA(status_, GWL_STYLE, GetWindowLongPtrA(status_, GWL_STYLE) & ~SBARS_SIZEGRIP);
  int edges[2] = {Layout::kPaneEdges[0], Layout::kPaneEdges[1]};
  SendMessageA(status_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  return true;
}

void MainWindow::createdStep() {
  // Files dropped anywhere over the window, its controls included, arrive as WM_DROPFILES.
  DragAcceptFiles(window_.get(), TRUE);
}

void MainWindow::resizeStep() {
  SendMessageA(status_, WM_SIZE, 0, 0);
  SendMessageA(toolBar_, TB_AUTOSIZE, 0, 0);
  RECT client{};
  GetClientRect(window_.get(), &client);
  const Size size = resultListSize({client.right - client.left, client.bottom - client.top});
  SetWindowPos(list_, nullptr, Layout::kListLeft, Layout::kListTop, size.width, size.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The dropped paths in their order, read in one walk over the drop's own list. DragQueryFileA
// looks for its index from the start of the list at every call, which costs seconds for a drop
// of ten thousand files.
std::vector<std::string> droppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const HGLOBAL memory = reinterpret_cast<HGLOBAL>(drop);
  const SIZE_T end = GlobalSize(memory);
  const auto* files =
      end >= sizeof(DROPFILES) ? static_cast<const DROPFILES*>(GlobalLock(memory)) : nullptr;
  if (!files) {  // not a global block we can see the bounds of: let the shell read it
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
      path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
      paths.push_back(std::move(path));
    }
    return paths;
  }
  const auto* base = reinterpret_cast<const char*>(files);
  SIZE_T at = files->pFiles;
  if (files->fWide) {
    // Each path is converted as DragQueryFileA converts it: to the ANSI code page.
    while (at + sizeof(WCHAR) <= end) {
      const auto* first = reinterpret_cast<const WCHAR*>(base + at);
      const SIZE_T room = (end - at) / sizeof(WCHAR);
      SIZE_T length = 0;
      while (length < room && first[length] != L'\0') ++length;
      if (length == 0 || length == room) break;
      const int bytes = WideCharToMultiByte(CP_ACP, 0, first, static_cast<int>(length), nullptr, 0,
                                            nullptr, nullptr);
      std::string path(static_cast<size_t>(bytes), '\0');
      WideCharToMultiByte(CP_ACP, 0, first, static_cast<int>(length), path.data(), bytes, nullptr,
                          nullptr);
      paths.push_back(std::move(path));
      at += (length + 1) * sizeof(WCHAR);
    }
  } else {
    while (at < end) {
      const char* first = base + at;
      const SIZE_T length = strnlen(first, end - at);
      if (length == 0 || length == end - at) break;
      paths.emplace_back(first, length);
      at += length + 1;
    }
  }
  GlobalUnlock(memory);
  return paths;
}

// As much of text as fits into room bytes with its zero, no double-byte character cut in two.
void copyFitting(const std::string& text, char* into, int room) {
  if (!into || room <= 0) return;
  const size_t most = static_cast<size_t>(room) - 1;
  size_t n = 0;
  while (n < text.size()) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > most) break;
    n += step;
  }
  memcpy(into, text.data(), n);
  into[n] = '\0';
}

void copyFitting(const std::string& text, WCHAR* into, int room) {
  if (!into || room <= 0) return;
  std::wstring wide(static_cast<size_t>(MultiByteToWideChar(
                        CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      static_cast<int>(wide.size()));
  const size_t n = wide.size() < static_cast<size_t>(room) ? wide.size() : room - 1u;
  wmemcpy(into, wide.data(), n);
  into[n] = L'\0';
}

std::string ansiOf(const WCHAR* text) {
  if (!text) return {};
  std::string out(
      static_cast<size_t>(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), static_cast<int>(out.size()), nullptr,
                      nullptr);
  if (!out.empty()) out.pop_back();  // its zero
  return out;
}

}  // namespace

void MainWindow::onDrop(HDROP drop) {
  const std::vector<std::string> paths = droppedPaths(drop);
  DragFinish(drop);
  std::string text;
  for (const std::string& path : paths) {
    text += path;
    if (paths.size() > 1) text += "\r\n";
  }
  if (!paths.empty() && events_.filesDropped) events_.filesDropped(text);
}

void MainWindow::onRowMenu() {
  // The list has already selected the clicked row by itself.
  POINT at{};
  GetCursorPos(&at);
  MenuHandle menu = buildRowMenu();
  const UINT chosen = TrackPopupMenu(GetSubMenu(menu.get(), 0),
                                     TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                     at.x + 3, at.y + 3, 0, window_.get(), nullptr);
  menu.reset();
  if (const auto command = menuCommand(chosen); command && events_.command)
    events_.command(*command);
}

LRESULT MainWindow::onNotify(const NMHDR& header) {
  if (header.hwndFrom == list_ && header.code == NM_RCLICK) {
    onRowMenu();
    return 0;
  }
  if (header.hwndFrom == list_ && header.code == LVN_COLUMNCLICK) return 0;  // no sorting
  if (header.hwndFrom == list_ && header.code == LVN_GETDISPINFOA) {
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(const_cast<NMHDR*>(&header))->item;
    if (item.mask & LVIF_TEXT)
      copyFitting(cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
    return 0;
  }
  if (header.hwndFrom == list_ && header.code == LVN_GETDISPINFOW) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
    if (item.mask & LVIF_TEXT)
      copyFitting(cell(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
    return 0;
  }
  if (header.hwndFrom == list_ && header.code == LVN_ODFINDITEMA) {
    const auto& find = *reinterpret_cast<const NMLVFINDITEMA*>(&header);
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    return findRow(find.lvfi.psz, find.iStart, find.lvfi.flags);
  }
  if (header.hwndFrom == list_ && header.code == LVN_ODFINDITEMW) {
    const auto& find = *reinterpret_cast<const NMLVFINDITEMW*>(&header);
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    return findRow(ansiOf(find.lvfi.psz), find.iStart, find.lvfi.flags);
  }
  const int index = static_cast<int>(header.idFrom) - kFirstToolButtonId;
  if (header.code == TTN_GETDISPINFOA && index >= 0 && index < kToolButtonCount) {
    auto& info = *reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(&header));
    info.lpszText = const_cast<char*>(kToolButtons[index].tip);
    return 0;
  }
  if (header.code == TTN_GETDISPINFOW && index >= 0 && index < kToolButtonCount) {
    const char* tip = kToolButtons[index].tip;
    tipBuffer_.assign(MultiByteToWideChar(CP_ACP, 0, tip, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, tip, -1, tipBuffer_.data(), static_cast<int>(tipBuffer_.size()));
    reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header))->lpszText = tipBuffer_.data();
    return 0;
  }
  return DefWindowProcA(window_.get(), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

int MainWindow::appendRow() {
  const int row = addRow();
  syncList();
  return row;
}

void MainWindow::setCell(int row, ResultColumn column, const std::string& text) {
  if (storeCell(row, column, text)) syncList();
}

int MainWindow::addRow() {
  rows_.emplace_back();
  const int row = static_cast<int>(rows_.size()) - 1;
  listChanged(row);
  return row;
}

bool MainWindow::storeCell(int row, ResultColumn column, const std::string& text) {
  if (row < 0 || row >= rowCount()) return false;
  rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
  listChanged(row);
  return true;
}

void MainWindow::listChanged(int row) {
  if (listDirtyFirst_ < 0 || row < listDirtyFirst_) listDirtyFirst_ = row;
  if (row > listDirtyLast_) listDirtyLast_ = row;
}

void MainWindow::syncList() {
  // The control holds no rows of its own: it learns how many there are and asks for the texts
  // of the rows it paints. Only changed rows in view are painted again.
  if (listCount_ != rows_.size()) {
    listCount_ = rows_.size();
    SendMessageA(list_, LVM_SETITEMCOUNT, listCount_, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  }
  if (listDirtyFirst_ >= 0) {
    const int top = static_cast<int>(SendMessageA(list_, LVM_GETTOPINDEX, 0, 0));
    const int last = top + static_cast<int>(SendMessageA(list_, LVM_GETCOUNTPERPAGE, 0, 0));
    const int first = listDirtyFirst_ > top ? listDirtyFirst_ : top;
    const int end = listDirtyLast_ < last ? listDirtyLast_ : last;
    if (first <= end) SendMessageA(list_, LVM_REDRAWITEMS, first, end);
    listDirtyFirst_ = listDirtyLast_ = -1;
  }
  UpdateWindow(list_);
  listSyncedAt_ = GetTickCount();
}

const std::string& MainWindow::cell(int row, int column) const {
  static const std::string kNone;
  if (row < 0 || row >= rowCount() || column < 0 || column >= kResultColumnCount) return kNone;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

std::string MainWindow::cellText(int row, ResultColumn column) const {
  return cell(row, static_cast<int>(column));
}

int MainWindow::findRow(const std::string& text, int start, UINT flags) const {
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

int MainWindow::rowCount() const { return static_cast<int>(rows_.size()); }

int MainWindow::selectedRow() const {
  return static_cast<int>(
      SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

void MainWindow::setPaneText(int pane, const std::string& text) {
  if (pane != 0 && pane != 1) return;
  SendMessageA(status_, SB_SETTEXTA, pane, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string MainWindow::paneText(int pane) const {
  // The length may count characters rather than bytes, and the copy takes no buffer size:
  // leave room for two bytes a character.
  const auto length = LOWORD(SendMessageA(status_, SB_GETTEXTLENGTHA, pane, 0));
  std::vector<char> buffer(2u * length + 16u, '\0');
  SendMessageA(status_, SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(buffer.data()));
  return buffer.data();
}

void MainWindow::carryOut(const std::vector<HostRequest>& requests, RowBook& rows) {
  const DWORD now = GetTickCount();
  streaming_ = now - lastRunAt_ < kRepaintPeriodMs;
  lastRunAt_ = now;
  // Painted here too, not only by the timer: a stream of sent messages can starve WM_TIMER
  // and WM_PAINT.
  if (holding_ && now - heldAt_ >= kRepaintPeriodMs) releasePaint();
  const std::vector<bool> needed = requestsToCarryOut(requests);
  bool listTouched = false;
  bool batchEnds = false;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!needed[i]) continue;
    const HostRequest& r = requests[i];
    switch (r.kind) {
      case HostRequest::Kind::AppendRow:
        rows.push_back(addRow());
        listTouched = true;
        break;
      case HostRequest::Kind::SetCell:
        listTouched |=
            storeCell(rowOfTicket(rows, r.row), static_cast<ResultColumn>(r.target), r.text);
        break;
      case HostRequest::Kind::SetStatus:
        holdPaint(status_);
        setPaneText(0, r.text);
        break;
      case HostRequest::Kind::SetStep:
        holdPaint(progress_->stepLabel());
        progress_->setStep(r.text);
        break;
      case HostRequest::Kind::SetBar:
        holdPaint(progress_->bar(static_cast<ProgressBar>(r.target)));
        progress_->setBar(static_cast<ProgressBar>(r.target), r.value);
        break;
      case HostRequest::Kind::CloseProgress:
        progress_->close();
        batchEnds = true;
        break;
    }
  }
  if (batchEnds) {
    // A batch's last rows and texts are shown when it ends, not a period later.
    listDue_ = listDue_ || listTouched;
    if (holding_ || listDue_) releasePaint(true);
    return;
  }
  if (!listTouched) return;
  // A new row count costs the control a scroll bar update, milliseconds under Wine: while runs
  // stream in, the list catches up once a period.
  if (streaming_) {
    listDue_ = true;
    startHolding();
  } else if (!listDue_) {
    syncList();
  }
}

void MainWindow::holdPaint(HWND control) {
  if (!streaming_ || !control) return;
  for (HWND held : paintHeld_)
    if (held == control) return;
  // The changes still take effect at once; only the painting waits for the next period.
  SendMessageA(control, WM_SETREDRAW, FALSE, 0);
  paintHeld_.push_back(control);
  startHolding();
}

void MainWindow::startHolding() {
  if (holding_) return;
  holding_ = true;
  heldAt_ = GetTickCount();
  SetTimer(window_.get(), kRepaintTimer, kRepaintPeriodMs, nullptr);
}

void MainWindow::releasePaint(bool wholeList) {
  KillTimer(window_.get(), kRepaintTimer);
  holding_ = false;
  for (HWND held : paintHeld_) {
    if (!IsWindow(held)) continue;  // a progress window closed meanwhile
    SendMessageA(held, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(held, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  }
  paintHeld_.clear();
  // The list's scroll bar costs the most to update: while a stream goes on, the list catches
  // up less often than the texts and bars.
  const bool listWaits = listDue_ && !wholeList && GetTickCount() - listSyncedAt_ < kListCatchUpMs;
  if (listDue_ && !listWaits) {
    listDue_ = false;
    syncList();
  }
  // Whatever else waits for a paint (a newly shown progress window) gets it now as well.
  if (progress_->window()) UpdateWindow(progress_->window());
  UpdateWindow(window_.get());
  if (listWaits) startHolding();
}

void MainWindow::attached(HWND window) { window_.reset(window); }

void MainWindow::detached() {
  window_.release();
  list_ = status_ = toolBar_ = nullptr;
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_.get();
  switch (message) {
    case WM_CREATE:
      return createControls() ? 0 : -1;
    case WM_SIZE:
      if (list_) resizeStep();
      return 0;
    case WM_DROPFILES:
      onDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      if (events_.closeRequested) events_.closeRequested();
      return 0;
    case WM_NOTIFY:
      return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && reinterpret_cast<HWND>(lParam) == toolBar_) {
        const auto command = toolBarCommand(LOWORD(wParam) - kFirstToolButtonId);
        if (command && events_.command) events_.command(*command);
        return 0;
      }
      break;
    case kHostRequests:
      carryOut(*reinterpret_cast<const std::vector<HostRequest>*>(lParam),
               *reinterpret_cast<RowBook*>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam == kRepaintTimer) {
        releasePaint();
        return 0;
      }
      break;
    case kProgressCloseDue:
      progress_->closeDueArrived(static_cast<unsigned>(wParam));
      return 0;
    case kBatchEnded:
      if (events_.batchEnded) events_.batchEnded(lParam);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace vorlix
