#include "any_converter.h"

#include "any_messages.h"
#include "conversion_loop.h"
#include "converter_platform.h"
#include "entry.h"
#include "layout_arguments.h"
#include "layout_code.h"
#include "layout_learning.h"
#include "options.h"
#include "player2_choice.h"

#include <cstdio>
#include <cstring>

namespace spintap {
namespace {

// spintap-any's options: the platter's feel and /learn:2p.
const ProgramOptions kAnyOptions{kFeelOptions | OptionBit(kOptionLearn), kAnyHelp};

// How to start with the learned layouts next time: the delays that were
// read and the options validly given that a start repeats, then 1P's code
// and 2P's where it has its own, each quoted, since PowerShell would split
// it at its commas.
void ReportNextTime(const ControllerLayout (&layouts)[kPlayerCount], bool ownPlayer2Layout,
                    const Delays& delays, const Options& options) {
    char given[64] = "";
    if (delays.read == 1) {
        std::snprintf(given, sizeof given, " %d", delays.turntable);
    } else if (delays.read == 2) {
        std::snprintf(given, sizeof given, " %d %d", delays.turntable, delays.key);
    }
    const std::size_t delaysEnd = std::strlen(given);
    FormatRepeatedOptions(options, given + delaysEnd, sizeof given - delaysEnd);
    char codes[kPlayerCount][kLayoutCodeSize];
    for (int p = 0; p < kPlayerCount; ++p) {
        FormatLayoutCode(layouts[p], codes[p]);
    }
    if (ownPlayer2Layout) {
        printf(kStartNextTimeTwoCodes, given, codes[0], codes[1]);
    } else {
        printf(kStartNextTime, given, codes[0]);
    }
}

// Learns a player's layout on its controller and prints its code. The
// learning counts samples as the loop counts cycles, so it sleeps under the
// loop's timer resolution: at the default tick (about 15.6 ms on Windows) each
// 3 ms pause would last five times as long, and every count with it.
void Learn(ControllerId controller, PlayerSlot player, ControllerLayout& layout) {
    timeBeginPeriod(kTimerResolutionMs);
    LearnLayout(controller, player, layout);
    timeEndPeriod(kTimerResolutionMs);
    char code[kLayoutCodeSize];
    FormatLayoutCode(layout, code);
    printf(player == kPlayer1 ? kLearnedLayout : kLearnedLayout2, code);
}

} // namespace

int RunAnyConverter(int argc, const char* const* argv) {
    // The options are taken out first, and the help asked for ends the run;
    // then the codes are read from the other arguments: one that is not
    // valid is told before the delay lines, 1P's before 2P's.
    OtherArguments others;
    const Options options = ReadOptions(argc, argv, kAnyOptions.options, others);
    if (options.help) {
        PrintHelp(kAnyOptions.help);
        return 0;
    }
    LayoutArguments given{};
    ReadLayoutArguments(others.argc, others.argv, given);
    if (given.codes[0] == CodeGiven::Invalid) {
        printf("%s", kLayoutCodeInvalid);
    }
    if (given.codes[1] == CodeGiven::Invalid) {
        printf("%s", kLayoutCode2Invalid);
    }

    // The assignment; then 1P's layout learnt on its controller where no
    // valid code gave it, and 2P's on its own where its code is not valid or
    // the players ask for it; then the conversion, each player with its
    // layout (2P with 1P's where it has none of its own). With /learn:2p,
    // 2P's is learned without a code, and without the question.
    const ConverterRun run = StartRun(given.delays.argc, given.delays.argv, options);
    ControllerLayout layouts[kPlayerCount] = {given.layouts[0], given.layouts[1]};
    const bool learn1P = given.codes[0] != CodeGiven::Valid;
    const bool has2P = run.controllers.player2 != kNoController;
    const bool learn2PAsked = options.given[kOptionLearn] == OptionGiven::Valid;
    // 2P's layout learned without the question: its code not valid, or none
    // with /learn:2p.
    const bool learn2P = has2P && (given.codes[1] == CodeGiven::Invalid ||
                                   (given.codes[1] == CodeGiven::None && learn2PAsked));
    const bool learns = learn1P || learn2P;
    if (learns) {
        // The learning's waits need the 1 ms resolution kept as the loop's do.
        KeepTimerResolutionWhenHidden();
    }
    if (learn1P) {
        Learn(run.controllers.player1, kPlayer1, layouts[0]);
    }
    bool ownPlayer2Layout = given.codes[1] == CodeGiven::Valid;
    const bool learned2P = learn2P || (has2P && given.codes[1] == CodeGiven::None && learn1P &&
                                       AskWhetherPlayer2Learns(run.controllers));
    if (learned2P) {
        Learn(run.controllers.player2, kPlayer2, layouts[1]);
        ownPlayer2Layout = true;
    }
    if (!ownPlayer2Layout) {
        layouts[1] = layouts[0];
    }
    if (learns) {
        ReportNextTime(layouts, ownPlayer2Layout, run.delays, options);
    }
    // A key typed while learning (an Enter after reading a prompt) ends the
    // run at the pause: said, since the codes just printed are then all the
    // player sees.
    return FinishRun(run, layouts, nullptr, learns ? kKeyTypedEnds : nullptr);
}

} // namespace spintap
