// The engine layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// engine/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

// What the user is told when a batch ends at a file: kFileBefore, the path, then why.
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
