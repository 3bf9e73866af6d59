#include "windows/link_command.h"

namespace vorlix {

std::string browserCommandLine(const std::string& registeredCommand, const std::string& address) {
  // The placeholder's bytes are all below 0x40, so no GBK trail byte can fake one.
  std::string::size_type cut = registeredCommand.find("\"%1\"");
  if (cut == std::string::npos) cut = registeredCommand.find("%1");
  return registeredCommand.substr(0, cut) + " \"" + address + "\"";
}

}  // namespace vorlix
