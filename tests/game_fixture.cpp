#include "game_fixture.h"

#include "store/data_file.h"
#include "title/startup.h"

namespace moza {

GameFixture::GameFixture() {
  folder.write(kStageTableFile, StageTableText(50, 0));
  folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
  folder.write(kBoardsFile, "");
  host.folder = folder.path();
}

Game& GameFixture::build() {
  game = std::make_unique<Game>(host, files);
  game->model.appPath = folder.path();  // as start-up sets it, for tests that skip start-up
  return *game;
}

Game& GameFixture::start() {
  build();
  Main(*game);
  return *game;
}

}  // namespace moza
