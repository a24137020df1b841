// The command line, fuzzed: any number of arguments made of any bytes
// (invalid UTF-8, Shift-JIS lead bytes, digit strings of any length). The
// whole program runs on the stand-in up to the start of the conversion; what
// it prints before the assignment and what ParseDelay gives must be what the
// rules give, worked out here on their own, and the sanitizers stop any
// crash, overflow or undefined behaviour on the way.
//
// Input: the arguments after the program name, each ended by a NUL byte;
// bytes after the last NUL make one more argument. So the empty input is no
// argument, "\0" one empty argument, "5\0" and "5" the argument 5.
#include "delay_arguments.h"
#include "entry.h"
#include "nul_arguments.h"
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
    };
    return t;
}

// What the program prints before the assignment, by the argument cases.
std::string ExpectedStart(const std::vector<std::string>& args) {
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
    return text + lines + texts().setUpPlayer1;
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

    // One controller, pressed at its first sample and let go at once; a key
    // waits in the console, so the run ends without a polling cycle.
    standin::Reset();
    standin::script().joystickCount = [] { return 1u; };
    standin::script().joystick = [](UINT) {
        standin::Reading r;
        r.buttons = standin::Samples(0) == 1 ? 1u : 0u;
        return r;
    };
    standin::script().consoleKey = [] { return true; };

    std::vector<const char*> argv{"spintap"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    const int status = spintap::RunConverter(static_cast<int>(args.size() + 1), argv.data(),
                                             spintap::kAdapterLayout, nullptr);
    if (status != 0) {
        Fail("the exit status is not 0", args);
    }

    const std::string expected = ExpectedStart(args);
    const std::string& console = standin::Console();
    if (console.compare(0, expected.size(), expected) != 0) {
        Hex("expected", expected);
        Hex("printed ", console.substr(0, expected.size() + 16));
        Fail("the console differs from the rules", args);
    }
    standin::script() = standin::Script{};
    return 0;
}
