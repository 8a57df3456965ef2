// Replays the file calls that strace saw the real game make on its program folder through the
// power-cut model, and writes out every folder that a cut after any of them may leave, under
// every model of the disk (in call order, in any order, a rename in two halves), each once. The
// calls it follows: opens (O_CREAT and O_TRUNC among their flags), writes, fsyncs, closes,
// renames and unlinks.
//
//   power_cut_folders FOLDER BEFORE OUT TRACE...
//
// FOLDER is the game's program folder as the traces name it; BEFORE a copy of that folder's files
// from before the first traced call; OUT an empty folder; each TRACE strace's output, with -y -xx
// and a -s larger than any write, of one run of the game, in the order they ran (a run that was
// killed, then the next start). Each folder a cut may leave goes to OUT/<n>/, the call after
// which it first showed to OUT/<n>.cut and a short key that tells it from other folders to
// OUT/<n>.key. Prints how many there are. Exits 1 on a trace it cannot follow.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../durable_disk.h"

namespace moza {
namespace {

// The text of a quoted or annotated string of strace, every byte written as \xNN.
std::string DecodeHex(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// One traced call: its name, the strings among its arguments, its first number (a descriptor) and
// the path strace gives for it, the flags it names and what it returned.
struct TracedCall {
  std::string name;
  std::vector<std::string> strings;
  long firstNumber = -1;
  std::string firstPath;
  std::string arguments;
  long result = -1;
  std::string line;
};

TracedCall Parse(const std::string& line) {
  TracedCall call;
  call.line = line;
  const std::size_t open = line.find('(');
  const std::size_t equals = line.rfind(") = ");
  if (open == std::string::npos || equals == std::string::npos || equals < open) {
    throw std::runtime_error("a line that is not a finished call: " + line);
  }
  call.name = line.substr(0, open);
  call.arguments = line.substr(open + 1, equals - open - 1);
  // "= ?": the program died in the call, before it was made.
  call.result = line.compare(equals + 4, 1, "?") == 0 ? -1 : std::stol(line.substr(equals + 4));
  std::size_t at = 0;
  while ((at = call.arguments.find('"', at)) != std::string::npos) {
    const std::size_t end = call.arguments.find('"', at + 1);
    if (end == std::string::npos) throw std::runtime_error("an unclosed string: " + line);
    if (call.arguments.compare(end + 1, 3, "...") == 0) {
      throw std::runtime_error("a string cut short (raise -s): " + line.substr(0, 60));
    }
    call.strings.push_back(DecodeHex(call.arguments.substr(at + 1, end - at - 1)));
    at = end + 1;
  }
  if (!call.arguments.empty() && std::isdigit(static_cast<unsigned char>(call.arguments[0]))) {
    call.firstNumber = std::stol(call.arguments);
    const std::size_t from = call.arguments.find('<');
    const std::size_t to = call.arguments.find('>');
    if (from != std::string::npos && to != std::string::npos && from < to) {
      call.firstPath = DecodeHex(call.arguments.substr(from + 1, to - from - 1));
    }
  }
  return call;
}

DiskFiles ReadFolder(const std::filesystem::path& folder) {
  DiskFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

class Replay {
 public:
  Replay(std::string folder, const DiskFiles& before, std::filesystem::path out)
      : folder_(std::move(folder)), disk_(before), out_(std::move(out)) {
    if (folder_.back() != '/') folder_ += '/';
    gather("before the first call");
  }

  void apply(const TracedCall& call) {
    if (call.result < 0) return;  // a call that failed changed nothing
    const std::string& name = call.name;
    if (name == "openat" || name == "open") {
      const std::string path = call.strings.at(0);
      if (path + "/" == folder_ || path == folder_) {
        open_[call.result] = Open{true, -1, 0};
      } else if (!nameIn(path).empty()) {
        const bool create = call.arguments.find("O_CREAT") != std::string::npos;
        const bool truncate = call.arguments.find("O_TRUNC") != std::string::npos;
        open_[call.result] = Open{false, disk_.open(nameIn(path), create, truncate), 0};
      }
    } else if (name == "write") {
      Open& open = open_.at(call.firstNumber);
      const std::string bytes = call.strings.at(0).substr(0, static_cast<std::size_t>(call.result));
      if (open.file >= 0) disk_.write(open.file, open.offset, bytes);
      open.offset += bytes.size();
    } else if (name == "fsync" || name == "fdatasync") {
      // The folder may be opened under a name strace was not asked to follow ("folder/").
      if (open_.count(call.firstNumber) == 0 && call.firstPath + "/" == folder_) {
        open_[call.firstNumber] = Open{true, -1, 0};
      }
      const Open& open = open_.at(call.firstNumber);
      if (open.folder) {
        disk_.syncFolder();
      } else if (open.file >= 0) {
        disk_.syncFile(open.file);
      }
    } else if (name == "close") {
      open_.erase(call.firstNumber);
      return;
    } else if (name == "rename" || name == "renameat" || name == "renameat2") {
      disk_.rename(nameIn(call.strings.at(0)), nameIn(call.strings.at(1)));
    } else if (name == "unlink" || name == "unlinkat") {
      disk_.unlink(nameIn(call.strings.at(0)));
    } else {
      return;  // fchmod, fchown, reads: nothing a cut could lose
    }
    gather("run " + std::to_string(runs_ + 1) + ", after " + call.name + " #" +
           std::to_string(++calls_));
  }

  // The run that made a trace has ended, and the system has closed its files.
  void runEnded() {
    open_.clear();
    ++runs_;
    calls_ = 0;
  }

  int written() const { return written_; }

 private:
  struct Open {
    bool folder = false;
    int file = -1;
    std::size_t offset = 0;
  };

  std::string nameIn(const std::string& path) const {
    if (!path.starts_with(folder_)) return "";
    const std::string name = path.substr(folder_.size());
    return name.find('/') == std::string::npos ? name : "";
  }

  void gather(const std::string& moment) {
    for (const CutModel model : kCutModels) {
      for (const DurableDisk::CutFolder& folder : disk_.foldersAtCut(model)) {
        if (!seen_.insert(folder.key).second) continue;
        const std::filesystem::path where = out_ / std::to_string(++written_);
        std::filesystem::create_directories(where);
        for (const auto& [file, bytes] : folder.files)
          std::ofstream(where / file, std::ios::binary) << *bytes;
        std::ofstream(out_ / (std::to_string(written_) + ".cut"))
            << moment << ", " << NameOf(model) << "\n";
        std::ofstream(out_ / (std::to_string(written_) + ".key")) << KeyOfBytes(folder.key) << "\n";
      }
    }
  }

  std::string folder_;
  DurableDisk disk_;
  std::filesystem::path out_;
  std::map<long, Open> open_;
  std::set<std::string> seen_;
  int written_ = 0;
  int runs_ = 0;
  int calls_ = 0;  // the changes of this run so far
};

int Run(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: power_cut_folders FOLDER BEFORE OUT TRACE...\n";
    return 2;
  }
  Replay replay(argv[1], ReadFolder(argv[2]), argv[3]);
  for (int i = 4; i < argc; ++i) {
    std::ifstream trace(argv[i]);
    if (!trace) throw std::runtime_error(std::string("cannot read ") + argv[i]);
    for (std::string line; std::getline(trace, line);) {
      if (line.empty() || line.starts_with("---") || line.starts_with("+++")) continue;
      // A call strace had not yet told the name of when it let the program go: with only calls on
      // the save's files traced, it is none of them.
      if (line.starts_with("?\?\?(") && line.ends_with("<detached ...>")) continue;
      replay.apply(Parse(line));
    }
    replay.runEnded();
  }
  std::cout << replay.written() << "\n";
  return 0;
}

}  // namespace
}  // namespace moza

int main(int argc, char** argv) {
  try {
    return moza::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "power_cut_folders: " << error.what() << "\n";
    return 1;
  }
}
