/*
 * Helpers shared by the save tests: they snapshot the data files as one comparable set, shorten
 * file bytes to a fingerprint for failure output, list a folder's entries, and build a game on the
 * fault-injecting file layer. They also check that a fresh start opens play, report names that are
 * not data files, and run a function in a forked child under another user.
 */
#include "save_checks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "store/file_commit.h"
#include "title/startup.h"

namespace moza {

// Every name in kDataFiles gets an entry, so a missing file (nullopt) and an empty file compare
// unequal.
DataSet DataSetOf(const TestFolder& folder) {
  DataSet set;
  for (const char* name : kDataFiles)
    set.files[name] = folder.exists(name) ? std::optional(folder.read(name)) : std::nullopt;
  return set;
}

std::string ShortFingerprint(const std::string& bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : bytes)
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  std::ostringstream out;
  // The hash is zero-padded to eight hex digits, e.g. three bytes give "3 bytes, hash 00c0ffee".
  out << bytes.size() << " bytes, hash " << std::hex << std::setw(8) << std::setfill('0') << hash;
  return out.str();
}

void PrintTo(const DataSet& set, std::ostream* out) {
  for (const auto& [name, bytes] : set.files)
    *out << "\n  " << name << ": " << (bytes.has_value() ? ShortFingerprint(*bytes) : "missing");
}

std::map<std::string, std::string> FolderEntries(const TestFolder& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    // symlink_status does not follow a link, so the link is reported rather than its target.
    const auto status = entry.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      entries[name] = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
    } else if (std::filesystem::is_regular_file(status)) {
      entries[name] = ShortFingerprint(folder.read(name));
    } else {
      entries[name] = std::filesystem::is_directory(status) ? "<folder>" : "<other>";
    }
  }
  return entries;
}

GameRun::GameRun(const TestFolder& folder, FileSystem& below) : files(below) {
  // The folder is set on the host before the Game is made from it.
  host.folder = folder.path();
  game = std::make_unique<Game>(host, files);
}

void ExpectStartAndPlayOpen(const TestFolder& folder, const std::string& context) {
  GameRun run(folder);
  try {
    Main(*run.game);
    run.host.clickControl(run.game->frmOpen.pctCStart);
  } catch (const ProgramEnded&) {
    ADD_FAILURE() << context << ": the next start ended with \""
                  << (run.host.messages.empty() ? "" : run.host.messages.back().text) << "\"";
    return;
  }
  EXPECT_TRUE(run.host.messages.empty()) << context;
  EXPECT_TRUE(run.game->frmAction.window.visible()) << context;
}

std::string LeftBehind(const TestFolder& folder) {
  std::string left;
  std::istringstream names(folder.listing());
  for (std::string name; std::getline(names, name);) {
    // A name without the Moza_ prefix, or ending with the new-file suffix, counts as left behind:
    // ".Mozarimu.save" and "Moza_AD.dat.tmp" both do.
    if (!name.starts_with("Moza_") || name.ends_with(kNewFileSuffix)) left += name + " ";
  }
  return left;
}

void ExpectOnlyDataFiles(const TestFolder& folder, const std::string& context) {
  const std::string left = LeftBehind(folder);
  EXPECT_TRUE(left.empty()) << context << ": left behind: " << left;
}

int RunAsOtherUser(const std::function<int()>& copy) {
  const pid_t child = fork();
  if (child == 0) {
    // The group is changed before the user, since once the user is dropped setgid would no longer
    // be allowed; exit status 90 marks a failed switch.
    if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) _exit(90);
    _exit(copy());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // -1 covers a child killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace moza
