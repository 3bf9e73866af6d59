// Volumes held in a table: the root of each folder, the volume mounted at each root and what its
// device answers; every question is counted, so a test can tell what was asked twice.
#pragma once
#include <map>
#include <string>

#include "engine/volumes.h"

namespace vorlix::fakes {

class FakeVolumeSystem : public VolumeSystem {
 public:
  // Folders (as asked, with their trailing separator) and their roots; one not here has none.
  std::map<std::u16string, std::u16string> roots;
  std::map<std::u16string, Mounted> mounted;  // by root; one not here has no name
  // By volume name, or root; one not here cannot be asked.
  std::map<std::u16string, SeekPenalty> devices;

  std::map<std::u16string, int> rootQuestions, volumeQuestions, deviceQuestions;

  std::u16string rootOf(const FilePath& folder) override {
    const std::u16string text = utf16Of(folder);
    ++rootQuestions[text];
    const auto found = roots.find(text);
    return found == roots.end() ? std::u16string() : found->second;
  }
  Mounted volumeAt(const std::u16string& root) override {
    ++volumeQuestions[root];
    const auto found = mounted.find(root);
    return found == mounted.end() ? Mounted{} : found->second;
  }
  SeekPenalty seekPenaltyOf(const std::u16string& volume) override {
    ++deviceQuestions[volume];
    const auto found = devices.find(volume);
    return found == devices.end() ? SeekPenalty::Unknown : found->second;
  }
};

}  // namespace vorlix::fakes
