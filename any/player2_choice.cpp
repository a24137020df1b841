#include "player2_choice.h"

#include "any_messages.h"
#include "converter_platform.h"
#include "layout_learning.h"
#include "sampling.h"

namespace spintap {
namespace {

// A controller that may answer: its request, and the buttons that have
// read released in a good sample since the question came, of which alone a
// press is made.
struct Answering {
    ControllerId controller;
    JOYINFOEX request;
    DWORD armed;
};

// The buttons newly pressed in this sample; none where it fails.
DWORD NewlyPressed(Answering& answering) {
    if (joyGetPosEx(static_cast<UINT>(answering.controller), &answering.request) !=
        JOYERR_NOERROR) {
        return 0;
    }
    const DWORD held = answering.request.dwButtons;
    const DWORD pressed = held & answering.armed;
    answering.armed |= ~held;
    return pressed;
}

void WaitLetGo(Answering& answering, DWORD buttons) {
    for (int released = 0; released < kLetGoSamples;) {
        const JOYINFOEX& sample = NextGoodSample(answering.controller, answering.request);
        released = (sample.dwButtons & buttons) == 0 ? released + 1 : 0;
    }
}

} // namespace

bool AskWhetherPlayer2Learns(const ControllerPair& controllers) {
    printf("%s", kChoosePlayer2Layout);
    Answering players[kPlayerCount] = {};
    players[0].controller = controllers.player1;
    players[1].controller = controllers.player2;
    for (Answering& answering : players) {
        answering.request = SampleRequest();
    }
    for (;;) {
        const DWORD pressed[kPlayerCount] = {NewlyPressed(players[0]), NewlyPressed(players[1])};
        Sleep(kSamplePauseMs);
        for (int p = 0; p < kPlayerCount; ++p) {
            if (pressed[p] != 0) {
                WaitLetGo(players[p], pressed[p]);
                if (p == 0) {
                    printf("%s", kPlayer2SameLayout);
                }
                return p == 1;
            }
        }
    }
}

} // namespace spintap
