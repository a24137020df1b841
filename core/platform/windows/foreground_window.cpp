// The window in front, as far as the converter can judge it.
//
// For now it tells nothing: only SendInput's result says whether an event got
// through.
#include "converter_platform.h"

namespace spintap {

void JudgeForegroundWindow(HWND, ForegroundWindow& judged) {
    judged.higherIntegrity = false;
    judged.program[0] = '\0';
}

} // namespace spintap
