// spintap-any learning its layout and then converting, fuzzed: RunAnyConverter
// runs on the stand-in without a layout code, with two controllers; once
// both are assigned, the 1P controller shows the samples of the fuzz input
// (buttons, all six axes, the hat, failed samples) to the learning. When they
// run out before the learning is done, a tail completes it: everything at
// rest, then presses of buttons the input never holds, each one let go and
// followed by a rest longer than a turn is watched. The conversion then
// replays the input's samples, one a cycle, 1P in order and 2P in reverse,
// and ends with a console key. Checked:
//
// - the learning samples only the 1P controller, sends no key event, and
//   ends within the tail (with scripted presses, within them, giving their
//   code); it and the question sleep only under a timer resolution raised
//   to 1 ms, lowered again before the start pause;
// - the console shows the learning's first lines, then each prompt in turn,
//   each with " OK! (SOURCE)" after it (an input left out with the words
//   that say so) and no "Error", lines for presses of taken sources, each
//   naming the input whose field it is, only before it and each sample's
//   followed by the prompt again (at the turntable's prompt among the lines
//   of unclear turns), then "Layout = CODE" and the line that starts the
//   program with the delays as given and CODE; the sources shown are the
//   code's fields; CODE parses back (ParseLayoutCode) and formats as itself;
// - in every cycle the keys down are those that the rules, worked out here
//   on their own, give for the samples read with CODE's layout: a key while
//   its source reads pressed (a button held, an axis at exactly 0 or 65535,
//   the hat within 45 degrees of a direction, ends included) for key delay
//   + 1 good samples; the turntable from an axis's ends, a pair of sources
//   or the platter's motion (turntable_rules.h), reversed where the code
//   says, for turntable delay + 1 good samples; nothing after a failed one;
// - a player's two turntable keys are never down together, no key is
//   pressed while down or released while up, and every key is up at the end.
//
// After 1P's "Layout =" line comes the question whether 2P's layout is
// learned too: where the input has a byte after its last whole record, a
// press of button 1 on the 2P controller answers it, and 2P's layout is
// learned as 1P's was, with 2P's texts, from the input's samples in reverse
// and then the tail (scripted presses: the same samples in order, which
// must give the same code), sampling only the 2P controller, and ends with
// "Layout 2P = CODE"; otherwise a press on 1P, and 2P uses 1P's layout (its
// line, and the line on how to learn 2P's own next time). The
// next-time line then has both codes or 1P's alone, and in the conversion
// each player's keys follow its own layout.
//
// Input: byte 0 the arguments: bits 0 to 2 the turntable delay, bits 3 to 5
// the key delay, bits 6 and 7 how they are given: none, "T", "T K", or "T",
// an invalid layout code, "K". Then records of 4 bytes, [op, which, lo, hi],
// each showing the controller as it then is for (op >> 3) + 1 samples,
// after a change by op & 7: 0 button (which % 20) + 1 toggled; 1 axis
// which % 6 set to lo + 256 hi; 2 the same axis moved by that much, signed,
// round 65536; 3 the hat set to lo + 256 hi; 4 the samples fail; 5 the axis
// moved by lo (signed) steps of a 256-step axis; 6 everything at rest
// (buttons up, axes centred, hat centred); 7 buttons 1 to 20 set to the bits
// of lo, hi and which. The controller starts at rest.
//
// Or, with byte 1 0xFF, the player's presses are scripted and the input
// only adds what real controllers do to them: the learning must end with
// the scripted presses and learn their code exactly (ScriptedLearning
// below). Byte 2 the layout: bits 0 and 1 the turntable (a platter turned
// up, one turned down, an axis thrown to an end, two buttons), bits 2 to 4
// its axis (% 6), bit 5 key 7 on the hat's left (pressed through up-left),
// bit 6 key 6 on the low end of the next axis, bit 7 Backspace left out;
// byte 3 the first button, the keys' and the pair's buttons following it
// round the 32. Then records of 4 bytes, [op, which, lo, hi]: with op even
// a one-step tremble of axis which % 6, one step more in every other
// stretch of (op >> 1) % 8 + 1 samples, over the samples from 16 lo on for
// 16 (hi + 1) (never at an end, and never into one); with op odd a bounce
// of scripted press which % (the presses): with bit 1 of op clear as it is
// pressed (held lo % 3 + 1 samples, released hi % 4 + 1, then held), else
// as it is let go (released lo % 9 + 1 samples, held again hi % 3 + 1).
#include "any_converter.h"
#include "any_messages.h"
#include "code_fields.h"
#include "controller_layout.h"
#include "key_output.h"
#include "layout_code.h"
#include "messages.h"
#include "standin.h"
#include "turntable_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kInputButtons = 20;     // the input holds buttons 1 to 20 only
constexpr int kFirstFreshButton = 21; // the tail presses 21 to 32
constexpr int kRestSamples = 110;     // more than the 100 still samples that end a turn
constexpr std::size_t kMaxSamples = 3000;
constexpr DWORD kCentre = 32767;
constexpr DWORD kHatCentred = 65535;
constexpr std::uint8_t kScriptedPresses = 0xFF;
constexpr DWORD kStep = 257;

struct Shown {
    bool fails;
    DWORD buttons;
    DWORD axes[6]; // X, Y, Z, R, U, V
    DWORD pov;
};

constexpr Shown kAtRest{
    false, 0, {kCentre, kCentre, kCentre, kCentre, kCentre, kCentre}, kHatCentred};

standin::Reading AsReading(const Shown& s) {
    if (s.fails) {
        return standin::NoAnswer();
    }
    standin::Reading r;
    r.buttons = s.buttons;
    r.x = s.axes[0];
    r.y = s.axes[1];
    r.z = s.axes[2];
    r.r = s.axes[3];
    r.u = s.axes[4];
    r.v = s.axes[5];
    r.pov = s.pov;
    return r;
}

std::vector<Shown> ReadSamples(const std::uint8_t* data, std::size_t size) {
    std::vector<Shown> samples;
    Shown now = kAtRest;
    for (std::size_t i = 0; i + 4 <= size && samples.size() < kMaxSamples; i += 4) {
        const std::uint8_t op = data[i];
        const std::uint8_t which = data[i + 1];
        const auto value = static_cast<std::uint16_t>(data[i + 2] | data[i + 3] << 8);
        DWORD& axis = now.axes[which % 6];
        now.fails = false;
        switch (op & 7) {
        case 0:
            now.buttons ^= 1u << (which % kInputButtons);
            break;
        case 1:
            axis = value;
            break;
        case 2:
            axis = (axis + value) % 65536;
            break;
        case 3:
            now.pov = value;
            break;
        case 4:
            now.fails = true;
            break;
        case 5: {
            const int step =
                (static_cast<int>(axis / 257) + static_cast<std::int8_t>(data[i + 2]) + 256) % 256;
            axis = static_cast<DWORD>(step) * 257;
            break;
        }
        case 6:
            now = kAtRest;
            break;
        default:
            now.buttons = (value | static_cast<DWORD>(which) << 16) & ((1u << kInputButtons) - 1);
            break;
        }
        for (int n = 0; n <= op >> 3 && samples.size() < kMaxSamples; ++n) {
            samples.push_back(now);
        }
    }
    return samples;
}

// Everything at rest, then each button the input never holds pressed and
// let go, with a rest after each.
std::vector<Shown> Tail() {
    std::vector<Shown> tail(kRestSamples, kAtRest);
    for (int button = kFirstFreshButton; button <= 32; ++button) {
        Shown pressed = kAtRest;
        pressed.buttons = 1u << (button - 1);
        tail.insert(tail.end(), 2, pressed);
        tail.insert(tail.end(), kRestSamples, kAtRest);
    }
    return tail;
}

// A press the player makes when the presses are scripted, and how its
// switch bounces.
struct ScriptedPress {
    Shown held;
    bool throughUpLeft;   // the hat first at 31500 for a sample
    int pressBounce[2];   // held, then released, before the hold; 0: none
    int releaseBounce[2]; // released, then held again, after the hold; 0: none
};

struct Scripted {
    std::vector<Shown> samples;
    std::string code; // what they must be learned as
};

void Add(std::vector<Shown>& samples, const Shown& shown, int count) {
    samples.insert(samples.end(), static_cast<std::size_t>(count), shown);
}

// The samples of a layout's presses and turn, with the noise and bounces
// of the records (see the input's description at the top).
Scripted ScriptedLearning(const std::uint8_t* data, std::size_t size) {
    using namespace spintap;
    const std::uint8_t shape = size > 0 ? data[0] : 0;
    const std::uint8_t first = size > 1 ? data[1] : 0;
    const int turntable = shape & 3;
    const auto turntableAxis = static_cast<Axis>(((shape >> 2) & 7) % 6);
    const auto keyAxis = static_cast<Axis>((turntableAxis + 1) % 6);
    const auto button = [first](int k) { return (first + k) % 32 + 1; };

    ControllerLayout layout{};
    for (int i = 0; i < kInputCount; ++i) {
        layout.inputs[i] = ButtonSource(button(i));
    }
    if ((shape & 0x40) != 0) {
        layout.inputs[5] = AxisLowSource(keyAxis);
    }
    if ((shape & 0x20) != 0) {
        layout.inputs[6] = HatSource(kHatLeft);
    }
    if ((shape & 0x80) != 0) {
        layout.inputs[8] = kNoSource;
    }
    if (turntable == 3) {
        layout.turntable = TurntableReading{TurntableKind::Pair, kAxisX, false,
                                            ButtonSource(button(10)), ButtonSource(button(9))};
    } else {
        layout.turntable = TurntableReading{
            turntable == 2 ? TurntableKind::AxisEnds : TurntableKind::Platter, turntableAxis,
            turntable == 1 || (turntable == 2 && first >= 128), kNoSource, kNoSource};
    }
    Scripted scripted;
    char code[kLayoutCodeSize];
    FormatLayoutCode(layout, code);
    scripted.code = code;

    Shown rest = kAtRest;
    if (turntable <= 1) {
        rest.axes[turntableAxis] = 100 * kStep;
    }
    std::vector<ScriptedPress> presses;
    for (int i = 0; i < kInputCount; ++i) {
        ScriptedPress press{rest, false, {0, 0}, {0, 0}};
        const InputSource source = layout.inputs[i];
        switch (source.kind) {
        case SourceKind::None:
            press.held.buttons = 1u << (button(0) - 1); // key 1 leaves it out
            break;
        case SourceKind::Axis: // the low end
            press.held.axes[source.axis] = 0;
            break;
        case SourceKind::Hat:
            press.held.pov = 27000;
            press.throughUpLeft = true;
            break;
        default:
            press.held.buttons = 1u << (source.button - 1);
            break;
        }
        presses.push_back(press);
    }
    if (turntable == 3) {
        for (const int k : {9, 10}) {
            ScriptedPress press{rest, false, {0, 0}, {0, 0}};
            press.held.buttons = 1u << (button(k) - 1);
            presses.push_back(press);
        }
    }

    struct Tremble {
        int axis;
        int every;
        std::size_t from;
        std::size_t count;
    };
    std::vector<Tremble> trembles;
    for (std::size_t i = 2; i + 4 <= size; i += 4) {
        const std::uint8_t op = data[i];
        const std::uint8_t which = data[i + 1];
        const std::uint8_t lo = data[i + 2];
        const std::uint8_t hi = data[i + 3];
        if (op % 2 == 0) {
            trembles.push_back(Tremble{which % 6, (op >> 1) % 8 + 1, 16u * lo, 16u * (hi + 1u)});
        } else if ((op & 2) == 0) {
            int* bounce = presses[which % presses.size()].pressBounce;
            bounce[0] = lo % 3 + 1;
            bounce[1] = hi % 4 + 1;
        } else {
            int* bounce = presses[which % presses.size()].releaseBounce;
            bounce[0] = lo % 9 + 1;
            bounce[1] = hi % 3 + 1;
        }
    }

    std::vector<Shown>& samples = scripted.samples;
    Add(samples, rest, 6);
    for (const ScriptedPress& press : presses) {
        if (press.pressBounce[0] > 0) {
            Add(samples, press.held, press.pressBounce[0]);
            Add(samples, rest, press.pressBounce[1]);
        }
        if (press.throughUpLeft) {
            Shown through = press.held;
            through.pov = 31500;
            Add(samples, through, 1);
        }
        Add(samples, press.held, 6);
        if (press.releaseBounce[0] > 0) {
            Add(samples, rest, press.releaseBounce[0]);
            Add(samples, press.held, press.releaseBounce[1]);
        }
        Add(samples, rest, 12);
    }
    if (turntable <= 1) {
        // A quarter turn, a step every second sample.
        const int way = turntable == 0 ? 1 : -1;
        for (int step = 1; step <= 64; ++step) {
            rest.axes[turntableAxis] = static_cast<DWORD>(100 + way * step) * kStep;
            Add(samples, rest, 2);
        }
    } else if (turntable == 2) {
        Shown thrown = rest;
        thrown.axes[turntableAxis] = layout.turntable.reversed ? 0 : 65535;
        Add(samples, thrown, 20);
    }
    // Still long enough for two still stretches: a platter stopped one step
    // past the place of its last counted motion, trembling one step further,
    // counts one motion more there, and is judged one stretch later.
    if (turntable != 3) {
        Add(samples, rest, 2 * kRestSamples + 20);
    }

    // One step more (less next to the top) where a tremble says so, however
    // many do; never at an end, so a press of an axis end stays clean, and
    // never into one.
    for (std::size_t n = 0; n < samples.size(); ++n) {
        for (int axis = 0; axis < 6; ++axis) {
            bool shifted = false;
            for (const Tremble& t : trembles) {
                shifted = shifted || (t.axis == axis && n >= t.from && n < t.from + t.count &&
                                      (n - t.from) / static_cast<std::size_t>(t.every) % 2 == 1);
            }
            DWORD& value = samples[n].axes[axis];
            if (shifted && value != 0 && value != 65535) {
                value = value >= 65535 - kStep ? value - kStep : value + kStep;
            }
        }
    }
    return scripted;
}

// The learned code, once read off the console, for the failure's report.
std::string learnedCode;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "learned_loop_fuzz: %s\n", what.c_str());
    if (!learnedCode.empty()) {
        std::fprintf(stderr, "  learned layout: %s\n", learnedCode.c_str());
    }
    if (std::getenv("LEARNED_LOOP_CONSOLE") != nullptr) {
        std::fwrite(standin::Console().data(), 1, standin::Console().size(), stderr);
    }
    std::abort();
}

// The run as the stand-in's joystick sees it.
enum class Phase { Assignment, Learning, Question, Learning2P, Conversion };

struct Run {
    std::vector<Shown> input;
    std::vector<Shown> tail;
    bool scripted; // the input's presses scripted: no tail
    Phase phase;
    std::size_t learningSamples;
    bool player2Pressed;
    std::size_t cycles;            // of the conversion
    std::size_t consoleSeen;       // bytes printed when the phase was last looked at
    bool learn2P;                  // the question answered on 2P
    std::size_t questionSamples;   // of the controller that answers it
    std::size_t learning2PSamples; // of 2P, in its learning
};

Run run;

const Shown& Driven(UINT id, std::size_t cycle) {
    if (run.input.empty()) {
        return kAtRest;
    }
    const std::size_t c = std::min(cycle, run.input.size() - 1);
    return run.input[id == 0 ? c : run.input.size() - 1 - c];
}

bool Printed(const char* text) {
    return standin::Console().find(text) != std::string::npos;
}

// The k-th sample a learning reads: the input, in reverse where asked, then
// the tail; whose names the learning in the failure.
standin::Reading LearningSample(std::size_t k, bool reversed, const std::string& whose) {
    if (k < run.input.size()) {
        return AsReading(run.input[reversed ? run.input.size() - 1 - k : k]);
    }
    if (k - run.input.size() >= run.tail.size()) {
        Fail(whose + (run.scripted ? " learning did not end with the scripted presses"
                                   : " learning did not end within the tail"));
    }
    return AsReading(run.tail[k - run.input.size()]);
}

standin::Reading Answer(UINT id) {
    if (run.phase != Phase::Conversion && !standin::InjectedEvents().empty()) {
        Fail("a key event sent before the conversion");
    }
    // The phase changes only with what is printed.
    const std::size_t printed = standin::Console().size();
    if (printed != run.consoleSeen) {
        run.consoleSeen = printed;
        if (run.phase == Phase::Assignment && Printed(spintap::kLearningTexts[0].header)) {
            run.phase = Phase::Learning;
        }
        if (run.phase == Phase::Learning && Printed(spintap::kChoosePlayer2Layout)) {
            run.phase = Phase::Question;
        }
        if (run.phase == Phase::Question && Printed(spintap::kLearningTexts[1].header)) {
            run.phase = Phase::Learning2P;
        }
        if (Printed(spintap::kPlayer2SameLayout) || Printed("Layout 2P = ")) {
            run.phase = Phase::Conversion;
        }
    }
    switch (run.phase) {
    case Phase::Assignment: {
        // 1P presses a button at its first sample, 2P at the first after its prompt.
        Shown s = kAtRest;
        if ((id == 0 && standin::Samples(0) == 1) ||
            (id == 1 && !run.player2Pressed && Printed(spintap::kPressPlayer2))) {
            run.player2Pressed = run.player2Pressed || id == 1;
            s.buttons = 1;
        }
        return AsReading(s);
    }
    case Phase::Learning: {
        if (id != 0) {
            Fail("the 2P controller sampled while learning");
        }
        return LearningSample(run.learningSamples++, false, "the");
    }
    case Phase::Question: {
        // Button 1 on the controller that answers, in its third to eighth
        // samples: a press answers once it has read pressed in 5.
        Shown s = kAtRest;
        if (id == (run.learn2P ? 1u : 0u)) {
            const std::size_t k = run.questionSamples++;
            if (k == kRestSamples) {
                Fail("the question not over after a press and a let-go");
            }
            s.buttons = k >= 2 && k < 8 ? 1u : 0u;
        }
        return AsReading(s);
    }
    case Phase::Learning2P: {
        if (id != 1) {
            Fail("the 1P controller sampled while 2P's layout is learned");
        }
        return LearningSample(run.learning2PSamples++, !run.scripted, "2P's");
    }
    case Phase::Conversion:
        break;
    }
    return AsReading(Driven(id, static_cast<std::size_t>(standin::Cycle())));
}

// The console from the learning on, read as a user reads it.
struct Console {
    const std::string& text;
    std::size_t at;

    bool Next(const std::string& expected) {
        if (text.compare(at, expected.size(), expected) != 0) {
            return false;
        }
        at += expected.size();
        return true;
    }
    void Expect(const std::string& expected, const char* what) {
        if (!Next(expected)) {
            Fail(std::string("the console does not show ") + what + " where expected: \"" +
                 text.substr(at, 80) + "\"");
        }
    }
    // What comes before `end`, which is passed over too.
    std::string Until(const std::string& end, const char* what) {
        const std::size_t found = text.find(end, at);
        if (found == std::string::npos) {
            Fail(std::string(what) + " without its end");
        }
        const std::string before = text.substr(at, found - at);
        at = found + end.size();
        return before;
    }
    // " OK! (SOURCE)\n": gives SOURCE; "0" for an input left out, which
    // must say so.
    std::string Source() {
        if (Next(spintap::kLearnedLeftOut)) {
            return "0";
        }
        Expect(" OK! (", "a learned source");
        const std::string source = Until(")\n", "a learned source");
        if (source == "0") {
            Fail("an input left out without the words that say so");
        }
        return source;
    }
    std::string Line() { return Until("\n", "a line"); }
};

// Reads one player's learning off the console, from its first line to its
// code, and gives the layout of the code.
spintap::ControllerLayout ReadPass(Console& console, spintap::PlayerSlot player) {
    const spintap::LearningTexts& texts = spintap::kLearningTexts[player - 1];
    console.Expect(texts.header, "the learning's first line");
    console.Expect(spintap::kLearnLayout, "the learning's intro");
    // The lines for presses of taken sources: (the input's index, or 9 for
    // the pair's first source; the field named), checked against the code.
    std::vector<std::pair<int, std::string>> answered;
    // The lines of one sample's presses of taken sources, each giving its
    // source and naming an input, then the prompt shown again; true when
    // there were any.
    const auto takenLines = [&](const char* prompt) {
        const std::string format = spintap::kSourceTaken;
        const std::size_t field = format.find("%s");
        const std::size_t name = format.find("%s", field + 2);
        const std::string open = format.substr(0, field);
        const std::string middle = format.substr(field + 2, name - field - 2);
        const std::string close = format.substr(name + 2);
        bool any = false;
        while (console.Next(open)) {
            any = true;
            const std::string source = console.Until(middle, "a taken source's line");
            const std::string input = console.Until(close, "a taken source's line");
            int by = -1;
            for (int i = 0; i <= spintap::kInputCount; ++i) {
                if (input == (i < spintap::kInputCount ? texts.inputs[i] : texts.pairHigh)) {
                    by = i;
                }
            }
            if (by < 0) {
                Fail("a taken source's line names no input: \"" + input + "\"");
            }
            answered.emplace_back(by, source);
        }
        if (any) {
            console.Expect(prompt, "the prompt again after a taken source's line");
        }
        return any;
    };
    std::vector<std::string> shown;
    for (int i = 0; i < spintap::kInputCount; ++i) {
        const char* prompt = spintap::InputPrompt(texts, i);
        console.Expect(prompt, "an input's prompt");
        while (takenLines(prompt)) {
        }
        shown.push_back(console.Source());
    }
    // At the turntable's prompt, turns judged unclear and presses of taken
    // sources, in any order.
    console.Expect(texts.turntable, "the turntable's prompt");
    for (bool more = true; more;) {
        more = takenLines(texts.turntable);
        if (console.Next(spintap::kTurntableUnclear)) {
            more = true;
            if (run.scripted) {
                Fail("a scripted turn judged unclear");
            }
        }
    }
    shown.push_back(console.Source());
    if (console.Next(texts.otherWay)) {
        while (takenLines(texts.otherWay)) {
        }
        shown.push_back(console.Source());
    }
    console.Expect(player == spintap::kPlayer1 ? "Layout = " : "Layout 2P = ", "the learned code");
    const std::string code = console.Line();
    learnedCode += (player == spintap::kPlayer1 ? "" : " 2P: ") + code;

    spintap::ControllerLayout layout{};
    if (!spintap::ParseLayoutCode(code.c_str(), layout)) {
        Fail("the learned code \"" + code + "\" does not parse");
    }
    char formatted[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layout, formatted);
    if (code != formatted) {
        Fail("the learned code \"" + code + "\" formats as \"" + formatted + "\"");
    }
    const std::vector<std::string> fields = rules::Fields(code);
    bool agree = true;
    for (int i = 0; i < spintap::kInputCount; ++i) {
        agree = agree && shown[static_cast<std::size_t>(i)] == fields[static_cast<std::size_t>(i)];
    }
    const std::string& turntable = fields[9];
    const std::size_t slash = turntable.find('/');
    if (slash != std::string::npos) {
        // The pair's high source is asked for first.
        agree = agree && shown.size() == 11 && shown[9] == turntable.substr(slash + 1) &&
                shown[10] == turntable.substr(0, slash);
    } else if (shown.size() == 11) {
        agree = agree && turntable == "0" && shown[10] == "0"; // the other way left out
    } else {
        agree = agree && shown[9] == turntable;
    }
    for (const auto& [by, source] : answered) {
        // The pair's first source: the field's part after the slash, or the
        // source shown where the other way was left out.
        const std::string field = by < spintap::kInputCount ? fields[static_cast<std::size_t>(by)]
                                  : slash != std::string::npos ? turntable.substr(slash + 1)
                                                               : shown[9];
        if (field != source) {
            Fail("a taken source's line gives " + source + " to " + std::to_string(by) +
                 ", whose field is " + field);
        }
    }
    if (!agree) {
        std::string list;
        for (const std::string& s : shown) {
            list += " " + s;
        }
        Fail("the sources shown," + list + ", are not the code's, " + code);
    }
    return layout;
}

// Reads the learning off the console and gives each player's layout.
void CheckLearning(const std::string& delays, bool invalidCode,
                   spintap::ControllerLayout (&layouts)[2]) {
    const std::string& text = standin::Console();
    if (invalidCode && text.compare(0, std::strlen(spintap::kLayoutCodeInvalid),
                                    spintap::kLayoutCodeInvalid) != 0) {
        Fail("an invalid code without its line first");
    }
    const std::size_t learning = text.find(spintap::kLearningTexts[0].header);
    if (learning == std::string::npos) {
        Fail("no learning on the console");
    }
    Console console{text, learning};
    layouts[0] = ReadPass(console, spintap::kPlayer1);
    console.Expect(spintap::kChoosePlayer2Layout, "the question whether 2P is learned too");
    char codes[2][spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layouts[0], codes[0]);
    char nextTime[512];
    if (run.learn2P) {
        layouts[1] = ReadPass(console, spintap::kPlayer2);
        spintap::FormatLayoutCode(layouts[1], codes[1]);
        std::snprintf(nextTime, sizeof nextTime, spintap::kStartNextTimeTwoCodes, delays.c_str(),
                      codes[0], codes[1]);
    } else {
        console.Expect(spintap::kPlayer2SameLayout, "the answer that 2P uses 1P's layout");
        console.Expect(spintap::kLearnPlayer2NextTime, "how to learn 2P's layout next time");
        layouts[1] = layouts[0];
        std::snprintf(nextTime, sizeof nextTime, spintap::kStartNextTime, delays.c_str(), codes[0]);
    }
    console.Expect(nextTime, "the line that starts with the codes");
    console.Expect(spintap::kStartsInThreeSeconds, "the start message");
}

// The learning and the question sleep under the loop's timer resolution:
// each of their sleeps between a timeBeginPeriod(1) and a timeEndPeriod(1),
// nothing raised twice, and nothing left raised at the start pause.
void CheckTimerResolution() {
    bool raised = false;
    bool learning = false;
    const std::string header = spintap::kLearningTexts[0].header;
    std::size_t printed = 0;
    for (const standin::Call& call : standin::Calls()) {
        switch (call.kind) {
        case standin::CallKind::Print:
            printed += call.argument;
            learning = learning || standin::Console().find(header) < printed;
            break;
        case standin::CallKind::TimeBeginPeriod:
            if (raised || call.argument != 1) {
                Fail("the timer resolution raised twice, or not to 1 ms");
            }
            raised = true;
            break;
        case standin::CallKind::TimeEndPeriod:
            if (!raised || call.argument != 1) {
                Fail("the timer resolution lowered where it was not raised to 1 ms");
            }
            raised = false;
            break;
        case standin::CallKind::Sleep:
            if (call.argument == 3000) {
                if (raised) {
                    Fail("the timer resolution still raised at the start pause");
                }
                return;
            }
            if (learning && !raised) {
                Fail("a sleep of the learning or the question at the default timer resolution");
            }
            break;
        default:
            break;
        }
    }
    Fail("no start pause");
}

// The rules for a sample, read with a layout.

bool HatPoints(DWORD pov, int direction) {
    switch (direction) {
    case 0:
        return pov <= 4500 || (pov >= 31500 && pov <= 35999);
    case 1:
        return pov >= 4500 && pov <= 13500;
    case 2:
        return pov >= 13500 && pov <= 22500;
    default:
        return pov >= 22500 && pov <= 31500;
    }
}

bool Pressed(const Shown& s, spintap::InputSource source) {
    using spintap::SourceKind;
    switch (source.kind) {
    case SourceKind::None:
        return false;
    case SourceKind::Button:
        return (s.buttons & 1u << (source.button - 1)) != 0;
    case SourceKind::Axis:
        return s.axes[source.axis] == (source.end == spintap::AxisEnd::Low ? 0u : 65535u);
    case SourceKind::Hat:
        return HatPoints(s.pov, source.hat);
    }
    return false;
}

struct Player {
    rules::Platter platter;
    rules::Debounce turntable;
    rules::Debounce keys[spintap::kInputCount];
};

// The turntable's direction before the debounce: 0 idle, 1 low, 2 high.
int RawTurntable(const Shown& s, const spintap::TurntableReading& t, Player& player) {
    using spintap::TurntableKind;
    int raw = 0;
    switch (t.kind) {
    case TurntableKind::None:
        return 0;
    case TurntableKind::AxisEnds:
        raw = s.axes[t.axis] == 0 ? 1 : s.axes[t.axis] == 65535 ? 2 : 0;
        break;
    case TurntableKind::Platter:
        raw = player.platter.Next(s.fails, static_cast<std::int32_t>(s.axes[t.axis]));
        break;
    case TurntableKind::Pair: {
        const bool low = Pressed(s, t.low);
        const bool high = Pressed(s, t.high);
        return low == high ? 0 : low ? 1 : 2;
    }
    }
    return t.reversed && raw != 0 ? 3 - raw : raw;
}

// The key events, replayed cycle by cycle against the rules.
void CheckConversion(const spintap::ControllerLayout (&layouts)[2], std::int32_t turntableDelay,
                     std::int32_t keyDelay) {
    struct Key {
        int vk;
        int player; // 0 1P, 1 2P
        int input;  // 0 to 8, or -1 low and -2 high turntable key
    };
    std::vector<Key> keys;
    for (int p = 0; p < 2; ++p) {
        keys.push_back(Key{spintap::TurntableKeys(p + 1, spintap::kTurntableLow), p, -1});
        keys.push_back(Key{spintap::TurntableKeys(p + 1, spintap::kTurntableHigh), p, -2});
        for (int i = 0; i < spintap::kInputCount; ++i) {
            keys.push_back(Key{spintap::KeyMap(p + 1, i), p, i});
        }
    }
    constexpr int kKeyCodes = 256;
    int owner[kKeyCodes]; // index in keys, -1 for a key no input sends
    std::fill(std::begin(owner), std::end(owner), -1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        owner[keys[k].vk] = static_cast<int>(k);
    }
    bool down[kKeyCodes] = {};
    Player players[2];
    const std::vector<standin::InjectedEvent>& events = standin::InjectedEvents();
    std::size_t next = 0;
    for (std::size_t c = 0; c <= run.cycles; ++c) {
        for (; next < events.size() && static_cast<std::size_t>(events[next].cycle) == c; ++next) {
            const KEYBDINPUT& ki = events[next].record.ki;
            const bool press = (ki.dwFlags & KEYEVENTF_KEYUP) == 0;
            if (ki.wVk >= kKeyCodes || owner[ki.wVk] < 0) {
                Fail("a key event of another key, cycle " + std::to_string(c));
            }
            if (down[ki.wVk] == press) {
                Fail(std::string(press ? "a key pressed while down" : "a key released while up") +
                     ", cycle " + std::to_string(c));
            }
            if (press && c == run.cycles) {
                Fail("a key pressed after the last cycle");
            }
            down[ki.wVk] = press;
            const int p = keys[static_cast<std::size_t>(owner[ki.wVk])].player + 1;
            if (down[spintap::TurntableKeys(p, spintap::kTurntableLow)] &&
                down[spintap::TurntableKeys(p, spintap::kTurntableHigh)]) {
                Fail("both turntable keys of " + std::to_string(p) + "P down, cycle " +
                     std::to_string(c));
            }
        }
        if (c == run.cycles) {
            break;
        }
        int turntable[2];
        for (UINT p = 0; p < 2; ++p) {
            const Shown& s = Driven(p, c);
            Player& player = players[p];
            turntable[p] = player.turntable.Next(
                s.fails, RawTurntable(s, layouts[p].turntable, player), turntableDelay);
        }
        for (const Key& key : keys) {
            const auto p = static_cast<std::size_t>(key.player);
            bool expected;
            if (key.input < 0) {
                expected = turntable[p] == -key.input;
            } else {
                const Shown& s = Driven(static_cast<UINT>(p), c);
                const auto i = static_cast<std::size_t>(key.input);
                expected = players[p].keys[i].Next(
                               s.fails, Pressed(s, layouts[p].inputs[i]) ? 1 : 0, keyDelay) != 0;
            }
            if (down[key.vk] != expected) {
                Fail(std::string(expected ? "no key down where the rules give one"
                                          : "a key down that the rules do not give") +
                     ": " + std::to_string(p + 1) + "P, " +
                     (key.input < 0 ? "turntable " + std::to_string(-key.input)
                                    : "input " + std::to_string(key.input)) +
                     ", cycle " + std::to_string(c));
            }
        }
    }
    if (next != events.size()) {
        Fail("key events after the final release");
    }
    for (const Key& key : keys) {
        if (down[key.vk]) {
            Fail("a key still down at the end");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int given = data[0] >> 6;
    const std::int32_t turntableDelay = given >= 1 ? data[0] & 7 : 0;
    const std::int32_t keyDelay = given >= 2 ? (data[0] >> 3) & 7 : 0;
    const std::string t = std::to_string(data[0] & 7);
    const std::string k = std::to_string((data[0] >> 3) & 7);
    std::vector<std::string> args{"spintap-any"};
    std::string delays; // as the next-time line gives them
    if (given == 1) {
        args.push_back(t);
        delays = " " + t;
    } else if (given >= 2) {
        args.push_back(t);
        if (given == 3) {
            args.push_back("0,0");
        }
        args.push_back(k);
        delays = " " + t + " " + k;
    }

    const bool scripted = size >= 2 && data[1] == kScriptedPresses;
    Scripted script;
    if (scripted) {
        script = ScriptedLearning(data + 2, size - 2);
        run = Run{script.samples,
                  {},
                  true,
                  Phase::Assignment,
                  0,
                  false,
                  0,
                  0,
                  size >= 4 && (size - 4) % 4 != 0,
                  0,
                  0};
    } else {
        run = Run{ReadSamples(data + 1, size - 1),
                  Tail(),
                  false,
                  Phase::Assignment,
                  0,
                  false,
                  0,
                  0,
                  (size - 1) % 4 != 0,
                  0,
                  0};
    }
    learnedCode.clear();
    run.cycles = run.input.size() + 2;
    standin::Reset();
    standin::script().joystickCount = [] { return 2u; };
    standin::script().joystick = Answer;
    standin::script().consoleKey = [] {
        return run.phase == Phase::Conversion &&
               static_cast<std::size_t>(standin::Cycle()) >= run.cycles;
    };
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    const int status = spintap::RunAnyConverter(static_cast<int>(args.size()), argv.data());
    if (status != 0) {
        Fail("the exit status is not 0");
    }
    if (run.phase != Phase::Conversion ||
        static_cast<std::size_t>(standin::Cycle()) != run.cycles) {
        Fail("the conversion ran another number of cycles");
    }
    spintap::ControllerLayout layouts[2];
    CheckLearning(delays, given == 3, layouts);
    CheckTimerResolution();
    const std::string expected = script.code + (run.learn2P ? " 2P: " + script.code : "");
    if (scripted && learnedCode != expected) {
        Fail("the scripted presses are " + expected + ", learned as " + learnedCode);
    }
    CheckConversion(layouts, turntableDelay, keyDelay);
    standin::script() = standin::Script{};
    return 0;
}
