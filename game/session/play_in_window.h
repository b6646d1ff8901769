#pragma once
// The game put together on a front end's host and played in its window: the host wrapped for a
// recording when one is asked for, the application, the form and the driver, and the demo when
// --autoplay asks for it. The front end provides run(GameDriver&) and setAutoplayer(Autoplayer*).
#include <memory>

#include "../Unit1.h"
#include "../autoplay/autoplayer.h"
#include "game_driver.h"
#include "launch_options.h"
#include "recording_host.h"

template <class FrontEnd>
int playInWindow(FrontEnd& frontEnd, Recorder* recorder, const LaunchOptions& launch) {
  std::unique_ptr<RecordingHost> recording;
  if (recorder) recording = std::make_unique<RecordingHost>(frontEnd, *recorder);
  Host& gameHost = recording ? static_cast<Host&>(*recording) : frontEnd;
  ui::TApplication app(gameHost);
  TForm1 form(app);
  GameDriver driver(app, form, recorder);
  std::unique_ptr<Autoplayer> player;
  if (launch.autoplay) {
    AutoplayOptions play;
    play.seed = launch.demoSeed();
    player = std::make_unique<Autoplayer>(play);
    frontEnd.setAutoplayer(player.get());
  }
  const int status = frontEnd.run(driver);
  frontEnd.setAutoplayer(nullptr);
  return status;
}
