// How fast the game reaches its title window, beside a bare Qt Widgets window: both programs take
// turns on a private Xvfb server, and each start is timed from spawn to its first window mapped.
// Run by hand from the benchmark build (the release build with the tests on):
//   cmake --preset benchmark && cmake --build --preset benchmark --target startup_benchmark
//   build/benchmark/tests/benchmark/startup_benchmark [--rounds 9] [--warmup 2] [--settle-ms 200]
//       [--display N] [--game PATH] [--bare PATH] [--data FOLDER] [--wm PROGRAM] [--play 1]
// Xvfb runs on display :N, or on the first free display without --display; with --wm, under that
// window manager (openbox, fluxbox, ...). With --play 1, each start of the game goes on: Start is
// clicked (with xdotool) and timed to the play window mapped, End brings the title window back,
// and Start is timed again: play's first opening beside its reopening. The peak memory is the
// peak resident set of each program, as the system counts it when the program has ended.
// The game runs from a temporary folder holding a copy of the program and, for every start,
// fresh copies of the shipped data files; it is ended with SIGKILL once its window has settled,
// which it survives without a trace since it writes nothing on its own.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "map_watch.h"
#include "timed_start.h"
#include "window_manager.h"
#include "xvfb_server.h"

extern char** environ;

namespace moza {
namespace {

namespace fs = std::filesystem;

struct Settings {
  int rounds = 9;
  int warmup = 2;
  int settleMilliseconds = 200;
  int display = -1;  // the first free display
  std::string game = MOZA_GAME_PATH;
  std::string bare = MOZA_BARE_WINDOW_PATH;
  std::string data = MOZA_SHIPPED_DIR;
  std::string windowManager;  // none
  bool play = false;
};

bool ReadSettings(int argc, char** argv, Settings& s) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--rounds") {
      s.rounds = std::atoi(value);
    } else if (name == "--warmup") {
      s.warmup = std::atoi(value);
    } else if (name == "--settle-ms") {
      s.settleMilliseconds = std::atoi(value);
    } else if (name == "--display") {
      s.display = std::atoi(value);
    } else if (name == "--game") {
      s.game = value;
    } else if (name == "--bare") {
      s.bare = value;
    } else if (name == "--data") {
      s.data = value;
    } else if (name == "--wm") {
      s.windowManager = value;
    } else if (name == "--play") {
      s.play = std::atoi(value) != 0;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && s.rounds > 0 && s.warmup >= 0 && s.settleMilliseconds >= 0;
}

// The benchmark's own environment with the display set, Qt on X and the Qt run-time folder in
// `folder`.
std::vector<std::string> ProgramEnvironment(const std::string& display, const std::string& folder) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (name == "DISPLAY" || name == "QT_QPA_PLATFORM" || name == "XDG_RUNTIME_DIR") continue;
    environment.push_back(text);
  }
  environment.push_back("DISPLAY=" + display);
  environment.push_back("XDG_RUNTIME_DIR=" + folder);
  return environment;
}

// The run's temporary folder: the game's program folder (a copy of the program, its data files
// put there afresh before every start), a working folder for the bare window and the folder Qt
// keeps its run-time files in.
class GameFolder {
 public:
  explicit GameFolder(const Settings& s) : data_(s.data) {
    std::string pattern = (fs::temp_directory_path() / "mozarimu-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    fs::create_directory(path_ + "/game");
    fs::create_directory(path_ + "/bare");
    fs::create_directory(path_ + "/runtime");
    chmod((path_ + "/runtime").c_str(), 0700);
    std::error_code error;
    fs::copy_file(s.game, program(), error);
    if (error) path_.clear();
  }
  ~GameFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  bool ready() const { return !path_.empty(); }
  std::string game() const { return path_ + "/game"; }
  std::string bare() const { return path_ + "/bare"; }
  std::string runtime() const { return path_ + "/runtime"; }
  std::string program() const { return game() + "/Mozarimu"; }

  // Puts fresh copies of the shipped data files beside the program.
  bool refresh() const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data_, error)) {
      fs::copy_file(entry.path(), game() + "/" + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing, error);
      if (error) return false;
    }
    return !error;
  }

 private:
  std::string data_;
  std::string path_;
};

// A left click at client pixel (x, y) of `window`, as a player's, by xdotool, started and left
// to run: the game's windows are watched meanwhile. Returns xdotool's pid, 0 when it can't start.
pid_t StartClick(const std::vector<std::string>& environment, unsigned window, int x, int y) {
  std::vector<std::string> args{
      "xdotool",         "mousemove",       "--window", std::to_string(window),
      std::to_string(x), std::to_string(y), "click",    "1"};
  std::vector<std::string> env = environment;
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& text : env)
    envp.push_back(text.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : 0;
}

// Whether the click xdotool `pid` was to make was made.
bool Clicked(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
  const char* label;
  std::vector<double> milliseconds;
  std::vector<double> peakMiB;
};

void PrintSeries(const Series& s) {
  std::printf("%-16s %8.1f ms  (%.1f .. %.1f)   %6.1f MiB  (%.1f .. %.1f)\n", s.label,
              Median(s.milliseconds),
              *std::min_element(s.milliseconds.begin(), s.milliseconds.end()),
              *std::max_element(s.milliseconds.begin(), s.milliseconds.end()), Median(s.peakMiB),
              *std::min_element(s.peakMiB.begin(), s.peakMiB.end()),
              *std::max_element(s.peakMiB.begin(), s.peakMiB.end()));
}

int Run(const Settings& s) {
  GameFolder folder(s);
  if (!folder.ready()) {
    std::fprintf(stderr, "cannot make the game's folder with a copy of %s\n", s.game.c_str());
    return 1;
  }
  XvfbServer server(s.display);
  if (!server.running()) {
    std::fprintf(stderr, "cannot start Xvfb\n");
    return 1;
  }
  std::optional<WindowManager> windowManager;
  if (!s.windowManager.empty()) {
    windowManager.emplace(s.windowManager, server.name());
    if (!windowManager->running()) {
      std::fprintf(stderr, "cannot start the window manager %s\n", s.windowManager.c_str());
      return 1;
    }
  }
  MapWatch watch(server.name(), BenchClock::now() + std::chrono::seconds(10));
  if (!watch.connected()) {
    std::fprintf(stderr, "cannot connect to Xvfb %s\n", server.name().c_str());
    return 1;
  }
  const std::vector<std::string> environment = ProgramEnvironment(server.name(), folder.runtime());
  StartOptions game{folder.program(), folder.game(), environment, s.settleMilliseconds, 10000, {}};
  const StartOptions bare{s.bare, folder.bare(), environment, s.settleMilliseconds, 10000, {}};

  Series gameSeries{"Mozarimu", {}, {}};
  Series bareSeries{"bare Qt window", {}, {}};
  Series playFirst{"play, 1st opening", {}, {}};
  Series playAgain{"play, reopened", {}, {}};
  double firstOpening = 0;
  double reopening = 0;
  if (s.play) {
    // Start on the title window, End on the play window: client pixels of their buttons.
    game.whileRunning = [&](pid_t pid, unsigned title) {
      const auto settle = std::chrono::milliseconds(s.settleMilliseconds);
      const auto timeStart = [&](double& milliseconds) -> std::optional<MapWatch::Mapped> {
        watch.forgetEarlierEvents();
        const auto clicked = BenchClock::now();
        const pid_t click = StartClick(environment, title, 162, 138);
        if (click == 0) return std::nullopt;
        const auto play = watch.waitForMap(pid, clicked + std::chrono::seconds(10));
        if (!Clicked(click) || !play) return std::nullopt;
        milliseconds = std::chrono::duration<double, std::milli>(play->when - clicked).count();
        std::this_thread::sleep_for(settle);
        return play;
      };
      const auto play = timeStart(firstOpening);
      if (!play) {
        std::fprintf(stderr, "play did not open\n");
        return false;
      }
      watch.forgetEarlierEvents();
      const pid_t end = StartClick(environment, play->window, 546, 30);
      const bool back =
          end != 0 && watch.waitForMap(pid, BenchClock::now() + std::chrono::seconds(10));
      if (end == 0 || !Clicked(end) || !back) {
        std::fprintf(stderr, "the title window did not come back from play\n");
        return false;
      }
      std::this_thread::sleep_for(settle);
      return timeStart(reopening).has_value();
    };
  }
  for (int round = 0; round < s.warmup + s.rounds; ++round) {
    if (!folder.refresh()) {
      std::fprintf(stderr, "cannot copy the data files from %s\n", s.data.c_str());
      return 1;
    }
    const auto gameStart = TimeOneStart(watch, game);
    const auto bareStart = TimeOneStart(watch, bare);
    if (!gameStart || !bareStart) {
      std::fprintf(stderr, "round %d: %s did not show a window (see %s/start.log)\n", round + 1,
                   gameStart ? s.bare.c_str() : s.game.c_str(),
                   gameStart ? folder.bare().c_str() : folder.game().c_str());
      return 1;
    }
    if (round < s.warmup) continue;
    gameSeries.milliseconds.push_back(gameStart->milliseconds);
    gameSeries.peakMiB.push_back(gameStart->peakMiB);
    if (s.play) {
      playFirst.milliseconds.push_back(firstOpening);
      playFirst.peakMiB.push_back(gameStart->peakMiB);
      playAgain.milliseconds.push_back(reopening);
      playAgain.peakMiB.push_back(gameStart->peakMiB);
    }
    bareSeries.milliseconds.push_back(bareStart->milliseconds);
    bareSeries.peakMiB.push_back(bareStart->peakMiB);
  }

  std::printf(
      "%d rounds after %d warm-up rounds on Xvfb %s under %s, each program ended %d ms after its "
      "window mapped\n",
      s.rounds, s.warmup, server.name().c_str(),
      s.windowManager.empty() ? "no window manager" : s.windowManager.c_str(),
      s.settleMilliseconds);
  std::printf("%-16s %8s     %-14s   %10s\n", "program", "start-up", "(min .. max)", "peak memory");
  PrintSeries(bareSeries);
  PrintSeries(gameSeries);
  std::printf("game / bare: start-up %.2fx (%+.1f ms), peak memory %.2fx (medians)\n",
              Median(gameSeries.milliseconds) / Median(bareSeries.milliseconds),
              Median(gameSeries.milliseconds) - Median(bareSeries.milliseconds),
              Median(gameSeries.peakMiB) / Median(bareSeries.peakMiB));
  if (s.play) {
    std::printf("Start clicked to the play window mapped:\n");
    PrintSeries(playFirst);
    PrintSeries(playAgain);
    std::printf("play's first opening - its reopening: %+.1f ms (medians)\n",
                Median(playFirst.milliseconds) - Median(playAgain.milliseconds));
  }
  return 0;
}

}  // namespace
}  // namespace moza

int main(int argc, char** argv) {
  moza::Settings settings;
  if (!moza::ReadSettings(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: %s [--rounds N] [--warmup N] [--settle-ms N] [--display N] "
                 "[--game PATH] [--bare PATH] [--data FOLDER] [--wm PROGRAM] [--play 1]\n",
                 argv[0]);
    return 2;
  }
  return moza::Run(settings);
}
