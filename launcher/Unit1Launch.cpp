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

}  // namespace

bool TMainForm::runAndWait(const std::vector<std::string>& argv) {
  const WaitOutcome outcome = services_.processes.startAndWait(argv);
  if (outcome.forwardedSignal != 0) exitSignal_ = outcome.forwardedSignal;
  return outcome.started;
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

  if (!modeValue.empty()) {
    const std::string savedMode = currentModeText();
    const StopSignalHold hold(services_.processes);
    setMode(modeValue);
    if (!programText.empty()) {
      runAndWait(argv);
      // Switch back whether or not the program could be started.
      setMode(savedMode);
    }
  } else if (!programText.empty()) {
    services_.processes.startDetached(argv);
  }
  terminateRequested_ = true;
}

}  // namespace modset
