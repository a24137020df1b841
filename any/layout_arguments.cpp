#include "layout_arguments.h"

#include "layout_code.h"

namespace spintap {
namespace {

// The fields of one code split over as many arguments.
constexpr int kCodeFields = 10;

void AddDelayArgument(DelayArguments& delays, const char* argument) {
    if (delays.argc < 4) {
        delays.argv[delays.argc] = argument;
    }
    ++delays.argc;
}

// Reads the ten arguments from `first` on, joined with commas, as a code;
// false, with layout untouched, where they are no valid code. A join longer
// than a valid code may be is none.
bool ReadSplitCode(const char* const* first, ControllerLayout& layout) {
    char code[kLayoutCodeLimit + 1];
    std::size_t size = 0;
    for (int field = 0; field < kCodeFields; ++field) {
        if (field > 0) {
            if (size == kLayoutCodeLimit) {
                return false;
            }
            code[size++] = ',';
        }
        for (const char* c = first[field]; *c != '\0'; ++c) {
            if (size == kLayoutCodeLimit) {
                return false;
            }
            code[size++] = *c;
        }
    }
    code[size] = '\0';
    return ParseLayoutCode(code, layout);
}

// Where no argument holds a comma: the codes split over the last twenty or
// ten arguments; gives how many arguments they took. Twenty whose first ten
// are a valid code are two codes, 2P's valid or not, as two codes with
// their commas would be; else the last ten, if they are a valid code.
int ReadSplitCodes(int argc, const char* const* argv, LayoutArguments& read) {
    const int others = argc - 1;
    if (others >= 2 * kCodeFields) {
        const char* const* first = argv + argc - 2 * kCodeFields;
        if (ReadSplitCode(first, read.layouts[0])) {
            read.codes[0] = CodeGiven::Valid;
            read.codes[1] = ReadSplitCode(first + kCodeFields, read.layouts[1])
                                ? CodeGiven::Valid
                                : CodeGiven::Invalid;
            return 2 * kCodeFields;
        }
    }
    if (others >= kCodeFields && ReadSplitCode(argv + argc - kCodeFields, read.layouts[0])) {
        read.codes[0] = CodeGiven::Valid;
        return kCodeFields;
    }
    return 0;
}

} // namespace

void ReadLayoutArguments(int argc, const char* const* argv, LayoutArguments& read) {
    read = LayoutArguments{};
    int player = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && player < kPlayerCount && IsLayoutCode(argv[i])) {
            read.codes[player] = ParseLayoutCode(argv[i], read.layouts[player])
                                     ? CodeGiven::Valid
                                     : CodeGiven::Invalid;
            ++player;
            continue;
        }
        AddDelayArgument(read.delays, argv[i]);
    }
    // A split code is the last arguments: the delays are those before it.
    if (player == 0) {
        read.delays.argc -= ReadSplitCodes(argc, argv, read);
    }
}

} // namespace spintap
