#include "conversion_loop.h"

#include "console_control.h"
#include "key_delivery.h"
#include "key_output.h"
#include "platform.h"

namespace spintap {
namespace {

constexpr UINT kTimerResolutionMs = 1;
constexpr DWORD kCycleSleepMs = 1;

PlayerInputs ReadPlayer(ControllerId controller, PlayerSlot player,
                        const ConversionSettings& settings) {
    PlayerInputs inputs;
    const ControllerLayout& layout = settings.layouts[player - 1];
    inputs.turntable = ReadTurntable(controller, settings.turntableDelay, player, layout.turntable,
                                     settings.feels[player - 1]);
    inputs.keys = ReadKeys(controller, player, settings.keyDelay, layout.inputs);
    return inputs;
}

// The bit of PlayerOutputState::releasesOwed for the KeyMap key of an input,
// and for the turntable key of a state.
std::uint16_t KeyReleaseBit(int inputIndex) {
    return static_cast<std::uint16_t>(1u << inputIndex);
}
std::uint16_t TurntableReleaseBit(TurntableState state) {
    return static_cast<std::uint16_t>(1u << (kInputCount + state - kTurntableLow));
}

// Sends a key event and keeps the key's owed release up to date: a refused
// release is owed, and any event of the key that gets through settles it.
void SendTrackingOwed(int vk, KeyDirection direction, PlayerOutputState& output,
                      std::uint16_t bit) {
    if (SendKeyEventAndLook(vk, direction)) {
        output.releasesOwed = static_cast<std::uint16_t>(output.releasesOwed & ~bit);
    } else if (direction == KeyDirection::Release) {
        output.releasesOwed = static_cast<std::uint16_t>(output.releasesOwed | bit);
    }
}

// Release before press, so a player's two turntable keys are never down
// together.
void SendTurntableTransition(PlayerSlot player, TurntableState next, PlayerOutputState& output) {
    const TurntableState previous = output.previousTurntable;
    if (next == previous) {
        return;
    }
    if (previous != kTurntableIdle) {
        SendTrackingOwed(TurntableKeys(player, previous), KeyDirection::Release, output,
                         TurntableReleaseBit(previous));
    }
    if (next != kTurntableIdle) {
        SendTrackingOwed(TurntableKeys(player, next), KeyDirection::Press, output,
                         TurntableReleaseBit(next));
    }
    output.previousTurntable = next;
}

void SendKeyEdges(PlayerSlot player, KeyWord keys, PlayerOutputState& output) {
    for (int i = 0; i < kInputCount; ++i) {
        const std::uint8_t pressed = (keys >> i) & 1u;
        if (pressed == output.previousKeys[i]) {
            continue;
        }
        SendTrackingOwed(KeyMap(player, i), pressed ? KeyDirection::Press : KeyDirection::Release,
                         output, KeyReleaseBit(i));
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

enum class Releases {
    HeldOrOwed, // the final release
    OwedOnly,   // the keys that are up here and may still be down in the system
};

// Whether a key's release is sent in this pass: in the final release when
// the key is held or its release owed; otherwise only an owed release of a
// key that is up here, and only while the last look at the window in front,
// this cycle's once its first event has gone out, found one that takes keys.
bool ReleaseIsDue(Releases which, bool held, bool owed) {
    return which == Releases::HeldOrOwed ? held || owed : owed && !held && LastLookTakesKeys();
}

// In the final release's order: the turntable keys, 1P before 2P, then the
// KeyMap keys by input index, 1P and 2P interleaved.
void SendReleases(Releases which, PlayerOutputState (&outputs)[kPlayerCount]) {
    for (PlayerSlot player = kPlayer1; player <= kPlayer2; ++player) {
        PlayerOutputState& output = outputs[player - 1];
        for (TurntableState state = kTurntableLow; state <= kTurntableHigh; ++state) {
            const std::uint16_t bit = TurntableReleaseBit(state);
            if (ReleaseIsDue(which, output.previousTurntable == state,
                             (output.releasesOwed & bit) != 0)) {
                SendTrackingOwed(TurntableKeys(player, state), KeyDirection::Release, output, bit);
            }
        }
    }
    for (int i = 0; i < kInputCount; ++i) {
        for (PlayerSlot player = kPlayer1; player <= kPlayer2; ++player) {
            PlayerOutputState& output = outputs[player - 1];
            const std::uint16_t bit = KeyReleaseBit(i);
            if (ReleaseIsDue(which, output.previousKeys[i] != 0,
                             (output.releasesOwed & bit) != 0)) {
                SendTrackingOwed(KeyMap(player, i), KeyDirection::Release, output, bit);
            }
        }
    }
}

bool ReleasesOwed(const PlayerOutputState (&outputs)[kPlayerCount]) {
    return (outputs[0].releasesOwed | outputs[1].releasesOwed) != 0;
}

// A key let go while Windows refused the converter's events, or while no
// window was in front, may still be down for the game: release it again as
// soon as events can get through. Sent before the look, like every event.
void ResendOwedReleases(PlayerOutputState (&outputs)[kPlayerCount]) {
    if (ReleasesOwed(outputs)) {
        SendReleases(Releases::OwedOnly, outputs);
    }
}

// A cycle that owes releases and has sent nothing still looks at the window
// in front, after its own events, so that the next cycle sees the return.
void LookWhileReleasesOwed(const PlayerOutputState (&outputs)[kPlayerCount]) {
    if (ReleasesOwed(outputs)) {
        LookOncePerCycle();
    }
}

} // namespace

void ResetConverterState() {
    ResetSamplers();
    ResetKeyDelivery();
}

void ConversionLoop(const ConversionSettings& settings,
                    PlayerOutputState (&outputs)[kPlayerCount]) {
    const bool hasPlayer2 = settings.controllers.player2 != kNoController;
    PlayerOutputState& output1 = outputs[kPlayer1 - 1];
    PlayerOutputState& output2 = outputs[kPlayer2 - 1];
    do {
        NewPollingCycle();
        // Every sample of the cycle is taken before its first event is sent.
        PlayerInputs player1 = ReadPlayer(settings.controllers.player1, kPlayer1, settings);
        PlayerInputs player2{};
        if (hasPlayer2) {
            player2 = ReadPlayer(settings.controllers.player2, kPlayer2, settings);
        }
        if (settings.player1Step != nullptr) {
            player1 = settings.player1Step(player1.turntable, player1.keys);
        }

        ResendOwedReleases(outputs);

        SendTurntableTransition(kPlayer1, player1.turntable, output1);
        SendKeyEdges(kPlayer1, player1.keys, output1);
        if (hasPlayer2) {
            SendTurntableTransition(kPlayer2, player2.turntable, output2);
            SendKeyEdges(kPlayer2, player2.keys, output2);
        }
        LookWhileReleasesOwed(outputs);

        WaitForNextCycle();
        // Ctrl+C, Ctrl+Break and a close of the window end the run here too.
    } while (!_kbhit() && !ConsoleControlRequested());
}

void ReleaseHeldKeys(PlayerOutputState (&outputs)[kPlayerCount]) {
    NewPollingCycle();
    SendReleases(Releases::HeldOrOwed, outputs);
}

} // namespace spintap
