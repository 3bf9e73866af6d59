// A batch host that writes down every call as a readable line and keeps the table it built.
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/batch_host.h"

namespace vorlix::fakes {

class FakeBatchHost : public BatchHost {
 public:
  static constexpr WindowRef kFileBar = 0x4B1D;

  int appendRow() override {
    table.emplace_back();
    const int row = static_cast<int>(table.size()) - 1;
    calls.push_back("appendRow -> " + std::to_string(row));
    return row;
  }
  void setCell(int row, ResultColumn column, std::string text) override {
    calls.push_back("setCell " + std::to_string(row) + " " + columnName(column) + " " + text);
    table.at(row).at(static_cast<int>(column)) = std::move(text);
  }
  // Kept aside rather than written down: it changes no control.
  void setExactPath(int row, const FilePath& path) override {
    exactPaths.resize(std::max(exactPaths.size(), static_cast<size_t>(row) + 1));
    exactPaths.at(row) = path;
  }
  void setStatus(std::string text) override { calls.push_back("setStatus " + text); }
  void setStep(std::string text) override { calls.push_back("setStep " + text); }
  void setBar(ProgressBar bar, int position) override {
    calls.push_back(std::string("setBar ") + (bar == ProgressBar::Batch ? "Batch " : "File ") +
                    std::to_string(position));
  }
  WindowRef fileProgressWindow() override { return kFileBar; }
  void closeProgress() override { calls.push_back("closeProgress"); }
  void showWorkerMessage(const std::string& text) override {
    calls.push_back("showWorkerMessage " + text);
  }
  void setPosition(WindowRef window, int percent) override {
    calls.push_back((window == kFileBar ? std::string("setPosition fileBar ")
                                        : "setPosition " + std::to_string(window) + " ") +
                    std::to_string(percent));
  }

  static std::string columnName(ResultColumn column) {
    static const char* const kNames[kResultColumnCount] = {"Name", "Md5",      "Sha1",
                                                           "Size", "Modified", "Path"};
    return kNames[static_cast<int>(column)];
  }

  std::vector<std::string> calls;
  std::vector<std::array<std::string, kResultColumnCount>> table;
  std::vector<FilePath> exactPaths;  // by row
};

}  // namespace vorlix::fakes
