#include "any_converter.h"

#include "converter_platform.h"
#include "entry.h"
#include "layout_code.h"
#include "layout_learning.h"
#include "messages.h"

#include <cstdio>

namespace spintap {
namespace {

// The arguments read as delays: the program's name and, of the others, the
// two that are read (three or more are all ignored, so a third stands for
// the rest).
struct DelayArguments {
    int argc;
    const char* argv[4];
};

// Takes the layout code out of the arguments. Gives the code, or null.
const char* TakeLayoutCode(int argc, const char* const* argv, DelayArguments& rest) {
    const char* code = nullptr;
    rest.argc = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && code == nullptr && IsLayoutCode(argv[i])) {
            code = argv[i];
            continue;
        }
        if (rest.argc < 4) {
            rest.argv[rest.argc] = argv[i];
        }
        ++rest.argc;
    }
    return code;
}

// How to start with the learned layout next time: the delays as they were
// given (none with three or more arguments, which are ignored) and the code,
// quoted, since PowerShell would split it at its commas.
void ReportLearnedLayout(const ControllerLayout& layout, const DelayArguments& rest,
                         const ConversionSettings& settings) {
    char code[kLayoutCodeSize];
    FormatLayoutCode(layout, code);
    printf(kLearnedLayout, code);
    char delays[32] = "";
    if (rest.argc == 2) {
        std::snprintf(delays, sizeof delays, " %d", settings.turntableDelay);
    } else if (rest.argc == 3) {
        std::snprintf(delays, sizeof delays, " %d %d", settings.turntableDelay, settings.keyDelay);
    }
    printf(kStartNextTime, delays, code);
}

} // namespace

int RunAnyConverter(int argc, const char* const* argv) {
    ControllerLayout layout{};
    DelayArguments rest;
    const char* code = TakeLayoutCode(argc, argv, rest);
    const bool fromCode = code != nullptr && ParseLayoutCode(code, layout);
    if (code != nullptr && !fromCode) {
        printf("%s", kLayoutCodeInvalid);
    }

    ConverterRun run;
    StartRun(rest.argc, rest.argv, layout, nullptr, run);
    if (!fromCode) {
        LearnLayout(run.settings.controllers.player1, kPlayer1, layout);
        ReportLearnedLayout(layout, rest, run.settings);
    }
    return FinishRun(run);
}

} // namespace spintap
