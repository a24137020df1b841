#include "delay_arguments.h"

#include "converter_platform.h"
#include "messages.h"

#include <limits>

namespace spintap {

ParsedDelay ParseDelay(const char* text) {
    // Counted wider than the result: a delay that wrapped or went negative
    // would quietly switch debouncing off, so a number beyond the top of the
    // range is refused like any other bad text.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > kLargest) {
            return ParsedDelay{0, false};
        }
    }
    if (*p != '\0') {
        return ParsedDelay{0, false};
    }
    return ParsedDelay{static_cast<std::int32_t>(value), true};
}

namespace {

// The delay of a text, or 0 after printing the complaint of its case.
std::int32_t DelayOrZero(const char* text, const char* complaint) {
    const ParsedDelay delay = ParseDelay(text);
    if (!delay.valid) {
        printf("%s", complaint);
        return 0;
    }
    return delay.value;
}

} // namespace

Delays ReadDelayArguments(int argc, const char* const* argv) {
    Delays delays{0, 0, 0};
    switch (argc) {
    case 1:
        printf("%s", kNoArguments);
        printf("%s", kHowToDelay);
        printf("%s", kUsageTurntable);
        printf("%s", kUsageBoth);
        break;
    case 2:
        delays.turntable = DelayOrZero(argv[1], kInvalidOnlyArgument);
        delays.read = 1;
        break;
    case 3:
        delays.turntable = DelayOrZero(argv[1], kInvalidFirstArgument);
        delays.key = DelayOrZero(argv[2], kInvalidSecondArgument);
        delays.read = 2;
        break;
    default:
        break; // three or more arguments: none of them counts
    }
    return delays;
}

} // namespace spintap
