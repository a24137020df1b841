#include "combination.h"

namespace spintap {
namespace {

constexpr KeyWord kModifier = 1u << 7;  // the input whose own key is Enter
constexpr KeyWord kHighInput = 1u << 5; // F
constexpr KeyWord kLowInput = 1u << 6;  // V

bool Has(KeyWord keys, KeyWord bits) {
    return (keys & bits) == bits;
}

} // namespace

PlayerInputs ApplyCombination(TurntableState turntable, KeyWord keys) {
    PlayerInputs effective{turntable, keys};
    if (Has(keys, kModifier | kHighInput)) {
        effective.turntable = kTurntableHigh;
    }
    // Tested second, so low wins when both inputs come with the modifier.
    if (Has(keys, kModifier | kLowInput)) {
        effective.turntable = kTurntableLow;
    }
    // The modifier keeps sending Enter; F and V stay up while it is held.
    if (Has(keys, kModifier)) {
        effective.keys &= ~(kHighInput | kLowInput);
    }
    return effective;
}

} // namespace spintap
