// The launch command line of TMainForm: FormCreate and runAndWait.
#include "Unit1.h"
#include "runtime.h"

namespace modset {

namespace {

constexpr char kModePrefix[] = "MODSET=";
constexpr size_t kModePrefixLength = 7;
constexpr size_t kModeValueLength = 99;

// Holds stop signals for its lifetime, so that none can end the launcher between a size switch
// and the switch back.
class StopSignalHold {
 public:
  explicit StopSignalHold(ProcessStarter& processes) : processes_(processes) {
    processes_.holdStopSignals();
  }
  ~StopSignalHold() { processes_.releaseStopSignals(); }
  StopSignalHold(const StopSignalHold&) = delete;
  StopSignalHold& operator=(const StopSignalHold&) = delete;

 private:
  ProcessStarter& processes_;
};

// Arms the layout guardian for its lifetime (when there is one); says so in one line when it
// cannot, since a SIGKILL would then leave the desktop at the new size.
class GuardianArm {
 public:
  GuardianArm(LayoutGuardian* guardian, MessageBoxes& messages) : guardian_(guardian) {
    if (guardian_ && !guardian_->arm()) {
      messages.printError(
          "Modset: no layout guardian could be started; if Modset is killed, the display keeps "
          "the new size");
    }
  }
  ~GuardianArm() {
    if (guardian_) guardian_->disarm();
  }
  GuardianArm(const GuardianArm&) = delete;
  GuardianArm& operator=(const GuardianArm&) = delete;

 private:
  LayoutGuardian* guardian_;
};

}  // namespace

bool TMainForm::runAndWait(const std::vector<std::string>& argv, std::string* failure) {
  const WaitOutcome outcome = services_.processes.startAndWait(argv);
  exitStatus_ = outcome.exitStatus;
  endSignal_ = outcome.endSignal;
  if (!outcome.started) {
    if (failure) {
      *failure = outcome.error;
    } else {
      services_.messages.printError(outcome.error);
    }
  }
  return outcome.started;
}

void TMainForm::switchBack(const std::string& savedMode) {
  if (services_.display.restoreLayout()) {
    buildModeList();
    return;
  }
  setMode(savedMode);
}

void TMainForm::FormCreate() {
  buildModeList();
  if (paramStr(1).empty()) return;

  // The last resolution parameter decides; earlier ones count as ordinary parameters.
  size_t modeParam = 0;
  std::string modeValue;
  for (size_t i = 1; i <= paramCount(); ++i) {
    const std::string param = paramStr(i);
    if (upperCase(param).rfind(kModePrefix, 0) != 0) continue;
    modeValue = param.substr(kModePrefixLength, kModeValueLength);
    if (modeValue.find('x') == std::string::npos) modeValue = modeEntry(strToInt(modeValue));
    modeParam = i;
  }

  const size_t programParam = modeParam == 1 ? 2 : 1;
  const std::string programText = paramStr(programParam);
  // Each argument stays one argument of the program, blanks and all.
  std::vector<std::string> argv{programText};
  for (size_t j = programParam + 1; j <= paramCount(); ++j) {
    if (j != modeParam) argv.push_back(paramStr(j));
  }

  if (modeParam != 0 && !services_.display.canChangeSize()) {
    // The program runs all the same, at the display's one size.
    if (programText.empty()) {
      services_.messages.printError("Modset: this display cannot change its size");
      exitStatus_ = 1;
    } else {
      services_.messages.printError("Modset: this display cannot change its size; starting " +
                                    programText + " without a switch");
      runAndWait(argv);
    }
  } else if (!modeValue.empty() && programText.empty()) {
    const StopSignalHold hold(services_.processes);
    setMode(modeValue);  // the new size stays
  } else if (!modeValue.empty()) {
    const std::string savedMode = currentModeText();
    const StopSignalHold hold(services_.processes);
    const GuardianArm guard(services_.guardian, services_.messages);
    services_.display.saveLayout();
    setMode(modeValue);
    services_.display.noteSwitched();
    // A stop signal that came while the switch's message box was open ends the launcher after
    // the switch back, without starting the program.
    std::string failure;
    if (!services_.processes.stopSignalHeld()) runAndWait(argv, &failure);
    // Switch back whether or not the program could be started, and only then say why it could
    // not: without a console the line is a box, which waits for OK.
    switchBack(savedMode);
    if (!failure.empty()) services_.messages.printError(failure);
  } else if (!programText.empty()) {
    const DetachedOutcome outcome = services_.processes.startDetached(argv);
    exitStatus_ = outcome.exitStatus;
    if (outcome.exitStatus != 0) services_.messages.printError(outcome.error);
  }
  terminateRequested_ = true;
}

}  // namespace modset
