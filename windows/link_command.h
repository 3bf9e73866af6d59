// The command line that opens an address with the program registered for .htm documents.
#pragma once
#include <string>

namespace vorlix {

// The registered open command cut at its first "\"%1\"", or else its first "%1" (kept whole
// when it has neither), then one space and the address in double quotes.
std::string browserCommandLine(const std::string& registeredCommand, const std::string& address);

}  // namespace vorlix
