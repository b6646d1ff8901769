#include "win32_host.h"

#include <dwmapi.h>
#include <windowsx.h>

#include <algorithm>
#include <thread>

#include "jpeg/jpeg_reader.h"
#include "program_folder.h"
#include "resources/resource.h"
#include "utf.h"

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;
constexpr UINT_PTR kGameTimer = 1;
const wchar_t kWindowClass[] = L"TForm1";

// The password dialog's texts and answer.
struct PasswordBox {
  std::wstring caption;
  std::wstring prompt;
  std::wstring text;
};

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
      // Centred on the screen, like the runtime's input box.
      RECT r;
      GetWindowRect(dialog, &r);
      const int w = r.right - r.left;
      const int h = r.bottom - r.top;
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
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

}  // namespace

Win32Host::Win32Host(HINSTANCE instance, const Win32Options& options)
    : instance_(instance), options_(options), start_(options.started) {
  if (!options_.traceFile.empty()) traceFile_ = std::fopen(options_.traceFile.c_str(), "ab");
}

Win32Host::~Win32Host() {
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
  attackCursor_ = LoadCursorA(instance_, "ATTACK");
  DWORD style = WS_POPUP;
  int x = 0;
  int y = 0;
  int w = GetSystemMetrics(SM_CXSCREEN);
  int h = GetSystemMetrics(SM_CYSCREEN);
  if (options_.windowed) {
    style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r{0, 0, kLayoutWidth, kLayoutHeight};
    AdjustWindowRect(&r, style, FALSE);
    w = r.right - r.left;
    h = r.bottom - r.top;
    x = CW_USEDEFAULT;
    y = CW_USEDEFAULT;
  }
  hwnd_ = CreateWindowExW(0, kWindowClass, L"Form1", style, x, y, w, h, nullptr, nullptr, instance_,
                          this);
  if (!hwnd_) {
    std::fprintf(stderr, "cinegard: cannot open a window (%lu)\n", GetLastError());
    return false;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  int hz = 0;
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1) {
    hz = static_cast<int>(mode.dmDisplayFrequency);
  }
  pacer_ = FramePacer(hz);
  return true;
}

std::int64_t Win32Host::nowUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

std::int64_t Win32Host::nowMs() {
  return nowUs() / 1000;
}

int Win32Host::run(GameDriver& driver) {
  driver_ = &driver;
  app_ = &driver.app();
  form_ = &driver.form();
  // The window stays hidden while FormCreate runs and shows with its first screen ready (a
  // start-up message shows it earlier).
  if (!driver.start()) {
    // Without its sprites the game cannot be played; the message has been shown.
    driver.frontTrace("exit 1");
    return 1;
  }
  showWindow();
  activated_ = true;
  driver.activate();
  paint();
  present();
  MSG msg;
  while (!app_->Terminated() && !closing_) {
    while (!closing_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        closing_ = true;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (closing_ || app_->Terminated()) break;
    pollAutoplay();
    armTimer();
    if (driver.idleWanted()) {
      // The frame tick runs in the loop's idle time: the queue is empty here.
      int before = presents_;
      driver.idle();
      // An idle tick that drew nothing still waits for the next frame: no spinning.
      if (presents_ == before) {
        paint();
        present();
      }
      continue;
    }
    if (dirty_) {
      paint();
      present();
    }
    // Sleep until the next input or window timer; the demo looks at the screen every 10 ms.
    if (autoplayer_) {
      MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    } else {
      WaitMessage();
    }
  }
  KillTimer(hwnd_, kGameTimer);
  driver.frontTrace("exit 0");
  return 0;
}

void Win32Host::armTimer() {
  if (!app_ || !hwnd_) return;
  std::optional<std::int64_t> next = app_->NextTimerDue();
  if (!next) {
    KillTimer(hwnd_, kGameTimer);
    return;
  }
  std::int64_t wait = std::clamp<std::int64_t>(*next - nowMs(), USER_TIMER_MINIMUM, 0x7FFFFFFF);
  SetTimer(hwnd_, kGameTimer, static_cast<UINT>(wait), nullptr);
}

void Win32Host::onTimer() {
  KillTimer(hwnd_, kGameTimer);
  if (!driver_) return;
  if (driver_->timers() > 0) dirty_ = true;
  armTimer();
  // Inside a modal box the main loop does not run: keep the window up to date from here.
  if (modalDepth_ > 0 && dirty_) {
    paint();
    present();
  }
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

LRESULT Win32Host::handle(UINT msg, WPARAM wp, LPARAM lp) {
  const int x = GET_X_LPARAM(lp);
  const int y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_CLOSE:
      closing_ = true;
      return 0;
    case WM_ERASEBKGND:
      return 1;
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
      if (wp && activated_ && driver_) {
        driver_->activate();
        dirty_ = true;
        if (modalDepth_ > 0) {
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
        SetCursor(cursorFor(p.x, p.y));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      pointerX_ = x;
      pointerY_ = y;
      if (driver_ && modalDepth_ == 0) {
        driver_->mouseMove(x, y);
        dirty_ = true;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      pointerX_ = x;
      pointerY_ = y;
      if (!driver_ || modalDepth_ > 0) return 0;
      const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
      const ui::TMouseButton button =
          (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)   ? ui::TMouseButton::mbLeft
          : (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP) ? ui::TMouseButton::mbRight
                                                           : ui::TMouseButton::mbMiddle;
      if (up) {
        driver_->mouseUp(x, y, button);
      } else {
        driver_->mouseDown(x, y, button);
      }
      SetCursor(cursorFor(x, y));
      dirty_ = true;
      return 0;
    }
    case WM_KEYDOWN: {
      char c = 0;
      if (wp == VK_RETURN) c = 13;
      if (wp == VK_SPACE) c = 32;
      if (wp == VK_ESCAPE) c = 27;
      if (c != 0 && driver_ && modalDepth_ == 0) {
        driver_->key(c);
        dirty_ = true;
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

HCURSOR Win32Host::cursorFor(int x, int y) const {
  ui::TCursor id = form_ ? form_->CursorAt(x, y) : ui::crDefault;
  if (id == ui::crHSplit && form_ && form_->Screen.Cursors.count(ui::crHSplit) && attackCursor_) {
    return attackCursor_;
  }
  if (id == ui::crHandPoint) return LoadCursorA(nullptr, IDC_HAND);
  if (id == ui::crHSplit) return LoadCursorA(nullptr, IDC_SIZEWE);
  return LoadCursorA(nullptr, IDC_ARROW);
}

void Win32Host::postClick(int x, int y, bool left) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageW(hwnd_, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
  PostMessageW(hwnd_, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}

void Win32Host::pollAutoplay() {
  if (!autoplayer_ || modalDepth_ > 0 || !form_) return;
  if (pendingClick_) {
    if ((pointerX_ != pendingClick_->x || pointerY_ != pendingClick_->y) &&
        nowMs() < pendingClick_->deadline) {
      return;
    }
    postClick(pendingClick_->x, pendingClick_->y, pendingClick_->left);
    pendingClick_.reset();
    return;
  }
  auto a = autoplayer_->next(*form_, ui::TPoint{pointerX_, pointerY_}, nowMs());
  if (!a) return;
  POINT screen{a->x, a->y};
  ClientToScreen(hwnd_, &screen);
  switch (a->kind) {
    case AutoAction::Move:
      SetCursorPos(screen.x, screen.y);
      return;
    case AutoAction::LeftClick:
    case AutoAction::RightClick: {
      const bool left = a->kind == AutoAction::LeftClick;
      if (pointerX_ == a->x && pointerY_ == a->y) {
        postClick(a->x, a->y, left);
      } else {
        SetCursorPos(screen.x, screen.y);
        pendingClick_ = PendingClick{a->x, a->y, left, nowMs() + 250};
      }
      return;
    }
    case AutoAction::Key:
      PostMessageW(hwnd_, WM_KEYDOWN,
                   a->key == 13   ? VK_RETURN
                   : a->key == 27 ? VK_ESCAPE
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
  painter_.paint(form_, r.right - r.left, r.bottom - r.top);
}

void Win32Host::present() {
  const std::int64_t before = nowUs();
  // Waits for the compositor's next frame where there is one; under Wine it returns at once,
  // and the pacer below keeps the rate.
  DwmFlush();
  HDC dc = GetDC(hwnd_);
  painter_.present(dc);
  ReleaseDC(hwnd_, dc);
  GdiFlush();
  const std::int64_t after = nowUs();
  ++presents_;
  dirty_ = false;
  if (!firstPresentTraced_ && shown_) {
    firstPresentTraced_ = true;
    frontTrace("first-present " + std::to_string(after / 1000));
  }
  const std::int64_t sleep = pacer_.afterPresent(before, after);
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleep));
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
  ++modalDepth_;
  MessageBoxW(hwnd_, win::widen(text).c_str(), win::widen(caption).c_str(), MB_OK | MB_ICONERROR);
  --modalDepth_;
  if (driver_) driver_->closeBox();
  dirty_ = true;
}

std::string Win32Host::inputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
  PasswordBox box{win::widen(caption), win::widen(prompt), win::widen(defaultText)};
  ++modalDepth_;
  const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_PASSWORD), hwnd_,
                                         passwordProc, reinterpret_cast<LPARAM>(&box));
  --modalDepth_;
  dirty_ = true;
  return result == IDOK ? win::narrow(box.text) : defaultText;
}

dx::Picture Win32Host::loadJpeg(const std::string& fileName) {
  return dx::loadJpeg(fileName);
}

ui::TPoint Win32Host::cursorPos() {
  POINT p{0, 0};
  GetCursorPos(&p);
  // The window starts at the screen's corner, so this changes nothing there; in a window it
  // keeps screen and playfield coordinates apart.
  ScreenToClient(hwnd_, &p);
  return ui::TPoint{p.x, p.y};
}

std::uint32_t Win32Host::randomSeed() {
  if (options_.fixedSeed) return options_.seed;
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<std::uint32_t>(counter.QuadPart);
}

void Win32Host::changeToProgramFolder() {
  const std::string folder = programFolder();
  if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());  // a failure is ignored
}

void Win32Host::frontTrace(const std::string& line) {
  if (driver_) {
    driver_->frontTrace(line);
  } else {
    trace(line);
  }
}

void Win32Host::trace(const std::string& line) {
  if (!traceFile_) return;
  std::fprintf(traceFile_, "%s\n", line.c_str());
  std::fflush(traceFile_);
}
