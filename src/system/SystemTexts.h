#pragma once

#include <initializer_list>
#include <string>

// The sentences the system glue shows or prints, in the program's language. The glue is built
// without Qt for Windows; there the German source texts stand. Written as
// SystemTexts::translate("<Context>", "...") so that lupdate finds them.
namespace SystemTexts {

// ASource (UTF-8) of AContext in the program's language.
std::u16string translate(const char* AContext, const char* ASource);

// AText with %1, %2, ... replaced by AValues in one pass: a value's own "%1" stays as it is.
std::u16string Filled(const std::u16string& AText, std::initializer_list<std::u16string> AValues);

} // namespace SystemTexts
