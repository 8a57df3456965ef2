// A whole game in a temporary program folder, driven through the scripted host.
#pragma once

#include <memory>

#include "faulty_files.h"
#include "game/game.h"
#include "scripted_host.h"
#include "test_folder.h"

namespace moza {

struct GameFixture {
  // Writes the data files of a fresh start: 50 uncleared stages, 50 built-in pictures, no boards.
  GameFixture();

  // Builds the game without starting it; the program folder is set all the same.
  Game& build();
  // Builds the game and runs its start-up.
  Game& start();

  TestFolder folder;
  ScriptedHost host;
  FaultyFiles files;  // the game's file layer: calls kept, faults put in by arm
  std::unique_ptr<Game> game;
};

}  // namespace moza
