#include "export/checksum_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_result_table.h"
#include "support/digests.h"
#include "support/gbk.h"

namespace vorlix {
namespace {

using test::gbk;

class FakeDialog : public ChecksumDialog {
 public:
  std::optional<Choice> ask(const std::u16string& folder,
                            const std::u16string (&names)[kShownKindCount]) override {
    ++asked;
    shownFolder = folder;
    for (int k = 0; k < kShownKindCount; ++k) shownNames[k] = names[k];
    return answer;
  }
  std::optional<Choice> answer;
  int asked = 0;
  std::u16string shownFolder, shownNames[kShownKindCount];
};

class FakeWriter : public ChecksumWriter {
 public:
  bool write(const std::u16string& path, const std::string& bytes, bool replace,
             std::string& pathText, std::string& why) override {
    writtenPath = path;
    written = bytes;
    replaced = replace;
    pathText = std::string(path.begin(), path.end());
    if (fail) why = "disk full";
    return !fail;
  }
  bool fail = false, replaced = false;
  std::u16string writtenPath;
  std::string written = "<none>";
};

class RecordingNotifier : public Notifier {
 public:
  void inform(const std::string& text, const std::string& title) override {
    boxes.push_back(title + "|" + text);
  }
  std::vector<std::string> boxes;
};

TableRow rowOf(const std::string& name, const std::string& path, const std::string& content) {
  return {name,
          upperAscii(test::md5Text(content)),
          upperAscii(test::sha1Text(content)),
          "1",
          "2012-3-5 9:7:3",
          path,
          upperAscii(test::sha256Text(content)),
          upperAscii(test::sha512Text(content))};
}

class SaveChecksumFile : public ::testing::Test {
 protected:
  void save() { saveChecksumFile(table, dialog, writer, notifier); }
  FakeResultTable table{{rowOf("b.iso", "C:\\dl\\iso\\b.iso", "b"), kInWorkRow,
                         rowOf("a.iso", "C:\\dl\\iso\\sub\\a.iso", "a")}};
  FakeDialog dialog;
  FakeWriter writer;
  RecordingNotifier notifier;
  const std::string tip = gbk(u8"提示");
};

// The dialog starts in the rows' own folder with its name; the file holds the complete rows,
// sorted, in the kind chosen, relative to the folder chosen.
TEST_F(SaveChecksumFile, WritesTheCompleteRowsAsTheUserChose) {
  struct Case {
    DigestKind kind;
    std::u16string path;
    std::string lines;
  };
  const Case cases[] = {
      {DigestKind::Sha256, u"C:\\dl\\iso\\iso.sha256",
       test::sha256Text("b") + "  b.iso\n" + test::sha256Text("a") + "  sub/a.iso\n"},
      {DigestKind::Md5, u"C:\\dl\\all.md5",
       test::md5Text("b") + "  iso/b.iso\n" + test::md5Text("a") + "  iso/sub/a.iso\n"},
      {DigestKind::Sha512, u"C:\\dl\\iso\\iso.sha512",
       test::sha512Text("b") + "  b.iso\n" + test::sha512Text("a") + "  sub/a.iso\n"},
  };
  for (const Case& c : cases) {
    dialog.answer = ChecksumDialog::Choice{c.path, c.kind, false};
    notifier.boxes.clear();
    save();
    EXPECT_EQ(dialog.shownFolder, u"C:\\dl\\iso");
    EXPECT_EQ(dialog.shownNames[static_cast<int>(DigestKind::Sha256)], u"iso.sha256");
    EXPECT_EQ(dialog.shownNames[static_cast<int>(DigestKind::Md5)], u"iso.md5");
    EXPECT_EQ(dialog.shownNames[static_cast<int>(DigestKind::Sha512)], u"iso.sha512");
    EXPECT_EQ(writer.writtenPath, c.path);
    EXPECT_EQ(writer.written, c.lines);
    EXPECT_EQ(notifier.boxes, std::vector<std::string>{tip + "|" + gbk(u8"已保存校验文件到: \r\n") +
                                                       std::string(c.path.begin(), c.path.end())});
  }
}

TEST_F(SaveChecksumFile, RefusesCancelsAndFailsWithoutAConfirmation) {
  FakeResultTable inWork{{kInWorkRow}};
  saveChecksumFile(inWork, dialog, writer, notifier);
  EXPECT_EQ(dialog.asked, 0) << "no complete row: no dialog";
  EXPECT_EQ(notifier.boxes, std::vector<std::string>{tip + "|" + gbk(u8"无任何数据")});

  notifier.boxes.clear();
  save();  // the dialog is cancelled
  EXPECT_EQ(dialog.asked, 1);
  EXPECT_EQ(writer.written, "<none>");
  EXPECT_TRUE(notifier.boxes.empty());

  writer.fail = true;
  dialog.answer = ChecksumDialog::Choice{u"C:\\dl\\x.sha1", DigestKind::Sha1, true};
  save();
  EXPECT_TRUE(writer.replaced) << "the user confirmed the replacing";
  EXPECT_EQ(notifier.boxes, std::vector<std::string>{tip + "|" + gbk(u8"保存失败: \r\n") +
                                                     "C:\\dl\\x.sha1\r\ndisk full"});
}

}  // namespace
}  // namespace vorlix
