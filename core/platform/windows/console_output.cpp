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
//   one byte at a time, a console write per byte.) A text that cannot be
//   converted, or that WriteConsoleW does not take, goes out as bytes, as
//   to a file: garbled, maybe, but not lost.
// - To a file or a pipe, as the Shift-JIS bytes themselves, written and
//   flushed: the runtime holds such a stdout in a buffer, where a prompt
//   could sit while the program waits for the press it asks for.
//
// Which of the two stdout is, is decided once, at the first text.
#include "converter_platform.h"
#include "formatted_text.h"

#include <cstdarg>

namespace spintap {
namespace {

enum class Stdout { NotDecided, Console, Stream };
Stdout stdoutIs = Stdout::NotDecided;
HANDLE console;

constexpr std::size_t kTextSize = FormattedText::kCapacity;

// Writes the bytes to the console as the text they are in code page 932;
// false where they could not be converted or the console did not take them.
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
    return WriteConsoleW(console, lines, count, &written, nullptr) != FALSE;
}

} // namespace

int printf(const char* format, ...) {
    FormattedText text;
    va_list args;
    va_start(args, format);
    FormatText(text, format, args);
    va_end(args);
    if (text.length < 0) {
        return text.length;
    }
    if (stdoutIs == Stdout::NotDecided) {
        console = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        stdoutIs = GetConsoleMode(console, &mode) ? Stdout::Console : Stdout::Stream;
    }
    if (stdoutIs == Stdout::Console && WriteToConsole(text.bytes, text.size)) {
        return text.length;
    }
    // The global names (<cstdio> gives both), which the binding's tests
    // stand in for.
    fwrite(text.bytes, 1, text.size, stdout);
    fflush(stdout);
    return text.length;
}

} // namespace spintap
