#include "key_output.h"

#include "platform.h"

#include <cstring>

namespace spintap {
namespace {

constexpr int kKeyMap[kPlayerCount][kInputCount] = {
    // 0    1    2    3    4    5    6             7          8
    {'Z', 'S', 'X', 'D', 'C', 'F', 'V',          VK_RETURN, VK_BACK},   // 1P
    {'B', 'H', 'N', 'J', 'M', 'K', VK_OEM_COMMA, VK_TAB,    VK_ESCAPE}, // 2P
};

constexpr int kTurntableKeys[kPlayerCount][2] = {
    // low high
    {'Q', 'W'}, // 1P
    {'O', 'P'}, // 2P
};

// The one record every event of the run goes out in.
INPUT keyEvent;

} // namespace

int KeyMap(PlayerSlot player, int inputIndex) { return kKeyMap[player - 1][inputIndex]; }

int TurntableKeys(PlayerSlot player, TurntableState state) {
    return kTurntableKeys[player - 1][state - kTurntableLow];
}

void ResetKeyEventRecord() { std::memset(&keyEvent, 0, sizeof keyEvent); }

void PrepareKeyEventRecord() {
    keyEvent.type = INPUT_KEYBOARD;
    keyEvent.ki.time = 0;
}

bool SendKeyEvent(int vk, KeyDirection direction) {
    keyEvent.ki.wVk = static_cast<WORD>(vk);
    keyEvent.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
    // Enter alone goes out as an extended key, which Windows takes for the
    // keypad's Enter; the test is on the code, not on a list of extended keys.
    DWORD flags = vk == VK_RETURN ? KEYEVENTF_EXTENDEDKEY : 0;
    if (direction == KeyDirection::Release) {
        flags |= KEYEVENTF_KEYUP;
    }
    keyEvent.ki.dwFlags = flags;
    keyEvent.ki.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    return SendInput(1, &keyEvent, sizeof(INPUT)) == 1;
}

} // namespace spintap
