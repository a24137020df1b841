// The analog turntable, fuzzed: any sequence of platter positions and failed
// samples for both players, with any turntable delay and each player's own
// feel (steps T, hold H). ConversionLoop runs on the stand-in with
// spintap-analog's layout and the feels in its settings; the turntable keys
// it sends are replayed cycle by cycle and must obey, for each player:
//
// - its low and high keys are never down together;
// - no key is down once H + 1 good samples in a row have shown the position
//   of the sample before them;
// - no key is down after a cycle whose sample failed;
// - a key is down exactly while the rules, worked out here on their own,
//   say so: a press of T steps from where the platter came to rest, every
//   step of it within H samples of the one before; held while each step the
//   held way comes within H samples of the last, turned round by T steps
//   the other way; reported once the direction has lasted turntable delay +
//   1 samples, and forgotten at a failed sample. The delay only ever holds
//   a press back; a release always comes at once. Motion is measured round a
//   circle one axis step longer than the range (turntable_rules.h).
//
// No button is ever held, so any other key is a fault too.
//
// Input: byte 0 the turntable delay (0 to 255); bytes 1 and 2 1P's feel,
// 3 and 4 2P's, each 16 bits v, low byte first: 0 the default (T = 2, H =
// 100), else T = 1 + v % 8 and H = 10 + (v / 8) % 491; then records of 3 bytes,
// each a run of cycles for one player: a flag byte, then 16 bits, low byte
// first. Flag bit 0: 2P (else 1P); bit 1: the samples fail; bit 2: the 16
// bits are the position itself (else a signed step added to the player's
// last position); bits 3 to 7: the run lasts that many cycles plus one. A
// player shows its last position after its records; the run goes on for
// the longer hold + 10 cycles after the longer of the two, so that every
// hold runs out.
#include "controller_layout.h"
#include "conversion_loop.h"
#include "platter.h"
#include "standin.h"
#include "turntable_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The positions the fuzz input walks over.
constexpr std::int32_t kPositions = 65536;
constexpr std::size_t kMaxCycles = 4000;
// Cycles after the last record beyond the longer hold.
constexpr std::size_t kTail = 10;

// The turntable keys: 1P low, high; 2P low, high.
constexpr int kKeys[2][2] = {{'Q', 'W'}, {'O', 'P'}};

struct Sample {
    bool fails;
    std::int32_t x;
};

// The feel of 16 bits of the input.
spintap::PlatterFeel FeelOf(const std::uint8_t* bytes) {
    const int v = bytes[0] | bytes[1] << 8;
    if (v == 0) {
        return spintap::PlatterFeel{};
    }
    return spintap::PlatterFeel{1 + v % 8, 10 + (v / 8) % 491};
}

// The rules for one player's turntable, sample by sample.
struct Rules {
    rules::Platter platter;
    rules::Debounce debounce;

    // The key that is down after this sample: 0 none, 1 low, 2 high.
    int Next(const Sample& s, std::int32_t delay) {
        return debounce.Next(s.fails, platter.Next(s.fails, s.x), delay);
    }
};

// The feels of the input at hand, for the failure message.
spintap::PlatterFeel feelsNow[2];

[[noreturn]] void Fail(const char* what, int player, std::size_t cycle, std::int32_t delay) {
    const spintap::PlatterFeel& feel = feelsNow[player - 1];
    std::fprintf(stderr,
                 "analog_turntable_fuzz: %dP, cycle %zu (from 0), delay %d, steps %d, hold %d: "
                 "%s\n",
                 player, cycle, static_cast<int>(delay), static_cast<int>(feel.steps),
                 static_cast<int>(feel.hold), what);
    std::abort();
}

std::vector<Sample> samples[2];
std::size_t cycles = 0;

standin::Reading Answer(UINT id) {
    const std::vector<Sample>& list = samples[id];
    const std::size_t c = static_cast<std::size_t>(standin::Cycle());
    const Sample s = c < list.size() ? list[c] : list.back();
    if (s.fails) {
        return standin::NoAnswer();
    }
    return standin::Reading{true, 0, static_cast<DWORD>(s.x), 32767};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 5;
    if (size < kHeader) {
        return 0;
    }
    const std::int32_t delay = data[0];
    const spintap::PlatterFeel feels[2] = {FeelOf(data + 1), FeelOf(data + 3)};
    // Both platters start somewhere; the first good sample is no motion.
    std::int32_t last[2] = {12345, 54321};
    samples[0].clear();
    samples[1].clear();
    for (std::size_t i = kHeader; i + 3 <= size; i += 3) {
        const std::uint8_t flag = data[i];
        const int player = flag & 1;
        const std::uint16_t bits = static_cast<std::uint16_t>(data[i + 1] | data[i + 2] << 8);
        if ((flag & 4) != 0) {
            last[player] = bits;
        } else {
            last[player] =
                (last[player] + static_cast<std::int16_t>(bits) + kPositions) % kPositions;
        }
        const Sample s{(flag & 2) != 0, last[player]};
        for (int n = 0; n <= flag >> 3 && samples[player].size() < kMaxCycles; ++n) {
            samples[player].push_back(s);
        }
    }
    for (std::vector<Sample>& list : samples) {
        if (list.empty()) {
            list.push_back(Sample{false, 0});
        }
    }
    cycles = std::max(samples[0].size(), samples[1].size()) +
             static_cast<std::size_t>(std::max(feels[0].hold, feels[1].hold)) + kTail;
    feelsNow[0] = feels[0];
    feelsNow[1] = feels[1];

    standin::Reset();
    spintap::ResetConverterState();
    standin::script().joystick = Answer;
    standin::script().consoleKey = [] {
        return static_cast<std::size_t>(standin::Cycle()) >= cycles;
    };

    spintap::ConversionSettings settings{};
    settings.controllers = {0, 1};
    settings.turntableDelay = delay;
    settings.keyDelay = 0;
    settings.layouts[0] = settings.layouts[1] = spintap::kAnalogLayout;
    settings.feels[0] = feels[0];
    settings.feels[1] = feels[1];
    settings.player1Step = nullptr;
    spintap::PlayerOutputState outputs[spintap::kPlayerCount] = {};
    spintap::ConversionLoop(settings, outputs);

    if (static_cast<std::size_t>(standin::Cycle()) != cycles) {
        Fail("the loop ran another number of cycles", 1, 0, delay);
    }

    const std::vector<standin::InjectedEvent>& events = standin::InjectedEvents();
    std::size_t next = 0;
    bool down[2][2] = {};
    Rules model[2];
    std::int64_t unchanged[2] = {}; // good samples in a row at the position before them
    bool hasPosition[2] = {};
    std::int32_t position[2] = {};
    for (int p = 0; p < 2; ++p) {
        model[p].platter.steps = feels[p].steps;
        model[p].platter.hold = feels[p].hold;
    }
    for (std::size_t c = 0; c < cycles; ++c) {
        for (; next < events.size() && static_cast<std::size_t>(events[next].cycle) == c; ++next) {
            const KEYBDINPUT& ki = events[next].record.ki;
            const bool press = (ki.dwFlags & KEYEVENTF_KEYUP) == 0;
            bool known = false;
            for (int p = 0; p < 2; ++p) {
                for (int k = 0; k < 2; ++k) {
                    if (ki.wVk != kKeys[p][k]) {
                        continue;
                    }
                    known = true;
                    if (down[p][k] == press) {
                        Fail(press ? "a key pressed while down" : "a key released while up", p + 1,
                             c, delay);
                    }
                    down[p][k] = press;
                    if (down[p][0] && down[p][1]) {
                        Fail("the low and the high key down together", p + 1, c, delay);
                    }
                }
            }
            if (!known) {
                Fail("a key that is no turntable key", 1, c, delay);
            }
        }
        for (int p = 0; p < 2; ++p) {
            const std::vector<Sample>& list = samples[p];
            const Sample s = c < list.size() ? list[c] : list.back();
            const int expected = model[p].Next(s, delay);
            const bool anyDown = down[p][0] || down[p][1];
            if (s.fails && anyDown) {
                Fail("a key down after a failed sample", p + 1, c, delay);
            }
            unchanged[p] = !s.fails && hasPosition[p] && position[p] == s.x ? unchanged[p] + 1 : 0;
            hasPosition[p] = !s.fails;
            position[p] = s.x;
            if (unchanged[p] > feels[p].hold && anyDown) {
                Fail("a key down after hold + 1 samples without a move", p + 1, c, delay);
            }
            if (down[p][0] != (expected == 1) || down[p][1] != (expected == 2)) {
                Fail(anyDown ? "a key down that the rules do not give"
                             : "no key down where the rules give one",
                     p + 1, c, delay);
            }
        }
    }
    if (next != events.size()) {
        Fail("key events after the last cycle", 1, cycles, delay);
    }
    standin::script() = standin::Script{};
    return 0;
}
