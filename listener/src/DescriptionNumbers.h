// Numbers in description bodies, read as the authoring program reads them
// (its C library's atoi, and g_ascii_strtod, the C locale's strtod),
// whatever the locale of the program the core is embedded in.
#pragma once

#include <cstddef>
#include <string_view>

namespace qlisten
{

// atoi on a 64-bit system: leading blanks, a sign, decimal digits; the value
// saturates at the 64-bit range and is then cut to int (its low 32 bits).
// Text without digits gives 0.
int descriptionInt(std::string_view text);

// strtod in the C locale: leading blanks, a sign, then a decimal or
// hexadecimal ("0x") number with optional exponent, "inf", "infinity" or
// "nan" (any case). Too large gives an infinity, too small 0. `used`, when
// given, is set to the characters read (0 when no number begins the text,
// which then gives 0).
double descriptionDouble(std::string_view text, size_t* used = nullptr);

} // namespace qlisten
