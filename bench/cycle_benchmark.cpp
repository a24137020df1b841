// What one polling cycle of the converter costs in the core's own code.
//
// ConversionLoop runs unchanged on the benchmark's platform (platform/),
// whose operations cost next to nothing: a run of the loop is a fixed number
// of cycles, ended by the console key the platform reports after the last.
// Cases: 1P alone and 1P with 2P; idle cycles, where the controllers show
// nothing, and cycles in which every input changes; spintap, with no 1P
// step, spintap-combo, with ApplyCombination, spintap-analog, with its own
// layout and the analog turntable, and spintap-any with two layouts read
// from their codes (key 7 on the hat and the turntable on two buttons; key 7
// on the Y axis and the turntable a platter on the Z axis, reversed);
// spintap-analog again with a feel of the player's own (one step, a hold of
// 500), named by the options that set it; and one in which the window in
// front changes in every cycle, so that it is judged anew in each.
// Every heap allocation made while the loop runs is counted and reported;
// there should be none.
#include "allocation_count.h"
#include "combination.h"
#include "controller_layout.h"
#include "conversion_loop.h"
#include "layout_code.h"
#include "pattern.h"
#include "platter.h"
#include "sampling.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using spintap::ConversionSettings;
using spintap::PlayerOutputState;

// Cycles per run of the loop: enough that starting the loop is lost in them.
constexpr std::int64_t kCyclesPerRun = 1000;

// Buttons 2 to 5 and 7 to 10: inputs 0 to 5, 7 and 8.
constexpr DWORD kAllButtons = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0040 | 0x0080 | 0x0100 | 0x0200;

constexpr pattern::Sample kIdle[] = {{0, 32767, 32767}};

// spintap-analog's nine inputs: buttons 1 to 7, 9 and 10.
constexpr DWORD kAllAnalogButtons = 0x037F;

// Every input changes in every cycle: all nine pressed with the turntable
// low, then all nine released with it high. Each cycle sends 11 key events
// per player in spintap (two for the turntable, nine for the keys); in
// spintap-combo, whose modifier is among them, 9 for 1P.
constexpr pattern::Sample kEveryInputChanges[] = {
    {kAllButtons, 0, 0},
    {0, 32767, 65535},
};

// The same for spintap-analog: all nine pressed with the platter 600 units
// up, then all nine released with it back down, so that its turntable turns
// the other way in every cycle: 11 key events per player and cycle.
constexpr pattern::Sample kEveryAnalogInputChanges[] = {
    {kAllAnalogButtons, 10600, 32767},
    {0, 10000, 32767},
};

// spintap-any: key 7 on the hat pointing down and the turntable on buttons
// 13 (low) and 14 (high); every input changes as in spintap, the turntable
// going from one button to the other in every cycle: 11 key events per
// player and cycle.
constexpr const char* kHatAndPairCode = "1,2,3,4,5,6,hd,10,9,13/14";
constexpr pattern::Sample kEveryHatAndPairInputChanges[] = {
    {(kAllAnalogButtons & ~0x0040u) | 0x1000, 32767, 32767, 32767, 32767, 32767, 32767, 18000},
    {0x2000, 32767, 32767},
};

// spintap-any: key 7 on the Y axis at 0 and the turntable a platter on the Z
// axis, read the other way round; every input changes as in spintap-analog,
// the platter on Z: 11 key events per player and cycle.
constexpr const char* kPlatterOnZCode = "1,2,3,4,5,6,y-,10,9,-z~";
constexpr pattern::Sample kEveryPlatterOnZInputChanges[] = {
    {kAllAnalogButtons & ~0x0040u, 32767, 0, 10600},
    {0, 32767, 32767, 10000},
};

struct Case {
    const char* name;
    bool withPlayer2;
    const pattern::Sample* samples;
    int sampleCount;
    spintap::Player1Step player1Step;
    bool windowChanges; // another window in front in every cycle
    const spintap::ControllerLayout* layout = &spintap::kAdapterLayout;
    const char* code = nullptr;     // the layout's code, for spintap-any
    spintap::PlatterFeel feel = {}; // both players'
    const char* options = nullptr;  // the options that set feel, for the name
};

// A feel far from the default, the platter's every branch still taken: one
// step presses and turns round, and the hold is the longest.
constexpr spintap::PlatterFeel kOwnFeel{1, 500};
constexpr const char* kOwnFeelOptions = "/steps:1 /hold:500";

std::uint64_t allocationsInLoops = 0;
std::int64_t cyclesTimed = 0;

void Cycle(benchmark::State& state, Case c) {
    spintap::ResetConverterState();
    pattern::Show(c.samples, c.sampleCount);
    pattern::ChangeWindowEveryCycle(c.windowChanges);

    ConversionSettings settings{};
    settings.controllers.player1 = 0;
    settings.controllers.player2 = c.withPlayer2 ? 1 : spintap::kNoController;
    settings.turntableDelay = 0;
    settings.keyDelay = 0;
    settings.player1Step = c.player1Step;
    settings.layouts[0] = settings.layouts[1] = *c.layout;
    settings.feels[0] = settings.feels[1] = c.feel;
    PlayerOutputState outputs[spintap::kPlayerCount] = {};

    const std::int64_t cyclesBefore = pattern::Cycles();
    const std::int64_t eventsBefore = pattern::KeyEvents();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = HeapAllocations();
        pattern::EndAfter(kCyclesPerRun);
        spintap::ConversionLoop(settings, outputs);
        allocations += HeapAllocations() - before;
    }
    const std::int64_t cycles = pattern::Cycles() - cyclesBefore;
    const std::int64_t events = pattern::KeyEvents() - eventsBefore;
    allocationsInLoops += allocations;
    cyclesTimed += cycles;

    using benchmark::Counter;
    // Seconds per cycle; the JSON output keeps it in seconds.
    state.counters["per_cycle"] =
        Counter(static_cast<double>(cycles), Counter::kIsRate | Counter::kInvert);
    state.counters["events_per_cycle"] = static_cast<double>(events) / static_cast<double>(cycles);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["cycles"] = static_cast<double>(cycles);
}

// The count of the loop means something only if the counter sees the
// allocations of both kinds at all.
bool CounterSeesAllocations() {
    const std::uint64_t before = HeapAllocations();
    void* block = std::malloc(64);
    benchmark::DoNotOptimize(block);
    std::free(block);
    const std::string text(100, 'x');
    benchmark::DoNotOptimize(text.data());
    return HeapAllocations() >= before + 2;
}

} // namespace

int main(int argc, char** argv) {
    if (!CounterSeesAllocations()) {
        std::fprintf(stderr, "cycle benchmark: the allocation counter sees no allocation\n");
        return 1;
    }
    spintap::ControllerLayout hatAndPair{};
    spintap::ControllerLayout platterOnZ{};
    if (!spintap::ParseLayoutCode(kHatAndPairCode, hatAndPair) ||
        !spintap::ParseLayoutCode(kPlatterOnZCode, platterOnZ)) {
        std::fprintf(stderr, "cycle benchmark: a layout code does not parse\n");
        return 1;
    }
    const Case cases[] = {
        {"1P/idle/spintap", false, kIdle, 1, nullptr, false},
        {"1P/idle/spintap-combo", false, kIdle, 1, spintap::ApplyCombination, false},
        {"1P/every-input-changes/spintap", false, kEveryInputChanges, 2, nullptr, false},
        {"1P/every-input-changes/spintap-combo", false, kEveryInputChanges, 2,
         spintap::ApplyCombination, false},
        {"1P+2P/idle/spintap", true, kIdle, 1, nullptr, false},
        {"1P+2P/idle/spintap-combo", true, kIdle, 1, spintap::ApplyCombination, false},
        {"1P+2P/every-input-changes/spintap", true, kEveryInputChanges, 2, nullptr, false},
        {"1P+2P/every-input-changes/spintap-combo", true, kEveryInputChanges, 2,
         spintap::ApplyCombination, false},
        {"1P+2P/every-input-and-window-changes/spintap", true, kEveryInputChanges, 2, nullptr,
         true},
        {"1P/idle/spintap-analog", false, kIdle, 1, nullptr, false, &spintap::kAnalogLayout},
        {"1P/every-input-changes/spintap-analog", false, kEveryAnalogInputChanges, 2, nullptr,
         false, &spintap::kAnalogLayout},
        {"1P+2P/idle/spintap-analog", true, kIdle, 1, nullptr, false, &spintap::kAnalogLayout},
        {"1P+2P/every-input-changes/spintap-analog", true, kEveryAnalogInputChanges, 2, nullptr,
         false, &spintap::kAnalogLayout},
        {"1P+2P/idle/spintap-analog", true, kIdle, 1, nullptr, false, &spintap::kAnalogLayout,
         nullptr, kOwnFeel, kOwnFeelOptions},
        {"1P+2P/every-input-changes/spintap-analog", true, kEveryAnalogInputChanges, 2, nullptr,
         false, &spintap::kAnalogLayout, nullptr, kOwnFeel, kOwnFeelOptions},
        {"1P/idle/spintap-any", false, kIdle, 1, nullptr, false, &hatAndPair, kHatAndPairCode},
        {"1P/every-input-changes/spintap-any", false, kEveryHatAndPairInputChanges, 2, nullptr,
         false, &hatAndPair, kHatAndPairCode},
        {"1P+2P/idle/spintap-any", true, kIdle, 1, nullptr, false, &hatAndPair, kHatAndPairCode},
        {"1P+2P/every-input-changes/spintap-any", true, kEveryHatAndPairInputChanges, 2, nullptr,
         false, &hatAndPair, kHatAndPairCode},
        {"1P/idle/spintap-any", false, kIdle, 1, nullptr, false, &platterOnZ, kPlatterOnZCode},
        {"1P/every-input-changes/spintap-any", false, kEveryPlatterOnZInputChanges, 2, nullptr,
         false, &platterOnZ, kPlatterOnZCode},
        {"1P+2P/idle/spintap-any", true, kIdle, 1, nullptr, false, &platterOnZ, kPlatterOnZCode},
        {"1P+2P/every-input-changes/spintap-any", true, kEveryPlatterOnZInputChanges, 2, nullptr,
         false, &platterOnZ, kPlatterOnZCode},
    };
    for (const Case& c : cases) {
        // A spintap-any case is named with its code, in quotes as on the command line.
        const std::string code = c.code != nullptr ? std::string(" \"") + c.code + "\"" : "";
        const std::string options = c.options != nullptr ? std::string(" ") + c.options : "";
        benchmark::RegisterBenchmark((std::string("Cycle/") + c.name + code + options).c_str(),
                                     Cycle, c);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("heap allocations inside ConversionLoop: %llu in %lld polling cycles\n",
                static_cast<unsigned long long>(allocationsInLoops),
                static_cast<long long>(cyclesTimed));
    return 0;
}
