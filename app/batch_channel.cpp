#include "app/batch_channel.h"

#include <utility>

namespace vorlix {

int BatchChannel::fileListed(ListedFile file) {
  BatchReport report;
  report.kind = BatchReport::Kind::Listed;
  report.row = rows_;
  report.file = std::move(file);
  put(std::move(report));
  return rows_++;
}

void BatchChannel::digestReady(int row, DigestKind kind, std::string hex) {
  putDigest(BatchReport::Kind::Digest, row, kind, std::move(hex));
}

void BatchChannel::digestListed(int row, DigestKind kind, std::string hex) {
  putDigest(BatchReport::Kind::ListedDigest, row, kind, std::move(hex));
}

void BatchChannel::putDigest(BatchReport::Kind what, int row, DigestKind kind, std::string hex) {
  BatchReport report;
  report.kind = what;
  report.row = row;
  report.digest = kind;
  report.text = std::move(hex);
  put(std::move(report));
}

void BatchChannel::fileUnread(int row, Unread why) {
  BatchReport report;
  report.kind = BatchReport::Kind::Unread;
  report.row = row;
  report.unread = why;
  put(std::move(report));
}

void BatchChannel::listRead(int row, std::size_t malformed) {
  BatchReport report;
  report.kind = BatchReport::Kind::ListRead;
  report.row = row;
  report.malformed = malformed;
  put(std::move(report));
}

void BatchChannel::progress(const Progress& now) {
  // The latest wins: the slot takes it without a wake-up, and the next look shows it.
  const std::lock_guard<std::mutex> lock(mutex_);
  latest_ = now;
}

void BatchChannel::failure(std::string text) {
  BatchReport report;
  report.kind = BatchReport::Kind::Failure;
  report.text = text;
  put(std::move(report));
  showFailure_(text);
}

void BatchChannel::ended() {
  BatchReport report;
  report.kind = BatchReport::Kind::Ended;
  put(std::move(report));
}

void BatchChannel::put(BatchReport report) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(report));
  }
  if (!wakeUpSent_.exchange(true)) wakeUp_();
}

BatchChannel::Taken BatchChannel::take() {
  // Cleared before the look: a report put after it sends a wake-up of its own, at worst one that
  // finds nothing new.
  wakeUpSent_.store(false);
  Taken taken;
  const std::lock_guard<std::mutex> lock(mutex_);
  taken.reports.swap(queue_);
  taken.progress.swap(latest_);
  return taken;
}

}  // namespace vorlix
