#include "player2_choice.h"

#include "any_messages.h"
#include "conversion_loop.h"
#include "converter_platform.h"
#include "layout_learning.h"
#include "sampling.h"

namespace spintap {
namespace {

// A controller that may answer: its request; the buttons that have read
// released in a good sample since the question came, of which alone a press
// is made; and of those, the buttons pressed in each of the last n good
// samples, at n - 1, for n up to kAnswerPressSamples.
struct Answering {
    ControllerId controller;
    JOYINFOEX request;
    DWORD armed;
    DWORD pressedFor[kAnswerPressSamples];
};

// Samples the controller; gives the buttons whose press has now read
// pressed in kAnswerPressSamples good samples in a row. A failed sample
// neither counts nor breaks a row.
DWORD SteadilyPressed(Answering& answering) {
    if (joyGetPosEx(static_cast<UINT>(answering.controller), &answering.request) !=
        JOYERR_NOERROR) {
        return 0;
    }
    const DWORD held = answering.request.dwButtons;
    const DWORD pressed = held & answering.armed;
    answering.armed |= ~held;
    for (int n = kAnswerPressSamples - 1; n > 0; --n) {
        answering.pressedFor[n] = answering.pressedFor[n - 1] & pressed;
    }
    answering.pressedFor[0] = pressed;
    return answering.pressedFor[kAnswerPressSamples - 1];
}

void WaitLetGo(Answering& answering, DWORD buttons) {
    for (int released = 0; released < kLetGoSamples;) {
        const JOYINFOEX& sample = NextGoodSample(answering.controller, answering.request);
        released = (sample.dwButtons & buttons) == 0 ? released + 1 : 0;
    }
}

// Waits for the answer and its let-go; gives the player who answered.
int WaitForAnswer(const ControllerPair& controllers) {
    Answering players[kPlayerCount] = {};
    players[0].controller = controllers.player1;
    players[1].controller = controllers.player2;
    for (Answering& answering : players) {
        answering.request = SampleRequest();
    }
    for (;;) {
        const DWORD pressed[kPlayerCount] = {SteadilyPressed(players[0]),
                                             SteadilyPressed(players[1])};
        Sleep(kSamplePauseMs);
        for (int p = 0; p < kPlayerCount; ++p) {
            if (pressed[p] != 0) {
                WaitLetGo(players[p], pressed[p]);
                return p;
            }
        }
    }
}

} // namespace

bool AskWhetherPlayer2Learns(const ControllerPair& controllers) {
    printf("%s", kChoosePlayer2Layout);
    // The waits count samples as the loop counts cycles, under its timer
    // resolution, so that they last as long on Windows as they are meant to.
    timeBeginPeriod(kTimerResolutionMs);
    const int answered = WaitForAnswer(controllers);
    timeEndPeriod(kTimerResolutionMs);
    if (answered == 0) {
        printf("%s", kPlayer2SameLayout);
        printf("%s", kLearnPlayer2NextTime);
    }
    return answered == 1;
}

} // namespace spintap
