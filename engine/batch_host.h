// What the batch worker needs of the program around it: the table, the status bar, the
// progress window and a message box. The Win32 host carries every call over to the user
// interface thread in order; tests use a recording fake.
#pragma once
#include <string>

#include "base/vocabulary.h"
#include "engine/file_path.h"
#include "engine/progress_sink.h"

namespace vorlix {

class BatchHost : public ProgressSink {
 public:
  // The new row as this host's later setCell calls name it (the list index, for a host that
  // works on the list directly).
  virtual int appendRow() = 0;
  // The texts are the host's to keep: the worker hands over what it made for the call.
  virtual void setCell(int row, ResultColumn column, std::string text) = 0;
  // The exact path of the row's file, whose name and path the table may show where its cells'
  // code page lacks characters of them. The cells stay as set.
  virtual void setExactPath(int row, const FilePath& path) = 0;
  virtual void setStatus(std::string text) = 0;  // pane 0 of the status bar
  virtual void setStep(std::string text) = 0;    // the progress window's label
  virtual void setBar(ProgressBar bar, int position) = 0;
  virtual WindowRef fileProgressWindow() = 0;  // handed to the provider file hash
  virtual void closeProgress() = 0;
  // A plain box titled "信息：" with OK only and no icon; returns once the user dismissed it.
  virtual void showWorkerMessage(const std::string& text) = 0;
};

}  // namespace vorlix
