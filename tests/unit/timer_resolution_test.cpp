// The entry asks once, before the first polling cycle, that the system keep
// the 1 ms timer resolution while the console is hidden.
#include "combination.h"
#include "scenario.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using standin::CallKind;
using support::DescribeCalls;
using support::FindCall;
using support::Program;
using support::ProgramName;

// Position of the first call of the first polling cycle: the first sample
// taken after the 3000 ms start pause.
std::size_t FirstCycleStart() {
    return FindCall(CallKind::JoyGetPosEx, FindCall(CallKind::Sleep, 3000, 0));
}

TEST(TimerResolution, KeptWhenHiddenOnceBeforeTheFirstCycle) {
    struct Row {
        Program program;
        int cycles;
    };
    const Row rows[] = {
        {Program::Spintap, 1},
        {Program::Spintap, 40},
        {Program::SpintapCombo, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(ProgramName(row.program)) + ", " + std::to_string(row.cycles) +
                     " cycles");
        standin::Reset();
        standin::script().joystickCount = [] { return 1u; };
        // One press and release on id 0 assigns 1P.
        standin::script().joystick = [](UINT id) {
            standin::Reading reading;
            reading.buttons = (id == 0 && standin::Samples(0) <= 2) ? 0x0008u : 0u;
            return reading;
        };
        const int cycles = row.cycles;
        standin::script().consoleKey = [cycles] { return standin::Cycle() >= cycles; };
        // In the run of the tests as spintap-any, spintap's rows run as spintap-any.
        const std::vector<std::string> commandLine =
            support::CommandLine({}, row.program, row.cycles);

        ASSERT_EQ(0, support::RunCommandLine(commandLine));
        ASSERT_EQ(cycles, standin::Cycle());

        const std::size_t calls = standin::Calls().size();
        const std::size_t asked = FindCall(CallKind::KeepTimerResolutionWhenHidden);
        ASSERT_LT(asked, calls) << "never asked: " << DescribeCalls();
        ASSERT_EQ(calls, FindCall(CallKind::KeepTimerResolutionWhenHidden, asked + 1))
            << "asked more than once: " << DescribeCalls();
        const std::size_t firstCycle = FirstCycleStart();
        ASSERT_LT(firstCycle, calls) << "no polling cycle: " << DescribeCalls();
        EXPECT_LT(asked, firstCycle) << DescribeCalls();
    }
}

} // namespace
