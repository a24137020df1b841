#include "entry.h"

#include "assignment.h"
#include "console_control.h"
#include "converter_platform.h"
#include "delay_arguments.h"
#include "key_delivery.h"
#include "messages.h"
#include "sampling.h"

namespace spintap {
namespace {

constexpr DWORD kStartPauseMs = 3000;

} // namespace

void StartRun(int argc, const char* const* argv, const ControllerLayout& layout,
              Player1Step player1Step, ConverterRun& run) {
    InstallConsoleControlHandler();
    ResetSamplers();
    ResetKeyEventRecord();
    ResetKeyDelivery();
    run = ConverterRun{};
    ConversionSettings& settings = run.settings;
    settings.controllers = ControllerPair{kNoController, kNoController};
    settings.layout = &layout;
    settings.player1Step = player1Step;

    const Delays delays = ReadDelayArguments(argc, argv);
    settings.turntableDelay = delays.turntable;
    settings.keyDelay = delays.key;
    printf("\n");
    printf("Turntable Delay = %d ms\n", settings.turntableDelay);
    printf("Key Delay       = %d ms\n", settings.keyDelay);

    AssignControllers(settings.controllers);
}

int FinishRun(ConverterRun& run) {
    PrepareKeyEventRecord();
    KeepTimerResolutionWhenHidden();

    printf("%s", kStartsInThreeSeconds);
    printf("%s", kTypeToEnd);
    Sleep(kStartPauseMs);

    // A key typed during assignment or the pause ends the run before any
    // key is pressed. From here on Ctrl+C and the like end it the same way.
    DeferConsoleControl();
    if (!_kbhit() && !ConsoleControlRequested()) {
        ConversionLoop(run.settings, run.outputs);
    }
    ReleaseHeldKeys(run.outputs);
    ReportKeysReleased();
    return 0;
}

int RunConverter(int argc, const char* const* argv, const ControllerLayout& layout,
                 Player1Step player1Step) {
    ConverterRun run;
    StartRun(argc, argv, layout, player1Step, run);
    return FinishRun(run);
}

} // namespace spintap
