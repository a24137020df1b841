// The converter's console output on Windows.
//
// Each text is formatted here first and then goes out whole, in one write:
//
// - To a console, as UTF-16 through WriteConsoleW, converted from its
//   Shift-JIS bytes (code page 932), so that it reads as Japanese whatever
//   the console's code page; as bytes the console would decode them in its
//   own code page, garbage wherever that is not 932. Each line feed goes out
//   as a carriage return and a line feed, as the C runtime's text mode wrote
//   it. (The runtime keeps no buffer for a console, and its formatter wrote
//   one byte at a time, a console write per byte.)
// - To a file or a pipe, as the Shift-JIS bytes themselves, written and
//   flushed: the runtime holds such a stdout in a buffer, where a prompt
//   could sit while the program waits for the press it asks for.
//
// Which of the two stdout is, is decided once, at the first text.
#include "converter_platform.h"

#include <cstdarg>

namespace spintap {
namespace {

enum class Stdout { NotDecided, Console, Stream };
Stdout stdoutIs = Stdout::NotDecided;
HANDLE console;

constexpr std::size_t kTextSize = 1024; // the longest message is about a tenth of this

// Writes the bytes to the console as the text they are in code page 932;
// false where they could not be converted.
bool WriteToConsole(const char* text, std::size_t size) {
    if (size == 0) {
        return true;
    }
    // Code page 932 gives at most one UTF-16 unit per byte.
    wchar_t converted[kTextSize];
    const int length = MultiByteToWideChar(932, 0, text, static_cast<int>(size), converted,
                                           static_cast<int>(kTextSize));
    if (length <= 0) {
        return false;
    }
    wchar_t lines[2 * kTextSize];
    DWORD count = 0;
    for (int i = 0; i < length; ++i) {
        if (converted[i] == L'\n') {
            lines[count++] = L'\r';
        }
        lines[count++] = converted[i];
    }
    DWORD written = 0;
    WriteConsoleW(console, lines, count, &written, nullptr);
    return true;
}

} // namespace

int printf(const char* format, ...) {
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) {
        return length;
    }
    const std::size_t size = static_cast<std::size_t>(length) < sizeof text
                                 ? static_cast<std::size_t>(length)
                                 : sizeof text - 1;
    if (stdoutIs == Stdout::NotDecided) {
        console = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        stdoutIs = GetConsoleMode(console, &mode) ? Stdout::Console : Stdout::Stream;
    }
    if (stdoutIs == Stdout::Console && WriteToConsole(text, size)) {
        return length;
    }
    // The global names (<cstdio> gives both), which the binding's tests
    // stand in for.
    fwrite(text, 1, size, stdout);
    fflush(stdout);
    return length;
}

} // namespace spintap
