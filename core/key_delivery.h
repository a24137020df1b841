// Sending key events: the one record they go out in, whether they reach
// the window in front, and what the player is told when they do not.
//
// Windows passes injected input only to the windows of processes at the
// converter's integrity level or below (a game or a launcher run as
// administrator is above it), and none at all while the secure desktop (a
// UAC prompt, the lock screen) is in front. Depending on the version,
// SendInput then inserts nothing, or inserts the event and drops it later
// without a word. A window judged higher tells the first case; the second
// shows only as no window in front at all. So an event counts as refused
// where SendInput inserted nothing, where the window in front is judged
// higher, and where no window is in front, whatever SendInput gave.
//
// The event is sent first and the window looked at after it, so that no
// look and no judgement stands between a change of input and its key. A
// release that may not have got through is owed, and whether to send it
// again is decided from the last look, made in an earlier cycle or after
// this cycle's first event: sent into a window that has begun to refuse
// meanwhile, it does no harm, as it stays owed.
//
// The player is told each time events stop getting through to a window
// (two lines: that keys do not arrive, and the advice where a window judged
// higher explains it), not again while the same window goes on refusing,
// and once when events get through again. Nothing is told of a refusal
// with no window in front: the secure desktop hides the converter's console
// too, and GetForegroundWindow also gives none for a moment while one window
// loses the front to another.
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
bool DeliverKeyEvent(int vk, KeyDirection direction);

} // namespace spintap
