// The app layer's texts as GBK bytes. Made by tools/gbk-texts from app/texts.txt,
// the one place to change them; tools/test checks that this file is up to date.
// clang-format off
#pragma once

namespace vorlix {

//   Vorlix (文件MD5,SHA1 快速获取器)
inline constexpr char kMainCaption[] =
    "Vorlix (\316\304\274\376MD5,SHA1 \277\354\313\331\273\361\310\241\306\367)";

// The result list's column captions, in column order, and its font.
//   文件名
inline constexpr char kColumnName[] =
    "\316\304\274\376\303\373";

//   MD5
inline constexpr char kColumnMd5[] =
    "MD5";

//   SHA1
inline constexpr char kColumnSha1[] =
    "SHA1";

//   文件大小
inline constexpr char kColumnSize[] =
    "\316\304\274\376\264\363\320\241";

//   修改时间
inline constexpr char kColumnModified[] =
    "\320\336\270\304\312\261\274\344";

//   路径
inline constexpr char kColumnPath[] =
    "\302\267\276\266";

//   宋体
inline constexpr char kListFont[] =
    "\313\316\314\345";

// The tool bar's buttons and their tips, left to right.
//   打开
inline constexpr char kOpenButton[] =
    "\264\362\277\252";

//   打开一个或者多个文件来检测
inline constexpr char kOpenTip[] =
    "\264\362\277\252\322\273\270\366\273\362\325\337\266\340\270\366\316\304\274\376\300\264\274"
    "\354\262\342";

//   复制
inline constexpr char kCopyButton[] =
    "\270\264\326\306";

//   复制选中的MD5数据
inline constexpr char kCopyTip[] =
    "\270\264\326\306\321\241\326\320\265\304MD5\312\375\276\335";

//   保存
inline constexpr char kSaveButton[] =
    "\261\243\264\346";

//   保存检测到的文本
inline constexpr char kSaveTip[] =
    "\261\243\264\346\274\354\262\342\265\275\265\304\316\304\261\276";

//   关于
inline constexpr char kAboutButton[] =
    "\271\330\323\332";

// The row menu's items.
//   复制MD5
inline constexpr char kMenuCopyMd5[] =
    "\270\264\326\306MD5";

//   复制SHA1
inline constexpr char kMenuCopySha1[] =
    "\270\264\326\306SHA1";

//   复制本行
inline constexpr char kMenuCopyRow[] =
    "\270\264\326\306\261\276\320\320";

//   复制为RUXA格式
inline constexpr char kMenuCopyRuxaLine[] =
    "\270\264\326\306\316\252RUXA\270\361\312\275";

//   保存到文件
inline constexpr char kMenuSaveLog[] =
    "\261\243\264\346\265\275\316\304\274\376";

//   关于
inline constexpr char kMenuAbout[] =
    "\271\330\323\332";

//   如果要检测多个文件，请直接拖到列表框内。
inline constexpr char kOpenDialogTitle[] =
    "\310\347\271\373\322\252\274\354\262\342\266\340\270\366\316\304\274\376\243\254\307\353\326"
    "\261\275\323\315\317\265\275\301\320\261\355\277\362\304\332\241\243";

// The title of the worker's box.
//   信息：
inline constexpr char kWorkerBoxTitle[] =
    "\320\305\317\242\243\272";

// The box when the main window cannot be made.
//   运行时出错!\r\n
//   \r\n
//   错误信息：载入启动窗口失败\r\n
inline constexpr char kStartupFailed[] =
    "\324\313\320\320\312\261\263\366\264\355!\r\n"
    "\r\n"
    "\264\355\316\363\320\305\317\242\243\272\324\330\310\353\306\364\266\257\264\260\277\332\312"
    "\247\260\334\r\n";

//   错误
inline constexpr char kErrorTitle[] =
    "\264\355\316\363";

// The box when a batch's worker thread cannot be started, followed by the system's reason.
//   检测未能开始: \r\n
//   无法启动检测线程: 
inline constexpr char kBatchNotStarted[] =
    "\274\354\262\342\316\264\304\334\277\252\312\274: \r\n"
    "\316\336\267\250\306\364\266\257\274\354\262\342\317\337\263\314: ";

// The status bar's second pane while the clipboard holds a digest: kDigestsMatchBefore, the
// number of rows whose MD5 or SHA-1 is on the clipboard, then kDigestsMatchAfter; or
// kDigestsMatchNone when no row is.
//   剪贴板中的摘要与 
inline constexpr char kDigestsMatchBefore[] =
    "\274\364\314\371\260\345\326\320\265\304\325\252\322\252\323\353 ";

//    个文件相符
inline constexpr char kDigestsMatchAfter[] =
    " \270\366\316\304\274\376\317\340\267\373";

//   剪贴板中的摘要与列表中的文件都不相符
inline constexpr char kDigestsMatchNone[] =
    "\274\364\314\371\260\345\326\320\265\304\325\252\322\252\323\353\301\320\261\355\326\320\265"
    "\304\316\304\274\376\266\274\262\273\317\340\267\373";

}  // namespace vorlix
