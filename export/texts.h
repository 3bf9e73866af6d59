// The export layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// export/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

// The title of the exports' boxes.
//   提示
inline constexpr char kPromptTitle[] =
    "\314\341\312\276";
inline constexpr char16_t kPromptTitleU[] =
    u"\u63d0\u793a";

// Refusals without a selected row: copyRow's, and the other commands'.
//   未选中任何数据
inline constexpr char kNoSelection[] =
    "\316\264\321\241\326\320\310\316\272\316\312\375\276\335";
inline constexpr char16_t kNoSelectionU[] =
    u"\u672a\u9009\u4e2d\u4efb\u4f55\u6570\u636e";

//   无任何数据
inline constexpr char kNoData[] =
    "\316\336\310\316\272\316\312\375\276\335";
inline constexpr char16_t kNoDataU[] =
    u"\u65e0\u4efb\u4f55\u6570\u636e";

// Confirmations: of a copied cell (followed by it), of a copied row (its title), of the RUXA line
// (followed by it), of a saved log (followed by its path).
//   复制完成: 
inline constexpr char kCopiedCell[] =
    "\270\264\326\306\315\352\263\311: ";
inline constexpr char16_t kCopiedCellU[] =
    u"\u590d\u5236\u5b8c\u6210: ";

//   复制完成
inline constexpr char kCopiedRowTitle[] =
    "\270\264\326\306\315\352\263\311";
inline constexpr char16_t kCopiedRowTitleU[] =
    u"\u590d\u5236\u5b8c\u6210";

//   复制完成，请在RUXA进程拦截，批量添加中添加粘贴即可。 \r\n
inline constexpr char kCopiedRuxaLine[] =
    "\270\264\326\306\315\352\263\311\243\254\307\353\324\332RUXA\275\370\263\314\300\271\275\330"
    "\243\254\305\372\301\277\314\355\274\323\326\320\314\355\274\323\325\263\314\371\274\264\277"
    "\311\241\243 \r\n";
inline constexpr char16_t kCopiedRuxaLineU[] =
    u"\u590d\u5236\u5b8c\u6210\uff0c\u8bf7\u5728RUXA\u8fdb\u7a0b\u62e6\u622a\uff0c\u6279\u91cf\u6dfb"
    u"\u52a0\u4e2d\u6dfb\u52a0\u7c98\u8d34\u5373\u53ef\u3002 \r\n";

//   已保存数据到: \r\n
inline constexpr char kSaved[] =
    "\322\321\261\243\264\346\312\375\276\335\265\275: \r\n";
inline constexpr char16_t kSavedU[] =
    u"\u5df2\u4fdd\u5b58\u6570\u636e\u5230: \r\n";

// Failures: before the reason a copy failed, and before the log's path and the reason a save
// failed.
//   复制失败: \r\n
inline constexpr char kCopyFailed[] =
    "\270\264\326\306\312\247\260\334: \r\n";
inline constexpr char16_t kCopyFailedU[] =
    u"\u590d\u5236\u5931\u8d25: \r\n";

//   保存失败: \r\n
inline constexpr char kSaveFailed[] =
    "\261\243\264\346\312\247\260\334: \r\n";
inline constexpr char16_t kSaveFailedU[] =
    u"\u4fdd\u5b58\u5931\u8d25: \r\n";

//   无法取得程序所在的文件夹\r\n
inline constexpr char kNoProgramFolder[] =
    "\316\336\267\250\310\241\265\303\263\314\320\362\313\371\324\332\265\304\316\304\274\376\274"
    "\320\r\n";
inline constexpr char16_t kNoProgramFolderU[] =
    u"\u65e0\u6cd5\u53d6\u5f97\u7a0b\u5e8f\u6240\u5728\u7684\u6587\u4ef6\u5939\r\n";

//   该名称及其后续编号的文件均已存在
inline constexpr char kAllLogNamesTaken[] =
    "\270\303\303\373\263\306\274\260\306\344\272\363\320\370\261\340\272\305\265\304\316\304\274"
    "\376\276\371\322\321\264\346\324\332";
inline constexpr char16_t kAllLogNamesTakenU[] =
    u"\u8be5\u540d\u79f0\u53ca\u5176\u540e\u7eed\u7f16\u53f7\u7684\u6587\u4ef6\u5747\u5df2\u5b58"
    u"\u5728";

// The labels of a row record, one a line.
//   文件名：
inline constexpr char kLabelName[] =
    "\316\304\274\376\303\373\243\272";
inline constexpr char16_t kLabelNameU[] =
    u"\u6587\u4ef6\u540d\uff1a";

//   MD5：
inline constexpr char kLabelMd5[] =
    "MD5\243\272";
inline constexpr char16_t kLabelMd5U[] =
    u"MD5\uff1a";

//   SHA1：
inline constexpr char kLabelSha1[] =
    "SHA1\243\272";
inline constexpr char16_t kLabelSha1U[] =
    u"SHA1\uff1a";

//   文件大小：
inline constexpr char kLabelSize[] =
    "\316\304\274\376\264\363\320\241\243\272";
inline constexpr char16_t kLabelSizeU[] =
    u"\u6587\u4ef6\u5927\u5c0f\uff1a";

//   修改时间：
inline constexpr char kLabelModified[] =
    "\320\336\270\304\312\261\274\344\243\272";
inline constexpr char16_t kLabelModifiedU[] =
    u"\u4fee\u6539\u65f6\u95f4\uff1a";

//   路径：
inline constexpr char kLabelPath[] =
    "\302\267\276\266\243\272";
inline constexpr char16_t kLabelPathU[] =
    u"\u8def\u5f84\uff1a";

// The fixed fields of a RUXA line, between the Md5 cell and the Name cell.
//   |无动作|进程MD5|文件名,
inline constexpr char kRuxaFields[] =
    "|\316\336\266\257\327\367|\275\370\263\314MD5|\316\304\274\376\303\373,";
inline constexpr char16_t kRuxaFieldsU[] =
    u"|\u65e0\u52a8\u4f5c|\u8fdb\u7a0bMD5|\u6587\u4ef6\u540d,";

// Reasons, each followed by the system's own words.
//   无法取得存放文本所需的内存: 
inline constexpr char kNoClipboardMemory[] =
    "\316\336\267\250\310\241\265\303\264\346\267\305\316\304\261\276\313\371\320\350\265\304\304"
    "\332\264\346: ";
inline constexpr char16_t kNoClipboardMemoryU[] =
    u"\u65e0\u6cd5\u53d6\u5f97\u5b58\u653e\u6587\u672c\u6240\u9700\u7684\u5185\u5b58: ";

//   剪贴板正被其他程序占用，无法打开: 
inline constexpr char kClipboardBusy[] =
    "\274\364\314\371\260\345\325\375\261\273\306\344\313\373\263\314\320\362\325\274\323\303\243"
    "\254\316\336\267\250\264\362\277\252: ";
inline constexpr char16_t kClipboardBusyU[] =
    u"\u526a\u8d34\u677f\u6b63\u88ab\u5176\u4ed6\u7a0b\u5e8f\u5360\u7528\uff0c\u65e0\u6cd5\u6253"
    u"\u5f00: ";

//   无法清空剪贴板: 
inline constexpr char kCannotEmptyClipboard[] =
    "\316\336\267\250\307\345\277\325\274\364\314\371\260\345: ";
inline constexpr char16_t kCannotEmptyClipboardU[] =
    u"\u65e0\u6cd5\u6e05\u7a7a\u526a\u8d34\u677f: ";

//   无法写入剪贴板: 
inline constexpr char kCannotWriteClipboard[] =
    "\316\336\267\250\320\264\310\353\274\364\314\371\260\345: ";
inline constexpr char16_t kCannotWriteClipboardU[] =
    u"\u65e0\u6cd5\u5199\u5165\u526a\u8d34\u677f: ";

//   无法创建文件: 
inline constexpr char kCannotCreateFile[] =
    "\316\336\267\250\264\264\275\250\316\304\274\376: ";
inline constexpr char16_t kCannotCreateFileU[] =
    u"\u65e0\u6cd5\u521b\u5efa\u6587\u4ef6: ";

//   写入文件失败: 
inline constexpr char kWriteFailed[] =
    "\320\264\310\353\316\304\274\376\312\247\260\334: ";
inline constexpr char16_t kWriteFailedU[] =
    u"\u5199\u5165\u6587\u4ef6\u5931\u8d25: ";

//   无法以此名称保存文件: 
inline constexpr char kCannotNameFile[] =
    "\316\336\267\250\322\324\264\313\303\373\263\306\261\243\264\346\316\304\274\376: ";
inline constexpr char16_t kCannotNameFileU[] =
    u"\u65e0\u6cd5\u4ee5\u6b64\u540d\u79f0\u4fdd\u5b58\u6587\u4ef6: ";

// The checksum file: its dialog's title (also the row menu's item), its file types, and the
// confirmation, followed by its path on a line of its own, as kSaved is.
//   保存校验文件
inline constexpr char kSaveChecksumTitle[] =
    "\261\243\264\346\320\243\321\351\316\304\274\376";
inline constexpr char16_t kSaveChecksumTitleU[] =
    u"\u4fdd\u5b58\u6821\u9a8c\u6587\u4ef6";

//   已保存校验文件到: \r\n
inline constexpr char kSavedChecksumFile[] =
    "\322\321\261\243\264\346\320\243\321\351\316\304\274\376\265\275: \r\n";
inline constexpr char16_t kSavedChecksumFileU[] =
    u"\u5df2\u4fdd\u5b58\u6821\u9a8c\u6587\u4ef6\u5230: \r\n";

}  // namespace vorlix
