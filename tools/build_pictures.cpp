// Builds the built-in pictures file from the picture sources.
//
// Usage: build_pictures OUTPUT SOURCE...
// Each source holds one picture: 20 lines of 32 characters, '#' for a filled cell and '.' for a
// blank one. The sources are written in the order given, one record each (see
// puzzle_checker/picture_records.h). The file is replaced in one step, so a failed build never
// leaves half a file behind.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "puzzle_checker/picture.h"
#include "puzzle_checker/picture_records.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: build_pictures OUTPUT SOURCE...\n";
    return 2;
  }
  std::vector<puzzle::Picture> pictures;
  for (int i = 2; i < argc; ++i) {
    puzzle::Picture picture;
    std::string error;
    if (!puzzle::ReadPictureFile(argv[i], picture, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    pictures.push_back(picture);
  }
  const std::string target = argv[1];
  const std::string temp = target + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << puzzle::EncodePictureRecords(pictures);
    if (!file.flush()) {
      std::cerr << temp << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::cerr << target << ": cannot replace\n";
    return 1;
  }
  return 0;
}
