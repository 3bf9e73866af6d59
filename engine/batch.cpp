#include "engine/batch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/file_hash.h"
#include "engine/md5_hasher.h"
#include "engine/piece_buffer.h"
#include "engine/texts.h"

namespace vorlix {
namespace {

// part / whole * 100, divided first and truncated toward zero; kept inside int for the bar.
int percent(double part, double whole) {
  const double value = part / whole * 100.0;
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

class BatchWorker {
 public:
  explicit BatchWorker(const BatchServices& services)
      : files_(services.files),
        host_(services.host),
        isLead_(services.isLead),
        file_(services.files.newSource()),
        sha1Tools_{services.provider, *file_, services.host, sha1Piece_} {}

  void run(const std::string& pathList) {
    const std::vector<std::string> members = splitText(pathList, "\r\n", isLead_);
    const std::size_t count = members.size();
    for (std::size_t i = 1; i <= count; ++i) {
      if (!fingerprint(members[i - 1], i, count)) return;
    }
    host_.closeProgress();
    host_.setStatus(kBatchDone);
  }

 private:
  // False when the batch has to end here.
  bool fingerprint(const std::string& path, std::size_t index, std::size_t count) {
    if (files_.kind(path) != PathKind::File) return true;
    host_.setBar(ProgressBar::Batch,
                 static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0));

    FileEntry entry;
    if (!files_.entry(path, entry)) entry = unreadableEntry();
    const int row = host_.appendRow();
    host_.setCell(row, ResultColumn::Name, fileNameOf(path, isLead_));
    host_.setCell(row, ResultColumn::Md5, kInWork);
    host_.setCell(row, ResultColumn::Size, sizeText(entry.size));
    host_.setCell(row, ResultColumn::Modified, modifiedText(entry.modified));
    host_.setCell(row, ResultColumn::Path, path);
    showStep(kMd5Step + path);

    FileEntry second;
    const int64_t total = files_.entry(path, second) ? second.size : -1;
    if (!file_->open(path)) {
      host_.showWorkerMessage(kFileBefore + path + kOpenFailed);
      return false;
    }
    if (!md5Pass(total)) {
      // A digest of the bytes before the failure would pass for the file's own.
      file_->close();
      host_.showWorkerMessage(kFileBefore + path + kReadFailed);
      return false;
    }
    file_->close();
    host_.setBar(ProgressBar::File, 0);
    host_.setCell(row, ResultColumn::Md5, upperAscii(md5_.digestText()));

    showStep(kSha1Step + path);
    const std::string sha1 =
        hashFileWithProvider(sha1Tools_, path, kCalgSha1, host_.fileProgressWindow());
    host_.setCell(row, ResultColumn::Sha1, upperAscii(sha1));
    return true;
  }

  // False when a read gives nothing before the end of the file.
  bool md5Pass(int64_t total) {
    md5_.reset();
    uint64_t pieces = 0;
    uint8_t* const piece = alignedPiece(md5Piece_, kMd5PieceSize);
    for (;;) {
      const uint64_t length = file_->length();  // taken anew: the file may grow meanwhile
      const uint64_t position = file_->position();
      if (position >= length) break;
      ++pieces;
      // No more than is left: under Wine a read costs by the span asked for, not by what it gets.
      const std::size_t want =
          static_cast<std::size_t>(std::min<uint64_t>(kMd5PieceSize, length - position));
      const std::size_t got = file_->read(piece, want);
      if (got == 0) return false;
      md5_.updateMemory(piece, static_cast<int32_t>(std::min(got, want)));
      // Every piece weighs a whole Md5PieceSize, so a short last piece passes 100.
      host_.setBar(ProgressBar::File, total == 0
                                          ? 0
                                          : percent(static_cast<double>(pieces * kMd5PieceSize),
                                                    static_cast<double>(total)));
    }
    md5_.finish();
    return true;
  }

  void showStep(const std::string& text) {
    host_.setStep(text);
    host_.setStatus(text);
  }

  static FileEntry unreadableEntry() {
    FileEntry entry;
    entry.size = -1;
    entry.modified = LocalTime{100, 1, 1, 0, 0, 0};
    return entry;
  }

  FileSystem& files_;
  BatchHost& host_;
  IsLeadByte isLead_;
  Md5Hasher md5_;
  std::unique_ptr<FileSource> file_;  // both passes of every file go through this one
  std::vector<uint8_t> md5Piece_;
  std::vector<uint8_t> sha1Piece_;
  FileHashTools sha1Tools_;
};

}  // namespace

void fingerprintBatch(const std::string& pathList, const BatchServices& services) {
  BatchWorker(services).run(pathList);
}

std::string sizeText(int64_t size) { return std::to_string(size); }

std::string modifiedText(const LocalTime& time) {
  return std::to_string(time.year) + "-" + std::to_string(time.month) + "-" +
         std::to_string(time.day) + " " + std::to_string(time.hour) + ":" +
         std::to_string(time.minute) + ":" + std::to_string(time.second);
}

}  // namespace vorlix
