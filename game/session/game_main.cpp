/*
 * Parses the command line and chooses the run: help or version, a replay, a headless demo, or play
 * in the front end's window with optional recording and autoplay.
 */
#include "game_main.h"

#include <memory>

#include "recorder.h"

int gameMain(const std::vector<std::string>& args,
             const std::function<std::string(const char*)>& env, const std::string& programFolder,
             std::FILE* stdOut, const PlayInWindow& playInWindow) {
  LaunchOptions launch;
  std::string error;
  if (!parseLaunchOptions(args, env, launch, error)) {
    std::fputs(error.c_str(), stderr);
    // Status 2 marks a bad command line, as it does a recording that could not be opened.
    return 2;
  }
  if (launch.help || launch.version) return printLaunchInfo(launch, stdOut);
  if (!launch.replayFile.empty()) return runReplay(launch, programFolder, stdOut);
  if (launch.autoplay && launch.headless) return runHeadlessDemo(launch, programFolder, stdOut);
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(launch.recordFile, recorder)) return 2;
  SessionSetup setup;
  setup.recorder = recorder.get();
  setup.tickRate = launch.tickRate;
  if (launch.autoplay) {
    AutoplayOptions play;
    play.seed = launch.demoSeed();
    setup.demo = play;
  }
  const int status = playInWindow(launch, setup);
  // The recording is finished only after play in the window returns, whatever its status.
  if (recorder) recorder->finish();
  return status;
}
