#pragma once
// A fresh game on the headless host, started in its own temporary folder with fixture pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/headless_game.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("cinegard-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    game = std::make_unique<HeadlessGame>();
    game->host.programFolder = folder_.string();
    addFixtureScreens(game->host);
  }
  void TearDown() override {
    game.reset();
    std::error_code ignored;
    // The game made the folder current; Windows cannot remove a folder that is current.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes the collections and starts the game; expects a clean start-up.
  void startGame(const std::vector<std::string>& omit = {}, bool omitBack = false) {
    writeFixtureCollections(folder_.string(), omit, omitBack);
    started = game->start();
  }
  void startCleanly() {
    startGame();
    ASSERT_TRUE(started);
    ASSERT_TRUE(game->host.messages.empty());
  }
  TForm1& form() { return game->form; }
  std::string state() { return game->form.gameState.str(); }
  bool menuLabelsVisible() {
    return form().novahra.Visible && form().heslo.Visible && form().koniec.Visible;
  }
  bool menuLabelsHidden() {
    return !form().novahra.Visible && !form().heslo.Visible && !form().koniec.Visible;
  }

  std::filesystem::path folder_;
  std::unique_ptr<HeadlessGame> game;
  bool started = false;
};
