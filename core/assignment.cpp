#include "assignment.h"

#include "converter_platform.h"
#include "messages.h"
#include "sampling.h"

namespace spintap {
namespace {

// True when the id answers with any of its 32 buttons down; the axes do not
// count here, and a failed sample counts as released.
bool ShowsPressedButton(UINT id, JOYINFOEX& request) {
    return joyGetPosEx(id, &request) == JOYERR_NOERROR && request.dwButtons != 0;
}

// Scans the ids, lowest first, until one shows a pressed button. The count is
// asked anew for every id, so a pass stops where the platform now says the
// ids end.
ControllerId FindPressedController(JOYINFOEX& request) {
    for (;;) {
        for (UINT id = 0; id < joyGetNumDevs(); ++id) {
            if (ShowsPressedButton(id, request)) {
                return static_cast<ControllerId>(id);
            }
        }
        Sleep(kSamplePauseMs);
    }
}

// Returns once a full pass over the ids finds no button pressed. No pause
// between passes: the players are told to let go, and should see it at once.
void WaitAllReleased(JOYINFOEX& request) {
    bool anyPressed;
    do {
        anyPressed = false;
        for (UINT id = 0; id < joyGetNumDevs(); ++id) {
            if (ShowsPressedButton(id, request)) {
                anyPressed = true;
            }
        }
    } while (anyPressed);
}

} // namespace

void AssignControllers(ControllerPair& controllers) {
    // One request serves every sample here; only its dwButtons is read.
    JOYINFOEX request = SampleRequest();

    printf("%s", kSetUpPlayer1);
    printf("%s", kPressPlayer1);
    controllers.player1 = FindPressedController(request);
    printf(" OK!\n(debug)CntrID=%d\n\n", controllers.player1);
    printf("%s", kReleaseAllKeys);
    WaitAllReleased(request);

    if (joyGetNumDevs() > 1) {
        printf("%s", kSetUpPlayer2);
        printf("%s", kPressPlayer2);
        printf("%s", kSkipPlayer2);
        const ControllerId found = FindPressedController(request);
        controllers.player2 = found == controllers.player1 ? kNoController : found;
        printf(" OK!\n(debug)CntrID=%d\n\n", controllers.player2);
    }
    printf("%s", kReleaseAllKeys);
    WaitAllReleased(request);
}

} // namespace spintap
