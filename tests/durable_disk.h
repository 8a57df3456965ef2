// What a power cut may leave of one folder, the way a database's crash tests model a disk: beside
// the files as the program sees them, the model keeps what is durable.
//
// A folder's entry changes (create, rename, unlink) are durable once a later sync of the folder
// has returned; a file's bytes once a later sync of the file has returned. At a power cut, what is
// durable stays. Of the changes not yet durable:
//   ordered       any prefix of them, in call order, reaches the disk;
//   any order     any subset of them does, a rename counting as one change, and a file whose bytes
//                 are not durable holds what it held at its last sync (nothing, for a new file) or
//                 all of them (a truncate and the writes after it too);
//   split rename  as in any order, but a rename is two changes, as on FAT: the source name's
//                 removal, durable at a later sync of the folder, and the target name pointed at
//                 the moved file, durable only at a later sync of that file. Until then the target
//                 name holds what was durable there: the file it named, or, for a new name,
//                 nothing or (once the folder is synced) an empty file.
// The model knows plain files only, by name within the one folder.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace moza {

// The plain files of one folder, by name.
using DiskFiles = std::map<std::string, std::string>;

enum class CutModel { kOrdered, kAnyOrder, kSplitRename };

// Every model, for the tests that try them all.
inline constexpr CutModel kCutModels[] = {CutModel::kOrdered, CutModel::kAnyOrder,
                                          CutModel::kSplitRename};
const char* NameOf(CutModel model);

// Bytes as a short text that tells them apart: their size and a 64-bit hash.
std::string KeyOfBytes(const std::string& bytes);

class DurableDisk {
 public:
  // A folder whose files are all on disk already.
  explicit DurableDisk(const DiskFiles& files = {});

  // The file at `name`, made afresh when it is not there and `create` is set; its number, or -1
  // when there is none. `truncate` empties it, as O_TRUNC does.
  int open(const std::string& name, bool create, bool truncate);
  void write(int file, std::size_t offset, const std::string& bytes);
  void syncFile(int file);
  void syncFolder();
  void rename(const std::string& from, const std::string& to);
  void unlink(const std::string& name);

  // The files as the program sees them.
  DiskFiles live() const;
  // The bytes of the file at `name` as the program sees them, and their KeyOfBytes; nullptr when
  // there is none.
  const std::string* liveBytes(const std::string& name) const;
  const std::string* liveKey(const std::string& name) const;
  // Whether a rename in two halves may leave a folder that a rename as one change may not: only
  // once something was renamed.
  bool renameHalvesMatter() const;
  // How many changes a power cut now may lose, over every model: the entry changes not yet
  // synced, and the files whose bytes are not.
  std::size_t unsyncedChanges() const { return whole_.pending.size() + split_.pending.size(); }
  // A folder a power cut may leave, each file's bytes held by the model: good until the model
  // next changes. `key` tells folders apart by each file's name, size and hash.
  struct CutFolder {
    std::map<std::string, const std::string*> files;
    std::string key;
    DiskFiles copy() const;
  };
  // Every folder a power cut now may leave under `model`, each once.
  std::vector<CutFolder> foldersAtCut(CutModel model) const;
  // The same, as copies.
  std::set<DiskFiles> statesAtCut(CutModel model) const;

  // The whole of the model as text, for telling two moments apart.
  std::string fingerprint() const;

 private:
  struct File {
    std::string bytes;     // as the program sees them
    std::string durable;   // as they stand on disk
    std::string bytesKey;  // their size and hash, kept as they change
    std::string durableKey;
  };
  struct Change {
    enum class Kind {
      kCreate,
      kRename,  // a rename as one change
      kUnlink,
      kBytes,
      // A rename in two halves: the source name's removal, an empty entry at a new target name
      // (both durable at a folder sync), and the target name pointed at the moved file (durable
      // at a sync of the file).
      kDropSource,
      kTargetEntry,
      kPointTarget,
    };
    Kind kind;
    std::string name;  // the name made, removed, moved or pointed; empty for kBytes
    std::string to;    // where a rename moves it
    int file;          // the file made, moved, pointed at, or whose bytes changed
    bool isEntry() const { return kind != Kind::kBytes && kind != Kind::kPointTarget; }
  };
  // What is durable, and the changes not yet, as one model of the disk sees them.
  struct Layer {
    std::map<std::string, int> durable;
    std::vector<Change> pending;  // in call order
    // The durable folder with the changes of `pending` that `taken` says reach the disk.
    std::map<std::string, int> entriesWith(const std::vector<bool>& taken) const;
  };

  const Layer& layerOf(CutModel model) const;
  // The changed bytes of `file` are not on disk yet: a change of its own, after every other.
  void bytesChanged(int file);
  int newFile(const std::string& bytes);

  std::vector<File> files_;
  std::map<std::string, int> live_;
  Layer whole_;  // a rename as one change: ordered and any order
  Layer split_;  // a rename in two halves
};

}  // namespace moza
