// Ctrl+C, Ctrl+Break and closing the console window.
//
// Windows answers all three by ending the process, and a key injected as
// pressed and never released stays down in the system. So the converter
// takes them over: before the conversion, when nothing is held, an event
// still ends the process at once (status 0); during the conversion it ends
// the run at the end of the polling cycle, as a key typed into the console
// does, and the main thread releases the held keys as usual.
//
// The handler runs on a thread the system creates for each event and never
// sends a key itself: it only records the request. Windows ends the process
// once the handler of a close returns (and 5 s after the close at the
// latest), so that handler first waits, a bounded time, for the main thread
// to report the keys released.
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
