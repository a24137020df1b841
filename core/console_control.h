// Ctrl+C, Ctrl+Break and closing the console window, taken over so that no
// injected key is left down (the reasons: docs/design.md, "Ctrl+C, Ctrl+Break
// and closing the window"). Before the conversion an event ends the process
// at once, status 0; during it, an event ends the run at the end of the
// polling cycle, as a key typed into the console does. The handler only
// records the request and sends no key; after a close it waits, a bounded
// time, for the main thread to report the keys released.
#pragma once

namespace spintap {

// Installs the handler and brings the request back to none. Until
// DeferConsoleControl, an event ends the process at once with status 0.
void InstallConsoleControlHandler();

// From here on an event only asks the run to end; called just before the
// conversion may start.
void DeferConsoleControl();

// Whether an event has asked the run to end (or is ending the process).
bool ConsoleControlRequested();

// The held keys are released: a close that waits for this lets the process
// end now, and later events end it without asking the main thread.
void ReportKeysReleased();

} // namespace spintap
