#include "engine/batch.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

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
        sha1Tools_{services.provider, services.host, sha1Piece_} {}

  void run(const std::vector<BatchMember>& members) {
    const std::size_t count = members.size();
    for (std::size_t i = 1; i <= count; ++i) {
      if (!fingerprint(members[i - 1], i, count)) return;
    }
    host_.closeProgress();
    host_.setStatus(kBatchDone);
  }

 private:
  // False when the batch has to end here.
  bool fingerprint(const BatchMember& member, std::size_t index, std::size_t count) {
    // The file is opened first, and the open file itself tells its kind, the row's size and time
    // and the total of its progress, so all of them and both digests are of one file. Only a
    // path that does not open is looked up by name: nothing, a folder, or a file that cannot be
    // opened.
    const bool opened = file_->open(member.path);
    FileEntry entry = opened ? file_->entry() : files_.entry(member.path);
    if (entry.kind != PathKind::File) {
      file_->close();
      return true;
    }
    host_.setBar(ProgressBar::Batch,
                 static_cast<int>(static_cast<double>(index) / static_cast<double>(count) * 100.0));
    if (!entry.readable) entry = unreadableEntry();
    const std::string& path = member.text;
    const int row = host_.appendRow();
    host_.setCell(row, ResultColumn::Name, fileNameOf(path, isLead_));
    host_.setCell(row, ResultColumn::Md5, kInWork);
    host_.setCell(row, ResultColumn::Size, sizeText(entry.size));
    host_.setCell(row, ResultColumn::Modified, modifiedText(entry.modified));
    host_.setCell(row, ResultColumn::Path, path);
    host_.setExactPath(row, member.path);
    showStep(kMd5Step + path);

    // Both passes read this one open file.
    if (!opened) {
      host_.showWorkerMessage(kFileBefore + path + kOpenFailed);
      return false;
    }
    const bool whole = md5Pass(entry);
    if (!whole) {
      // A digest of the bytes read, or of a file that changed meanwhile, would pass for the
      // file's own.
      file_->close();
      host_.showWorkerMessage(kFileBefore + path + kReadFailed);
      return false;
    }
    host_.setBar(ProgressBar::File, 0);
    host_.setCell(row, ResultColumn::Md5, upperAscii(md5_.digestText()));

    showStep(kSha1Step + path);
    const FileDigest sha1 = hashOpenFileWithProvider(sha1Tools_, *file_, length_, kCalgSha1,
                                                     host_.fileProgressWindow());
    file_->close();
    if (sha1.failure == HashFailure::Open || sha1.failure == HashFailure::Read) {
      host_.showWorkerMessage(kFileBefore + path +
                              (sha1.failure == HashFailure::Open ? kOpenFailed : kReadFailed));
      return false;
    }
    // A provider that fails costs the file its Sha1 cell only.
    host_.setCell(row, ResultColumn::Sha1, upperAscii(sha1.hex));
    return true;
  }

  // The MD5 of exactly the file's length at the start of the pass: the open file's entry tells
  // it, or where that could not be read, the open file is asked. The length is asked again at
  // the end; every read asks for no more than is left. False when the file is not of that
  // length all through, or its reads end before.
  bool md5Pass(const FileEntry& entry) {
    const std::optional<uint64_t> atStart =
        entry.size >= 0 ? std::optional<uint64_t>(static_cast<uint64_t>(entry.size))
                        : file_->length();
    if (!atStart) return false;
    length_ = *atStart;
    // The total of the file's progress: the entry's size, as the row shows it.
    const double total = static_cast<double>(entry.size);
    md5_.reset();
    uint64_t pieces = 0, done = 0;
    uint8_t* const piece = alignedPiece(md5Piece_, kMd5PieceSize);
    while (done < length_) {
      ++pieces;
      const std::size_t want =
          static_cast<std::size_t>(std::min<uint64_t>(kMd5PieceSize, length_ - done));
      const std::size_t got = std::min(file_->read(piece, want), want);
      if (got == 0) return false;
      md5_.updateMemory(piece, static_cast<int32_t>(got));
      done += got;
      // Every piece weighs a whole Md5PieceSize, so a short last piece passes 100.
      host_.setBar(ProgressBar::File,
                   entry.size == 0 ? 0 : percent(pieces * double(kMd5PieceSize), total));
    }
    if (file_->length() != length_) return false;
    md5_.finish();
    return true;
  }

  void showStep(std::string text) {
    host_.setStep(text);
    host_.setStatus(std::move(text));
  }

  static FileEntry unreadableEntry() {
    FileEntry entry;
    entry.kind = PathKind::File;
    entry.size = -1;
    entry.modified = LocalTime{100, 1, 1, 0, 0, 0};
    return entry;
  }

  FileSystem& files_;
  BatchHost& host_;
  IsLeadByte isLead_;
  Md5Hasher md5_;
  std::unique_ptr<FileSource> file_;  // both passes of every file go through this one
  uint64_t length_ = 0;               // of the file in work, as the MD5 pass found it
  std::vector<uint8_t> md5Piece_;
  std::vector<uint8_t> sha1Piece_;
  FileHashTools sha1Tools_;
};

}  // namespace

void fingerprintBatch(const std::vector<BatchMember>& members, const BatchServices& services) {
  BatchWorker(services).run(members);
}

std::vector<BatchMember> membersOfList(const std::string& pathList, IsLeadByte isLead,
                                       const std::function<FilePath(const std::string&)>& exactOf) {
  std::vector<BatchMember> members;
  for (std::string& text : splitText(pathList, "\r\n", isLead)) {
    FilePath path = text.empty() ? FilePath() : exactOf(text);
    members.push_back({std::move(text), std::move(path)});
  }
  return members;
}

std::string sizeText(int64_t size) { return std::to_string(size); }

std::string modifiedText(const LocalTime& time) {
  char text[6 * 11 + 5 + 1];  // six ints of at most 11 characters, five separators
  const int length = std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", time.year, time.month,
                                   time.day, time.hour, time.minute, time.second);
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace vorlix
