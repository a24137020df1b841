// UTF-8 text to the bytes of code page 932, as the Japanese console shows them.
#pragma once

#include <string>

namespace support {

// Converts with iconv(3); a text iconv cannot convert fails the test that
// asked and gives a marker that matches no console output.
std::string ShiftJis(const std::string& utf8);

} // namespace support
