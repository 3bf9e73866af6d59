// The engine layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// engine/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

// The Md5 cell of a file in work.
//   获取中...
inline constexpr char kInWork[] =
    "\273\361\310\241\326\320...";
inline constexpr char16_t kInWorkU[] =
    u"\u83b7\u53d6\u4e2d...";

// The step label and the status bar's first pane during each pass, followed by the path.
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

// The status bar's first pane when a batch is done.
//   检测完成
inline constexpr char kBatchDone[] =
    "\274\354\262\342\315\352\263\311";
inline constexpr char16_t kBatchDoneU[] =
    u"\u68c0\u6d4b\u5b8c\u6210";

// The worker's box: kFileBefore, the path, then why.
//   文件
inline constexpr char kFileBefore[] =
    "\316\304\274\376";
inline constexpr char16_t kFileBeforeU[] =
    u"\u6587\u4ef6";

//   打开失败
inline constexpr char kOpenFailed[] =
    "\264\362\277\252\312\247\260\334";
inline constexpr char16_t kOpenFailedU[] =
    u"\u6253\u5f00\u5931\u8d25";

//   读取失败
inline constexpr char kReadFailed[] =
    "\266\301\310\241\312\247\260\334";
inline constexpr char16_t kReadFailedU[] =
    u"\u8bfb\u53d6\u5931\u8d25";

}  // namespace vorlix
