#include "win32_host.h"

#include <dwmapi.h>
#include <windowsx.h>

#include <algorithm>
#include <thread>

#include "display_rate.h"
#include "dx/file_bytes.h"
#include "dx/open_file.h"
#include "program_folder.h"
#include "resources/resource.h"
#include "utf.h"

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;
constexpr UINT_PTR kGameTimer = 1;
const wchar_t kWindowClass[] = L"TForm1";
// Borderless, no caption drawn; the system menu and the minimise box let the task bar minimise
// and restore it.
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
// A normal window that can be resized.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// The password dialog's texts and answer, and the picture it is centred on (screen pixels).
struct PasswordBox {
  std::wstring caption;
  std::wstring prompt;
  std::wstring text;
  RECT picture;
};

// A normal window with an 800 x 600 client area, centred in a work area (screen pixels).
RECT windowedPlace(const RECT& work) {
  RECT r{0, 0, kLayoutWidth, kLayoutHeight};
  AdjustWindowRect(&r, kWindowStyle, FALSE);
  const LONG w = r.right - r.left;
  const LONG h = r.bottom - r.top;
  const LONG x = work.left + std::max<LONG>(0, (work.right - work.left - w) / 2);
  const LONG y = work.top + std::max<LONG>(0, (work.bottom - work.top - h) / 2);
  return RECT{x, y, x + w, y + h};
}

// Moves a window (a box) to the centre of an area of the screen.
void centreOn(HWND window, const RECT& area) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - w) / 2,
               area.top + (area.bottom - area.top - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The message box about to open is centred on this area (screen pixels); Windows would centre it
// on the screen.
thread_local RECT messageBoxArea;
thread_local HHOOK messageBoxHook = nullptr;

// Alt+Enter pressed: the key down (bit 29 of its data is the Alt key), not repeated.
bool isAltEnter(UINT msg, WPARAM wp, LPARAM lp) {
  return msg == WM_SYSKEYDOWN && wp == VK_RETURN && (lp & (1 << 29));
}

LRESULT CALLBACK centreMessageBox(int code, WPARAM wp, LPARAM lp) {
  HHOOK hook = messageBoxHook;
  if (code == HCBT_ACTIVATE) {
    // The box's first activation: it has its size now.
    centreOn(reinterpret_cast<HWND>(wp), messageBoxArea);
    UnhookWindowsHookEx(hook);
    messageBoxHook = nullptr;
    return 0;
  }
  return CallNextHookEx(hook, code, wp, lp);
}

INT_PTR CALLBACK passwordProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  auto* box = reinterpret_cast<PasswordBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<PasswordBox*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      SetWindowTextW(dialog, box->caption.c_str());
      SetDlgItemTextW(dialog, IDC_PASSWORD_PROMPT, box->prompt.c_str());
      SetDlgItemTextW(dialog, IDC_PASSWORD_EDIT, box->text.c_str());
      // At most 255 characters, like the runtime's input box.
      SendDlgItemMessageW(dialog, IDC_PASSWORD_EDIT, EM_LIMITTEXT, 255, 0);
      // Centred on the game's picture (as on Linux), not on the whole screen where it would
      // cover the menu's "Koniec" on a larger one.
      centreOn(dialog, box->picture);
      SetFocus(GetDlgItem(dialog, IDC_PASSWORD_EDIT));
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        HWND edit = GetDlgItem(dialog, IDC_PASSWORD_EDIT);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        box->text = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wp) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// The present's clock and waits: the compositor's through DwmFlush.
class PresentWaits : public PresentClock {
 public:
  explicit PresentWaits(const Win32Options& options) : options_(options) {}
  std::int64_t nowUs() const override { return options_.sinceStartUs(); }
  void sleepUs(std::int64_t us) override {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
  void waitForCompositor() override { DwmFlush(); }

 private:
  const Win32Options& options_;
};

}  // namespace

Win32Host::Win32Host(HINSTANCE instance, const Win32Options& options)
    : instance_(instance), options_(options) {
  if (!options_.traceFile.empty()) traceFile_ = dx::openFile(options_.traceFile, "ab");
}

Win32Host::~Win32Host() {
  if (boxKeyHook_) UnhookWindowsHookEx(boxKeyHook_);
  if (hwnd_) DestroyWindow(hwnd_);
  if (traceFile_) std::fclose(traceFile_);
}

bool Win32Host::open() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32Host::windowProc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_CINEGARD));
  wc.hbrBackground = nullptr;  // the whole client area is painted from the back buffer
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) {
    std::fprintf(stderr, "cinegard: cannot register the window class (%lu)\n", GetLastError());
    return false;
  }
  // The crosshair from the program's own resources; its hot spot is its top-left pixel.
  cursors_.setResourceCrosshair(LoadCursorA(instance_, "ATTACK"));
  DWORD style = kFullScreenStyle;
  int x = 0;
  int y = 0;
  int w = GetSystemMetrics(SM_CXSCREEN);
  int h = GetSystemMetrics(SM_CYSCREEN);
  fullScreen_ = !options_.windowed;
  if (options_.windowed) {
    // 800 x 600 inside its frame, centred on the primary monitor's work area.
    style = kWindowStyle;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = windowedPlace(work);
    x = r.left;
    y = r.top;
    w = r.right - r.left;
    h = r.bottom - r.top;
  }
  hwnd_ = CreateWindowExW(0, kWindowClass, L"cinegard", style, x, y, w, h, nullptr, nullptr,
                          instance_, this);
  if (!hwnd_) {
    std::fprintf(stderr, "cinegard: cannot open a window (%lu)\n", GetLastError());
    return false;
  }
  pacing_ = PresentPacing(currentRefreshHz(), options_.tickRate);
  buildView();
  return true;
}

void Win32Host::buildView() {
  RECT client{0, 0, 0, 0};
  GetClientRect(hwnd_, &client);
  view_ = view::ViewScale();
  if (options_.scale != view::ScaleMode::none) {
    view_ = view::ViewScale(options_.scale, client.right, client.bottom);
  }
  painter_.setView(view_, client.right, client.bottom, options_.scale == view::ScaleMode::fit);
  cursors_.setScale(view_);
  dirty_ = true;
  // The cursor under the pointer at the new scale, without waiting for a move.
  POINT p;
  if (session_ && GetCursorPos(&p) && WindowFromPoint(p) == hwnd_) {
    ScreenToClient(hwnd_, &p);
    if (p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom) {
      const ui::TPoint at = toGame(p.x, p.y);
      cursors_.show(cursorFor(at.X, at.Y));
    }
  }
}

void Win32Host::toggleFullScreen() {
  fullScreen_ = !fullScreen_;
  // An open box keeps the keyboard: the window changes without being activated.
  HWND box = session_ && session_->boxOpen() ? GetActiveWindow() : nullptr;
  if (box == hwnd_) box = nullptr;
  HWND focus = box ? GetFocus() : nullptr;
  const UINT activate = box ? SWP_NOACTIVATE : 0;
  // Out of the maximized state first, so the new place and size are the window's own.
  if (IsZoomed(hwnd_)) ShowWindow(hwnd_, box ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  monitor.rcMonitor = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  monitor.rcWork = monitor.rcMonitor;
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
  if (fullScreen_) {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, kFullScreenStyle | WS_VISIBLE);
    const RECT& m = monitor.rcMonitor;
    SetWindowPos(hwnd_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW | activate);
  } else {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, kWindowStyle | WS_VISIBLE);
    const RECT r = windowedPlace(monitor.rcWork);
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW | activate);
  }
  buildView();
  if (box) {
    // The box moves to the picture's new place, above the window, with its focus.
    centreOn(box, pictureOnScreen());
    SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(box);
    if (focus) SetFocus(focus);
  } else {
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
  }
}

RECT Win32Host::pictureOnScreen() const {
  RECT client{0, 0, kLayoutWidth, kLayoutHeight};
  GetClientRect(hwnd_, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  if (view_.identity()) {
    // The client area from its top-left corner, at most 800 x 600.
    return RECT{origin.x, origin.y, origin.x + std::min<LONG>(client.right, kLayoutWidth),
                origin.y + std::min<LONG>(client.bottom, kLayoutHeight)};
  }
  const view::Rect p = view_.picture();
  return RECT{origin.x + p.x, origin.y + p.y, origin.x + p.x + p.w, origin.y + p.y + p.h};
}

std::int64_t Win32Host::nowMs() {
  return nowUs() / 1000;
}

int Win32Host::run(GameSession& session) {
  session_ = &session;
  return session.run(*this);
}

void Win32Host::show() {
  showWindow();
  // From now on an activation comes from Windows.
  activated_ = true;
}

void Win32Host::pumpInput() {
  // The frame tick runs in the loop's idle time: the queue is empty after this.
  MSG msg;
  while (!closing_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      closing_ = true;
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Host::redraw(bool force) {
  if (!force && !dirty_) return;
  paint();
  present();
}

void Win32Host::wait(std::optional<std::int64_t> wakeAt) {
  DWORD wait = INFINITE;
  if (wakeAt) wait = static_cast<DWORD>(std::clamp<std::int64_t>(*wakeAt - nowMs(), 0, 0x7FFFFFFE));
  MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Host::armBoxTimer() {
  if (!session_ || !hwnd_) return;
  switch (boxTimer_.update(session_->nextTimerDue())) {
    case TimerArming::Action::Keep:
      return;
    case TimerArming::Action::Stop:
      KillTimer(hwnd_, kGameTimer);
      return;
    case TimerArming::Action::Set:
      SetTimer(hwnd_, kGameTimer,
               static_cast<UINT>(std::min<std::int64_t>(
                   boxTimer_.delayMs(nowMs(), USER_TIMER_MINIMUM), 0x7FFFFFFF)),
               nullptr);
      return;
  }
}

void Win32Host::onTimer() {
  // Only a modal box's loop has the window timer set.
  KillTimer(hwnd_, kGameTimer);
  boxTimer_.reset();
  if (!session_ || !session_->boxOpen()) return;
  if (session_->boxPass() > 0) dirty_ = true;
  armBoxTimer();
  // Inside a modal box the main loop does not run: keep the window up to date from here.
  if (dirty_) {
    paint();
    present();
  }
}

// The host whose box is open, for the boxes' key hook.
static thread_local Win32Host* boxHost = nullptr;

LRESULT CALLBACK Win32Host::boxKeys(int code, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<MSG*>(lp);
  if (code >= 0 && boxHost && m) {
    // Alt+Enter in a box switches the game's window as it does outside one.
    if (isAltEnter(m->message, m->wParam, m->lParam)) {
      if (!(m->lParam & 0x40000000)) boxHost->toggleFullScreen();
      return TRUE;
    }
    if (m->message == WM_SYSCHAR && m->wParam == '\r') return TRUE;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void Win32Host::openBox() {
  session_->boxOpened();
  armBoxTimer();
  // Keys in the box's own loop.
  if (!boxKeyHook_) {
    boxHost = this;
    boxKeyHook_ = SetWindowsHookExW(WH_MSGFILTER, boxKeys, nullptr, GetCurrentThreadId());
  }
}

void Win32Host::closeBox(bool message) {
  session_->boxClosed(message);
  if (!session_->boxOpen()) {
    KillTimer(hwnd_, kGameTimer);
    boxTimer_.reset();
    if (boxKeyHook_) UnhookWindowsHookEx(boxKeyHook_);
    boxKeyHook_ = nullptr;
    boxHost = nullptr;
  }
  dirty_ = true;
}

LRESULT CALLBACK Win32Host::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->hwnd_) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->handle(msg, wp, lp);
}

namespace {

ui::TMouseButton gameButton(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return ui::TMouseButton::mbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return ui::TMouseButton::mbRight;
    default:
      return ui::TMouseButton::mbMiddle;
  }
}

}  // namespace

LRESULT Win32Host::handle(UINT msg, WPARAM wp, LPARAM lp) {
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_CLOSE:
      closing_ = true;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DISPLAYCHANGE:
      // Another program changed the display's mode: cover the new screen as at start-up, and
      // pace the frames to the new rate.
      if (fullScreen_) {
        SetWindowPos(hwnd_, nullptr, 0, 0, LOWORD(lp), HIWORD(lp), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      pacing_ = PresentPacing(currentRefreshHz(), options_.tickRate);
      dirty_ = true;
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale, or the monitor's scale changed: the window takes
      // the place Windows suggests (in full screen the whole of that monitor). The picture and
      // the cursors are placed and made anew for the size it gets; with --scale none the
      // picture stays one to one.
      RECT place = *reinterpret_cast<const RECT*>(lp);
      if (fullScreen_) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST), &monitor)) {
          place = monitor.rcMonitor;
        }
      }
      SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
      buildView();
      return 0;
    }
    case WM_SIZE:
      // The picture follows the window's size.
      if (wp == SIZE_MINIMIZED) return 0;
      buildView();
      // Inside a box's loop or while the frame is dragged the main loop does not run.
      if (session_ && (sizing_ || session_->boxOpen())) {
        paint();
        present();
      }
      return 0;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
      sizing_ = msg == WM_ENTERSIZEMOVE;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      painter_.present(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_TIMER:
      if (wp == kGameTimer) onTimer();
      return 0;
    case WM_ACTIVATEAPP:
      // The program becomes active again, also while a box is open.
      if (wp && activated_ && session_) {
        session_->activate();
        dirty_ = true;
        if (session_->boxOpen()) {
          armBoxTimer();
          paint();
          present();
        }
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        const ui::TPoint at = toGame(p.x, p.y);
        cursors_.show(cursorFor(at.X, at.Y));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE: {
      if (!session_) return 0;
      const ui::TPoint at = toGame(x, y);
      session_->mouseMove(at.X, at.Y);
      if (!session_->boxOpen()) dirty_ = true;
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      if (!session_) return 0;
      const bool box = session_->boxOpen();
      const ui::TPoint at = toGame(x, y);
      if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) {
        session_->mouseUp(at.X, at.Y, gameButton(msg));
      } else {
        session_->mouseDown(at.X, at.Y, gameButton(msg));
      }
      if (box) return 0;
      cursors_.show(cursorFor(at.X, at.Y));
      dirty_ = true;
      return 0;
    }
    case WM_SYSCHAR:
      // Alt+Enter's character: no beep, no menu.
      if (wp == '\r') return 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // Alt+Enter switches between full screen and a window, once per press.
      if (isAltEnter(msg, wp, lp)) {
        if (!(lp & 0x40000000)) toggleFullScreen();
        return 0;
      }
      char c = 0;
      if (wp == VK_RETURN) c = 13;
      if (wp == VK_SPACE) c = 32;
      if (wp == VK_ESCAPE) c = 27;
      // The pause toggles once per press, not with the key's repeat.
      if ((wp == 'P' || wp == VK_PAUSE) && !(lp & 0x40000000)) c = wp == 'P' ? 'p' : kPauseKey;
      // The keyboard's context-menu request (the menu key, Shift+F10, which Windows sends as a
      // system key) acts at the pointer like the right button.
      const bool menu = wp == VK_APPS || (wp == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000));
      if (msg == WM_SYSKEYDOWN && !menu) break;
      if (session_ && !session_->boxOpen() && (c != 0 || menu)) {
        if (c != 0) {
          session_->key(c);
        } else {
          session_->contextMenu();
        }
        dirty_ = true;
      }
      return 0;
    }
    case WM_CONTEXTMENU:
      // Already handled as its key.
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

HCURSOR Win32Host::cursorFor(int x, int y) {
  TForm1* f = form();
  if (!f) return LoadCursorA(nullptr, IDC_ARROW);
  return cursors_.cursor(f->Screen, f->CursorAt(x, y));
}

void Win32Host::deliver(const DemoInput& input) {
  // The first window pixel that shows the game pixel.
  const view::Rect pixel = view_.toWindow(view::Rect{input.x, input.y, 1, 1});
  const LPARAM at = MAKELPARAM(pixel.x, pixel.y);
  const bool left = input.button == ui::TMouseButton::mbLeft;
  switch (input.kind) {
    case DemoInput::Move: {
      POINT screen{pixel.x, pixel.y};
      ClientToScreen(hwnd_, &screen);
      SetCursorPos(screen.x, screen.y);
      return;
    }
    case DemoInput::Press:
      PostMessageW(hwnd_, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON,
                   at);
      return;
    case DemoInput::Release:
      PostMessageW(hwnd_, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
      return;
    case DemoInput::Key:
      PostMessageW(hwnd_, WM_KEYDOWN,
                   input.key == 13   ? VK_RETURN
                   : input.key == 27 ? VK_ESCAPE
                                     : VK_SPACE,
                   0);
      return;
  }
}

void Win32Host::presentFrame(const dx::Surface& surface) {
  painter_.uploadPlayfield(surface);
  paint();
  present();
}

void Win32Host::paint() {
  RECT r{0, 0, 0, 0};
  GetClientRect(hwnd_, &r);
  painter_.paint(form(), r.right - r.left, r.bottom - r.top);
}

void Win32Host::present() {
  // Waits for the compositor's next frame where there is one (not with a fixed tick rate);
  // under Wine it returns at once, and the pacing's end below keeps the rate.
  PresentWaits waits(options_);
  const std::int64_t before = pacing_.begin(waits);
  HDC dc = GetDC(hwnd_);
  // The window shows the last present (an uncovered part is repainted whole by WM_PAINT): only
  // what changed is sent.
  painter_.presentChanges(dc);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
  const std::int64_t after = nowUs();
  ++presents_;
  dirty_ = false;
  if (!firstPresentTraced_ && shown_) {
    firstPresentTraced_ = true;
    frontTrace("first-present " + std::to_string(after / 1000));
  }
  pacing_.end(waits, before);
}

void Win32Host::showWindow() {
  if (shown_ || !hwnd_) return;
  shown_ = true;
  if (options_.windowed) {
    ShowWindow(hwnd_, SW_SHOW);
  } else {
    ShowWindow(hwnd_, SW_SHOWMAXIMIZED);
    // A maximized pop-up may keep its creation size on some desktops: cover the screen.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
  }
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  frontTrace("window-shown");
}

void Win32Host::showMessage(const std::string& caption, const std::string& text) {
  // A box during start-up shows the window it belongs to.
  showWindow();
  openBox();
  messageBoxArea = pictureOnScreen();
  messageBoxHook = SetWindowsHookExW(WH_CBT, centreMessageBox, nullptr, GetCurrentThreadId());
  MessageBoxW(hwnd_, win::widen(text).c_str(), win::widen(caption).c_str(), MB_OK | MB_ICONERROR);
  if (messageBoxHook) UnhookWindowsHookEx(messageBoxHook);
  messageBoxHook = nullptr;
  closeBox(true);
}

std::string Win32Host::inputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
  PasswordBox box{win::widen(caption), win::widen(prompt), win::widen(defaultText),
                  pictureOnScreen()};
  openBox();
  const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_PASSWORD), hwnd_,
                                         passwordProc, reinterpret_cast<LPARAM>(&box));
  closeBox(false);
  return result == IDOK ? win::narrow(box.text) : defaultText;
}

std::vector<std::uint8_t> Win32Host::readFile(const std::string& fileName) {
  return dx::readFileBytes(fileName);
}

ui::TPoint Win32Host::cursorPos() {
  POINT p{0, 0};
  GetCursorPos(&p);
  // The window starts at the screen's corner, so this changes nothing there; in a window it
  // keeps screen and playfield coordinates apart. Then from the window's pixels to the game's.
  ScreenToClient(hwnd_, &p);
  return toGame(p.x, p.y);
}

std::uint32_t Win32Host::randomSeed() {
  if (options_.fixedSeed) return options_.seed;
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<std::uint32_t>(counter.QuadPart);
}

void Win32Host::changeToProgramFolder() {
  const std::string folder = programFolder();
  if (!folder.empty()) SetCurrentDirectoryW(win::widen(folder).c_str());  // a failure is ignored
}

void Win32Host::frontTrace(const std::string& line) {
  if (session_) {
    session_->driver().frontTrace(line);
  } else {
    trace(line);
  }
}

void Win32Host::trace(const std::string& line) {
  if (!traceFile_) return;
  std::fprintf(traceFile_, "%s\n", line.c_str());
  std::fflush(traceFile_);
}
