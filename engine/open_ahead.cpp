#include "engine/open_ahead.h"

#include <utility>

namespace vorlix {

OpenAhead::OpenAhead(FileSystem& files, std::size_t ahead) : files_(files), slots_(ahead) {
  if (ahead > 0) thread_ = std::thread([this] { opener(); });
}

OpenAhead::~OpenAhead() {
  stop_ = true;
  wait_.wake();
  if (thread_.joinable()) thread_.join();
  for (uint64_t n = taken_, opened = opened_.load(); n < opened; ++n) {
    Opened& left = slots_[n % slots_.size()].opened;
    if (left.source) left.source->close();
  }
}

bool OpenAhead::holds(const std::u16string& identity) const {
  for (uint64_t n = taken_, wanted = wanted_.load(); n < wanted; ++n)
    if (slots_[n % slots_.size()].identity == identity) return true;
  return false;
}

void OpenAhead::want(const FilePath& path, std::u16string identity) {
  const uint64_t next = wanted_.load();
  Slot& slot = slots_[next % slots_.size()];
  slot.path = path;
  slot.identity = std::move(identity);
  wanted_.store(next + 1);
  wait_.wake();
}

OpenAhead::Opened OpenAhead::take(const FilePath& path, const std::u16string& identity) {
  if (taken_ == wanted_.load() || slots_[taken_ % slots_.size()].identity != identity)
    return openNow(path);
  wait_.until([&] { return opened_.load() > taken_; });
  Opened opened = std::move(slots_[taken_ % slots_.size()].opened);
  ++taken_;
  return opened;
}

OpenAhead::Opened OpenAhead::openNow(const FilePath& path) {
  Opened now;
  now.source = files_.newSource();
  now.opened = now.source->open(path);
  if (now.opened) now.entry = now.source->entry();
  return now;
}

void OpenAhead::opener() {
  for (;;) {
    const uint64_t next = opened_.load();
    wait_.until([&] { return stop_ || wanted_.load() > next; });
    if (stop_) return;
    Slot& slot = slots_[next % slots_.size()];
    slot.opened = openNow(slot.path);
    opened_.store(next + 1);
    wait_.wake();
  }
}

}  // namespace vorlix
