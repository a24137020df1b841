#include "layout_code.h"

#include <cstdio>
#include <cstring>

namespace spintap {
namespace {

constexpr char kAxisLetters[kAxisCount + 1] = "xyzruv";
constexpr char kHatLetters[kHatDirectionCount + 1] = "urdl";

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The index of c (either case) in letters, or -1.
int LetterIndex(const char* letters, char c) {
    const char lower = Lower(c);
    for (int i = 0; letters[i] != '\0'; ++i) {
        if (letters[i] == lower) {
            return i;
        }
    }
    return -1;
}

// A field of the code: [begin, end).
struct Field {
    const char* begin;
    const char* end;

    std::size_t size() const { return static_cast<std::size_t>(end - begin); }
};

// A key source; false where the field is none of them.
bool ParseSource(Field field, InputSource& source) {
    if (field.size() == 0) {
        return false;
    }
    if (*field.begin >= '0' && *field.begin <= '9') {
        int number = 0;
        for (const char* c = field.begin; c != field.end; ++c) {
            if (*c < '0' || *c > '9') {
                return false;
            }
            number = number * 10 + (*c - '0');
            if (number > kButtonCount) {
                return false; // also keeps a long run of digits from overflowing
            }
        }
        source = number == 0 ? kNoSource : ButtonSource(number);
        return true;
    }
    if (field.size() != 2) {
        return false;
    }
    const char first = field.begin[0];
    const char second = field.begin[1];
    if (Lower(first) == 'h') {
        const int direction = LetterIndex(kHatLetters, second);
        if (direction < 0) {
            return false;
        }
        source = HatSource(static_cast<HatDirection>(direction));
        return true;
    }
    const int axis = LetterIndex(kAxisLetters, first);
    if (axis < 0 || (second != '-' && second != '+')) {
        return false;
    }
    source = AxisSource(static_cast<Axis>(axis), second == '-' ? AxisEnd::Low : AxisEnd::High);
    return true;
}

bool ParseTurntable(Field field, TurntableReading& turntable) {
    turntable = kNoTurntable;
    bool reversed = false;
    if (field.size() > 0 && *field.begin == '-') {
        reversed = true;
        ++field.begin;
    }
    if (field.size() == 0) {
        return false;
    }
    const char* slash = static_cast<const char*>(std::memchr(field.begin, '/', field.size()));
    if (slash != nullptr) {
        InputSource a;
        InputSource b;
        if (!ParseSource(Field{field.begin, slash}, a) ||
            !ParseSource(Field{slash + 1, field.end}, b) || a.kind == SourceKind::None ||
            b.kind == SourceKind::None) {
            return false;
        }
        turntable.kind = TurntableKind::Pair;
        turntable.low = reversed ? b : a;
        turntable.high = reversed ? a : b;
        return true;
    }
    const int axis = LetterIndex(kAxisLetters, *field.begin);
    if (axis >= 0 && (field.size() == 1 || (field.size() == 2 && field.begin[1] == '~'))) {
        turntable.kind = field.size() == 1 ? TurntableKind::AxisEnds : TurntableKind::Platter;
        turntable.axis = static_cast<Axis>(axis);
        turntable.reversed = reversed;
        return true;
    }
    InputSource none;
    return !reversed && ParseSource(field, none) && none.kind == SourceKind::None;
}

} // namespace

bool IsLayoutCode(const char* argument) {
    // Read a character at a time: in code page 932 a lead byte and a trail
    // byte make one character, and the trail byte may look like an ASCII
    // letter ("、" is 0x81 0x41, "A" alone 0x41). A lead byte without a
    // trail byte after it is a character alone.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(argument); *c != '\0';
         ++c) {
        if (*c == ',') {
            return true;
        }
        const bool lead = (*c >= 0x81 && *c <= 0x9F) || (*c >= 0xE0 && *c <= 0xFC);
        const bool trail = (c[1] >= 0x40 && c[1] <= 0x7E) || (c[1] >= 0x80 && c[1] <= 0xFC);
        if (lead && trail) {
            ++c;
            if (c[-1] == 0x81 && (*c == 0x43 || *c == 0x41)) {
                return true; // "，" or "、"
            }
        }
    }
    return false;
}

bool ParseLayoutCode(const char* code, ControllerLayout& layout) {
    const std::size_t length = std::strlen(code);
    // A byte outside ASCII is no part of any field, so the fields refuse it.
    if (length > kLayoutCodeLimit) {
        return false;
    }
    ControllerLayout read{};
    const char* begin = code;
    for (int field = 0; field <= kInputCount; ++field) {
        const char* end = std::strchr(begin, ',');
        const bool last = field == kInputCount;
        if ((end == nullptr) != last) {
            return false; // fewer or more than ten fields
        }
        if (last) {
            end = code + length;
        }
        const bool ok = last ? ParseTurntable(Field{begin, end}, read.turntable)
                             : ParseSource(Field{begin, end}, read.inputs[field]);
        if (!ok) {
            return false;
        }
        begin = end + 1;
    }
    if (!SourcesApart(read)) {
        return false;
    }
    layout = read;
    return true;
}

void FormatSource(InputSource source, char (&field)[kSourceSize]) {
    switch (source.kind) {
    case SourceKind::None:
        std::snprintf(field, sizeof field, "0");
        return;
    case SourceKind::Button:
        std::snprintf(field, sizeof field, "%d", source.button);
        return;
    case SourceKind::Axis:
        std::snprintf(field, sizeof field, "%c%c", kAxisLetters[source.axis % kAxisCount],
                      source.end == AxisEnd::Low ? '-' : '+');
        return;
    case SourceKind::Hat:
        std::snprintf(field, sizeof field, "h%c", kHatLetters[source.hat % kHatDirectionCount]);
        return;
    }
}

void FormatTurntable(const TurntableReading& turntable, char (&field)[kFieldSize]) {
    const char* sign = turntable.reversed ? "-" : "";
    const char axis = kAxisLetters[turntable.axis % kAxisCount];
    switch (turntable.kind) {
    case TurntableKind::None:
        std::snprintf(field, sizeof field, "0");
        return;
    case TurntableKind::AxisEnds:
        std::snprintf(field, sizeof field, "%s%c", sign, axis);
        return;
    case TurntableKind::Platter:
        std::snprintf(field, sizeof field, "%s%c~", sign, axis);
        return;
    case TurntableKind::Pair: {
        char low[kSourceSize];
        char high[kSourceSize];
        FormatSource(turntable.low, low);
        FormatSource(turntable.high, high);
        std::snprintf(field, sizeof field, "%s/%s", low, high);
        return;
    }
    }
}

void FormatLayoutCode(const ControllerLayout& layout, char (&code)[kLayoutCodeSize]) {
    std::size_t used = 0;
    for (const InputSource source : layout.inputs) {
        char field[kSourceSize];
        FormatSource(source, field);
        used +=
            static_cast<std::size_t>(std::snprintf(code + used, sizeof code - used, "%s,", field));
    }
    char field[kFieldSize];
    FormatTurntable(layout.turntable, field);
    std::snprintf(code + used, sizeof code - used, "%s", field);
}

} // namespace spintap
