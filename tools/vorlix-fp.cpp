// vorlix-fp FILE...: the batch worker's own two passes over the files, for checking and timing
// by hand. Prints upper-case MD5, SHA-1, the size and the path, one line per file. Like the
// worker it passes over what is not a file and stops at a file it cannot read; each of these is
// reported on stderr, with exit code 1.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/builtin_provider.h"
#include "engine/posix_file_system.h"
#include "engine/texts.h"

namespace {

using namespace vorlix;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Prints each row once its SHA-1 is in; the progress window and the status bar go nowhere.
class PrintingHost : public BatchHost {
 public:
  struct Row {
    std::string md5, size, path;
    bool done = false;
  };

  int appendRow() override {
    rows.emplace_back();
    return static_cast<int>(rows.size()) - 1;
  }
  void setCell(int index, ResultColumn column, std::string text) override {
    Row& row = rows[static_cast<size_t>(index)];
    switch (column) {
      case ResultColumn::Md5:
        row.md5 = std::move(text);
        break;
      case ResultColumn::Size:
        row.size = std::move(text);
        break;
      case ResultColumn::Path:
        row.path = std::move(text);
        break;
      case ResultColumn::Sha1:
        row.done = true;
        if (text.empty()) {
          std::fprintf(stderr, "vorlix-fp: no SHA-1 for %s\n", row.path.c_str());
          failed = true;
          break;
        }
        std::printf("%s %s %s %s\n", row.md5.c_str(), text.c_str(), row.size.c_str(),
                    row.path.c_str());
        break;
      case ResultColumn::Name:
      case ResultColumn::Modified:
        break;
    }
  }
  void setExactPath(int, const FilePath&) override {}
  void setStatus(std::string) override {}
  void setStep(std::string) override {}
  void setBar(ProgressBar, int) override {}
  WindowRef fileProgressWindow() override { return 0; }  // no positions from the SHA-1 pass
  void setPosition(WindowRef, int) override {}
  void closeProgress() override {}
  // The worker's box (in the program's GBK) ends the batch at the file of the last row.
  void showWorkerMessage(const std::string& text) override {
    const char* why = endsWith(text, kOpenFailed)   ? "cannot open"
                      : endsWith(text, kReadFailed) ? "cannot read"
                                                    : "stopped at";
    std::fprintf(stderr, "vorlix-fp: %s %s\n", why, rows.empty() ? "?" : rows.back().path.c_str());
    failed = true;
  }

  std::vector<Row> rows;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vorlix-fp FILE...\n");
    return 2;
  }
  const std::vector<std::string> paths(argv + 1, argv + argc);
  std::vector<BatchMember> members;
  for (const std::string& path : paths) members.push_back({path, FilePath(path)});

  PosixFileSystem files;
  BuiltinProvider provider;
  PrintingHost host;
  fingerprintBatch(members, BatchServices{files, provider, host, singleByteLeadByte});

  // The worker passes over what is not a file, and stops at a file it cannot read.
  int status = host.failed ? 1 : 0;
  size_t next = 0;
  bool stopped = false;
  for (const std::string& path : paths) {
    if (next < host.rows.size() && host.rows[next].path == path) {
      stopped = stopped || !host.rows[next].done;
      ++next;
      continue;
    }
    std::fprintf(stderr, "vorlix-fp: %s %s\n",
                 stopped ? "not reached:" : "not a file:", path.c_str());
    status = 1;
  }
  return status;
}
