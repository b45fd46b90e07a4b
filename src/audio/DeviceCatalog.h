#pragma once

#include <string>
#include <vector>

// The output devices that OpenAL lists, by the names OpenAL opens them with.
namespace DeviceCatalog {

std::vector<std::string> OutputNames();
// The name of the system's default output; empty when OpenAL names none.
std::string DefaultOutputName();

} // namespace DeviceCatalog
