#include "options.h"

#include "converter_platform.h"
#include "delay_arguments.h"
#include "messages.h"

#include <cstdio>

namespace spintap {
namespace {

// One option: a number in a range, or a word that is its only value.
struct OptionRow {
    const char* name;    // lower case, as the messages and the next-time line write it
    std::int32_t lowest; // a number's range
    std::int32_t highest;
    std::int32_t fallback; // used where it is not given, or given with a bad value
    const char* word;      // a word option's only value, in any case; null for a number
    bool repeated;         // written on spintap-any's next-time line, for the next start
};

// In OptionIndex order. /learn:2p asks for something of this start alone, so
// the next start does not repeat it.
constexpr OptionRow kOptionTable[] = {
    {"steps", 1, 8, PlatterFeel{}.steps, nullptr, true},
    {"hold", 10, 500, PlatterFeel{}.hold, nullptr, true},
    {"learn", 0, 1, 0, "2p", false},
};
static_assert(sizeof kOptionTable / sizeof kOptionTable[0] == kOptionCount,
              "a row for each option");

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` up to `end` (or its NUL where end is null) is `lower` in any
// case, ASCII letters alone folded.
bool SameWord(const char* text, const char* end, const char* lower) {
    for (; end == nullptr ? *text != '\0' : text != end; ++text, ++lower) {
        if (*lower == '\0' || Lower(*text) != *lower) {
            return false;
        }
    }
    return *lower == '\0';
}

bool AsksForHelp(const char* argument) {
    return SameWord(argument, nullptr, "/?") || SameWord(argument, nullptr, "-?") ||
           SameWord(argument, nullptr, "/h") || SameWord(argument, nullptr, "/help");
}

// The option among `taken` that the argument names ("/name" or
// "/name:value"), with its value's text (null for none); -1 where it names
// none.
int OptionNamed(const char* argument, unsigned taken, const char*& value) {
    if (argument[0] != '/') {
        return -1;
    }
    const char* name = argument + 1;
    const char* end = name;
    while (*end != '\0' && *end != ':') {
        ++end;
    }
    for (int i = 0; i < kOptionCount; ++i) {
        if ((taken & OptionBit(static_cast<OptionIndex>(i))) != 0 &&
            SameWord(name, end, kOptionTable[i].name)) {
            value = *end == ':' ? end + 1 : nullptr;
            return i;
        }
    }
    return -1;
}

// A value as the option's row takes it: digits alone in its range (the
// delays' rule, but never empty), or its word in any case; false where it is
// neither.
bool ReadValue(const OptionRow& row, const char* text, std::int32_t& value) {
    if (text == nullptr) {
        return false;
    }
    if (row.word != nullptr) {
        if (!SameWord(text, nullptr, row.word)) {
            return false;
        }
        value = 1;
        return true;
    }
    const ParsedDelay number = ParseDelay(text);
    if (text[0] == '\0' || !number.valid || number.value < row.lowest ||
        number.value > row.highest) {
        return false;
    }
    value = number.value;
    return true;
}

void TellBadValue(const OptionRow& row) {
    if (row.word != nullptr) {
        printf(kBadWordOption, row.name, row.name, row.word);
    } else {
        printf(kBadNumberOption, row.name, static_cast<int>(row.lowest),
               static_cast<int>(row.highest), static_cast<int>(row.fallback));
    }
}

} // namespace

const ProgramOptions kAnalogOptions{kFeelOptions, kAnalogHelp};

Options ReadOptions(int argc, const char* const* argv, unsigned taken, OtherArguments& others) {
    Options options{};
    for (int i = 0; i < kOptionCount; ++i) {
        options.values[i] = kOptionTable[i].fallback;
    }
    others.argc = argc;
    others.argv = argv;
    if (taken == 0 || argc > kArgumentLimit) {
        return options;
    }
    for (int i = 1; i < argc; ++i) {
        if (AsksForHelp(argv[i])) {
            options.help = true;
            return options;
        }
    }

    others.argc = 0;
    others.argv = others.kept;
    for (int i = 0; i < argc; ++i) {
        const char* value = nullptr;
        const int option = i == 0 ? -1 : OptionNamed(argv[i], taken, value);
        if (option < 0) {
            others.kept[others.argc++] = argv[i];
            continue;
        }
        const OptionRow& row = kOptionTable[option];
        if (options.given[option] != OptionGiven::No) {
            printf(kOptionRepeated, argv[i], row.name);
            continue;
        }
        std::int32_t read = 0;
        if (ReadValue(row, value, read)) {
            options.given[option] = OptionGiven::Valid;
            options.values[option] = read;
        } else {
            options.given[option] = OptionGiven::Bad;
            TellBadValue(row);
        }
    }
    others.kept[others.argc] = nullptr;
    return options;
}

void PrintHelp(const char* const* lines) {
    for (; *lines != nullptr; ++lines) {
        printf("%s", *lines);
    }
}

PlatterFeel FeelOf(const Options& options) {
    PlatterFeel feel;
    feel.steps = options.values[kOptionSteps];
    feel.hold = options.values[kOptionHold];
    return feel;
}

bool FeelGiven(const Options& options) {
    return options.given[kOptionSteps] != OptionGiven::No ||
           options.given[kOptionHold] != OptionGiven::No;
}

void FormatRepeatedOptions(const Options& options, char* text, std::size_t size) {
    std::size_t used = 0;
    text[0] = '\0';
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionRow& row = kOptionTable[i];
        if (!row.repeated || options.given[i] != OptionGiven::Valid || used + 1 >= size) {
            continue;
        }
        const int written =
            row.word != nullptr
                ? std::snprintf(text + used, size - used, " /%s:%s", row.name, row.word)
                : std::snprintf(text + used, size - used, " /%s:%d", row.name,
                                static_cast<int>(options.values[i]));
        if (written > 0) {
            used += static_cast<std::size_t>(written);
        }
        if (used >= size) {
            used = size - 1;
        }
    }
}

} // namespace spintap
