// The converter's console output on Windows.
//
// The C runtime holds stdout in a buffer when it is a file or a pipe, so a
// prompt could sit there while the program waits for the press it asks for;
// and on a console window, where it keeps no buffer, the runtime's formatter
// writes one byte at a time, a console write per byte. So each text is
// formatted here first, then written in one piece and flushed: the same
// bytes, as they are printed, one write each.
#include "converter_platform.h"

#include <cstdarg>

namespace spintap {

int printf(const char* format, ...) {
    char text[1024]; // the longest message is about a tenth of this
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) {
        return length;
    }
    const std::size_t size =
        static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length)
                                                       : sizeof text - 1;
    std::fwrite(text, 1, size, stdout);
    std::fflush(stdout);
    return length;
}

} // namespace spintap
