#include "main_window.h"

#include <algorithm>
#include <string>

#include "Unit1.h"

namespace modset {

namespace {

enum ControlId { kLabel1 = 101, kLabel2, kListBox1, kCmdSet, kCmdClose, kCmdHelp };
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 123;
constexpr int kDesignDpi = 96;
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
const wchar_t kWindowClass[] = L"TMainForm";

// The controls' designed places at 96 dots per inch (the link label's width is its text's).
struct Place {
  int id;
  RECT rect;
};
constexpr Place kPlaces[] = {
    {kLabel1, {148, 108, 148 + 83, 108 + 13}}, {kLabel2, {12, 108, 12 + 128, 108 + 13}},
    {kListBox1, {12, 12, 12 + 181, 12 + 85}},  {kCmdSet, {212, 20, 212 + 85, 20 + 21}},
    {kCmdClose, {212, 68, 212 + 85, 68 + 21}}, {kCmdHelp, {212, 44, 212 + 85, 44 + 21}},
};

// "Tahoma" 8 pt: 11 pixels at 96 dots per inch.
HFONT tahoma(bool bold, int dpi) {
  return CreateFontW(-MulDiv(11, dpi, kDesignDpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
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

// The window's dots per inch: its monitor's where Windows knows them per window (Windows 10
// 1607 on), else the system's.
int windowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow) {
    const UINT dpi = getDpiForWindow(hwnd);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : kDesignDpi;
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
  // Created in the designed order; the tab order follows it: the list, Set, Close, Help.
  label1_ = control(L"STATIC", kWebHost, SS_NOTIFY, kLabel1);
  label2_ = control(L"STATIC", "Quorvane Corp.", 0, kLabel2);
  listBox_ = control(
      L"LISTBOX", "",
      WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
      kListBox1);
  control(L"BUTTON", "&Set Resolution", WS_TABSTOP | BS_PUSHBUTTON, kCmdSet);
  control(L"BUTTON", "&Close", WS_TABSTOP | BS_PUSHBUTTON, kCmdClose);
  control(L"BUTTON", "&Help", WS_TABSTOP | BS_PUSHBUTTON, kCmdHelp);
  focused_ = listBox_;
  // The program is aware of the dots per inch (its manifest): the designed layout is scaled to
  // the monitor's, the place on the screen too.
  if (hwnd_) {
    layout(windowDpi(hwnd_));
    if (dpi_ != kDesignDpi) {
      SetWindowPos(hwnd_, nullptr, scaled(278), scaled(126), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

int MainWindow::scaled(int value) const {
  return MulDiv(value, dpi_, kDesignDpi);
}

void MainWindow::layout(int dpi) {
  dpi_ = dpi;
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
  font_ = tahoma(false, dpi_);
  boldFont_ = tahoma(true, dpi_);
  // The client area at this size: the frame keeps what Windows gives it.
  RECT window{}, client{};
  GetWindowRect(hwnd_, &window);
  GetClientRect(hwnd_, &client);
  SetWindowPos(hwnd_, nullptr, 0, 0,
               (window.right - window.left) - client.right + scaled(kClientWidth),
               (window.bottom - window.top) - client.bottom + scaled(kClientHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const Place& place : kPlaces) {
    HWND child = GetDlgItem(hwnd_, place.id);
    HFONT font = place.id == kLabel2 ? boldFont_ : font_;
    int width = scaled(place.rect.right - place.rect.left);
    // The link label is as wide as the host name, so all of it can be clicked.
    if (place.id == kLabel1) width = std::max(width, textWidth(hwnd_, font, kWebHost));
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(child, nullptr, scaled(place.rect.left), scaled(place.rect.top), width,
                 scaled(place.rect.bottom - place.rect.top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessageW(listBox_, LB_SETITEMHEIGHT, 0, scaled(13));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

MainWindow::~MainWindow() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
  if (boldFont_) DeleteObject(boldFont_);
}

HWND MainWindow::control(const wchar_t* cls, const char* text, DWORD style, int id) {
  return CreateWindowExA(0, std::string(cls, cls + wcslen(cls)).c_str(), text,
                         WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
}

void MainWindow::run(const std::function<bool()>& stop) {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetFocus(focused_);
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
      RECT panel{scaled(204), scaled(12), scaled(204 + 101), scaled(12 + 85)};
      DrawEdge(dc, &panel, BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ACTIVATE:
      // As a dialog does: the focused control is kept when another window is activated and
      // given the focus back on return (not the frame, where the keys would do nothing).
      if (LOWORD(wp) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) focused_ = focus;
      } else if (!HIWORD(wp)) {
        SetFocus(focused_ && IsWindow(focused_) ? focused_ : listBox_);
      }
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor with other dots per inch: the place Windows suggests, the layout at
      // the new scale.
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      layout(HIWORD(wp));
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
