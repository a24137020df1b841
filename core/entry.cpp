#include "entry.h"

#include "assignment.h"
#include "console_control.h"
#include "conversion_loop.h"
#include "converter_platform.h"
#include "delay_arguments.h"
#include "messages.h"
#include "options.h"

namespace spintap {
namespace {

constexpr DWORD kStartPauseMs = 3000;

// Whether a player who has a controller reads a platter: only there do
// /steps and /hold change anything.
bool AnyPlatter(const ControllerPair& controllers,
                const ControllerLayout (&layouts)[kPlayerCount]) {
    const ControllerId ids[kPlayerCount] = {controllers.player1, controllers.player2};
    for (int p = 0; p < kPlayerCount; ++p) {
        if (ids[p] != kNoController && layouts[p].turntable.kind == TurntableKind::Platter) {
            return true;
        }
    }
    return false;
}

} // namespace

ConverterRun StartRun(int argc, const char* const* argv, const Options& options) {
    InstallConsoleControlHandler();
    ResetConverterState();
    ConverterRun run{};
    run.controllers = ControllerPair{kNoController, kNoController};

    run.delays = ReadDelayArguments(argc, argv);
    printf("\n");
    printf("Turntable Delay = %d ms\n", run.delays.turntable);
    printf("Key Delay       = %d ms\n", run.delays.key);
    run.feel = FeelOf(options);
    run.feelGiven = FeelGiven(options);
    if (run.feelGiven) {
        printf("Turntable Steps = %d\n", run.feel.steps);
        printf("Turntable Hold  = %d ms\n", run.feel.hold);
    }

    AssignControllers(run.controllers);
    return run;
}

int FinishRun(const ConverterRun& run, const ControllerLayout (&layouts)[kPlayerCount],
              Player1Step player1Step) {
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

    if (run.feelGiven && !AnyPlatter(run.controllers, layouts)) {
        printf("%s", kFeelWithoutPlatter);
    }
    printf("%s", kStartsInThreeSeconds);
    printf("%s", kTypeToEnd);
    Sleep(kStartPauseMs);

    // A key typed during assignment or the pause ends the run before any
    // key is pressed. From here on Ctrl+C and the like end it the same way.
    DeferConsoleControl();
    if (!_kbhit() && !ConsoleControlRequested()) {
        ConversionLoop(settings, outputs);
    }
    ReleaseHeldKeys(outputs);
    ReportKeysReleased();
    return 0;
}

int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step, const ProgramOptions& taken) {
    OtherArguments others;
    const Options options = ReadOptions(argc, argv, taken.options, others);
    if (options.help) {
        PrintHelp(taken.help);
        return 0;
    }
    const ConverterRun run = StartRun(others.argc, others.argv, options);
    const ControllerLayout layouts[kPlayerCount] = {layout, layout};
    return FinishRun(run, layouts, player1Step);
}

} // namespace spintap
