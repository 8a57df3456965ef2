/*
 * Simulates a disk whose writes and folder entries become durable only when synced, so that every
 * folder a crash could leave behind can be listed. Each file is a slot in files_ that holds its
 * current bytes, its synced bytes and a key for each, and the slot index is the handle returned by
 * open. Each change to names or bytes is queued as pending in two layers: whole_ queues a rename
 * as one change, while split_ queues it as dropping the source entry, possibly making an empty
 * target entry, and pointing the target at the file. syncFile and syncFolder move changes out of
 * the pending lists and into the durable state. foldersAtCut then applies every call-order prefix
 * or every subset of what is still pending to give the distinct folders a crash could leave.
 */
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

// The key is the byte count, a slash and the FNV-1a hash, so bytes are compared by key without
// comparing the strings; for the empty string the hash stays at its starting value, giving
// "0/14695981039346656037".
std::string KeyOfBytes(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes)
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return std::to_string(bytes.size()) + "/" + std::to_string(hash);
}

// Dereferences each pointer into the disk's file slots, so the copy is taken from whatever those
// slots hold at the time of the call.
DiskFiles DurableDisk::CutFolder::copy() const {
  DiskFiles folder;
  for (const auto& [name, bytes] : files)
    folder[name] = *bytes;
  return folder;
}

const char* NameOf(CutModel model) {
  switch (model) {
    case CutModel::kOrdered:
      return "in call order";
    case CutModel::kAnyOrder:
      return "in any order";
    case CutModel::kSplitRename:
      return "in any order, a rename in two halves";
  }
  // Reached only for a value outside the three named models.
  return "";
}

// Each starting file is live and already durable in both layers, with nothing pending.
DurableDisk::DurableDisk(const DiskFiles& files) {
  for (const auto& [name, bytes] : files) {
    const int file = newFile(bytes);
    live_[name] = file;
    whole_.durable[name] = file;
    split_.durable[name] = file;
  }
}

int DurableDisk::newFile(const std::string& bytes) {
  // A new slot starts with its current and synced bytes equal; slots are never removed, so a
  // handle stays valid.
  files_.push_back(File{bytes, bytes, KeyOfBytes(bytes), KeyOfBytes(bytes)});
  return static_cast<int>(files_.size()) - 1;
}

// Returns the file's handle, or -1 when the name is absent and create is false.
int DurableDisk::open(const std::string& name, bool create, bool truncate) {
  const auto there = live_.find(name);
  int file = -1;
  if (there != live_.end()) {
    file = there->second;
  } else if (create) {
    file = newFile("");
    live_[name] = file;
    // The new name is pending in both layers until the folder is synced.
    for (Layer* layer : {&whole_, &split_})
      layer->pending.push_back(Change{Change::Kind::kCreate, name, "", file});
  } else {
    return -1;
  }
  // Truncating a file that is already empty queues no change of bytes.
  if (truncate && !files_[file].bytes.empty()) {
    files_[file].bytes.clear();
    files_[file].bytesKey = KeyOfBytes("");
    bytesChanged(file);
  }
  return file;
}

void DurableDisk::write(int file, std::size_t offset, const std::string& bytes) {
  std::string& now = files_.at(file).bytes;
  // A write past the end fills the gap with zero bytes: size 2, offset 4, 3 bytes gives size 7
  // with bytes 2 and 3 zero.
  if (now.size() < offset + bytes.size()) now.resize(offset + bytes.size(), '\0');
  now.replace(offset, bytes.size(), bytes);
  files_[file].bytesKey = KeyOfBytes(now);
  bytesChanged(file);
}

void DurableDisk::bytesChanged(int file) {
  // Each layer keeps at most one change of bytes per file, moved to the end, so in call order it
  // sits after every entry change made before this write.
  for (Layer* layer : {&whole_, &split_}) {
    std::erase_if(layer->pending, [&](const Change& change) {
      return change.kind == Change::Kind::kBytes && change.file == file;
    });
    layer->pending.push_back(Change{Change::Kind::kBytes, "", "", file});
  }
}

void DurableDisk::syncFile(int file) {
  files_.at(file).durable = files_[file].bytes;
  files_[file].durableKey = files_[file].bytesKey;
  // In the whole layer, syncing a file's bytes touches no folder entry.
  std::erase_if(whole_.pending, [&](const Change& change) {
    return change.kind == Change::Kind::kBytes && change.file == file;
  });
  // The file's own entry is written with it: each name still waiting to point at it does now,
  // and an entry made earlier at that name is the one it took over.
  std::vector<Change>& pending = split_.pending;
  for (std::size_t i = 0; i < pending.size();) {
    // Copied, since the erase below would move the element a reference points at.
    const Change change = pending[i];
    if (change.file != file ||
        (change.kind != Change::Kind::kBytes && change.kind != Change::Kind::kPointTarget)) {
      ++i;
      continue;
    }
    pending.erase(pending.begin() + static_cast<long>(i));
    // A change of bytes is simply dropped; only a pointing change also updates the entries.
    if (change.kind != Change::Kind::kPointTarget) continue;
    split_.durable[change.name] = file;
    // Erasing an entry before index i shifts the pointing change's place down, so i is moved back
    // by one to keep it lined up.
    for (std::size_t j = 0; j < i;) {
      const Change& earlier = pending[j];
      const bool madeThere =
          earlier.name == change.name &&
          (earlier.kind == Change::Kind::kCreate || earlier.kind == Change::Kind::kTargetEntry);
      if (madeThere) {
        pending.erase(pending.begin() + static_cast<long>(j));
        --i;
      } else {
        ++j;
      }
    }
  }
}

void DurableDisk::syncFolder() {
  // The whole layer's durable entries become exactly the live names.
  whole_.durable = live_;
  std::erase_if(whole_.pending, [](const Change& change) { return change.isEntry(); });
  // The entry changes reach the disk in order; a name still waiting to point at a moved file no
  // longer will once a later change to that name is on disk.
  std::vector<Change>& pending = split_.pending;
  // Every change that isEntry accepts is applied in list order through entriesWith.
  std::vector<bool> taken(pending.size(), false);
  for (std::size_t i = 0; i < pending.size(); ++i)
    taken[i] = pending[i].isEntry();
  split_.durable = split_.entriesWith(taken);
  std::vector<Change> left;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (taken[i]) continue;
    bool overtaken = false;
    // A pending change counts as overtaken when any later applied change names the same name, or
    // moves a file to it.
    for (std::size_t j = i + 1; j < pending.size(); ++j) {
      overtaken =
          overtaken ||
          (taken[j] && (pending[j].name == pending[i].name || pending[j].to == pending[i].name));
    }
    // An overtaken pointing change is dropped; other changes not applied stay pending in their
    // order.
    if (pending[i].kind == Change::Kind::kPointTarget && overtaken) continue;
    left.push_back(pending[i]);
  }
  pending = std::move(left);
}

void DurableDisk::rename(const std::string& from, const std::string& to) {
  const auto moved = live_.find(from);
  // Renaming a name that is not live does nothing.
  if (moved == live_.end()) return;
  const int file = moved->second;
  live_.erase(moved);
  const bool newName = live_.count(to) == 0;
  live_[to] = file;
  whole_.pending.push_back(Change{Change::Kind::kRename, from, to, file});
  split_.pending.push_back(Change{Change::Kind::kDropSource, from, "", file});
  // The empty target entry is queued only when the target name was not live; an existing target
  // keeps its old file until the pointing change lands. Renaming a to an absent b thus queues
  // three changes, and a crash after the first two leaves b empty and a gone.
  if (newName) split_.pending.push_back(Change{Change::Kind::kTargetEntry, to, "", newFile("")});
  split_.pending.push_back(Change{Change::Kind::kPointTarget, to, "", file});
}

void DurableDisk::unlink(const std::string& name) {
  const auto gone = live_.find(name);
  // Unlinking a name that is not live does nothing.
  if (gone == live_.end()) return;
  for (Layer* layer : {&whole_, &split_})
    layer->pending.push_back(Change{Change::Kind::kUnlink, name, "", gone->second});
  live_.erase(gone);
}

DiskFiles DurableDisk::live() const {
  DiskFiles files;
  for (const auto& [name, file] : live_)
    files[name] = files_[file].bytes;
  return files;
}

const std::string* DurableDisk::liveBytes(const std::string& name) const {
  const auto file = live_.find(name);
  // The pointer leads into files_, so any later call that adds a slot, such as creating open or
  // rename to a new name, can leave it dangling.
  return file == live_.end() ? nullptr : &files_[file->second].bytes;
}

const std::string* DurableDisk::liveKey(const std::string& name) const {
  const auto file = live_.find(name);
  return file == live_.end() ? nullptr : &files_[file->second].bytesKey;
}

bool DurableDisk::renameHalvesMatter() const {
  // Returns false only when the split layer's durable entries match the whole layer's and none of
  // its pending changes is a rename half.
  if (split_.durable != whole_.durable) return true;
  return std::any_of(split_.pending.begin(), split_.pending.end(), [](const Change& change) {
    return change.kind == Change::Kind::kDropSource || change.kind == Change::Kind::kTargetEntry ||
           change.kind == Change::Kind::kPointTarget;
  });
}

std::map<std::string, int> DurableDisk::Layer::entriesWith(const std::vector<bool>& taken) const {
  // Starts from the durable entries and applies only the taken changes, in list order.
  std::map<std::string, int> entries = durable;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (!taken[i]) continue;
    const Change& change = pending[i];
    switch (change.kind) {
      case Change::Kind::kCreate:
      case Change::Kind::kPointTarget:
        entries[change.name] = change.file;
        break;
      case Change::Kind::kRename:
        entries.erase(change.name);
        entries[change.to] = change.file;
        break;
      case Change::Kind::kUnlink:
      case Change::Kind::kDropSource:
        entries.erase(change.name);
        break;
      case Change::Kind::kTargetEntry:
        // emplace leaves a name that an earlier applied change already set.
        entries.emplace(change.name, change.file);  // an empty file, unless pointed already
        break;
      case Change::Kind::kBytes:
        break;
    }
  }
  return entries;
}

const DurableDisk::Layer& DurableDisk::layerOf(CutModel model) const {
  // Both the call-order model and the any-order model use the whole layer.
  return model == CutModel::kSplitRename ? split_ : whole_;
}

std::vector<DurableDisk::CutFolder> DurableDisk::foldersAtCut(CutModel model) const {
  const Layer& layer = layerOf(model);
  const std::vector<Change>& pending = layer.pending;
  // Each folder first as names to files and whether their new bytes are on disk, so that the
  // bytes are copied once for each folder that differs.
  using Sketch = std::map<std::string, std::pair<int, bool>>;
  std::set<Sketch> sketches;
  const auto sketchOf = [&](const std::vector<bool>& taken) {
    Sketch sketch;
    for (const auto& [name, file] : layer.entriesWith(taken)) {
      // A file with no change of bytes pending holds the same either way.
      bool bytesOnDisk = false;
      for (std::size_t i = 0; i < pending.size(); ++i) {
        const Change& change = pending[i];
        if (taken[i] && change.kind == Change::Kind::kBytes && change.file == file) {
          bytesOnDisk = true;
        }
      }
      sketch[name] = {file, bytesOnDisk};
    }
    sketches.insert(sketch);
  };

  // In call order a crash keeps a prefix of the changes: n pending changes give n+1 cuts.
  if (model == CutModel::kOrdered) {
    for (std::size_t prefix = 0; prefix <= pending.size(); ++prefix) {
      std::vector<bool> taken(pending.size(), false);
      std::fill(taken.begin(), taken.begin() + static_cast<long>(prefix), true);
      sketchOf(taken);
    }
  } else {
    // Any order: every subset of the changes, entry changes and files' bytes alike.
    if (pending.size() > kMostUnsyncedChanges) {
      throw std::length_error("too many changes not yet on disk to try every subset");
    }
    // At most 16 changes, so at most 65536 subsets.
    const unsigned long subsets = 1ul << pending.size();
    for (unsigned long subset = 0; subset < subsets; ++subset) {
      std::vector<bool> taken(pending.size());
      for (std::size_t i = 0; i < pending.size(); ++i)
        taken[i] = ((subset >> i) & 1u) != 0;
      sketchOf(taken);
    }
  }

  // Two sketches can hold different slots with equal keys; keying by the text of names and byte
  // keys keeps one folder for each.
  std::map<std::string, CutFolder> folders;  // by key: sketches of different files may agree
  for (const Sketch& sketch : sketches) {
    CutFolder folder;
    for (const auto& [name, file] : sketch) {
      const File& held = files_[file.first];
      // A file shows its new bytes only when its change of bytes was in the cut, and its synced
      // bytes otherwise.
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

// The same folders as foldersAtCut, each copied out as names to bytes so duplicates collapse in
// the set.
std::set<DiskFiles> DurableDisk::statesAtCut(CutModel model) const {
  std::set<DiskFiles> states;
  for (const CutFolder& folder : foldersAtCut(model))
    states.insert(folder.copy());
  return states;
}

// Writes out every slot's keys, the live names and each layer's durable entries and pending
// changes, so two disks give equal text only when all of these match.
std::string DurableDisk::fingerprint() const {
  std::string text;
  for (const File& file : files_)
    text += file.bytesKey + " " + file.durableKey + "\n";
  for (const auto& [name, file] : live_)
    text += "live " + name + " " + std::to_string(file) + "\n";
  for (const Layer* layer : {&whole_, &split_}) {
    for (const auto& [name, file] : layer->durable)
      text += "durable " + name + " " + std::to_string(file) + "\n";
    for (const Change& change : layer->pending) {
      text += "change " + std::to_string(static_cast<int>(change.kind)) + " " + change.name + " " +
              change.to + " " + std::to_string(change.file) + "\n";
    }
  }
  return text;
}

}  // namespace moza
