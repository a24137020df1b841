// printf's formatting, shared by every binding's printf (core/platform/windows/,
// core/platform/standin/ and the benchmark's bench/platform/): one text
// formatted into a fixed buffer, and cut where it does not fit, so that each
// binding writes the same bytes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace spintap {

struct FormattedText {
    static constexpr std::size_t kCapacity = 1024; // the longest message is about a tenth
    char bytes[kCapacity];
    int length;       // vsnprintf's result: the whole text's length, negative on a failure
    std::size_t size; // the bytes kept in `bytes`: the length, cut to what the buffer holds
};

inline void FormatText(FormattedText& text, const char* format, va_list args)
    __attribute__((format(printf, 2, 0)));
inline void FormatText(FormattedText& text, const char* format, va_list args) {
    text.length = std::vsnprintf(text.bytes, sizeof text.bytes, format, args);
    if (text.length < 0) {
        text.size = 0;
    } else if (static_cast<std::size_t>(text.length) < sizeof text.bytes) {
        text.size = static_cast<std::size_t>(text.length);
    } else {
        text.size = sizeof text.bytes - 1;
    }
}

} // namespace spintap
