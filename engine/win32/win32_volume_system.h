// The volumes of the Windows file system: the mount point of a folder, the volume's own name,
// whether the system reports it remote, and what its storage device says of seeking.
#pragma once
#include "engine/volumes.h"

namespace vorlix {

class Win32VolumeSystem : public VolumeSystem {
 public:
  std::u16string rootOf(const FilePath& folder) override;
  Mounted volumeAt(const std::u16string& root) override;
  // IOCTL_STORAGE_QUERY_PROPERTY for StorageDeviceSeekPenaltyProperty, on the volume's device
  // opened for no access (so no rights are needed and no other program is disturbed).
  SeekPenalty seekPenaltyOf(const std::u16string& volume) override;
};

}  // namespace vorlix
