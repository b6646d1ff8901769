// TMainForm: the launcher's logic. It keeps the catalogue of display sizes behind ListBox1,
// switches sizes, handles the launch command line and serves the dialog's buttons.
#pragma once

#include <string>
#include <vector>

#include "dialog.h"
#include "display.h"
#include "process.h"

namespace modset {

// The maker's web host: the link label's text, the address it opens and the tail of its failure
// message.
inline constexpr char kWebHost[] = "www.quorvane.example";
inline constexpr char kApplicationTitle[] = "Modset";
inline constexpr char kHelpFileName[] = "Modset.txt";
// The help text's folder in the installed layout, relative to the folder above the program's.
inline constexpr char kInstalledHelpFolder[] = "share/modset/";
inline constexpr char kCurrentMark[] = "        <Current>";
inline constexpr char kLineSeparator[] = "      ";
// The list's only line on a display without size changes.
inline constexpr char kCannotChangeSize[] = "This display cannot change its size.";

struct TMainFormServices {
  DisplayDriver& display;
  ProcessStarter& processes;
  ListBoxView& ListBox1;
  MessageBoxes& messages;
  DesktopShell& shell;
  // Keeps the layout safe from the launcher's own sudden death while a program runs; optional.
  LayoutGuardian* guardian = nullptr;
};

class TMainForm {
 public:
  // params[0] is the launcher's own file; params[1..] are its parameters as given.
  TMainForm(const TMainFormServices& services, std::vector<std::string> params);

  // Mode catalogue and switching.
  std::string currentModeText();
  void buildModeList();
  void setMode(const std::string& text);
  void cmdSetClick();

  // Start-up: builds the list, then handles the command line. Throws EConvertError when a value
  // does not convert; the caller shows it and opens the dialog.
  void FormCreate();
  // Runs the program and waits for it. Returns whether it could be started. Why it could not is
  // reported at once, or kept in *failure for the caller to report later.
  bool runAndWait(const std::vector<std::string>& argv, std::string* failure = nullptr);
  // Puts back the display as it was before a switch: the whole layout where the display keeps
  // one, otherwise the saved size through setMode.
  void switchBack(const std::string& savedMode);

  // Dialog actions.
  void cmdHelpClick();
  void Label1Click();
  void cmdCloseClick();

  // Entry N (1-based) of modeTable; empty outside the table.
  std::string modeEntry(int n) const;
  const std::vector<std::string>& modeTable() const { return modeTable_; }
  const std::string& seenModes() const { return seenModes_; }

  // Set once the command line has been handled (or Close was clicked): the program ends.
  bool terminateRequested() const { return terminateRequested_; }
  // The launcher's exit status: the waited program's status (128 + N when signal N ended it),
  // 127 when the program was not found, 126 when it could not be run, 1 when a size was asked of
  // a display that cannot change it, 0 otherwise.
  int exitStatus() const { return exitStatus_; }
  // SIGINT or SIGQUIT when the launcher, once done, should end by that signal as the program did
  // (an interrupt from the terminal, which a calling shell must see); 0 otherwise.
  int endSignal() const { return endSignal_; }

  // The launcher's own folder, ending in "/".
  std::string ownFolder() const;
  // Where Help looks for its text, in order: beside the program, then in the installed layout's
  // <prefix>/share/cinegard/ when the program is in <prefix>/bin/.
  std::vector<std::string> helpFileCandidates() const;

 private:
  std::string paramStr(size_t i) const { return i < params_.size() ? params_[i] : std::string(); }
  size_t paramCount() const { return params_.empty() ? 0 : params_.size() - 1; }

  TMainFormServices services_;
  std::vector<std::string> params_;
  // Entry N of the table backs line N of ListBox1; it grows with the list.
  std::vector<std::string> modeTable_;
  std::string seenModes_;
  bool terminateRequested_ = false;
  int exitStatus_ = 0;
  int endSignal_ = 0;
};

// Mode text of a size: "800 x 600".
std::string modeText(ModeSize size);

}  // namespace modset
