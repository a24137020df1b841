// The stand-in's console control events, as Reset() needs them.
#pragma once

namespace standin {

// No handler installed, no event left; waits for the handler threads.
void ResetConsoleEvents();

} // namespace standin
