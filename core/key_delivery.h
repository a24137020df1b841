// Sending key events: the one record they go out in, whether they reach
// the window in front, and what the player is told when they do not. Why
// Windows refuses some: docs/design.md, "Key events that Windows refuses".
//
// An event counts as refused where SendInput inserted nothing, where the
// window in front is judged higher (JudgeForegroundWindow), and where no
// window is in front, whatever SendInput gave. Each event is sent first and
// the window looked at after it, at most once a cycle, and judged again only
// when it has changed. The player is told each time events stop getting
// through to a window (the advice too where it is judged higher), not again
// while the same window goes on refusing, and once when they get through
// again; nothing is told with no window in front.
#pragma once

#include "key_output.h"

namespace spintap {

// Injects one press or release of virtual key vk, whether or not it is down.
// Gives whether SendInput inserted it into the input stream; an inserted
// event may still be dropped on its way to the window in front.
bool SendKeyEvent(int vk, KeyDirection direction);

// The shared key-event record zeroed and given its type and time, nothing
// refused, no window looked at yet: as before a run's first event.
void ResetKeyDelivery();

// Starts a polling cycle (or the final release): the window in front is
// looked at anew at the first need, once, and judged again only if it has
// changed.
void NewPollingCycle();

// Whether the window in front when last looked at takes keys: one was in
// front, and it was not judged higher. Looks at nothing.
bool LastLookTakesKeys();

// Looks at the window in front if this cycle has not yet: for a cycle that
// owes releases and has sent nothing, so that the next one can decide.
void LookOncePerCycle();

// Sends one key event through SendKeyEvent, then looks at the window in
// front, and gives whether the event got through.
bool SendKeyEventAndLook(int vk, KeyDirection direction);

} // namespace spintap
