#include "windows/about_content.h"

namespace vorlix {

std::string aboutText() {
  std::string text =
      "<br><b>程序为文件MD5，SHA1快速检测器，是您检测文件正确性和<br>完整性的利器。</b><br><br>"
      "<b>作者：</b>";
  text += "Vorlix 开发组 联系号：00000000 ";
  text += "<b>版本：</b> V3.0<br><br><a href=";
  text += kMakerAddress;
  text += ">官方网站 检测新版本</a>";
  return text;
}

std::string defaultStyleSheet() {
  return "body{font-size:9pt; color:black; font-family:\"宋体\", Verdana;}\r\n"
         "p{font-size:9pt; color:black; font-family:\"宋体\", Verdana;}\r\n"
         "h1{font-size:14pt; color:black; font-family:\"宋体\", Verdana; font-weight:bold;}\r\n"
         "h2{font-size:13pt; color:#ff9900; font-family:\"宋体\", Verdana; font-weight:bold;}\r\n"
         "h3{font-size:12pt; color:#ff9900; font-family:\"宋体\", Arial; font-weight:bold;}\r\n"
         "h4{font-size:10pt; color:black; font-family:\"宋体\", Verdana; font-weight:bold;}\r\n"
         "h5{font-size:9pt; color:#ff9900; font-family:\"宋体\", Verdana; font-weight:bold;}\r\n"
         "h6{font-size:65%; color:#626262; font-family:\"宋体\", Verdana; font-weight:normal;}\r\n"
         "pre{font-size:9pt; font-family:\"宋体\", \"Courier\"; background-color:#fbedbb;}\r\n"
         "code{color:#990000; font-family:\"宋体\", Arial;}\r\n"
         "a:link{color:blue; text-decoration:none;}\r\n"
         "a:hover{color:blue; text-decoration:underline;}\r\n"
         "sub{font-size:65%; vertical-align:bottom;}\r\n"
         "sup{font-size:65%; vertical-align:top;}\r\n"
         "big{font-size:125%;}\r\n"
         "small{font-size:75%;}\r\n"
         ".comment{color:green;}\r\n";
}

}  // namespace vorlix
