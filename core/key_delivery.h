// Sending key events: the one record they go out in, whether they reach
// the window in front, and what the player is told when they do not.
//
// Windows passes injected input only to the windows of processes at the
// converter's integrity level or below (a game or a launcher run as
// administrator is above it), and none at all while the secure desktop (a
// UAC prompt, the lock screen) is in front. Depending on the version,
// SendInput then inserts nothing, or inserts the event and drops it later
// without a word; only the window in front tells the second case. An event
// counts as refused in either case. The player is told once per refusing
// window, and once more when events get through again.
#pragma once

#include "key_output.h"

namespace spintap {

// Zeroes the shared key-event record, as at process start.
void ResetKeyEventRecord();

// Gives the shared record its type and time; done once before the first event.
void PrepareKeyEventRecord();

// Injects one press or release of virtual key vk, whether or not it is down.
// Gives whether SendInput inserted it into the input stream; an inserted
// event may still be dropped on its way to the window in front.
bool SendKeyEvent(int vk, KeyDirection direction);

// Nothing refused, no window looked at yet, as at process start.
void ResetKeyDelivery();

// Starts a polling cycle (or the final release): the window in front is
// looked at anew before the next event, once, and judged again only if it
// has changed.
void NewPollingCycle();

// Whether the window in front is known to refuse the converter's events.
bool ForegroundRefusesKeys();

// Sends one key event through SendKeyEvent and gives whether it got through.
bool DeliverKeyEvent(int vk, KeyDirection direction);

} // namespace spintap
