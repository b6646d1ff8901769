/*
 * Hands each front-end input to the application and form, first writing it as a text line to the
 * recorder when one is attached. Most calls refresh the application clock before acting, so
 * handlers see the current time. Mouse input is dropped while the form is paused, and a key that
 * PauseKey takes is not passed to KeyPress.
 */
#include "game_driver.h"

#include "recorder.h"

char buttonLetter(ui::TMouseButton button) {
  switch (button) {
    case ui::TMouseButton::mbLeft:
      return 'L';
    case ui::TMouseButton::mbRight:
      return 'R';
    case ui::TMouseButton::mbMiddle:
      // Middle falls through to the shared return, so any other value also gives 'M'.
      break;
  }
  return 'M';
}

void GameDriver::record(const std::string& line) {
  if (recorder_) recorder_->line(line);
}

bool GameDriver::start() {
  record("start");
  app_.UpdateClock();
  return form_.Start();
}

int GameDriver::timers() {
  record("timers");
  app_.UpdateClock();
  return app_.FireDueTimers();
}

void GameDriver::idle() {
  record("idle");
  app_.Idle();
}

void GameDriver::activate() {
  record("activate");
  app_.host().trace("activate");
  app_.UpdateClock();
  app_.Activate();
}

void GameDriver::mouseMove(int x, int y) {
  record("move " + std::to_string(x) + " " + std::to_string(y));
  app_.UpdateClock();
  // The paused game takes no mouse input: a frozen street cannot be shot at.
  if (form_.Paused()) return;
  form_.MouseMove(x, y);
}

void GameDriver::mouseDown(int x, int y, ui::TMouseButton button) {
  record("down " + std::to_string(x) + " " + std::to_string(y) + " " + buttonLetter(button));
  app_.UpdateClock();
  if (form_.Paused()) return;
  form_.MouseDown(x, y, button);
}

void GameDriver::mouseUp(int x, int y, ui::TMouseButton button) {
  record("up " + std::to_string(x) + " " + std::to_string(y) + " " + buttonLetter(button));
  app_.UpdateClock();
  if (form_.Paused()) return;
  form_.MouseUp(x, y, button);
}

void GameDriver::key(char c) {
  // The key is recorded as its byte value, so any character, a space included, fits in the line.
  record("key " + std::to_string(static_cast<unsigned char>(c)));
  app_.UpdateClock();
  if (form_.PauseKey(c)) return;
  form_.KeyPress(c);
}

void GameDriver::closeBox() {
  // Only recorded: this call does nothing else to the game.
  record("close");
}

void GameDriver::frontTrace(const std::string& line) {
  record("trace =" + encodeField(line));
  app_.host().trace(line);
}
