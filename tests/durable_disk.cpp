#include "durable_disk.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace moza {

namespace {

// More changes than this not yet on disk would make "any order" too many folders to try; no save
// comes near it, since each folder sync takes its entries to disk.
constexpr std::size_t kMostUnsyncedChanges = 16;

}  // namespace

std::string KeyOfBytes(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return std::to_string(bytes.size()) + "/" + std::to_string(hash);
}

DiskFiles DurableDisk::CutFolder::copy() const {
  DiskFiles folder;
  for (const auto& [name, bytes] : files)
    folder[name] = *bytes;
  return folder;
}

DurableDisk::DurableDisk(const DiskFiles& files) {
  for (const auto& [name, bytes] : files) {
    const int file = static_cast<int>(files_.size());
    files_.push_back(File{bytes, bytes, KeyOfBytes(bytes), KeyOfBytes(bytes)});
    live_[name] = file;
    durable_[name] = file;
  }
}

int DurableDisk::open(const std::string& name, bool create, bool truncate) {
  const auto there = live_.find(name);
  int file = -1;
  if (there != live_.end()) {
    file = there->second;
  } else if (create) {
    file = static_cast<int>(files_.size());
    files_.push_back(File{"", "", KeyOfBytes(""), KeyOfBytes("")});
    live_[name] = file;
    pending_.push_back(Change{Change::Kind::kCreate, name, "", file});
  } else {
    return -1;
  }
  if (truncate && !files_[file].bytes.empty()) {
    files_[file].bytes.clear();
    files_[file].bytesKey = KeyOfBytes("");
    bytesChanged(file);
  }
  return file;
}

void DurableDisk::write(int file, std::size_t offset, const std::string& bytes) {
  std::string& now = files_.at(file).bytes;
  if (now.size() < offset + bytes.size()) now.resize(offset + bytes.size(), '\0');
  now.replace(offset, bytes.size(), bytes);
  files_[file].bytesKey = KeyOfBytes(now);
  bytesChanged(file);
}

void DurableDisk::bytesChanged(int file) {
  std::erase_if(pending_, [&](const Change& change) {
    return change.kind == Change::Kind::kBytes && change.file == file;
  });
  pending_.push_back(Change{Change::Kind::kBytes, "", "", file});
}

void DurableDisk::syncFile(int file) {
  files_.at(file).durable = files_[file].bytes;
  files_[file].durableKey = files_[file].bytesKey;
  std::erase_if(pending_, [&](const Change& change) {
    return change.kind == Change::Kind::kBytes && change.file == file;
  });
}

void DurableDisk::syncFolder() {
  durable_ = live_;
  std::erase_if(pending_, [](const Change& change) { return change.kind != Change::Kind::kBytes; });
}

void DurableDisk::rename(const std::string& from, const std::string& to) {
  const auto moved = live_.find(from);
  if (moved == live_.end()) return;
  const int file = moved->second;
  live_.erase(moved);
  live_[to] = file;
  pending_.push_back(Change{Change::Kind::kRename, from, to, file});
}

void DurableDisk::unlink(const std::string& name) {
  const auto gone = live_.find(name);
  if (gone == live_.end()) return;
  pending_.push_back(Change{Change::Kind::kUnlink, name, "", gone->second});
  live_.erase(gone);
}

DiskFiles DurableDisk::live() const {
  DiskFiles files;
  for (const auto& [name, file] : live_)
    files[name] = files_[file].bytes;
  return files;
}

std::map<std::string, int> DurableDisk::entriesWith(const std::vector<bool>& taken) const {
  std::map<std::string, int> entries = durable_;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!taken[i]) continue;
    const Change& change = pending_[i];
    switch (change.kind) {
      case Change::Kind::kCreate:
        entries[change.name] = change.file;
        break;
      case Change::Kind::kRename:
        entries.erase(change.name);
        entries[change.to] = change.file;
        break;
      case Change::Kind::kUnlink:
        entries.erase(change.name);
        break;
      case Change::Kind::kBytes:
        break;
    }
  }
  return entries;
}

std::vector<DurableDisk::CutFolder> DurableDisk::foldersAtCut(CutModel model) const {
  // Each folder first as names to files and whether their new bytes are on disk, so that the
  // bytes are copied once for each folder that differs.
  using Sketch = std::map<std::string, std::pair<int, bool>>;
  std::set<Sketch> sketches;
  const auto sketchOf = [&](const std::vector<bool>& taken) {
    Sketch sketch;
    for (const auto& [name, file] : entriesWith(taken)) {
      // A file with no change of bytes pending holds the same either way.
      bool bytesOnDisk = false;
      for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Change& change = pending_[i];
        if (taken[i] && change.kind == Change::Kind::kBytes && change.file == file) {
          bytesOnDisk = true;
        }
      }
      sketch[name] = {file, bytesOnDisk};
    }
    sketches.insert(sketch);
  };

  if (model == CutModel::kOrdered) {
    for (std::size_t prefix = 0; prefix <= pending_.size(); ++prefix) {
      std::vector<bool> taken(pending_.size(), false);
      std::fill(taken.begin(), taken.begin() + static_cast<long>(prefix), true);
      sketchOf(taken);
    }
  } else {
    // Any order: every subset of the changes, entry changes and files' bytes alike.
    if (pending_.size() > kMostUnsyncedChanges) {
      throw std::length_error("too many changes not yet on disk to try every subset");
    }
    const unsigned long subsets = 1ul << pending_.size();
    for (unsigned long subset = 0; subset < subsets; ++subset) {
      std::vector<bool> taken(pending_.size());
      for (std::size_t i = 0; i < pending_.size(); ++i)
        taken[i] = ((subset >> i) & 1u) != 0;
      sketchOf(taken);
    }
  }

  std::map<std::string, CutFolder> folders;  // by key: sketches of different files may agree
  for (const Sketch& sketch : sketches) {
    CutFolder folder;
    for (const auto& [name, file] : sketch) {
      const File& held = files_[file.first];
      folder.files[name] = file.second ? &held.bytes : &held.durable;
      folder.key += name + " " + (file.second ? held.bytesKey : held.durableKey) + "\n";
    }
    folders.emplace(folder.key, std::move(folder));
  }
  std::vector<CutFolder> result;
  for (auto& [key, folder] : folders)
    result.push_back(std::move(folder));
  return result;
}

std::set<DiskFiles> DurableDisk::statesAtCut(CutModel model) const {
  std::set<DiskFiles> states;
  for (const CutFolder& folder : foldersAtCut(model))
    states.insert(folder.copy());
  return states;
}

std::string DurableDisk::fingerprint() const {
  std::string text;
  for (const File& file : files_)
    text += file.bytesKey + " " + file.durableKey + "\n";
  for (const auto& [name, file] : live_)
    text += "live " + name + " " + std::to_string(file) + "\n";
  for (const auto& [name, file] : durable_)
    text += "durable " + name + " " + std::to_string(file) + "\n";
  for (const Change& change : pending_) {
    text += "change " + std::to_string(static_cast<int>(change.kind)) + " " + change.name + " " +
            change.to + " " + std::to_string(change.file) + "\n";
  }
  return text;
}

}  // namespace moza
