#include "engine/open_ahead.h"

#include <utility>

namespace vorlix {
namespace {

// Whether the path, as its entry tells now, still names the file opened, unchanged: the same
// file by its number where both tell one, with the same size and times.
bool stillNames(const FileEntry& opened, const FileEntry& named) {
  if (named.kind != PathKind::File || opened.kind != PathKind::File) return false;
  if (!opened.readable) return true;  // nothing to tell it by: as it was opened
  if (!named.readable) return false;
  if (opened.id && named.id && *opened.id != *named.id) return false;
  const auto same = [](uint64_t a, uint64_t b) { return a == 0 || b == 0 || a == b; };
  return opened.size == named.size && opened.writeStamp == named.writeStamp &&
         same(opened.changeStamp, named.changeStamp) && same(opened.createStamp, named.createStamp);
}

}  // namespace

OpenAhead::OpenAhead(FileSystem& files, std::size_t ahead, std::function<void()> opened)
    : files_(files), told_(std::move(opened)), slots_(ahead) {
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

bool OpenAhead::noWaitFor(const std::u16string& identity) const {
  return taken_ == wanted_.load() || slots_[taken_ % slots_.size()].identity != identity ||
         opened_.load() > taken_;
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
    return openAtTurn(path);
  wait_.until([&] { return opened_.load() > taken_; });
  Opened early = std::move(slots_[taken_ % slots_.size()].opened);
  ++taken_;
  FileEntry named = files_.entry(path);
  if (early.opened) {
    if (stillNames(early.entry, named)) return early;
    // Closed first: a file deleted while it was open goes only now.
    early.source->close();
    if (named.kind == PathKind::File) return openAtTurn(path);
  } else if (named.kind == PathKind::File) {
    // It would not open then; it may now.
    early.opened = early.source->open(path);
    if (early.opened) {
      early.entry = early.source->entry();
      return early;
    }
  }
  early.opened = false;
  early.entry = std::move(named);
  return early;
}

OpenAhead::Opened OpenAhead::open(const FilePath& path) {
  Opened now;
  now.source = files_.newSource();
  now.opened = now.source->open(path);
  if (now.opened) now.entry = now.source->entry();
  return now;
}

OpenAhead::Opened OpenAhead::openAtTurn(const FilePath& path) {
  Opened now = open(path);
  if (!now.opened) now.entry = files_.entry(path);
  return now;
}

void OpenAhead::opener() {
  for (;;) {
    const uint64_t next = opened_.load();
    wait_.until([&] { return stop_ || wanted_.load() > next; });
    if (stop_) return;
    Slot& slot = slots_[next % slots_.size()];
    slot.opened = open(slot.path);
    opened_.store(next + 1);
    wait_.wake();
    if (told_) told_();
  }
}

}  // namespace vorlix
