// The layout code, fuzzed: ParseLayoutCode on any bytes. Each input is read
// twice, as a code itself and as the recipe of a code built from fields that
// are mostly valid, so that duplicates, axis clashes, case, leading zeros
// and reversals come up far more often than in random bytes. For each code:
//
// - what ParseLayoutCode accepts is what the rules, worked out here on their
//   own, accept: at most 200 bytes, all below 0x80, ten fields split at
//   commas, each a valid source, no source twice, no key on an axis that
//   the turntable reads (all of it, or one end as a pair's source), no none
//   in a pair, no "-0";
// - a code it refuses leaves the layout as it was;
// - a code it accepts formats (FormatLayoutCode) to the code the rules write:
//   lower case, numbers without leading zeros, a pair as low/high; and that
//   code parses back to the same layout and formats the same again;
// - IsLayoutCode holds exactly for a code with a comma in it: ASCII, or
//   "，" or "、" read as code page 932 characters (a lead byte 0x81 to 0x9F
//   or 0xE0 to 0xFC and a trail byte 0x40 to 0x7E or 0x80 to 0xFC make one).
//
// Input: the bytes up to the first NUL (or all of them) are the first code.
// The second is built from the input's first 13 bytes (0 for a missing one):
// bytes 0 to 8 the key fields, each from a table of fields (bit 7 writes it in
// upper case); byte 9 the turntable: bits 0 and 1 its kind (axis ends,
// platter, pair, none), bit 2 a leading '-', bits 3 to 5 the axis (6 and 7
// give a letter that is no axis), bit 7 upper case; bytes 10 and 11 the two
// sources of a pair; byte 12 the number of fields: 0 ten, 1 nine, 2 eleven
// (its value % 3).
//
// Then spintap-any's command line, sorted by ReadLayoutArguments, against
// the rules on their own: the first and second argument with a comma after
// the program's path are 1P's and 2P's codes, valid as the rules above say;
// with none, the last twenty arguments joined with commas in two tens, if
// the first ten are valid (2P's code valid or not), or else the last ten if
// they are, are the codes; the other arguments, in order, are the delay
// arguments. The arguments: the input split at every NUL (bytes after the
// last make one more), then, by bits 2 and 3 of byte 12, nothing more (0),
// the second code's fields one an argument (1), twice (2), or the second
// code whole (3), its commas full-width where bit 5 is set ("，", or "、"
// where bit 6 is too); the program's path holds a comma where bit 4 is set.
#include "code_fields.h"
#include "controller_layout.h"
#include "layout_arguments.h"
#include "layout_code.h"
#include "nul_arguments.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The rules for a code, on their own.

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAxisLetter(char c) {
    return c != '\0' && std::strchr("xyzruv", Lower(c)) != nullptr;
}

// A key source as the rules write it ("4", "x-", "hl", "0"), or "" when the
// field is none of them.
std::string SourceField(const std::string& field) {
    if (field.empty()) {
        return "";
    }
    bool digits = true;
    for (const char c : field) {
        digits = digits && c >= '0' && c <= '9';
    }
    if (digits) {
        std::size_t first = field.find_first_not_of('0');
        if (first == std::string::npos) {
            return "0";
        }
        const std::string number = field.substr(first);
        if (number.size() > 2 || (number.size() == 2 && number > "32")) {
            return "";
        }
        return number;
    }
    if (field.size() != 2) {
        return "";
    }
    const char a = Lower(field[0]);
    const char b = Lower(field[1]);
    if (IsAxisLetter(a) && (b == '-' || b == '+')) {
        return std::string{a, b};
    }
    if (a == 'h' && b != '\0' && std::strchr("urdl", b) != nullptr) {
        return std::string{a, b};
    }
    return "";
}

struct RuledCode {
    bool valid;
    std::string code; // as the rules write it, when valid
};

RuledCode RuleFor(const std::string& code) {
    const RuledCode invalid{false, ""};
    if (code.size() > 200) {
        return invalid;
    }
    for (const char c : code) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return invalid;
        }
    }
    const std::vector<std::string> fields = rules::Fields(code);
    if (fields.size() != 10) {
        return invalid;
    }
    std::vector<std::string> sources; // every source the layout reads, none left out
    std::string written;
    for (std::size_t i = 0; i < 9; ++i) {
        const std::string source = SourceField(fields[i]);
        if (source.empty()) {
            return invalid;
        }
        if (source != "0") {
            sources.push_back(source);
        }
        written += source + ",";
    }

    const std::size_t keySources = sources.size();
    std::string turntable = fields[9];
    const bool reversed = !turntable.empty() && turntable[0] == '-';
    if (reversed) {
        turntable.erase(0, 1);
    }
    char turntableAxis = '\0'; // the axis an axis turntable reads
    const std::size_t slash = turntable.find('/');
    if (slash != std::string::npos) {
        std::string low = SourceField(turntable.substr(0, slash));
        std::string high = SourceField(turntable.substr(slash + 1));
        if (low.empty() || high.empty() || low == "0" || high == "0") {
            return invalid;
        }
        if (reversed) {
            std::swap(low, high);
        }
        sources.push_back(low);
        sources.push_back(high);
        written += low + "/" + high;
    } else if ((turntable.size() == 1 || (turntable.size() == 2 && turntable[1] == '~')) &&
               IsAxisLetter(turntable[0])) {
        turntableAxis = Lower(turntable[0]);
        written += (reversed ? "-" : "") + std::string{turntableAxis} + turntable.substr(1);
    } else if (!reversed && SourceField(turntable) == "0") {
        written += "0";
    } else {
        return invalid;
    }

    // The axes the turntable reads: all of one, or those of its pair's
    // sources ("x+" in "x+/9").
    std::string turntableAxes{turntableAxis};
    for (std::size_t i = keySources; i < sources.size(); ++i) {
        if (IsAxisLetter(sources[i][0])) {
            turntableAxes += sources[i][0];
        }
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (i < keySources && IsAxisLetter(sources[i][0]) &&
            turntableAxes.find(sources[i][0]) != std::string::npos) {
            return invalid; // a key on an axis that the turntable reads too
        }
        for (std::size_t j = i + 1; j < sources.size(); ++j) {
            if (sources[i] == sources[j]) {
                return invalid;
            }
        }
    }
    return RuledCode{true, written};
}

// The second code, built from fields.

const char* const kKeyFields[] = {
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",   "9",   "10",  "11", "12",   "13",
    "14", "15", "16", "17", "18", "19", "20", "21", "22",  "23",  "24",  "25", "26",   "27",
    "28", "29", "30", "31", "32", "00", "01", "07", "032", "33",  "40",  "99", "0033", "x-",
    "x+", "y-", "y+", "z-", "z+", "r-", "r+", "u-", "u+",  "v-",  "v+",  "hu", "hr",   "hd",
    "hl", "",   "x",  "h",  "hx", "x~", "-1", "w-", "1 ",  "x-~", "1/2", "+3",
};
constexpr std::size_t kKeyFieldCount = sizeof kKeyFields / sizeof kKeyFields[0];

std::string Cased(std::string text, bool upper) {
    if (upper) {
        for (char& c : text) {
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return text;
}

std::string KeyField(std::uint8_t b) {
    return Cased(kKeyFields[(b & 0x7F) % kKeyFieldCount], (b & 0x80) != 0);
}

std::string BuiltCode(const std::uint8_t* data, std::size_t size) {
    std::uint8_t b[13] = {};
    std::memcpy(b, data, size < sizeof b ? size : sizeof b);
    std::vector<std::string> fields;
    for (int i = 0; i < 9; ++i) {
        fields.push_back(KeyField(b[i]));
    }
    const std::uint8_t t = b[9];
    std::string turntable = (t & 4) != 0 ? "-" : "";
    const char axis = "xyzruvwq"[(t >> 3) & 7];
    switch (t & 3) {
    case 0:
        turntable += axis;
        break;
    case 1:
        turntable += std::string{axis} + "~";
        break;
    case 2:
        turntable += KeyField(b[10]) + "/" + KeyField(b[11]);
        break;
    default:
        turntable += "0";
        break;
    }
    fields.push_back(Cased(turntable, (t & 0x80) != 0));
    if (b[12] % 3 == 1) {
        fields.pop_back();
    } else if (b[12] % 3 == 2) {
        fields.push_back(KeyField(b[10]));
    }
    std::string code;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        code += (i == 0 ? "" : ",") + fields[i];
    }
    return code;
}

// The checks.

static_assert(std::has_unique_object_representations_v<spintap::ControllerLayout>,
              "a layout compared byte for byte has no padding");

[[noreturn]] void Fail(const char* what, const std::string& code, const char* detail = "") {
    std::fprintf(stderr, "layout_code_fuzz: %s %s\n  code (%zu bytes):", what, detail, code.size());
    for (const char c : code) {
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    }
    std::fprintf(stderr, "\n  as text: \"%s\"\n", code.c_str());
    std::abort();
}

// The text's characters in code page 932, each one or two bytes.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const unsigned char next =
            i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool two = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) &&
                         ((next >= 0x40 && next <= 0x7E) || (next >= 0x80 && next <= 0xFC));
        characters.push_back(text.substr(i, two ? 2 : 1));
        i += two ? 2 : 1;
    }
    return characters;
}

bool HoldsAComma(const std::string& argument) {
    for (const std::string& c : Characters(argument)) {
        if (c == "," || c == "\x81\x43" || c == "\x81\x41") {
            return true;
        }
    }
    return false;
}

void Check(const std::string& code) {
    if (spintap::IsLayoutCode(code.c_str()) != HoldsAComma(code)) {
        Fail("IsLayoutCode disagrees with the commas", code);
    }
    spintap::ControllerLayout layout = spintap::kAnalogLayout;
    const bool parsed = spintap::ParseLayoutCode(code.c_str(), layout);
    const RuledCode rule = RuleFor(code);
    if (parsed != rule.valid) {
        Fail(parsed ? "ParseLayoutCode takes a code the rules refuse"
                    : "ParseLayoutCode refuses a code the rules take",
             code, rule.code.c_str());
    }
    if (!parsed) {
        if (std::memcmp(&layout, &spintap::kAnalogLayout, sizeof layout) != 0) {
            Fail("a refused code changed the layout", code);
        }
        return;
    }
    char written[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layout, written);
    if (rule.code != written) {
        Fail("FormatLayoutCode writes another code than the rules:", code, written);
    }
    spintap::ControllerLayout again = spintap::kAdapterLayout;
    if (!spintap::ParseLayoutCode(written, again)) {
        Fail("the formatted code does not parse:", code, written);
    }
    if (!(again == layout)) {
        Fail("the formatted code parses to another layout:", code, written);
    }
    char rewritten[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(again, rewritten);
    if (std::strcmp(written, rewritten) != 0) {
        Fail("the formatted code formats otherwise:", code, rewritten);
    }
}

// The command line.

std::string Joined(const std::vector<std::string>& args, std::size_t from) {
    std::string code;
    for (std::size_t i = from; i < from + 10; ++i) {
        code += (i == from ? "" : ",") + args[i];
    }
    return code;
}

[[noreturn]] void FailArguments(const char* what, const std::vector<std::string>& args) {
    std::fprintf(stderr, "layout_code_fuzz: %s; %zu arguments after the path:\n", what,
                 args.size());
    for (const std::string& a : args) {
        std::fprintf(stderr, "  \"%s\"\n", a.c_str());
    }
    std::abort();
}

void CheckArguments(const std::string& path, const std::vector<std::string>& args) {
    // What the rules give: each player's code as written, or none; and the
    // arguments left as delays, by index.
    const std::string* codes[2] = {nullptr, nullptr};
    std::string joined[2];
    std::vector<std::size_t> delays;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool comma = HoldsAComma(args[i]);
        if (comma && codes[0] == nullptr) {
            codes[0] = &args[i];
        } else if (comma && codes[1] == nullptr) {
            codes[1] = &args[i];
        } else {
            delays.push_back(i);
        }
    }
    if (codes[0] == nullptr) {
        const std::size_t n = args.size();
        std::size_t split = 0;
        if (n >= 20 && RuleFor(Joined(args, n - 20)).valid) {
            joined[0] = Joined(args, n - 20);
            joined[1] = Joined(args, n - 10);
            split = 20;
        } else if (n >= 10 && RuleFor(Joined(args, n - 10)).valid) {
            joined[0] = Joined(args, n - 10);
            split = 10;
        }
        for (int p = 0; p < 2; ++p) {
            codes[p] = joined[p].empty() ? nullptr : &joined[p];
        }
        delays.resize(n - split);
    }

    std::vector<const char*> argv{path.c_str()};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    spintap::LayoutArguments read;
    spintap::ReadLayoutArguments(static_cast<int>(args.size() + 1), argv.data(), read);

    for (int p = 0; p < 2; ++p) {
        const RuledCode rule = codes[p] != nullptr ? RuleFor(*codes[p]) : RuledCode{false, ""};
        const spintap::CodeGiven given = codes[p] == nullptr ? spintap::CodeGiven::None
                                         : rule.valid        ? spintap::CodeGiven::Valid
                                                             : spintap::CodeGiven::Invalid;
        if (read.codes[p] != given) {
            FailArguments(p == 0 ? "1P's code is not what the rules give"
                                 : "2P's code is not what the rules give",
                          args);
        }
        if (given == spintap::CodeGiven::Valid) {
            char written[spintap::kLayoutCodeSize];
            spintap::FormatLayoutCode(read.layouts[p], written);
            if (rule.code != written) {
                FailArguments(p == 0 ? "1P's layout is not its code's"
                                     : "2P's layout is not its code's",
                              args);
            }
        }
    }
    if (read.delays.argc != static_cast<int>(delays.size() + 1) || read.delays.argv[0] != argv[0]) {
        FailArguments("the delay arguments are not those the rules leave", args);
    }
    for (std::size_t k = 0; k < delays.size() && k < 3; ++k) {
        if (read.delays.argv[k + 1] != argv[delays[k] + 1]) {
            FailArguments("the delay arguments are not those the rules leave", args);
        }
    }
}

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = bytes::SplitAtNul(data, size);
    const std::uint8_t how = size > 12 ? data[12] : 0;
    const std::string built = BuiltCode(data, size);
    const int added = (how >> 2) & 3;
    if (added == 3) {
        std::string whole;
        for (const char c : built) {
            whole += c != ',' || (how & 0x20) == 0 ? std::string(1, c)
                     : (how & 0x40) != 0           ? std::string("\x81\x41")
                                                   : std::string("\x81\x43");
        }
        args.push_back(whole);
        return args;
    }
    const std::vector<std::string> fields = rules::Fields(built);
    for (int n = 0; n < added; ++n) {
        args.insert(args.end(), fields.begin(), fields.end());
    }
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const void* nul = std::memchr(data, 0, size);
    const std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data)
                       : size;
    Check(std::string(reinterpret_cast<const char*>(data), length));
    Check(BuiltCode(data, size));
    const std::uint8_t how = size > 12 ? data[12] : 0;
    CheckArguments((how & 0x10) != 0 ? "C:\\Games, old\\spintap-any.exe" : "spintap-any",
                   Arguments(data, size));
    return 0;
}
