// The app layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// app/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

//   Vorlix (文件MD5,SHA1 快速获取器)
inline constexpr char kMainCaption[] =
    "Vorlix (\316\304\274\376MD5,SHA1 \277\354\313\331\273\361\310\241\306\367)";
inline constexpr char16_t kMainCaptionU[] =
    u"Vorlix (\u6587\u4ef6MD5,SHA1 \u5feb\u901f\u83b7\u53d6\u5668)";

// The result list's column captions, in column order, and its font.
//   文件名
inline constexpr char kColumnName[] =
    "\316\304\274\376\303\373";
inline constexpr char16_t kColumnNameU[] =
    u"\u6587\u4ef6\u540d";

//   MD5
inline constexpr char kColumnMd5[] =
    "MD5";
inline constexpr char16_t kColumnMd5U[] =
    u"MD5";

//   SHA1
inline constexpr char kColumnSha1[] =
    "SHA1";
inline constexpr char16_t kColumnSha1U[] =
    u"SHA1";

//   文件大小
inline constexpr char kColumnSize[] =
    "\316\304\274\376\264\363\320\241";
inline constexpr char16_t kColumnSizeU[] =
    u"\u6587\u4ef6\u5927\u5c0f";

//   修改时间
inline constexpr char kColumnModified[] =
    "\320\336\270\304\312\261\274\344";
inline constexpr char16_t kColumnModifiedU[] =
    u"\u4fee\u6539\u65f6\u95f4";

//   路径
inline constexpr char kColumnPath[] =
    "\302\267\276\266";
inline constexpr char16_t kColumnPathU[] =
    u"\u8def\u5f84";

//   SHA256
inline constexpr char kColumnSha256[] =
    "SHA256";
inline constexpr char16_t kColumnSha256U[] =
    u"SHA256";

//   SHA512
inline constexpr char kColumnSha512[] =
    "SHA512";
inline constexpr char16_t kColumnSha512U[] =
    u"SHA512";

//   宋体
inline constexpr char kListFont[] =
    "\313\316\314\345";
inline constexpr char16_t kListFontU[] =
    u"\u5b8b\u4f53";

// The list's own name, for screen readers.
//   文件指纹
inline constexpr char kListCaption[] =
    "\316\304\274\376\326\270\316\306";
inline constexpr char16_t kListCaptionU[] =
    u"\u6587\u4ef6\u6307\u7eb9";

// What the mark before a judged row's name means, in its tip.
//   相符
inline constexpr char kMarkMatches[] =
    "\317\340\267\373";
inline constexpr char16_t kMarkMatchesU[] =
    u"\u76f8\u7b26";

//   不符
inline constexpr char kMarkDiffers[] =
    "\262\273\267\373";
inline constexpr char16_t kMarkDiffersU[] =
    u"\u4e0d\u7b26";

//   无法读取
inline constexpr char kMarkUnreadable[] =
    "\316\336\267\250\266\301\310\241";
inline constexpr char16_t kMarkUnreadableU[] =
    u"\u65e0\u6cd5\u8bfb\u53d6";

//   未找到
inline constexpr char kMarkMissing[] =
    "\316\264\325\322\265\275";
inline constexpr char16_t kMarkMissingU[] =
    u"\u672a\u627e\u5230";

// The tool bar's buttons and their tips, left to right.
//   打开
inline constexpr char kOpenButton[] =
    "\264\362\277\252";
inline constexpr char16_t kOpenButtonU[] =
    u"\u6253\u5f00";

//   打开一个或者多个文件来检测
inline constexpr char kOpenTip[] =
    "\264\362\277\252\322\273\270\366\273\362\325\337\266\340\270\366\316\304\274\376\300\264\274"
    "\354\262\342";
inline constexpr char16_t kOpenTipU[] =
    u"\u6253\u5f00\u4e00\u4e2a\u6216\u8005\u591a\u4e2a\u6587\u4ef6\u6765\u68c0\u6d4b";

//   复制
inline constexpr char kCopyButton[] =
    "\270\264\326\306";
inline constexpr char16_t kCopyButtonU[] =
    u"\u590d\u5236";

//   复制选中的MD5数据
inline constexpr char kCopyTip[] =
    "\270\264\326\306\321\241\326\320\265\304MD5\312\375\276\335";
inline constexpr char16_t kCopyTipU[] =
    u"\u590d\u5236\u9009\u4e2d\u7684MD5\u6570\u636e";

//   保存
inline constexpr char kSaveButton[] =
    "\261\243\264\346";
inline constexpr char16_t kSaveButtonU[] =
    u"\u4fdd\u5b58";

//   保存检测到的文本
inline constexpr char kSaveTip[] =
    "\261\243\264\346\274\354\262\342\265\275\265\304\316\304\261\276";
inline constexpr char16_t kSaveTipU[] =
    u"\u4fdd\u5b58\u68c0\u6d4b\u5230\u7684\u6587\u672c";

//   关于
inline constexpr char kAboutButton[] =
    "\271\330\323\332";
inline constexpr char16_t kAboutButtonU[] =
    u"\u5173\u4e8e";

// The row menu's items.
//   复制MD5
inline constexpr char kMenuCopyMd5[] =
    "\270\264\326\306MD5";
inline constexpr char16_t kMenuCopyMd5U[] =
    u"\u590d\u5236MD5";

//   复制SHA1
inline constexpr char kMenuCopySha1[] =
    "\270\264\326\306SHA1";
inline constexpr char16_t kMenuCopySha1U[] =
    u"\u590d\u5236SHA1";

//   复制SHA256
inline constexpr char kMenuCopySha256[] =
    "\270\264\326\306SHA256";
inline constexpr char16_t kMenuCopySha256U[] =
    u"\u590d\u5236SHA256";

//   复制SHA512
inline constexpr char kMenuCopySha512[] =
    "\270\264\326\306SHA512";
inline constexpr char16_t kMenuCopySha512U[] =
    u"\u590d\u5236SHA512";

//   复制本行
inline constexpr char kMenuCopyRow[] =
    "\270\264\326\306\261\276\320\320";
inline constexpr char16_t kMenuCopyRowU[] =
    u"\u590d\u5236\u672c\u884c";

//   复制为RUXA格式
inline constexpr char kMenuCopyRuxaLine[] =
    "\270\264\326\306\316\252RUXA\270\361\312\275";
inline constexpr char16_t kMenuCopyRuxaLineU[] =
    u"\u590d\u5236\u4e3aRUXA\u683c\u5f0f";

//   保存到文件
inline constexpr char kMenuSaveLog[] =
    "\261\243\264\346\265\275\316\304\274\376";
inline constexpr char16_t kMenuSaveLogU[] =
    u"\u4fdd\u5b58\u5230\u6587\u4ef6";

//   保存校验文件
inline constexpr char kMenuSaveChecksumFile[] =
    "\261\243\264\346\320\243\321\351\316\304\274\376";
inline constexpr char16_t kMenuSaveChecksumFileU[] =
    u"\u4fdd\u5b58\u6821\u9a8c\u6587\u4ef6";

//   关于
inline constexpr char kMenuAbout[] =
    "\271\330\323\332";
inline constexpr char16_t kMenuAboutU[] =
    u"\u5173\u4e8e";

//   如果要检测多个文件，请直接拖到列表框内。
inline constexpr char kOpenDialogTitle[] =
    "\310\347\271\373\322\252\274\354\262\342\266\340\270\366\316\304\274\376\243\254\307\353\326"
    "\261\275\323\315\317\265\275\301\320\261\355\277\362\304\332\241\243";
inline constexpr char16_t kOpenDialogTitleU[] =
    u"\u5982\u679c\u8981\u68c0\u6d4b\u591a\u4e2a\u6587\u4ef6\uff0c\u8bf7\u76f4\u63a5\u62d6\u5230"
    u"\u5217\u8868\u6846\u5185\u3002";

// The Md5 cell of a file in work.
//   获取中...
inline constexpr char kInWork[] =
    "\273\361\310\241\326\320...";
inline constexpr char16_t kInWorkU[] =
    u"\u83b7\u53d6\u4e2d...";

// The step label and the status bar's first pane while a file is hashed, followed by its path.
//   正在检测MD5：
inline constexpr char kMd5Step[] =
    "\325\375\324\332\274\354\262\342MD5\243\272";
inline constexpr char16_t kMd5StepU[] =
    u"\u6b63\u5728\u68c0\u6d4bMD5\uff1a";

//   正在检测SHA1：
inline constexpr char kSha1Step[] =
    "\325\375\324\332\274\354\262\342SHA1\243\272";
inline constexpr char16_t kSha1StepU[] =
    u"\u6b63\u5728\u68c0\u6d4bSHA1\uff1a";

// The status bar's first pane when batches are done.
//   检测完成
inline constexpr char kBatchDone[] =
    "\274\354\262\342\315\352\263\311";
inline constexpr char16_t kBatchDoneU[] =
    u"\u68c0\u6d4b\u5b8c\u6210";

// The Md5 cell of a file that a checksum list names and that is not there (or is a folder).
//   找不到文件
inline constexpr char kNotFound[] =
    "\325\322\262\273\265\275\316\304\274\376";
inline constexpr char16_t kNotFoundU[] =
    u"\u627e\u4e0d\u5230\u6587\u4ef6";

// The title of the box that ends a batch at a file.
//   信息：
inline constexpr char kWorkerBoxTitle[] =
    "\320\305\317\242\243\272";
inline constexpr char16_t kWorkerBoxTitleU[] =
    u"\u4fe1\u606f\uff1a";

// The box when the main window cannot be made.
//   运行时出错!\r\n
//   \r\n
//   错误信息：载入启动窗口失败\r\n
inline constexpr char kStartupFailed[] =
    "\324\313\320\320\312\261\263\366\264\355!\r\n"
    "\r\n"
    "\264\355\316\363\320\305\317\242\243\272\324\330\310\353\306\364\266\257\264\260\277\332\312"
    "\247\260\334\r\n";
inline constexpr char16_t kStartupFailedU[] =
    u"\u8fd0\u884c\u65f6\u51fa\u9519!\r\n"
    u"\r\n"
    u"\u9519\u8bef\u4fe1\u606f\uff1a\u8f7d\u5165\u542f\u52a8\u7a97\u53e3\u5931\u8d25\r\n";

//   错误
inline constexpr char kErrorTitle[] =
    "\264\355\316\363";
inline constexpr char16_t kErrorTitleU[] =
    u"\u9519\u8bef";

// The box when a batch's worker thread cannot be started, followed by the system's reason.
//   检测未能开始: \r\n
//   无法启动检测线程: 
inline constexpr char kBatchNotStarted[] =
    "\274\354\262\342\316\264\304\334\277\252\312\274: \r\n"
    "\316\336\267\250\306\364\266\257\274\354\262\342\317\337\263\314: ";
inline constexpr char16_t kBatchNotStartedU[] =
    u"\u68c0\u6d4b\u672a\u80fd\u5f00\u59cb: \r\n"
    u"\u65e0\u6cd5\u542f\u52a8\u68c0\u6d4b\u7ebf\u7a0b: ";

// The status bar's second pane while the clipboard holds a digest: kDigestsMatchBefore, the
// number of rows whose MD5, SHA-1 or SHA-256 is on the clipboard, then kDigestsMatchAfter; or
// kDigestsMatchNone when no row is.
//   剪贴板中的摘要与 
inline constexpr char kDigestsMatchBefore[] =
    "\274\364\314\371\260\345\326\320\265\304\325\252\322\252\323\353 ";
inline constexpr char16_t kDigestsMatchBeforeU[] =
    u"\u526a\u8d34\u677f\u4e2d\u7684\u6458\u8981\u4e0e ";

//    个文件相符
inline constexpr char kDigestsMatchAfter[] =
    " \270\366\316\304\274\376\317\340\267\373";
inline constexpr char16_t kDigestsMatchAfterU[] =
    u" \u4e2a\u6587\u4ef6\u76f8\u7b26";

//   剪贴板中的摘要与列表中的文件都不相符
inline constexpr char kDigestsMatchNone[] =
    "\274\364\314\371\260\345\326\320\265\304\325\252\322\252\323\353\301\320\261\355\326\320\265"
    "\304\316\304\274\376\266\274\262\273\317\340\267\373";
inline constexpr char16_t kDigestsMatchNoneU[] =
    u"\u526a\u8d34\u677f\u4e2d\u7684\u6458\u8981\u4e0e\u5217\u8868\u4e2d\u7684\u6587\u4ef6\u90fd"
    u"\u4e0d\u76f8\u7b26";

// The status bar's second pane once the table holds the rows of a checksum file: kCheckBefore,
// the number of files that match and kCheckMatching; then, each only when it is not zero,
// kCheckNext, the number and its words: those that differ (kCheckDiffering), could not be read
// (kCheckUnreadable), are not there (kCheckMissing), and the lines of the lists that were not
// understood (kCheckMalformed). kCheckNoEntries stands for the counts when the only lists dropped
// held no line that is an entry.
//   校验：
inline constexpr char kCheckBefore[] =
    "\320\243\321\351\243\272";
inline constexpr char16_t kCheckBeforeU[] =
    u"\u6821\u9a8c\uff1a";

//    个相符
inline constexpr char kCheckMatching[] =
    " \270\366\317\340\267\373";
inline constexpr char16_t kCheckMatchingU[] =
    u" \u4e2a\u76f8\u7b26";

//   ，
inline constexpr char kCheckNext[] =
    "\243\254";
inline constexpr char16_t kCheckNextU[] =
    u"\uff0c";

//    个不符
inline constexpr char kCheckDiffering[] =
    " \270\366\262\273\267\373";
inline constexpr char16_t kCheckDifferingU[] =
    u" \u4e2a\u4e0d\u7b26";

//    个无法读取
inline constexpr char kCheckUnreadable[] =
    " \270\366\316\336\267\250\266\301\310\241";
inline constexpr char16_t kCheckUnreadableU[] =
    u" \u4e2a\u65e0\u6cd5\u8bfb\u53d6";

//    个未找到
inline constexpr char kCheckMissing[] =
    " \270\366\316\264\325\322\265\275";
inline constexpr char16_t kCheckMissingU[] =
    u" \u4e2a\u672a\u627e\u5230";

//    行无法识别
inline constexpr char kCheckMalformed[] =
    " \320\320\316\336\267\250\312\266\261\360";
inline constexpr char16_t kCheckMalformedU[] =
    u" \u884c\u65e0\u6cd5\u8bc6\u522b";

//   没有可识别的校验行
inline constexpr char kCheckNoEntries[] =
    "\303\273\323\320\277\311\312\266\261\360\265\304\320\243\321\351\320\320";
inline constexpr char16_t kCheckNoEntriesU[] =
    u"\u6ca1\u6709\u53ef\u8bc6\u522b\u7684\u6821\u9a8c\u884c";

}  // namespace vorlix
