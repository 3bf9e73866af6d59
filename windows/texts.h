// The windows layer's texts as GBK bytes and in UTF-16. Made by tools/gbk-texts from
// windows/texts.txt, the one place to change them; tools/test checks that this file is up
// to date.
// clang-format off
#pragma once

namespace vorlix {

// The progress window's caption (not drawn: it has no title bar) and its label at the start.
//   检测中...
inline constexpr char kProgressCaption[] =
    "\274\354\262\342\326\320...";
inline constexpr char16_t kProgressCaptionU[] =
    u"\u68c0\u6d4b\u4e2d...";

//   正在检测：
inline constexpr char kStepAtStart[] =
    "\325\375\324\332\274\354\262\342\243\272";
inline constexpr char16_t kStepAtStartU[] =
    u"\u6b63\u5728\u68c0\u6d4b\uff1a";

// The About window's caption and its button.
//   关于
inline constexpr char kAboutCaption[] =
    "\271\330\323\332";
inline constexpr char16_t kAboutCaptionU[] =
    u"\u5173\u4e8e";

//   确定
inline constexpr char kOkButtonText[] =
    "\310\267\266\250";
inline constexpr char16_t kOkButtonTextU[] =
    u"\u786e\u5b9a";

// The About page: kAboutIntro, the credit, kAboutVersion, the maker's address, kAboutLink.
//   <br><b>程序为文件MD5，SHA1快速检测器，是您检测文件正确性和<br>完整性的利器。</b><br><br><b>作者：</b>
inline constexpr char kAboutIntro[] =
    "<br><b>\263\314\320\362\316\252\316\304\274\376MD5\243\254SHA1\277\354\313\331\274\354\262\342"
    "\306\367\243\254\312\307\304\372\274\354\262\342\316\304\274\376\325\375\310\267\320\324\272"
    "\315<br>\315\352\325\373\320\324\265\304\300\373\306\367\241\243</b><br><br><b>\327\367\325"
    "\337\243\272</b>";
inline constexpr char16_t kAboutIntroU[] =
    u"<br><b>\u7a0b\u5e8f\u4e3a\u6587\u4ef6MD5\uff0cSHA1\u5feb\u901f\u68c0\u6d4b\u5668\uff0c\u662f"
    u"\u60a8\u68c0\u6d4b\u6587\u4ef6\u6b63\u786e\u6027\u548c<br>\u5b8c\u6574\u6027\u7684\u5229\u5668"
    u"\u3002</b><br><br><b>\u4f5c\u8005\uff1a</b>";

//   Vorlix 开发组 联系号：00000000 
inline constexpr char kAboutCredit[] =
    "Vorlix \277\252\267\242\327\351 \301\252\317\265\272\305\243\27200000000 ";
inline constexpr char16_t kAboutCreditU[] =
    u"Vorlix \u5f00\u53d1\u7ec4 \u8054\u7cfb\u53f7\uff1a00000000 ";

//   <b>版本：</b> V3.0<br><br><a href=
inline constexpr char kAboutVersion[] =
    "<b>\260\346\261\276\243\272</b> V3.0<br><br><a href=";
inline constexpr char16_t kAboutVersionU[] =
    u"<b>\u7248\u672c\uff1a</b> V3.0<br><br><a href=";

//   >官方网站 检测新版本</a>
inline constexpr char kAboutLink[] =
    ">\271\331\267\275\315\370\325\276 \274\354\262\342\320\302\260\346\261\276</a>";
inline constexpr char16_t kAboutLinkU[] =
    u">\u5b98\u65b9\u7f51\u7ad9 \u68c0\u6d4b\u65b0\u7248\u672c</a>";

// The view's own default style sheet: 17 rules, one a line, each line ending in CR LF.
//   body{font-size:9pt; color:black; font-family:"宋体", Verdana;}\r\n
//   p{font-size:9pt; color:black; font-family:"宋体", Verdana;}\r\n
//   h1{font-size:14pt; color:black; font-family:"宋体", Verdana; font-weight:bold;}\r\n
//   h2{font-size:13pt; color:#ff9900; font-family:"宋体", Verdana; font-weight:bold;}\r\n
//   h3{font-size:12pt; color:#ff9900; font-family:"宋体", Arial; font-weight:bold;}\r\n
//   h4{font-size:10pt; color:black; font-family:"宋体", Verdana; font-weight:bold;}\r\n
//   h5{font-size:9pt; color:#ff9900; font-family:"宋体", Verdana; font-weight:bold;}\r\n
//   h6{font-size:65%; color:#626262; font-family:"宋体", Verdana; font-weight:normal;}\r\n
//   pre{font-size:9pt; font-family:"宋体", "Courier"; background-color:#fbedbb;}\r\n
//   code{color:#990000; font-family:"宋体", Arial;}\r\n
//   a:link{color:blue; text-decoration:none;}\r\n
//   a:hover{color:blue; text-decoration:underline;}\r\n
//   sub{font-size:65%; vertical-align:bottom;}\r\n
//   sup{font-size:65%; vertical-align:top;}\r\n
//   big{font-size:125%;}\r\n
//   small{font-size:75%;}\r\n
//   .comment{color:green;}\r\n
inline constexpr char kDefaultStyleSheet[] =
    "body{font-size:9pt; color:black; font-family:\"\313\316\314\345\", Verdana;}\r\n"
    "p{font-size:9pt; color:black; font-family:\"\313\316\314\345\", Verdana;}\r\n"
    "h1{font-size:14pt; color:black; font-family:\"\313\316\314\345\", Verdana; font-weight:bold;}"
    "\r\n"
    "h2{font-size:13pt; color:#ff9900; font-family:\"\313\316\314\345\", Verdana; font-weight:bold;"
    "}\r\n"
    "h3{font-size:12pt; color:#ff9900; font-family:\"\313\316\314\345\", Arial; font-weight:bold;}"
    "\r\n"
    "h4{font-size:10pt; color:black; font-family:\"\313\316\314\345\", Verdana; font-weight:bold;}"
    "\r\n"
    "h5{font-size:9pt; color:#ff9900; font-family:\"\313\316\314\345\", Verdana; font-weight:bold;}"
    "\r\n"
    "h6{font-size:65%; color:#626262; font-family:\"\313\316\314\345\", Verdana; font-weight:normal"
    ";}\r\n"
    "pre{font-size:9pt; font-family:\"\313\316\314\345\", \"Courier\"; background-color:#fbedbb;}\r"
    "\n"
    "code{color:#990000; font-family:\"\313\316\314\345\", Arial;}\r\n"
    "a:link{color:blue; text-decoration:none;}\r\n"
    "a:hover{color:blue; text-decoration:underline;}\r\n"
    "sub{font-size:65%; vertical-align:bottom;}\r\n"
    "sup{font-size:65%; vertical-align:top;}\r\n"
    "big{font-size:125%;}\r\n"
    "small{font-size:75%;}\r\n"
    ".comment{color:green;}\r\n";
inline constexpr char16_t kDefaultStyleSheetU[] =
    u"body{font-size:9pt; color:black; font-family:\"\u5b8b\u4f53\", Verdana;}\r\n"
    u"p{font-size:9pt; color:black; font-family:\"\u5b8b\u4f53\", Verdana;}\r\n"
    u"h1{font-size:14pt; color:black; font-family:\"\u5b8b\u4f53\", Verdana; font-weight:bold;}\r\n"
    u"h2{font-size:13pt; color:#ff9900; font-family:\"\u5b8b\u4f53\", Verdana; font-weight:bold;}\r"
    u"\n"
    u"h3{font-size:12pt; color:#ff9900; font-family:\"\u5b8b\u4f53\", Arial; font-weight:bold;}\r\n"
    u"h4{font-size:10pt; color:black; font-family:\"\u5b8b\u4f53\", Verdana; font-weight:bold;}\r\n"
    u"h5{font-size:9pt; color:#ff9900; font-family:\"\u5b8b\u4f53\", Verdana; font-weight:bold;}\r\n"
    u"h6{font-size:65%; color:#626262; font-family:\"\u5b8b\u4f53\", Verdana; font-weight:normal;}\r"
    u"\n"
    u"pre{font-size:9pt; font-family:\"\u5b8b\u4f53\", \"Courier\"; background-color:#fbedbb;}\r\n"
    u"code{color:#990000; font-family:\"\u5b8b\u4f53\", Arial;}\r\n"
    u"a:link{color:blue; text-decoration:none;}\r\n"
    u"a:hover{color:blue; text-decoration:underline;}\r\n"
    u"sub{font-size:65%; vertical-align:bottom;}\r\n"
    u"sup{font-size:65%; vertical-align:top;}\r\n"
    u"big{font-size:125%;}\r\n"
    u"small{font-size:75%;}\r\n"
    u".comment{color:green;}\r\n";

}  // namespace vorlix
