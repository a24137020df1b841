// The entry asks once, before the first polling cycle, that the system keep
// the 1 ms timer resolution while the console is hidden.
#include "combination.h"
#include "entry.h"
#include "standin.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using standin::Call;
using standin::CallKind;

// Position of the first call of the first polling cycle: the first sample
// taken after the 3000 ms start pause.
std::size_t FirstCycleStart(const std::vector<Call>& calls) {
    std::size_t i = 0;
    while (i < calls.size() && !(calls[i].kind == CallKind::Sleep && calls[i].argument == 3000)) {
        ++i;
    }
    while (i < calls.size() && calls[i].kind != CallKind::JoyGetPosEx) {
        ++i;
    }
    return i;
}

std::string Describe(const std::vector<Call>& calls) {
    std::string text;
    for (const Call& call : calls) {
        text += std::to_string(static_cast<int>(call.kind)) + "(" + std::to_string(call.argument) +
                ")@" + std::to_string(call.cycle) + " ";
    }
    return text;
}

TEST(TimerResolution, KeptWhenHiddenOnceBeforeTheFirstCycle) {
    struct Row {
        const char* program;
        spintap::Player1Step step;
        int cycles;
    };
    const Row rows[] = {
        {"spintap", nullptr, 1},
        {"spintap", nullptr, 40},
        {"spintap-combo", spintap::ApplyCombination, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.program) + ", " + std::to_string(row.cycles) + " cycles");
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
        const char* argv[] = {row.program};

        ASSERT_EQ(0, spintap::RunConverter(1, argv, row.step));
        ASSERT_EQ(cycles, standin::Cycle());

        const std::vector<Call>& calls = standin::Calls();
        std::vector<std::size_t> asked;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind == CallKind::KeepTimerResolutionWhenHidden) {
                asked.push_back(i);
            }
        }
        ASSERT_EQ(1u, asked.size()) << Describe(calls);
        const std::size_t firstCycle = FirstCycleStart(calls);
        ASSERT_LT(firstCycle, calls.size()) << "no polling cycle: " << Describe(calls);
        EXPECT_LT(asked[0], firstCycle) << Describe(calls);
    }
}

} // namespace
