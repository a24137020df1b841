#include "conversion_loop.h"

#include "console_control.h"
#include "key_output.h"
#include "platform.h"
#include "sampling.h"

namespace spintap {
namespace {

constexpr UINT kTimerResolutionMs = 1;
constexpr DWORD kCycleSleepMs = 1;

PlayerInputs ReadPlayer(ControllerId controller, PlayerSlot player,
                        const ConversionSettings& settings) {
    PlayerInputs inputs;
    inputs.turntable = ReadTurntable(controller, settings.turntableDelay, player);
    inputs.keys = ReadKeys(controller, player, settings.keyDelay);
    return inputs;
}

// Release before press, so a player's two turntable keys are never down
// together.
void SendTurntableTransition(PlayerSlot player, TurntableState next, PlayerOutputState& output) {
    const TurntableState previous = output.previousTurntable;
    if (next == previous) {
        return;
    }
    if (previous != kTurntableIdle) {
        SendKeyEvent(TurntableKeys(player, previous), KeyDirection::Release);
    }
    if (next != kTurntableIdle) {
        SendKeyEvent(TurntableKeys(player, next), KeyDirection::Press);
    }
    output.previousTurntable = next;
}

void SendKeyEdges(PlayerSlot player, KeyWord keys, PlayerOutputState& output) {
    for (int i = 0; i < kInputCount; ++i) {
        const std::uint8_t pressed = (keys >> i) & 1u;
        if (pressed == output.previousKeys[i]) {
            continue;
        }
        SendKeyEvent(KeyMap(player, i), pressed ? KeyDirection::Press : KeyDirection::Release);
        output.previousKeys[i] = pressed;
    }
}

// One cycle's sleep, with the system timer at 1 ms resolution only while it
// lasts; the default tick would stretch a cycle, and every delay, to ~15.6 ms.
void WaitForNextCycle() {
    timeBeginPeriod(kTimerResolutionMs);
    Sleep(kCycleSleepMs);
    timeEndPeriod(kTimerResolutionMs);
}

void ReleaseTurntable(PlayerSlot player, const PlayerOutputState& output) {
    if (output.previousTurntable != kTurntableIdle) {
        SendKeyEvent(TurntableKeys(player, output.previousTurntable), KeyDirection::Release);
    }
}

} // namespace

void ConversionLoop(const ConversionSettings& settings, PlayerOutputState (&outputs)[kPlayerCount]) {
    const bool hasPlayer2 = settings.controllers.player2 != kNoController;
    PlayerOutputState& output1 = outputs[kPlayer1 - 1];
    PlayerOutputState& output2 = outputs[kPlayer2 - 1];
    do {
        // Every sample of the cycle is taken before its first event is sent.
        PlayerInputs player1 = ReadPlayer(settings.controllers.player1, kPlayer1, settings);
        PlayerInputs player2{};
        if (hasPlayer2) {
            player2 = ReadPlayer(settings.controllers.player2, kPlayer2, settings);
        }
        if (settings.player1Step != nullptr) {
            player1 = settings.player1Step(player1.turntable, player1.keys);
        }

        SendTurntableTransition(kPlayer1, player1.turntable, output1);
        SendKeyEdges(kPlayer1, player1.keys, output1);
        if (hasPlayer2) {
            SendTurntableTransition(kPlayer2, player2.turntable, output2);
            SendKeyEdges(kPlayer2, player2.keys, output2);
        }

        WaitForNextCycle();
        // Ctrl+C, Ctrl+Break and a close of the window end the run here too.
    } while (!_kbhit() && !ConsoleControlRequested());
}

void ReleaseHeldKeys(const PlayerOutputState (&outputs)[kPlayerCount]) {
    const PlayerOutputState& output1 = outputs[kPlayer1 - 1];
    const PlayerOutputState& output2 = outputs[kPlayer2 - 1];
    ReleaseTurntable(kPlayer1, output1);
    ReleaseTurntable(kPlayer2, output2);
    for (int i = 0; i < kInputCount; ++i) {
        if (output1.previousKeys[i] != 0) {
            SendKeyEvent(KeyMap(kPlayer1, i), KeyDirection::Release);
        }
        if (output2.previousKeys[i] != 0) {
            SendKeyEvent(KeyMap(kPlayer2, i), KeyDirection::Release);
        }
    }
}

} // namespace spintap
