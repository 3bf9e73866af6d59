#include "engine/volumes.h"

#include "base/windows_path.h"

namespace vorlix {
namespace {

// "\\server\share" in any of its forms; not "\\?\Volume{...}" or a device.
bool isShareRoot(std::u16string_view root) {
  const std::u16string plain = plainRoot(splitWindowsPath(root).root);
  return plain.size() > 2 && plain[0] == u'\\' && plain[1] == u'\\' && plain[2] != u'?' &&
         plain[2] != u'.';
}

// The root that the path's text tells, in its plain form and with its separator: "C:\",
// "\\server\share\"; none for a path that is not absolute.
std::u16string rootByText(std::u16string_view path) {
  const PathPieces pieces = splitWindowsPath(path);
  if (pieces.start != PathPieces::Start::Absolute || pieces.root.empty()) return {};
  return plainRoot(pieces.root) + u'\\';
}

// A root from the system in its plain form where it is a bare one ("\\?\C:\" for a long path
// is "C:\"); a folder that a volume is mounted on stays as it is.
std::u16string plainIfBare(const std::u16string& root) {
  return splitWindowsPath(root).names.empty() ? rootByText(root) : root;
}

}  // namespace

const Volume& Volumes::of(const FilePath& path) {
  const std::u16string text = utf16Of(path);
  const std::size_t cut = text.find_last_of(u"\\/");
  const std::u16string folder = cut == std::u16string::npos ? text : text.substr(0, cut + 1);
  std::u16string key = comparablePath(folder);
  if (const auto known = folders_.find(key); known != folders_.end()) return *known->second;
  std::u16string root = plainIfBare(system_.rootOf(pathOf(folder)));
  if (root.empty()) root = rootByText(text);
  const Volume& volume = root.empty() ? volumes_[std::u16string()] : atRoot(root);
  folders_.emplace(std::move(key), &volume);
  return volume;
}

const Volume& Volumes::atRoot(const std::u16string& root) {
  std::u16string key = comparablePath(root);
  if (const auto known = roots_.find(key); known != roots_.end()) return *known->second;
  const VolumeSystem::Mounted mounted = system_.volumeAt(root);
  std::u16string identity = mounted.name.empty() ? key : comparablePath(mounted.name);
  auto [entry, fresh] = volumes_.try_emplace(identity);
  Volume& volume = entry->second;
  if (fresh) {
    volume.identity = std::move(identity);
    volume.network = mounted.remote || isShareRoot(root);
    // A share has no device of ours to ask.
    if (!volume.network)
      volume.seekPenalty = system_.seekPenaltyOf(mounted.name.empty() ? root : mounted.name);
  }
  roots_.emplace(std::move(key), &volume);
  return volume;
}

bool readsOneAtATime(const Volume& volume) {
  return volume.seekPenalty == SeekPenalty::Incurs ||
         (volume.seekPenalty == SeekPenalty::Unknown && volume.network);
}

}  // namespace vorlix
