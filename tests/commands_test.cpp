#include "export/commands.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "export/log_name.h"
#include "export/row_record.h"
#include "fake_result_table.h"

namespace vorlix {
namespace {

using test::expectedRecord;
using test::kCopied;
using test::kCopyFailed;
using test::kInWork;
using test::kNoData;
using test::kNoSelection;
using test::kRuxaFields;
using test::kRuxaHint;
using test::kSaved;
using test::kSaveFailed;
using test::kTip;

struct Box {
  std::string text, title;
  bool operator==(const Box& other) const { return text == other.text && title == other.title; }
};
std::vector<Box> only(const std::string& text, const std::string& title) {
  return {Box{text, title}};
}
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.title << "] " << box.text;
}

class RecordingNotifier : public Notifier {
 public:
  void inform(const std::string& text, const std::string& title) override {
    boxes.push_back({text, title});
  }
  std::vector<Box> boxes;
};

class FakeClipboard : public Clipboard {
 public:
  bool setText(const std::string& text, const std::u16string& unicode, std::string& why) override {
    ++calls;
    if (fail) {
      why = "busy";
      return false;
    }
    content = text;
    exact = unicode;
    return true;
  }
  bool fail = false;
  int calls = 0;
  std::string content = "before";
  std::u16string exact;
};

using CopyCommand = void (*)(const ResultTable&, Clipboard&, Notifier&);

TEST(CopyCommands, PutTheTextAndConfirmWithIt) {
  const std::string md5 = kFullRow[1], name = kFullRow[0];
  const std::string line = md5 + kRuxaFields + name;
  struct Case {
    const char* what;
    CopyCommand command;
    TableRow row;
    std::string clipboard;
    Box box;
  };
  const Case cases[] = {
      {"copyRow", copyRow, kFullRow, expectedRecord(kFullRow), {expectedRecord(kFullRow), kCopied}},
      {"copyRow in work",
       copyRow,
       kInWorkRow,
       expectedRecord(kInWorkRow),
       {expectedRecord(kInWorkRow), kCopied}},
      {"copyMd5", copyMd5, kFullRow, md5, {kCopied + ": " + md5, kTip}},
      {"copyMd5 in work", copyMd5, kInWorkRow, kInWork, {kCopied + ": " + kInWork, kTip}},
      {"copySha1", copySha1, kFullRow, kFullRow[2], {kCopied + ": " + kFullRow[2], kTip}},
      {"copySha1 in work", copySha1, kInWorkRow, "", {kCopied + ": ", kTip}},
      {"copyRuxaLine", copyRuxaLine, kFullRow, line, {kRuxaHint + line, kTip}},
  };
  for (const Case& c : cases) {
    // The selected row is the middle one, so that a command reading another row shows.
    FakeResultTable table({kGbkRow, c.row, kGbkRow}, 1);
    FakeClipboard clipboard;
    RecordingNotifier notifier;
    c.command(table, clipboard, notifier);
    EXPECT_EQ(clipboard.content, c.clipboard) << c.what;
    EXPECT_EQ(notifier.boxes, only(c.box.text, c.box.title)) << c.what;
  }
}

// Beside the plain text in the code page, whose '?' stand for what it lacks, the clipboard gets the
// exact text in UTF-16: the labels and fixed words as they read, the row's exact name and path.
TEST(CopyCommands, TheUnicodeTextHasTheExactNameAndPath) {
  const TableRow row = {"?.txt",
                        "0CC175B9C0F1B83A5AC5F06A0E3A66B1",
                        "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8",
                        "1",
                        "2012-3-5 9:7:3",
                        "C:\\?\\?.txt"};
  FakeResultTable table({row}, 0);
  table.exact[{0, static_cast<int>(ResultColumn::Name)}] = u"😀.txt";
  table.exact[{0, static_cast<int>(ResultColumn::Path)}] = u"C:\\한국어\\😀.txt";
  struct Case {
    const char* what;
    CopyCommand command;
    std::string text;
    std::u16string exact;
  };
  const Case cases[] = {
      {"copyRow", copyRow, expectedRecord(row),
       u"文件名：😀.txt\r\nMD5：0CC175B9C0F1B83A5AC5F06A0E3A66B1\r\n"
       u"SHA1：86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8\r\n文件大小：1\r\n"
       u"修改时间：2012-3-5 9:7:3\r\n路径：C:\\한국어\\😀.txt\r\n"},
      {"copyMd5", copyMd5, row[1], u"0CC175B9C0F1B83A5AC5F06A0E3A66B1"},
      {"copyRuxaLine", copyRuxaLine, row[1] + kRuxaFields + row[0],
       u"0CC175B9C0F1B83A5AC5F06A0E3A66B1|无动作|进程MD5|文件名,😀.txt"},
  };
  for (const Case& c : cases) {
    FakeClipboard clipboard;
    RecordingNotifier notifier;
    c.command(table, clipboard, notifier);
    EXPECT_EQ(clipboard.content, c.text) << c.what;
    EXPECT_TRUE(clipboard.exact == c.exact) << c.what;
  }
}

TEST(CopyCommands, WithoutSelectionRefuseAndLeaveTheClipboard) {
  const std::pair<CopyCommand, std::string> cases[] = {
      {copyRow, kNoSelection}, {copyMd5, kNoData}, {copySha1, kNoData}, {copyRuxaLine, kNoData}};
  for (const auto& [command, text] : cases) {
    for (const FakeResultTable& table : {FakeResultTable(), FakeResultTable({kFullRow}, -1)}) {
      FakeClipboard clipboard;
      RecordingNotifier notifier;
      command(table, clipboard, notifier);
      EXPECT_EQ(clipboard.calls, 0);
      EXPECT_EQ(notifier.boxes, only(text, kTip));
    }
  }
}

TEST(CopyCommands, FailedCopyTellsWhyAndConfirmsNothing) {
  for (CopyCommand command : {copyRow, copyMd5, copySha1, copyRuxaLine}) {
    FakeResultTable table({kFullRow}, 0);
    FakeClipboard clipboard;
    clipboard.fail = true;
    RecordingNotifier notifier;
    command(table, clipboard, notifier);
    EXPECT_EQ(clipboard.content, "before");
    ASSERT_EQ(notifier.boxes.size(), 1u);
    EXPECT_EQ(notifier.boxes[0].title, kTip);
    // The reason on a line of its own.
    EXPECT_EQ(notifier.boxes[0].text, kCopyFailed + "busy");
  }
}

// The executable's folder in memory, its files by name; moves fail when the target exists, as
// the real ones do.
class FakeLogStore : public LogStore {
 public:
  bool programPath(std::string& path, std::string& why) override {
    if (exePath.empty()) {
      why = "no path";
      return false;
    }
    path = exePath;
    return true;
  }
  bool writeTemp(const std::string& content, std::string& tempName, std::string& why) override {
    ++writes;
    if (failCreate) {
      why = "denied";
      return false;
    }
    tempName = "temp" + std::to_string(++temps);
    if (failWrite) {
      files[tempName] = content.substr(0, content.size() / 2);
      why = "disk full";
      return false;
    }
    files[tempName] = content;
    return true;
  }
  MoveResult moveIfFree(const std::string& tempName, const std::string& logName,
                        std::string& why) override {
    tried.push_back(logName);
    if (failMoveAt == logName) {
      why = "locked";
      return MoveResult::Failed;
    }
    if (files.count(logName)) return MoveResult::NameTaken;
    files[logName] = files[tempName];
    files.erase(tempName);
    return MoveResult::Moved;
  }
  void remove(const std::string& tempName) override { files.erase(tempName); }

  std::string exePath = "C:\\Tools\\Vorlix.exe";
  bool failCreate = false, failWrite = false;
  std::string failMoveAt;
  int temps = 0, writes = 0;
  std::map<std::string, std::string> files;
  std::vector<std::string> tried;
};

class FixedClock : public Clock {
 public:
  LocalTime now() override {
    ++reads;
    return {2024, 11, 1, 1, 11, 11};
  }
  int reads = 0;
};

class SaveLog : public ::testing::Test {
 protected:
  void save(const FakeResultTable& table) {
    saveLog(table, LogServices{store, clock, gbkLeadByte}, notifier);
  }
  std::string saveFailed(const std::string& path, const std::string& why) {
    return kSaveFailed + path + "\r\n" + why;
  }
  FakeLogStore store;
  FixedClock clock;
  RecordingNotifier notifier;
  const std::string stampedName = "Vorlix_111_11111.Log";
  const std::string stamped = "C:\\Tools\\" + stampedName;
  const FakeResultTable table{{kFullRow, kInWorkRow, kGbkRow}, 2};
};

TEST_F(SaveLog, WritesAllRowsUnderTheStampedNameAndConfirms) {
  save(table);
  EXPECT_EQ(store.writes, 1);
  EXPECT_EQ(store.files, (std::map<std::string, std::string>{{stampedName, logContent(table)}}));
  EXPECT_EQ(clock.reads, 1);
  EXPECT_EQ(notifier.boxes, only(kSaved + stamped, kTip));
}

TEST_F(SaveLog, KeepsExistingLogsAndTakesTheFirstFreeNumber) {
  const std::string second = "Vorlix_111_11111_2.Log";
  const std::string third = "Vorlix_111_11111_3.Log";
  store.files = {{stampedName, "January"}, {second, "older"}};
  save(table);
  EXPECT_EQ(store.tried, (std::vector<std::string>{stampedName, second, third}));
  EXPECT_EQ(store.files,
            (std::map<std::string, std::string>{
                {stampedName, "January"}, {second, "older"}, {third, logContent(table)}}));
  EXPECT_EQ(notifier.boxes, only(kSaved + "C:\\Tools\\" + third, kTip));
}

TEST_F(SaveLog, WithoutSelectionRefusesAndTouchesNoFile) {
  for (const FakeResultTable& refused : {FakeResultTable(), FakeResultTable({kFullRow}, -1)}) {
    notifier.boxes.clear();
    save(refused);
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(store.files.empty());
    EXPECT_EQ(notifier.boxes, only(kNoData, kTip));
  }
}

TEST_F(SaveLog, FailuresLeaveNoFileAndNoConfirmation) {
  struct Case {
    const char* what;
    bool failCreate, failWrite;
    std::string failMoveAt, box;
  };
  const Case cases[] = {
      {"create", true, false, "", saveFailed(stamped, "denied")},
      {"write", false, true, "", saveFailed(stamped, "disk full")},
      {"move", false, false, stampedName, saveFailed(stamped, "locked")},
  };
  for (const Case& c : cases) {
    FakeLogStore failing;
    failing.failCreate = c.failCreate;
    failing.failWrite = c.failWrite;
    failing.failMoveAt = c.failMoveAt;
    RecordingNotifier boxes;
    saveLog(table, LogServices{failing, clock, gbkLeadByte}, boxes);
    EXPECT_TRUE(failing.files.empty()) << c.what;
    EXPECT_EQ(boxes.boxes, only(c.box, kTip)) << c.what;
  }
}

TEST_F(SaveLog, GivesUpWhenNoNameIsFree) {
  for (int choice = 1; choice <= 1 + kLogPathChoices; ++choice) {
    store.files[logPathChoice(stampedName, choice)] = "old";
  }
  const auto before = store.files;
  save(table);
  EXPECT_EQ(store.files, before);
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].text.rfind(saveFailed(stamped, ""), 0), 0u);
}

TEST_F(SaveLog, ProgramInADriveRootSavesThere) {
  store.exePath = "C:\\Vorlix.exe";
  save(table);
  EXPECT_EQ(notifier.boxes, only(kSaved + "C:\\Vorlix_111_11111.Log", kTip));
}

}  // namespace
}  // namespace vorlix
