#include "any_converter.h"

#include "any_messages.h"
#include "converter_platform.h"
#include "entry.h"
#include "layout_code.h"
#include "layout_learning.h"

#include <cstdio>

namespace spintap {
namespace {

// The arguments without the layout code, as ReadDelayArguments takes them:
// argc counts them all; argv keeps the program's name and the first three
// others, more than ReadDelayArguments ever reads.
struct DelayArguments {
    int argc;
    const char* argv[4];
};

// Takes the layout code out of the arguments. Gives the code, or null.
const char* TakeLayoutCode(int argc, const char* const* argv, DelayArguments& delayArguments) {
    const char* code = nullptr;
    delayArguments.argc = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && code == nullptr && IsLayoutCode(argv[i])) {
            code = argv[i];
            continue;
        }
        if (delayArguments.argc < 4) {
            delayArguments.argv[delayArguments.argc] = argv[i];
        }
        ++delayArguments.argc;
    }
    return code;
}

// How to start with the learned layout next time: the delays that were read,
// and the code, quoted, since PowerShell would split it at its commas.
void ReportLearnedLayout(const ControllerLayout& layout, const Delays& delays) {
    char code[kLayoutCodeSize];
    FormatLayoutCode(layout, code);
    printf(kLearnedLayout, code);
    char given[32] = "";
    if (delays.read == 1) {
        std::snprintf(given, sizeof given, " %d", delays.turntable);
    } else if (delays.read == 2) {
        std::snprintf(given, sizeof given, " %d %d", delays.turntable, delays.key);
    }
    printf(kStartNextTime, given, code);
}

} // namespace

int RunAnyConverter(int argc, const char* const* argv) {
    DelayArguments delayArguments{};
    const char* code = TakeLayoutCode(argc, argv, delayArguments);
    // The code is read first: a code that cannot be read is told before the
    // delay lines.
    ControllerLayout layout{};
    const bool fromCode = code != nullptr && ParseLayoutCode(code, layout);
    if (code != nullptr && !fromCode) {
        printf("%s", kLayoutCodeInvalid);
    }

    // The assignment, the layout learnt on 1P's controller where no code gave
    // it, then the conversion with it on both players.
    const ConverterRun run = StartRun(delayArguments.argc, delayArguments.argv);
    if (!fromCode) {
        LearnLayout(run.controllers.player1, kPlayer1, layout);
        ReportLearnedLayout(layout, run.delays);
    }
    const ControllerLayout layouts[kPlayerCount] = {layout, layout};
    return FinishRun(run, layouts, nullptr);
}

} // namespace spintap
