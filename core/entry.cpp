#include "entry.h"

#include "assignment.h"
#include "console_control.h"
#include "conversion_loop.h"
#include "converter_platform.h"
#include "delay_arguments.h"
#include "messages.h"

namespace spintap {
namespace {

constexpr DWORD kStartPauseMs = 3000;

} // namespace

ConverterRun StartRun(int argc, const char* const* argv) {
    InstallConsoleControlHandler();
    ResetConverterState();
    ConverterRun run{};
    run.controllers = ControllerPair{kNoController, kNoController};

    run.delays = ReadDelayArguments(argc, argv);
    printf("\n");
    printf("Turntable Delay = %d ms\n", run.delays.turntable);
    printf("Key Delay       = %d ms\n", run.delays.key);

    AssignControllers(run.controllers);
    return run;
}

int FinishRun(const ConverterRun& run, const ControllerLayout (&layouts)[kPlayerCount],
              Player1Step player1Step, const char* keyTypedLine) {
    ConversionSettings settings{};
    settings.controllers = run.controllers;
    settings.turntableDelay = run.delays.turntable;
    settings.keyDelay = run.delays.key;
    for (int p = 0; p < kPlayerCount; ++p) {
        settings.layouts[p] = layouts[p];
        settings.feels[p] = run.feel;
    }
    settings.player1Step = player1Step;
    PlayerOutputState outputs[kPlayerCount] = {};

    KeepTimerResolutionWhenHidden();

    printf("%s", kStartsInThreeSeconds);
    printf("%s", kTypeToEnd);
    Sleep(kStartPauseMs);

    // A key typed during assignment or the pause ends the run before any
    // key is pressed. From here on Ctrl+C and the like end it the same way.
    DeferConsoleControl();
    if (_kbhit()) {
        if (keyTypedLine != nullptr) {
            printf("%s", keyTypedLine);
        }
    } else if (!ConsoleControlRequested()) {
        ConversionLoop(settings, outputs);
    }
    ReleaseHeldKeys(outputs);
    ReportKeysReleased();
    return 0;
}

int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step) {
    const ConverterRun run = StartRun(argc, argv);
    const ControllerLayout layouts[kPlayerCount] = {layout, layout};
    return FinishRun(run, layouts, player1Step, nullptr);
}

} // namespace spintap
