#include "key_output.h"

#include "platform.h"

namespace spintap {
namespace {

// Columns by input index.
// clang-format off
constexpr int kKeyMap[kPlayerCount][kInputCount] = {
    // 0    1    2    3    4    5    6             7          8
    {'Z', 'S', 'X', 'D', 'C', 'F', 'V',          VK_RETURN, VK_BACK},   // 1P
    {'B', 'H', 'N', 'J', 'M', 'K', VK_OEM_COMMA, VK_TAB,    VK_ESCAPE}, // 2P
};
// clang-format on

constexpr int kTurntableKeys[kPlayerCount][2] = {
    // low high
    {'Q', 'W'}, // 1P
    {'O', 'P'}, // 2P
};

} // namespace

int KeyMap(PlayerSlot player, int inputIndex) {
    return kKeyMap[player - 1][inputIndex];
}

int TurntableKeys(PlayerSlot player, TurntableState state) {
    return kTurntableKeys[player - 1][state - kTurntableLow];
}

} // namespace spintap
