#include "control.h"
#include "entry.h"

#include <gtest/gtest.h>

TEST(Smoke, RunsToTheEnd) {
    standin::Reset();
    standin::script().joystick = [](UINT id) {
        standin::Reading r;
        r.buttons = (id == 0 && standin::Samples(0) < 3) ? 1u : 0u;
        return r;
    };
    standin::script().joystickCount = [] { return 1u; };
    standin::script().consoleKey = [] { return standin::Cycle() >= 5; };
    const char* argv[] = {"spintap"};
    EXPECT_EQ(0, spintap::RunConverter(1, argv, nullptr));
    EXPECT_EQ(5, standin::Cycle());
    printf("%s\n", standin::Console().c_str());
}
