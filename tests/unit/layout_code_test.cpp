// spintap-any's layout code: which codes are read and as which layout, which
// are refused, and that the code of a layout, as the program prints it,
// reads back as the same layout.
#include "controller_layout.h"
#include "layout_code.h"
#include "scenario.h"
#include "shift_jis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace spintap;

const InputSource kNone = kNoSource;
InputSource B(int number) {
    return ButtonSource(number);
}
InputSource Low(Axis axis) {
    return AxisLowSource(axis);
}
InputSource High(Axis axis) {
    return AxisHighSource(axis);
}
InputSource Hat(HatDirection direction) {
    return HatSource(direction);
}
TurntableReading Ends(Axis axis, bool reversed = false) {
    return TurntableReading{TurntableKind::AxisEnds, axis, reversed, kNone, kNone};
}
TurntableReading Platter(Axis axis, bool reversed = false) {
    return TurntableReading{TurntableKind::Platter, axis, reversed, kNone, kNone};
}
TurntableReading Pair(InputSource low, InputSource high) {
    return TurntableReading{TurntableKind::Pair, kAxisX, false, low, high};
}
const TurntableReading kNoTurntable{TurntableKind::None, kAxisX, false, kNone, kNone};

// The axes' letters in Axis order.
const char* const kAxisLetters = "xyzruv";

std::string Format(const ControllerLayout& layout) {
    char code[kLayoutCodeSize];
    FormatLayoutCode(layout, code);
    return code;
}

// A layout no row expects, to show that a refused code leaves it as it was.
const ControllerLayout kUntouched = {
    {B(32), B(31), B(30), B(29), B(28), B(27), B(26), B(25), B(24)}, Platter(kAxisV, true)};

// The code with `zeros` zeros put before its first field.
std::string Padded(const std::string& code, std::size_t zeros) {
    return std::string(zeros, '0') + code;
}

struct ValidCase {
    std::string code;
    ControllerLayout layout;
    const char* printed; // as FormatLayoutCode writes it
};

const std::string kOlder = "4,7,3,8,2,5,x-,10,9,y";
const ControllerLayout kOlderLayout = {
    {B(4), B(7), B(3), B(8), B(2), B(5), Low(kAxisX), B(10), B(9)}, Ends(kAxisY)};
const ControllerLayout kToday = {{B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(10), B(9)},
                                 Platter(kAxisX)};
// Keys 1 to 7 on buttons 1 to 7, the extra buttons none, and a turntable.
ControllerLayout KeysAnd(TurntableReading turntable) {
    return {{B(1), B(2), B(3), B(4), B(5), B(6), B(7), kNone, kNone}, turntable};
}
// Every axis at either end but V's high one, and a platter on V.
const ControllerLayout kAxisEnds = {{Low(kAxisX), High(kAxisX), Low(kAxisY), High(kAxisY),
                                     Low(kAxisZ), High(kAxisZ), Low(kAxisR), High(kAxisR),
                                     Low(kAxisU)},
                                    Platter(kAxisV)};
// The other axis ends, the hat's four directions and buttons 32 and 1, and
// the X axis at its ends.
const ControllerLayout kAxisEndsHatAndButtons = {{High(kAxisU), Low(kAxisV), High(kAxisV),
                                                  Hat(kHatUp), Hat(kHatRight), Hat(kHatDown),
                                                  Hat(kHatLeft), B(32), B(1)},
                                                 Ends(kAxisX)};

const std::vector<ValidCase> kValidCases = {
    // The built-in layouts.
    {kOlder, kOlderLayout, "4,7,3,8,2,5,x-,10,9,y"},
    {"1,2,3,4,5,6,7,10,9,x~", kToday, "1,2,3,4,5,6,7,10,9,x~"},
    // Buttons 1 to 32, leading zeros read and never printed, 0 for none.
    {"1,32,007,0,00,10,31,16,0012,0",
     {{B(1), B(32), B(7), kNone, kNone, B(10), B(31), B(16), B(12)}, kNoTurntable},
     "1,32,7,0,0,10,31,16,12,0"},
    // Every axis at either end, and the hat's four directions.
    {"x-,x+,y-,y+,z-,z+,r-,r+,u-,v~", kAxisEnds, nullptr},
    {"u+,v-,v+,hu,hr,hd,hl,32,1,x", kAxisEndsHatAndButtons, nullptr},
    // Upper case and mixed case.
    {"X-,X+,Y-,Y+,Z-,Z+,R-,R+,U-,V~", kAxisEnds, "x-,x+,y-,y+,z-,z+,r-,r+,u-,v~"},
    {"U+,v-,V+,HU,hR,Hd,HL,32,1,X", kAxisEndsHatAndButtons, "u+,v-,v+,hu,hr,hd,hl,32,1,x"},
    // Each kind of turntable, and each reversed.
    {"1,2,3,4,5,6,7,0,0,y", KeysAnd(Ends(kAxisY)), nullptr},
    {"1,2,3,4,5,6,7,0,0,-y", KeysAnd(Ends(kAxisY, true)), nullptr},
    {"1,2,3,4,5,6,7,0,0,-X", KeysAnd(Ends(kAxisX, true)), "1,2,3,4,5,6,7,0,0,-x"},
    {"1,2,3,4,5,6,7,0,0,z~", KeysAnd(Platter(kAxisZ)), nullptr},
    {"1,2,3,4,5,6,7,0,0,-x~", KeysAnd(Platter(kAxisX, true)), nullptr},
    {"1,2,3,4,5,6,7,0,0,-R~", KeysAnd(Platter(kAxisR, true)), "1,2,3,4,5,6,7,0,0,-r~"},
    {"1,2,3,4,5,6,7,0,0,13/14", KeysAnd(Pair(B(13), B(14))), nullptr},
    // Reversed, a pair is the other way round: low 14, high 13.
    {"1,2,3,4,5,6,7,0,0,-13/14", KeysAnd(Pair(B(14), B(13))), "1,2,3,4,5,6,7,0,0,14/13"},
    {"1,2,3,4,5,6,7,0,0,013/0014", KeysAnd(Pair(B(13), B(14))), "1,2,3,4,5,6,7,0,0,13/14"},
    {"1,2,3,4,5,6,7,0,0,hl/hr", KeysAnd(Pair(Hat(kHatLeft), Hat(kHatRight))), nullptr},
    {"1,2,3,4,5,6,7,0,0,-HU/HD", KeysAnd(Pair(Hat(kHatDown), Hat(kHatUp))),
     "1,2,3,4,5,6,7,0,0,hd/hu"},
    {"1,2,3,4,5,6,7,0,0,y-/y+", KeysAnd(Pair(Low(kAxisY), High(kAxisY))), nullptr},
    {"1,2,3,4,5,6,7,0,0,hd/8", KeysAnd(Pair(Hat(kHatDown), B(8))), nullptr},
    {"1,2,3,4,5,6,7,0,0,0", KeysAnd(kNoTurntable), nullptr},
    {"0,0,0,0,0,0,0,0,0,0",
     {{kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoTurntable},
     nullptr},
    // A key on one axis and the turntable on another; a pair on both ends
    // of an axis no key reads.
    {"y-,y+,3,4,5,6,7,0,0,x~",
     {{Low(kAxisY), High(kAxisY), B(3), B(4), B(5), B(6), B(7), kNone, kNone}, Platter(kAxisX)},
     nullptr},
    {"x-,2,3,4,5,6,7,0,0,z+/z-",
     {{Low(kAxisX), B(2), B(3), B(4), B(5), B(6), B(7), kNone, kNone},
      Pair(High(kAxisZ), Low(kAxisZ))},
     nullptr},
    // Exactly 200 bytes.
    {Padded(kOlder, 200 - kOlder.size()), kOlderLayout, "4,7,3,8,2,5,x-,10,9,y"},
};

TEST(ParseLayoutCode, ReadsEachValidCodeAsItsLayout) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    for (const ValidCase& c : kValidCases) {
        SCOPED_TRACE("code \"" + c.code + "\"");
        ControllerLayout layout = kUntouched;
        ASSERT_TRUE(ParseLayoutCode(c.code.c_str(), layout));
        EXPECT_TRUE(c.layout == layout) << "read as " << Format(layout);
        // Printed in lower case without leading zeros, and read back as the
        // same layout.
        const std::string printed = Format(layout);
        EXPECT_EQ(c.printed != nullptr ? c.printed : c.code, printed);
        ControllerLayout again = kUntouched;
        ASSERT_TRUE(ParseLayoutCode(printed.c_str(), again));
        EXPECT_TRUE(c.layout == again) << "read back as " << Format(again);
    }
}

struct InvalidCase {
    std::string code;
    const char* why;
};

const std::vector<InvalidCase> kInvalidCases = {
    {"", "no field"},
    {",", "two empty fields"},
    {"4,7,3,8,2,5,x-,10,9", "nine fields"},
    {"4,7,3,8,2,5,x-,10,9,y,0", "eleven fields"},
    {"4,7,3,8,2,5,x-,10,9,y,", "a comma after the tenth field"},
    {",4,7,3,8,2,5,x-,10,9,y", "a comma before the first field"},
    {"4,,3,8,2,5,x-,10,9,y", "an empty key field"},
    {"4,7,3,8,2,5,x-,10,9,", "an empty turntable field"},
    {"4,7,3,8,2,5,x-,10,,y", "an empty field before the turntable"},
    // The same source twice.
    {"4,4,3,8,2,5,x-,10,9,y", "button 4 for two keys"},
    {"7,007,3,8,2,5,x-,10,9,y", "button 7 twice, once with leading zeros"},
    {"4,7,3,8,2,5,x-,x-,9,0", "the X axis at 0 for two inputs"},
    {"hu,HU,3,8,2,5,x-,10,9,y", "the hat's up twice, in two cases"},
    {"1,2,3,4,5,6,7,10,9,7/14", "a pair's source that is a key's"},
    {"1,2,3,4,5,6,7,10,9,13/9", "a pair's source that is an extra button's"},
    {"1,2,3,4,5,6,7,10,9,13/13", "a pair of one source"},
    {"1,2,3,4,5,6,7,10,9,-hl/hl", "a pair of one source, reversed"},
    // An axis read by a key and by the turntable.
    {"4,7,3,8,2,5,y-,10,9,y", "a key on the turntable's axis"},
    {"4,7,3,8,2,5,x+,10,9,x~", "a key on the platter's axis"},
    {"4,7,3,8,2,5,x-,10,9,-X~", "a key on the reversed platter's axis"},
    {"z+,7,3,8,2,5,0,10,9,-z", "a key on the reversed turntable's axis"},
    {"x-,2,3,4,5,6,7,0,0,x+/9", "a key on one end of an axis, a pair's source on the other"},
    {"1,2,3,4,5,6,y+,0,0,-9/y-", "a key and a reversed pair's source on one axis"},
    // None in a pair, none reversed.
    {"1,2,3,4,5,6,7,10,9,0/14", "none as a pair's low source"},
    {"1,2,3,4,5,6,7,10,9,13/0", "none as a pair's high source"},
    {"1,2,3,4,5,6,7,10,9,-0", "none reversed"},
    {"1,2,3,4,5,6,7,10,9,-00", "none reversed, with a leading zero"},
    // Out of range and unknown sources.
    {"33,7,3,8,2,5,x-,10,9,y", "button 33"},
    {"0033,7,3,8,2,5,x-,10,9,y", "button 33 with leading zeros"},
    {"99999999999999999999,7,3,8,2,5,x-,10,9,y", "a number beyond 64 bits"},
    {"1,2,3,4,5,6,7,10,9,33/14", "button 33 in a pair"},
    {"w-,7,3,8,2,5,x-,10,9,y", "an axis there is not"},
    {"x,7,3,8,2,5,x-,10,9,y", "an axis without its end as a key"},
    {"x~,7,3,8,2,5,0,10,9,y", "a platter as a key"},
    {"x*,7,3,8,2,5,0,10,9,y", "an axis with another sign"},
    {"x--,7,3,8,2,5,0,10,9,y", "an axis with two signs"},
    {"h,7,3,8,2,5,x-,10,9,y", "the hat without a direction"},
    {"hx,7,3,8,2,5,x-,10,9,y", "the hat in a direction there is not"},
    {"hul,7,3,8,2,5,x-,10,9,y", "the hat in two directions"},
    {"+4,7,3,8,2,5,x-,10,9,y", "a number with a sign"},
    {"-4,7,3,8,2,5,x-,10,9,y", "a key reversed"},
    {"4a,7,3,8,2,5,x-,10,9,y", "digits then a letter"},
    {"4,7,3,8,2,5,x-,10,9,13", "a button alone as the turntable"},
    {"4,7,3,8,2,5,x-,10,9,hu", "a hat direction alone as the turntable"},
    {"4,7,3,8,2,5,0,10,9,x-", "an axis end alone as the turntable"},
    {"4,7,3,8,2,5,x-,10,9,w", "a turntable on an axis there is not"},
    {"4,7,3,8,2,5,x-,10,9,y~~", "a platter with two marks"},
    {"4,7,3,8,2,5,x-,10,9,~y", "the platter's mark first"},
    {"4,7,3,8,2,5,x-,10,9,--y", "reversed twice"},
    {"4,7,3,8,2,5,x-,10,9,+y", "a plus sign"},
    {"4,7,3,8,2,5,x-,10,9,-", "a sign alone"},
    {"1,2,3,4,5,6,7,10,9,13/14/15", "three sources in a pair"},
    {"1,2,3,4,5,6,7,10,9,13/", "a pair without its high source"},
    {"1,2,3,4,5,6,7,10,9,/14", "a pair without its low source"},
    {"1,2,3,4,5,6,7,10,9,13-14", "a pair joined by a minus"},
    {"1,2,3,4,5,6,7,10,9,x~/14", "a platter in a pair"},
    // Blanks.
    {" 4,7,3,8,2,5,x-,10,9,y", "a blank before the code"},
    {"4,7,3,8,2,5,x-,10,9,y ", "a blank after the code"},
    {"4, 7,3,8,2,5,x-,10,9,y", "a blank after a comma"},
    {"4 ,7,3,8,2,5,x-,10,9,y", "a blank before a comma"},
    {"4,7,3,8,2,5,x -,10,9,y", "a blank inside a field"},
    {"4,7,3,8,2,5,x-,10,9,\ty", "a tab"},
    {"4,7,3,8,2,5,x-,10,9,y\n", "a line end"},
    // Longer than 200 bytes, though valid but for its length.
    {Padded(kOlder, 201 - kOlder.size()), "201 bytes"},
    {Padded(kOlder, 1000), "over a thousand bytes"},
    // Bytes 0x80 to 0xFF: a full-width digit as the console sends it, and
    // single bytes at either end of the range.
    {"\x82\x53,7,3,8,2,5,x-,10,9,y", "a full-width 4"},
    {"4,7,3,8,2,5,x-,1\x82\x4f,9,y", "a full-width 0 after a digit"},
    {"4,7,3,8,2,5,x-,10,9,y\x80", "0x80 after the code"},
    {"\xff"
     "4,7,3,8,2,5,x-,10,9,y",
     "0xFF before the code"},
    {"4,7,3,8,2,5,x-,10,9,\xa5", "a half-width katakana as the turntable"},
};

TEST(ParseLayoutCode, RefusesEachInvalidCodeAndLeavesTheLayout) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    for (const InvalidCase& c : kInvalidCases) {
        SCOPED_TRACE(std::string(c.why) + ": \"" + c.code + "\"");
        ControllerLayout layout = kUntouched;
        EXPECT_FALSE(ParseLayoutCode(c.code.c_str(), layout)) << "read as " << Format(layout);
        EXPECT_TRUE(kUntouched == layout) << "changed to " << Format(layout);
    }
}

TEST(ParseLayoutCode, FullWidthDigitsAreWhatTheConsoleSends) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    // The rows above spell them as bytes; they are those of code page 932.
    EXPECT_EQ("\x82\x53", support::ShiftJis("４"));
    EXPECT_EQ("\x82\x4f", support::ShiftJis("０"));
}

// Every source in every key field, in both cases: read there and nowhere
// else, and printed in lower case.
TEST(ParseLayoutCode, EverySourceInEveryKeyField) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    struct Source {
        std::string field;
        InputSource source;
    };
    std::vector<Source> sources;
    for (int n = 1; n <= kButtonCount; ++n) {
        sources.push_back({std::to_string(n), B(n)});
    }
    for (int a = 0; a < kAxisCount; ++a) {
        sources.push_back({std::string(1, kAxisLetters[a]) + "-", Low(static_cast<Axis>(a))});
        sources.push_back({std::string(1, kAxisLetters[a]) + "+", High(static_cast<Axis>(a))});
    }
    const char* hats = "urdl";
    for (int h = 0; h < kHatDirectionCount; ++h) {
        sources.push_back({std::string("h") + hats[h], Hat(static_cast<HatDirection>(h))});
    }
    ASSERT_EQ(48u, sources.size());
    for (const Source& s : sources) {
        for (int field = 0; field < kInputCount; ++field) {
            ControllerLayout expected = {
                {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone}, kNoTurntable};
            expected.inputs[field] = s.source;
            std::string code;
            for (int i = 0; i < kInputCount; ++i) {
                code += (i == field ? s.field : std::string("0")) + ",";
            }
            code += "0";
            for (const std::string& written : {code, support::Upper(code)}) {
                SCOPED_TRACE("code \"" + written + "\"");
                ControllerLayout layout = kUntouched;
                ASSERT_TRUE(ParseLayoutCode(written.c_str(), layout));
                EXPECT_TRUE(expected == layout) << "read as " << Format(layout);
                EXPECT_EQ(code, Format(layout));
            }
        }
    }
}

// Every axis as a turntable at its ends and as a platter, each either way.
TEST(ParseLayoutCode, EveryAxisAsTheTurntable) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    for (int a = 0; a < kAxisCount; ++a) {
        const auto axis = static_cast<Axis>(a);
        const std::string letter(1, kAxisLetters[a]);
        const struct {
            std::string field;
            TurntableReading turntable;
        } rows[] = {
            {letter, Ends(axis)},
            {"-" + letter, Ends(axis, true)},
            {letter + "~", Platter(axis)},
            {"-" + letter + "~", Platter(axis, true)},
        };
        for (const auto& row : rows) {
            const std::string code = "1,2,3,4,5,6,7,10,9," + row.field;
            SCOPED_TRACE("code \"" + code + "\"");
            ControllerLayout layout = kUntouched;
            ASSERT_TRUE(ParseLayoutCode(code.c_str(), layout));
            EXPECT_TRUE(row.turntable == layout.turntable) << "read as " << Format(layout);
            EXPECT_EQ(code, Format(layout));
        }
    }
}

// A code is an argument with a comma in it, valid or not: an ASCII comma,
// or a full-width one ("，" 0x81 0x43, "、" 0x81 0x41) read as code page 932
// characters, a lead byte and its trail byte at a time.
TEST(IsLayoutCode, AnArgumentWithAComma) {
    if (support::RunsAsSpintapAny()) {
        GTEST_SKIP() << support::kNotARunOfSpintapOrAnalog;
    }
    struct Row {
        const char* argument;
        bool code;
    };
    const Row rows[] = {
        {kOlder.c_str(), true},
        {",", true},
        {"5,", true},
        {"", false},
        {"5", false},
        {"4;7;3", false},
        {"4\x81\x43"
         "7",
         true}, // 4，7
        {"4\x81\x41"
         "7",
         true},                     // 4、7
        {"\x81\x43", true},         // ， alone
        {"\x82\x54\x81\x41", true}, // ５、
        {"\x82\x81\x43", false},    // ａC: 0x81 the trail of ａ
        {"\x81\x81\x41", false},    // ＝A
        {"\x83\x41", false},        // ア: 0x41 after another lead byte
        {"\xE0\x81\x43", false},    // a character from 0xE0 on, then C
        {"\x81,", true},            // a lead byte with no trail byte, then a comma
        {"4\x81", false},           // a lead byte at the end
        {"\xA0\x81\x43", true},     // 0xA0 leads nothing: ， after it
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.code, IsLayoutCode(row.argument)) << ::testing::PrintToString(row.argument);
    }
}

} // namespace
