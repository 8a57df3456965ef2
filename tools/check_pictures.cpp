// Runs the puzzle checker on picture sources and tells how hard line logic found each one.
//
// Usage: check_pictures [--by-effort] SOURCE...
// One line per picture: its name, whether line logic alone solves it to the picture itself, the
// passes it took, the line solver runs (all, and those that settled something) and the cells
// settled in each pass. A picture that fails is followed by the line where the solver got stuck
// and the grid as far as it got ('?' for cells left open). Pictures with the same contents are
// reported too. With --by-effort the table is sorted from the least effort to the most, which is
// the order the stages should go in. Exits 1 when any picture fails, 2 on a usage error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "puzzle_checker/grid_solver.h"
#include "puzzle_checker/picture.h"

namespace {

struct Entry {
  std::string name;
  puzzle::Picture picture;
  puzzle::PictureCheck check;
};

std::string PassList(const std::vector<int>& settled) {
  std::string text;
  for (int count : settled) {
    if (!text.empty()) text += ' ';
    text += std::to_string(count);
  }
  return text;
}

void PrintEntry(const Entry& entry) {
  const puzzle::SolveReport& report = entry.check.report;
  std::printf("%-24s %-4s %6d %6d %6d   %s\n", entry.name.c_str(),
              entry.check.accepted ? "yes" : "NO", report.passes, report.lineRuns,
              report.productiveRuns, PassList(report.settledPerPass).c_str());
}

void PrintFailure(const Entry& entry) {
  const puzzle::SolveReport& report = entry.check.report;
  std::string why = "the solution differs from the picture";
  if (report.contradiction) {
    why = "contradiction";
  } else if (!report.solved) {
    why = "stalled";
  }
  if (report.stuckLine) why += " at " + puzzle::LineName(*report.stuckLine);
  std::printf("  %s: %s\n", entry.name.c_str(), why.c_str());
  for (const std::string& line : puzzle::ReportLines(report))
    std::printf("    %s\n", line.c_str());
}

bool LessEffort(const Entry& a, const Entry& b) {
  return puzzle::LessEffort(a.check.report, b.check.report);
}

}  // namespace

int main(int argc, char** argv) {
  bool byEffort = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--by-effort") {
      byEffort = true;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) {
    std::cerr << "usage: check_pictures [--by-effort] SOURCE...\n";
    return 2;
  }

  std::vector<Entry> entries;
  bool allGood = true;
  for (const std::string& path : paths) {
    Entry entry;
    entry.name = std::filesystem::path(path).stem().string();
    std::string error;
    if (!puzzle::ReadPictureFile(path, entry.picture, error)) {
      std::cerr << error << "\n";
      allGood = false;
      continue;
    }
    entry.check = puzzle::CheckPicture(entry.picture);
    allGood = allGood && entry.check.accepted;
    entries.push_back(entry);
  }

  std::vector<Entry> shown = entries;
  if (byEffort) std::stable_sort(shown.begin(), shown.end(), LessEffort);
  std::printf("%-24s %-4s %6s %6s %6s   %s\n", "picture", "ok", "passes", "runs", "useful",
              "settled per pass");
  for (const Entry& entry : shown)
    PrintEntry(entry);

  for (const Entry& entry : entries) {
    if (!entry.check.accepted) PrintFailure(entry);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (entries[i].picture == entries[j].picture) {
        std::printf("  %s and %s are the same picture\n", entries[i].name.c_str(),
                    entries[j].name.c_str());
        allGood = false;
      }
    }
  }
  std::printf("%zu pictures, %s\n", entries.size(), allGood ? "all good" : "some FAIL");
  return allGood ? 0 : 1;
}
