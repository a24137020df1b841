// The command line, fuzzed: any number of arguments made of any bytes
// (invalid UTF-8, Shift-JIS lead bytes, digit strings of any length, options
// and their look-alikes). spintap, which takes no options, and
// spintap-analog, which takes /steps and /hold, each run on the stand-in up
// to the start of the conversion; what they print before the assignment (or
// the help alone), what ParseDelay gives and what ReadOptions takes out with
// spintap-any's options must be what the rules give, worked out here on
// their own, and the sanitizers stop any crash, overflow or undefined
// behaviour on the way.
//
// Input: the arguments after the program name, each ended by a NUL byte;
// bytes after the last NUL make one more argument. So the empty input is no
// argument, "\0" one empty argument, "5\0" and "5" the argument 5.
#include "delay_arguments.h"
#include "entry.h"
#include "nul_arguments.h"
#include "options.h"
#include "standin.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

// The rules for a delay: ASCII digits alone, the empty text 0, and nothing
// above 2147483647.
struct Delay {
    bool valid;
    std::int32_t value;
};

Delay RuleFor(const std::string& text) {
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return {false, 0};
        }
        if (!tooLarge) {
            value = value * 10 + static_cast<std::uint64_t>(ch - '0');
            tooLarge = value > 2147483647u;
        }
    }
    if (tooLarge) {
        return {false, 0};
    }
    return {true, static_cast<std::int32_t>(value)};
}

// The console texts as a user reads them, converted to code page 932 once.
std::string ShiftJis(const char* utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "arguments_fuzz: no iconv from UTF-8 to CP932\n");
        std::abort();
    }
    std::string in(utf8);
    std::string out(in.size() * 2 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        std::fprintf(stderr, "arguments_fuzz: cannot convert \"%s\"\n", utf8);
        std::abort();
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

struct Texts {
    std::string usage; // the four lines printed without arguments
    std::string invalidOnly;
    std::string invalidFirst;
    std::string invalidSecond;
    std::string setUpPlayer1; // the first thing the assignment prints
    std::string badSteps;     // the options' bad values
    std::string badHold;
    std::string badLearn;
    std::string repeated;  // after the argument; the option's name follows
    std::string once;      // after the name
    std::string helpFirst; // spintap-analog's help: its first line and its last
    std::string helpLast;
};

const Texts& texts() {
    static const Texts t{
        ShiftJis("引数がありませんでした。遅延なしで実行します。\n"
                 "遅延を有効にするには一つないし二つの正の整数を引数として実行してください。\n"
                 "「SPINTAP ターンテーブルの遅延」\n"
                 "「SPINTAP ターンテーブルの遅延 鍵盤の遅延」\n"),
        ShiftJis("引数の値が不正です。遅延なしで実行します。\n"),
        ShiftJis("第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n"),
        ShiftJis("第2引数の値が不正です。鍵盤の遅延なしで実行します。\n"),
        ShiftJis("1Pの設定を行います。\n"),
        ShiftJis("/steps の値が正しくありません。1から8までの数で指定してください。"
                 "既定の2で実行します。\n"),
        ShiftJis("/hold の値が正しくありません。10から500までの数で指定してください。"
                 "既定の100で実行します。\n"),
        ShiftJis("/learn の値が正しくありません。指定できるのは /learn:2p だけです。"
                 "この指定なしで実行します。\n"),
        ShiftJis(" は使いません。/"),
        ShiftJis(" は1回だけ指定できます。\n"),
        ShiftJis("spintap-analog の起動のしかた：\n"),
        ShiftJis(".\\spintap-analog.exe /steps:3 /hold:200\n"),
    };
    return t;
}

// The options' rules: "/" and a name in any case (ASCII letters folded),
// then nothing or ":" and the value; a number of ASCII digits alone, not
// empty, in its range (a number beyond the 32 bits out of it), or the word
// "2p" in any case. The first time counts, a bad value with the default;
// every later time is told and ignored. The help, anywhere, is the help
// alone.
struct OptionRule {
    const char* name;
    long long lowest;
    long long highest;
    int fallback;
    bool word;
};
const OptionRule kRules[] = {
    {"steps", 1, 8, 2, false}, {"hold", 10, 500, 100, false}, {"learn", 0, 0, 0, true}};

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return folded;
}

bool IsHelp(const std::string& argument) {
    const std::string folded = Folded(argument);
    return folded == "/?" || folded == "-?" || folded == "/h" || folded == "/help";
}

bool ValidValue(const OptionRule& rule, const std::string& value) {
    if (rule.word) {
        return Folded(value) == "2p";
    }
    if (value.empty()) {
        return false;
    }
    // Leading zeros count for nothing, however many; past the range, the
    // number stays past it.
    long long number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number > rule.highest ? number : number * 10 + (c - '0');
    }
    return number >= rule.lowest && number <= rule.highest;
}

struct OptionsModel {
    bool help = false;
    std::vector<std::string> others; // the arguments left, in order
    std::string told;                // the options' lines
    int given[3] = {0, 0, 0};        // 0 not given, 1 valid, 2 bad
    int values[3] = {2, 100, 0};
};

OptionsModel ModelOptions(const std::vector<std::string>& args, int rules) {
    OptionsModel model;
    for (const std::string& a : args) {
        model.help = model.help || IsHelp(a);
    }
    if (model.help) {
        return model;
    }
    for (const std::string& a : args) {
        const std::size_t colon = a.find(':');
        int known = -1;
        if (!a.empty() && a[0] == '/') {
            const std::string name =
                Folded(colon == std::string::npos ? a.substr(1) : a.substr(1, colon - 1));
            for (int r = 0; r < rules; ++r) {
                known = name == kRules[r].name ? r : known;
            }
        }
        if (known < 0) {
            model.others.push_back(a);
            continue;
        }
        const OptionRule& rule = kRules[known];
        if (model.given[known] != 0) {
            model.told += a + texts().repeated + rule.name + texts().once;
            continue;
        }
        const std::string value = colon == std::string::npos ? "" : a.substr(colon + 1);
        if (colon != std::string::npos && ValidValue(rule, value)) {
            model.given[known] = 1;
            model.values[known] = rule.word ? 1 : std::atoi(value.c_str());
        } else {
            model.given[known] = 2;
            model.told += known == 0   ? texts().badSteps
                          : known == 1 ? texts().badHold
                                       : texts().badLearn;
        }
    }
    return model;
}

// What the program prints before the assignment, by the argument cases;
// `feel` after the delay lines.
std::string ExpectedStart(const std::vector<std::string>& args, const std::string& feel = "") {
    std::string text;
    std::int32_t turntable = 0;
    std::int32_t key = 0;
    if (args.empty()) {
        text += texts().usage;
    } else if (args.size() == 1) {
        const Delay only = RuleFor(args[0]);
        text += only.valid ? "" : texts().invalidOnly;
        turntable = only.value;
    } else if (args.size() == 2) {
        const Delay first = RuleFor(args[0]);
        const Delay second = RuleFor(args[1]);
        text += first.valid ? "" : texts().invalidFirst;
        text += second.valid ? "" : texts().invalidSecond;
        turntable = first.value;
        key = second.value;
    } // three or more: nothing printed, both delays 0
    char lines[96];
    std::snprintf(lines, sizeof lines, "\nTurntable Delay = %d ms\nKey Delay       = %d ms\n",
                  static_cast<int>(turntable), static_cast<int>(key));
    return text + lines + feel + texts().setUpPlayer1;
}

void Hex(const char* label, const std::string& bytes) {
    std::fprintf(stderr, "%s (%zu bytes):", label, bytes.size());
    for (std::size_t i = 0; i < bytes.size() && i < 512; ++i) {
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(bytes[i]));
    }
    std::fprintf(stderr, "\n");
}

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args) {
    std::fprintf(stderr, "arguments_fuzz: %s; %zu arguments\n", what, args.size());
    for (const std::string& a : args) {
        Hex("  argument", a);
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    texts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = bytes::SplitAtNul(data, size);

    for (const std::string& a : args) {
        const spintap::ParsedDelay parsed = spintap::ParseDelay(a.c_str());
        const Delay rule = RuleFor(a);
        if (parsed.valid != rule.valid || (rule.valid && parsed.value != rule.value)) {
            Fail("ParseDelay disagrees with the rules", {a});
        }
    }

    // spintap-any's options, read on their own.
    const OptionsModel anyModel = ModelOptions(args, 3);
    {
        standin::Reset();
        std::vector<const char*> argv{"spintap-any"};
        for (const std::string& a : args) {
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        static spintap::OtherArguments others;
        const spintap::Options read = spintap::ReadOptions(
            static_cast<int>(args.size() + 1), argv.data(),
            spintap::kFeelOptions | spintap::OptionBit(spintap::kOptionLearn), others);
        if (read.help != anyModel.help) {
            Fail("ReadOptions disagrees with the rules on the help", args);
        }
        if (!read.help) {
            std::vector<std::string> left;
            for (int i = 1; i < others.argc; ++i) {
                left.push_back(others.argv[i]);
            }
            if (left != anyModel.others || others.argv[others.argc] != nullptr ||
                standin::Console() != anyModel.told) {
                Fail("ReadOptions takes out other arguments or tells other lines", args);
            }
            for (int i = 0; i < spintap::kOptionCount; ++i) {
                if (static_cast<int>(read.given[i]) != anyModel.given[i] ||
                    read.values[i] != anyModel.values[i]) {
                    Fail("ReadOptions gives other values", args);
                }
            }
        }
    }

    // spintap with every argument read as ever, then spintap-analog with the
    // options taken out.
    for (const bool analog : {false, true}) {
        // One controller, pressed at its first sample and let go at once; a
        // key waits in the console, so the run ends without a polling cycle.
        standin::Reset();
        standin::script().joystickCount = [] { return 1u; };
        standin::script().joystick = [](UINT) {
            standin::Reading r;
            r.buttons = standin::Samples(0) == 1 ? 1u : 0u;
            return r;
        };
        standin::script().consoleKey = [] { return true; };

        std::vector<const char*> argv{analog ? "spintap-analog" : "spintap"};
        for (const std::string& a : args) {
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        const int status =
            spintap::RunConverter(static_cast<int>(args.size() + 1), argv.data(),
                                  analog ? spintap::kAnalogLayout : spintap::kAdapterLayout,
                                  nullptr, analog ? spintap::kAnalogOptions : spintap::kNoOptions);
        if (status != 0) {
            Fail("the exit status is not 0", args);
        }

        const std::string& console = standin::Console();
        const OptionsModel model = analog ? ModelOptions(args, 2) : OptionsModel{};
        if (model.help) {
            const std::string& first = texts().helpFirst;
            const std::string& last = texts().helpLast;
            bool called = false;
            for (const standin::Call& call : standin::Calls()) {
                called = called || call.kind != standin::CallKind::Print;
            }
            if (console.compare(0, first.size(), first) != 0 || console.size() < last.size() ||
                console.compare(console.size() - last.size(), last.size(), last) != 0 || called) {
                Fail("the help is not all that spintap-analog does", args);
            }
        } else {
            std::string feel;
            if (model.given[0] != 0 || model.given[1] != 0) {
                char lines[96];
                std::snprintf(lines, sizeof lines,
                              "Turntable Steps = %d\nTurntable Hold  = %d ms\n", model.values[0],
                              model.values[1]);
                feel = lines;
            }
            const std::string expected =
                model.told + ExpectedStart(analog ? model.others : args, feel);
            if (console.compare(0, expected.size(), expected) != 0) {
                Hex("expected", expected);
                Hex("printed ", console.substr(0, expected.size() + 16));
                Fail(analog ? "spintap-analog's console differs from the rules"
                            : "the console differs from the rules",
                     args);
            }
        }
        standin::script() = standin::Script{};
    }
    return 0;
}
