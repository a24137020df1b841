// spintap-any's command line sorted: which arguments are 1P's and 2P's
// layout codes, whether each is valid, and which are left to be read as
// delays; a code split at its commas into ten (or two codes into twenty)
// arguments is read back; the program's own path is never a code.
#include "fixture.h"
#include "layout_arguments.h"
#include "layout_code.h"
#include "layout_codes.h"
#include "named_cases.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name

// What a player's code is taken as: none given, not valid, or valid with
// this code as FormatLayoutCode prints it.
const char* const kNone = "";
const char* const kInvalid = "!";

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args; // after the program's path
    std::string code1P;
    std::string code2P;
    std::vector<std::string> delays; // the arguments left to be read as delays
    std::string path = "spintap-any";
};

// The fields after the first.
std::vector<std::string> Tail(std::vector<std::string> fields) {
    fields.erase(fields.begin());
    return fields;
}

const ArgumentsCase kArgumentsCases[] = {
    {"NoArguments", {}, kNone, kNone, {}},
    {"DelaysAlone", {"5", "3"}, kNone, kNone, {"5", "3"}},
    {"OneCode", {kOlderCode}, kOlderCode, kNone, {}},
    {"OneCodeBetweenDelays", {"5", kOlderCode, "3"}, kOlderCode, kNone, {"5", "3"}},
    {"OneCodeInUpperCase", {"1,2,3,4,5,6,7,10,9,X~"}, kTodayCode, kNone, {}},
    {"TwoCodes", {kOlderCode, kTodayCode}, kOlderCode, kTodayCode, {}},
    {"TwoCodesAmongDelays", {"5", kOlderCode, "3", kTodayCode}, kOlderCode, kTodayCode, {"5", "3"}},
    {"TwoCodesAfterDelays", {"0", "3", kHatCode, kTodayCode}, kHatCode, kTodayCode, {"0", "3"}},
    // A third argument with a comma is read as a delay, as a second one was
    // before 2P had a code of its own.
    {"ThirdCommaArgumentIsADelay",
     {kOlderCode, kTodayCode, kHatCode},
     kOlderCode,
     kTodayCode,
     {kHatCode}},
    {"ThirdCommaArgumentAmongDelays",
     {"5", kOlderCode, kTodayCode, "1,2"},
     kOlderCode,
     kTodayCode,
     {"5", "1,2"}},
    {"InvalidSecondCode", {kOlderCode, "4,7"}, kOlderCode, kInvalid, {}},
    {"InvalidFirstCode", {"4,7", kTodayCode}, kInvalid, kTodayCode, {}},
    {"BothInvalid", {",", "5", "hu,hu"}, kInvalid, kInvalid, {"5"}},
    // The same code for both players is two codes all the same.
    {"TheSameCodeTwice", {kTodayCode, kTodayCode}, kTodayCode, kTodayCode, {}},
    // The program's own path is never a code, commas or not.
    {"PathWithAComma", {"5", "3"}, kNone, kNone, {"5", "3"}, "C:\\Games, old\\spintap-any.exe"},
    {"PathThatIsACode", {}, kNone, kNone, {}, kOlderCode},
    {"PathWithACommaAndACode",
     {kOlderCode},
     kOlderCode,
     kNone,
     {},
     "C:\\Games, old\\spintap-any.exe"},
    {"PathWithACommaAndTwoCodes",
     {kOlderCode, "3", kTodayCode},
     kOlderCode,
     kTodayCode,
     {"3"},
     "C:\\Games, old\\spintap-any.exe"},
    // A code split at its commas: the last ten arguments, the ones before
    // them the delays.
    {"SplitCodeAfterTwoDelays",
     Join({{"0", "3"}, Fields(kTodayCode)}),
     kTodayCode,
     kNone,
     {"0", "3"}},
    {"SplitCodeAlone", Fields(kOlderCode), kOlderCode, kNone, {}},
    {"SplitCodeAfterOneDelay", Join({{"5"}, Fields(kHatCode)}), kHatCode, kNone, {"5"}},
    {"SplitCodeInUpperCase", Fields("1,2,3,4,5,6,7,10,9,X~"), kTodayCode, kNone, {}},
    // Nine fields are no code: all nine are delay arguments.
    {"NineFields",
     {"1", "2", "3", "4", "5", "6", "7", "10", "9"},
     kNone,
     kNone,
     {"1", "2", "3", "4", "5", "6", "7", "10", "9"}},
    // Ten arguments that are no valid code (button 33) are delay arguments.
    {"TenFieldsNotACode", Fields("4,7,3,8,2,5,x-,10,9,33"), kNone, kNone,
     Fields("4,7,3,8,2,5,x-,10,9,33")},
    // An empty field is none either: ten arguments with one empty.
    {"TenFieldsOneEmpty", Fields("4,7,3,8,2,5,,10,9,y"), kNone, kNone,
     Fields("4,7,3,8,2,5,,10,9,y")},
    // The program's path with a comma makes no tenth field.
    {"PathWithACommaAndNineFields",
     {"2", "3", "4", "5", "6", "7", "10", "9", "x~"},
     kNone,
     kNone,
     {"2", "3", "4", "5", "6", "7", "10", "9", "x~"},
     "C:\\Games, 1"},
    // Twenty are two codes, tried before ten: the first ten 1P's.
    {"TwentySplitFields",
     Join({Fields(kOlderCode), Fields(kTodayCode)}),
     kOlderCode,
     kTodayCode,
     {}},
    {"TwentySplitFieldsAfterTwoDelays",
     Join({{"5", "3"}, Fields(kHatCode), Fields(kTodayCode)}),
     kHatCode,
     kTodayCode,
     {"5", "3"}},
    // Twenty whose first ten are no code: the last ten are 1P's, and the
    // ten before them delay arguments (three or more: none counts).
    {"TwentyWhoseFirstTenAreNoCode", Join({Fields("4,7,3,8,2,5,x-,10,9,33"), Fields(kTodayCode)}),
     kTodayCode, kNone, Fields("4,7,3,8,2,5,x-,10,9,33")},
    // Twenty whose first ten are a code and the last ten not: 1P's code,
    // and 2P's not valid, as the two with their commas would be.
    {"TwentyWhoseLastTenAreNoCode",
     Join({Fields(kTodayCode), Fields("4,7,3,8,2,5,x-,10,9,33")}),
     kTodayCode,
     kInvalid,
     {}},
    {"TwentyWhoseLastTenAreNoCodeAfterTwoDelays",
     Join({{"5", "3"}, Fields(kOlderCode), Fields("4,7,3,8,2,5,x-,10,9,hu/hu")}),
     kOlderCode,
     kInvalid,
     {"5", "3"}},
    // The program's own name shaped like a field: never the first of ten or
    // twenty.
    {"PathLikeAFieldBeforeNineFields", Tail(Fields(kOlderCode)), kNone, kNone,
     Tail(Fields(kOlderCode)), "4"},
    {"PathLikeAFieldBeforeNineteenFields", Join({Tail(Fields(kOlderCode)), Fields(kTodayCode)}),
     kTodayCode, kNone, Tail(Fields(kOlderCode)), "4"},
    // A full-width comma ("，" 0x81 0x43, "、" 0x81 0x41), as typed with the
    // input method on, marks a code too, never valid: 1P's or 2P's, a third
    // one a delay argument, and no split code is read beside it.
    {"FullWidthCommasFor1P",
     {"5",
      "4\x81\x43"
      "7\x81\x43"
      "3",
      "3"},
     kInvalid,
     kNone,
     {"5", "3"}},
    {"IdeographicCommasFor1P",
     {"4\x81\x41"
      "7"},
     kInvalid,
     kNone,
     {}},
    {"FullWidthCommasFor2P",
     {kOlderCode, "4\x81\x43"
                  "7"},
     kOlderCode,
     kInvalid,
     {}},
    {"IdeographicCommasFor2P",
     {"5", kOlderCode,
      "4\x81\x41"
      "7"},
     kOlderCode,
     kInvalid,
     {"5"}},
    {"FullWidthCommaThirdIsADelay",
     {kOlderCode, kTodayCode,
      "4\x81\x43"
      "7"},
     kOlderCode,
     kTodayCode,
     {"4\x81\x43"
      "7"}},
    {"FullWidthCommaBesideSplitFields",
     Join({{"4\x81\x41"
            "7"},
           Fields(kTodayCode)}),
     kInvalid, kNone, Fields(kTodayCode)},
    // A trail byte that reads as "C" after another lead byte is no comma:
    // "ａC" (0x82 0x81, then 0x43) is a delay argument.
    {"TrailByteOfAnotherCharacter", {"\x82\x81\x43"}, kNone, kNone, {"\x82\x81\x43"}},
    {"PathWithAFullWidthComma",
     {"5"},
     kNone,
     kNone,
     {"5"},
     "C:\\\x83\x51\x81\x43\\spintap-any.exe"},
    // Longer than a code may be, split or not: no code.
    {"SplitCodeOfMoreThan200Bytes",
     Join({{std::string(190, '0') + "4"}, {"7", "3", "8", "2", "5", "x-", "10", "9", "y"}}), kNone,
     kNone, Join({{std::string(190, '0') + "4"}, {"7", "3", "8", "2", "5", "x-", "10", "9", "y"}})},
    {"SplitCodeOf200Bytes",
     Join({{std::string(179, '0') + "4"}, {"7", "3", "8", "2", "5", "x-", "10", "9", "y"}}),
     kOlderCode,
     kNone,
     {}},
};

std::string Described(spintap::CodeGiven given, const spintap::ControllerLayout& layout) {
    switch (given) {
    case spintap::CodeGiven::None:
        return kNone;
    case spintap::CodeGiven::Invalid:
        return kInvalid;
    case spintap::CodeGiven::Valid:
        break;
    }
    char code[spintap::kLayoutCodeSize];
    spintap::FormatLayoutCode(layout, code);
    return code;
}

class LayoutArguments : public ConverterTest, public ::testing::WithParamInterface<ArgumentsCase> {
  protected:
    void SetUp() override {
        ConverterTest::SetUp();
        if (RunsAsSpintapAny()) {
            GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
        }
    }
};

TEST_P(LayoutArguments, AreSortedIntoCodesAndDelays) {
    const ArgumentsCase& c = GetParam();
    std::vector<const char*> argv{c.path.c_str()};
    for (const std::string& a : c.args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    spintap::LayoutArguments read;
    spintap::ReadLayoutArguments(static_cast<int>(c.args.size() + 1), argv.data(), read);

    EXPECT_EQ(c.code1P, Described(read.codes[0], read.layouts[0]));
    EXPECT_EQ(c.code2P, Described(read.codes[1], read.layouts[1]));
    EXPECT_EQ(static_cast<int>(c.delays.size() + 1), read.delays.argc);
    ASSERT_GE(read.delays.argc, 1);
    EXPECT_EQ(c.path, read.delays.argv[0]);
    for (std::size_t i = 0; i < c.delays.size() && i < 3; ++i) {
        EXPECT_EQ(c.delays[i], read.delays.argv[i + 1]) << "delay argument " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(SpintapAny, LayoutArguments, ::testing::ValuesIn(kArgumentsCases),
                         ByName());

} // namespace
