// The base layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// base/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

// Before the code of a system error: "拒绝访问。 (错误代码 5)".
//   错误代码 
inline constexpr char kErrorCode[] =
    "\264\355\316\363\264\372\302\353 ";
inline constexpr char16_t kErrorCodeU[] =
    u"\u9519\u8bef\u4ee3\u7801 ";

}  // namespace vorlix
