// ReadTurntable and ReadKeys sample by sample: where each input is read
// from, how the two delays count, and what a failed sample does.
#include "fixture.h"
#include "named_cases.h"
#include "readings.h"
#include "sampling.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;
using support::operator<<; // gtest prints each case by its name
using spintap::KeyWord;
using spintap::TurntableState;

constexpr UINT kController = 3;

// spintap's sources of the nine inputs, which Held() speaks of.
const auto& kButtons = spintap::kAdapterLayout.inputs;
const auto& kTurntable = spintap::kAdapterLayout.turntable;
// Read only where the turntable is a platter, which spintap's is not.
const spintap::PlatterFeel kFeel{};

// The controller shows samples[n] at its (n + 1)-th sample.
void Show(const std::vector<Reading>& samples) {
    standin::script().joystick = [samples](UINT id) {
        const std::size_t n = static_cast<std::size_t>(standin::Samples(id)) - 1;
        return id == kController && n < samples.size() ? samples[n] : standin::NoAnswer();
    };
}

std::string Errors(const std::vector<Reading>& samples) {
    std::string text;
    for (const Reading& c : samples) {
        if (!c.answers) {
            text += "Error\n";
        }
    }
    return text;
}

struct KeysCase {
    const char* name;
    std::int32_t keyDelay;
    std::vector<Reading> samples;
    std::vector<KeyWord> expected;
};

const Reading kX0 = Held({6});
const Reading kZ = Held({0}); // button 4, input 0

const KeysCase kKeysCases[] = {
    {"EachInputFromItsSource",
     0,
     {Buttons({4}), Buttons({7}), Buttons({3}), Buttons({8}), Buttons({2}), Buttons({5}),
      Reading{true, 0, 0, 32767}, Buttons({10}), Buttons({9})},
     {1, 2, 4, 8, 16, 32, 64, 128, 256}},
    {"XAxisOnlyAtZero",
     0,
     {Reading{true, 0, 0, 32767}, Reading{true, 0, 1, 32767}, Reading{true, 0, 65535, 32767},
      Reading{true, 0, 0, 0}},
     {64, 0, 0, 64}},
    {"IgnoredButtons",
     0,
     {Buttons({1,  6,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
               21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}) +
      kLow},
     {0}},
    {"AllNine", 0, {Reading{true, 0xFFFFFFFF, 0, 0}}, {511}},
    {"DelayZeroReportsTheFirstSample", 0, {kZ, kZ, kZ}, {1, 1, 1}},
    {"DelayThreeReportsTheFourth", 3, {kZ, kZ, kZ, kZ, kZ, kZ}, {0, 0, 0, 1, 1, 1}},
    {"ReleaseRestartsTheCount", 3, {kZ, kZ, kNothing, kZ, kZ, kZ, kZ}, {0, 0, 0, 0, 0, 0, 1}},
    {"ReleasedInTheFirstSampleWithoutIt",
     3,
     {kZ, kZ, kZ, kZ, kZ, kNothing, kZ},
     {0, 0, 0, 1, 1, 0, 0}},
    {"EachInputCountsOnItsOwn",
     2,
     {kZ, kZ + kX0, kZ + kX0, kX0, kX0 + Held({8})},
     {0, 0, 1, 64, 64}},
    {"FailedSampleDoesNotAddToTheCount", 2, {kZ, kFails, kZ, kZ}, {0, 0, 0, 1}},
    {"FailedSampleDoesNotBreakTheCount", 1, {kZ, kFails, kZ}, {0, 0, 1}},
    {"FailedSampleKeepsAReportedInput", 2, {kZ, kZ, kZ, kFails, kZ}, {0, 0, 1, 0, 1}},
    {"FailedSampleKeepsAllNine",
     0,
     {Reading{true, 0xFFFFFFFF, 0, 0}, kFails, kFails, Reading{true, 0xFFFFFFFF, 0, 0}},
     {511, 0, 0, 511}},
};

class KeysCases : public ConverterTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(KeysCases, GiveTheDebouncedKeyWord) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const KeysCase& c = GetParam();
    Show(c.samples);
    std::vector<KeyWord> actual;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        actual.push_back(spintap::ReadKeys(kController, spintap::kPlayer1, c.keyDelay, kButtons));
    }
    EXPECT_EQ(c.expected, actual);
    EXPECT_EQ(Errors(c.samples), standin::Console()); // one line per failed call
}

INSTANTIATE_TEST_SUITE_P(ReadKeys, KeysCases, ::testing::ValuesIn(kKeysCases), ByName());

struct TurntableCase {
    const char* name;
    std::int32_t turntableDelay;
    std::vector<Reading> samples;
    std::vector<TurntableState> expected;
};

Reading AtY(DWORD y) {
    return Reading{true, 0, 32767, y};
}

const TurntableCase kTurntableCases[] = {
    {"DelayZero", 0, {kLow, kHigh, kNothing, kHigh}, {1, 2, 0, 2}},
    {"DelayTwoLowThenStraightToHigh",
     2,
     {kLow, kLow, kLow, kLow, kHigh, kHigh, kHigh, kHigh},
     {0, 0, 1, 1, 0, 0, 2, 2}},
    {"OnlyTheEndsCount", 0, {AtY(1), AtY(32767), AtY(65534), AtY(0), AtY(65535)}, {0, 0, 0, 1, 2}},
    {"NearTheEndsDropsTheCount",
     1,
     {kLow, AtY(1), kLow, AtY(32767), kHigh, AtY(65534), kHigh, kHigh},
     {0, 0, 0, 0, 0, 0, 0, 2}},
    {"ButtonsAndXDoNotMoveIt", 0, {Reading{true, 0xFFFFFFFF, 0, 32767}}, {0}},
    {"FailedSampleDoesNotAddToTheCount", 2, {kLow, kFails, kLow, kLow}, {0, 0, 0, 1}},
    {"FailedSampleDoesNotBreakTheCount", 1, {kHigh, kFails, kHigh}, {0, 0, 2}},
    {"FailedSampleKeepsAReportedDirection", 1, {kHigh, kHigh, kFails, kHigh}, {0, 2, 0, 2}},
};

class TurntableCases : public ConverterTest, public ::testing::WithParamInterface<TurntableCase> {};

TEST_P(TurntableCases, GiveTheDebouncedState) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    const TurntableCase& c = GetParam();
    Show(c.samples);
    std::vector<TurntableState> actual;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        actual.push_back(spintap::ReadTurntable(kController, c.turntableDelay, spintap::kPlayer1,
                                                kTurntable, kFeel));
    }
    EXPECT_EQ(c.expected, actual);
    EXPECT_EQ(Errors(c.samples), standin::Console());
}

INSTANTIATE_TEST_SUITE_P(ReadTurntable, TurntableCases, ::testing::ValuesIn(kTurntableCases),
                         ByName());

// 1P and 2P, and the turntable and the keys, each keep their own counts: a
// controller showing nothing, sampled in between, breaks none of them.
TEST_F(ConverterTest, CountsOfPlayersAndOfTurntableAndKeysAreSeparate) {
    if (RunsAsSpintapAny()) {
        GTEST_SKIP() << kNotARunOfSpintapOrAnalog;
    }

    constexpr UINT k1P = 0;
    constexpr UINT k2P = 1;
    standin::script().joystick = [](UINT id) {
        // Each cycle samples a controller twice, turntable first: at 1P's
        // turntable samples its buttons look let go, at its key samples the
        // turntable looks idle.
        const bool turntableSample = standin::Samples(id) % 2 == 1;
        if (id == k1P) {
            return turntableSample ? kLow : Held({0});
        }
        // 2P: nothing at its turntable samples; input 0 and the high end
        // from its third key sample on.
        return turntableSample || standin::Samples(id) < 5 ? kNothing : Held({0}) + kHigh;
    };
    constexpr std::int32_t kDelay = 2;
    std::vector<TurntableState> turntable1P, turntable2P;
    std::vector<KeyWord> keys1P, keys2P;
    for (int cycle = 0; cycle < 5; ++cycle) {
        turntable1P.push_back(
            spintap::ReadTurntable(k1P, kDelay, spintap::kPlayer1, kTurntable, kFeel));
        keys1P.push_back(spintap::ReadKeys(k1P, spintap::kPlayer1, kDelay, kButtons));
        turntable2P.push_back(
            spintap::ReadTurntable(k2P, kDelay, spintap::kPlayer2, kTurntable, kFeel));
        keys2P.push_back(spintap::ReadKeys(k2P, spintap::kPlayer2, kDelay, kButtons));
    }
    EXPECT_EQ((std::vector<TurntableState>{0, 0, 1, 1, 1}), turntable1P);
    EXPECT_EQ((std::vector<KeyWord>{0, 0, 1, 1, 1}), keys1P);
    EXPECT_EQ((std::vector<TurntableState>{0, 0, 0, 0, 0}), turntable2P);
    EXPECT_EQ((std::vector<KeyWord>{0, 0, 0, 0, 1}), keys2P);
}

} // namespace
