#include "main_window.h"

#include <string>

#include "Unit1.h"

namespace modset {

namespace {

enum ControlId { kLabel1 = 101, kLabel2, kListBox1, kCmdSet, kCmdClose, kCmdHelp };
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 123;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
const wchar_t kWindowClass[] = L"TMainForm";

// "Tahoma" 8 pt at 96 dots per inch: 11 pixels.
HFONT tahoma(bool bold) {
  return CreateFontW(-11, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

int textWidth(HWND hwnd, HFONT font, const std::string& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

}  // namespace

void Win32ListBox::clear() {
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
}

void Win32ListBox::add(const std::string& line) {
  SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void Win32ListBox::select(int index) {
  SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Win32ListBox::selectedIndex() const {
  const LRESULT index = SendMessageA(list_, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

MainWindow::MainWindow(HINSTANCE instance, MainWindowActions actions)
    : instance_(instance), actions_(std::move(actions)) {
  face_ = GetSysColorBrush(COLOR_BTNFACE);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &MainWindow::windowProc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconA(instance_, "MAINICON");
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = face_;
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);

  // A single fixed border with the system menu, minimise and maximise buttons.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  RECT r{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&r, style, FALSE);
  hwnd_ = CreateWindowExW(0, kWindowClass, L"Modset - Set Resolution", style, 278, 126,
                          r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance_, this);
  font_ = tahoma(false);
  boldFont_ = tahoma(true);
  // Created in the designed order; the tab order follows it: the list, Set, Close, Help.
  // The link label is as wide as the host name, so all of it can be clicked.
  const int linkWidth = std::max(83, textWidth(hwnd_, font_, kWebHost));
  label1_ = control(L"STATIC", kWebHost, SS_NOTIFY, 148, 108, linkWidth, 13, kLabel1, font_);
  label2_ = control(L"STATIC", "Quorvane Corp.", 0, 12, 108, 128, 13, kLabel2, boldFont_);
  listBox_ = control(
      L"LISTBOX", "",
      WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, 12,
      12, 181, 85, kListBox1, font_);
  SendMessageA(listBox_, LB_SETITEMHEIGHT, 0, 13);
  control(L"BUTTON", "&Set Resolution", WS_TABSTOP | BS_PUSHBUTTON, 212, 20, 85, 21, kCmdSet,
          font_);
  control(L"BUTTON", "&Close", WS_TABSTOP | BS_PUSHBUTTON, 212, 68, 85, 21, kCmdClose, font_);
  control(L"BUTTON", "&Help", WS_TABSTOP | BS_PUSHBUTTON, 212, 44, 85, 21, kCmdHelp, font_);
}

MainWindow::~MainWindow() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
}

HWND MainWindow::control(const wchar_t* cls, const char* text, DWORD style, int x, int y, int w,
                         int h, int id, HFONT font) {
  HWND child = CreateWindowExA(
      0, std::string(cls, cls + wcslen(cls)).c_str(), text, WS_CHILD | WS_VISIBLE | style, x, y, w,
      h, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

void MainWindow::run(const std::function<bool()>& stop) {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetFocus(listBox_);
  MSG msg;
  while (!closed_ && !stop() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Tab, Alt+S/H/C and the arrow keys as in any dialog.
    if (IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

LRESULT CALLBACK MainWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->hwnd_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->handle(msg, wp, lp);
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case kCmdSet:
          if (actions_.cmdSetClick) actions_.cmdSetClick();
          return 0;
        case kCmdHelp:
          if (actions_.cmdHelpClick) actions_.cmdHelpClick();
          return 0;
        case kCmdClose:
          if (actions_.cmdCloseClick) actions_.cmdCloseClick();
          closed_ = true;
          return 0;
        case kLabel1:
          if (HIWORD(wp) == STN_CLICKED && actions_.Label1Click) actions_.Label1Click();
          return 0;
        default:
          // Enter in the list sends IDOK: there is no default button, so nothing happens.
          return 0;
      }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      const HWND label = reinterpret_cast<HWND>(lp);
      if (label == label1_ || label == label2_) {
        SetTextColor(dc, label == label1_ ? kBlue : kNavy);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(face_);
      }
      break;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wp) == label1_) {
        SetCursor(LoadCursorA(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      // Panel1: a lowered inner bevel inside the raised outer one, behind the buttons.
      RECT panel{204, 12, 204 + 101, 12 + 85};
      DrawEdge(dc, &panel, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_CLOSE:
      if (actions_.cmdCloseClick) actions_.cmdCloseClick();
      closed_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace modset
