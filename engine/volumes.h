// Which volume a file is on, and whether that volume's device is slow to seek: reading several
// files of a spinning disk at once makes its head jump between them, so such files are best read
// one after another.
#pragma once
#include <map>
#include <string>

#include "engine/file_path.h"

namespace vorlix {

enum class SeekPenalty { Unknown, None, Incurs };

struct Volume {
  // The same for every path on one volume; empty when not even the path's text tells a root.
  std::u16string identity;
  bool network = false;  // on a share: a UNC path, or a drive the system reports as remote
  SeekPenalty seekPenalty = SeekPenalty::Unknown;  // Unknown when the device could not be asked
};

// What the system tells of volumes; each question is a trip to the system or its devices.
class VolumeSystem {
 public:
  virtual ~VolumeSystem() = default;
  // The root of the volume that holds the folder: "C:\", "\\server\share\", or a folder a volume
  // is mounted on; empty when the system cannot tell.
  virtual std::u16string rootOf(const FilePath& folder) = 0;
  struct Mounted {
    std::u16string name;  // the volume's own name ("\\?\Volume{...}\"); empty when it has none
    bool remote = false;
  };
  // The volume mounted at a root that rootOf gave, or that the path's text tells.
  virtual Mounted volumeAt(const std::u16string& root) = 0;
  // Asks the device of the volume of this name (or, when it has none, root) whether it incurs a
  // seek penalty.
  virtual SeekPenalty seekPenaltyOf(const std::u16string& volume) = 0;
};

// The volumes of one batch's files. The system is asked once for each folder, once for each
// root and once for each volume's device, and the answers are kept.
class Volumes {
 public:
  explicit Volumes(VolumeSystem& system) : system_(system) {}
  Volumes(const Volumes&) = delete;
  Volumes& operator=(const Volumes&) = delete;

  // The volume of a file by its full path; the reference stays valid as long as this object.
  const Volume& of(const FilePath& path);

 private:
  const Volume& atRoot(const std::u16string& root);

  VolumeSystem& system_;
  std::map<std::u16string, const Volume*> folders_;  // by comparablePath
  std::map<std::u16string, const Volume*> roots_;    // by comparablePath
  std::map<std::u16string, Volume> volumes_;         // by identity
};

// Whether files on the volume are read one at a time: a device that seeks, or a share whose
// device could not be asked. A local volume whose device cannot be asked counts as solid-state,
// which is what Wine reports.
bool readsOneAtATime(const Volume& volume);

}  // namespace vorlix
