// What the converter can tell of the window in front: whether Windows passes
// it the converter's key events (why it may not: docs/design.md, "Key events
// that Windows refuses"), and the file name of its program.
//
// The integrity level of the window's process is read from its token and
// compared with the converter's own. Each step may fail (a process that has
// ended, a protected one, a token that cannot be queried): what cannot be
// read tells nothing, and nothing is then judged higher. The judgement reads
// no file name: the name is read apart, for a message, which needs it only
// when a window refuses. Every handle opened here is closed here; the buffers
// are fixed.
#include "converter_platform.h"

namespace spintap {
namespace {

// The longest path Windows names (a UNICODE_STRING's 32767 characters),
// with its terminator. Static: it is too big for the stack, and only the
// polling loop reads program names.
wchar_t imagePath[32768];

// The integrity level, the relative id that ends the token's mandatory label
// (SECURITY_MANDATORY_MEDIUM_RID 0x2000, _HIGH_RID 0x3000, ...).
bool ReadIntegrityLevel(HANDLE process, DWORD& level) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) {
        return false;
    }
    // The label and the SID it points to, which follows it: a mandatory
    // label's SID has one sub-authority, so 64 bytes leave room to spare.
    union {
        TOKEN_MANDATORY_LABEL label;
        unsigned char bytes[64];
    } information;
    DWORD size = 0;
    const BOOL read =
        GetTokenInformation(token, TokenIntegrityLevel, &information, sizeof information, &size);
    CloseHandle(token);
    if (!read) {
        return false;
    }
    const PSID sid = information.label.Label.Sid;
    if (sid == nullptr) {
        return false;
    }
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    if (count == 0) {
        return false;
    }
    level = *GetSidSubAuthority(sid, static_cast<DWORD>(count - 1));
    return true;
}

// The converter's own level, read once, at the first window whose level is
// read; unreadable, it stays so.
enum class OwnLevel { NotRead, Read, Unreadable };
OwnLevel ownLevelState = OwnLevel::NotRead;
DWORD ownLevel;

bool ReadOwnLevel(DWORD& level) {
    if (ownLevelState == OwnLevel::NotRead) {
        ownLevelState = ReadIntegrityLevel(GetCurrentProcess(), ownLevel) ? OwnLevel::Read
                                                                          : OwnLevel::Unreadable;
    }
    level = ownLevel;
    return ownLevelState == OwnLevel::Read;
}

// The process of a window, opened to be queried; null where the window is
// none, belongs to no process or its process cannot be opened.
HANDLE OpenWindowProcess(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0) {
        return nullptr;
    }
    return OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
}

// The part of the path after its last backslash, in code page 932. Without
// best fit, a character that code page 932 has no form for becomes '?'
// rather than a look-alike: best fit would show a yen sign as a backslash
// and an e with an accent as a plain e.
void ReadProgramName(HANDLE process, char (&program)[kProgramNameSize]) {
    DWORD length = sizeof imagePath / sizeof imagePath[0];
    if (!QueryFullProcessImageNameW(process, 0, imagePath, &length) ||
        length >= sizeof imagePath / sizeof imagePath[0]) {
        return;
    }
    imagePath[length] = L'\0';
    const wchar_t* name = imagePath;
    for (const wchar_t* at = imagePath; *at != L'\0'; ++at) {
        if (*at == L'\\') {
            name = at + 1;
        }
    }
    if (WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, name, -1, program,
                            static_cast<int>(sizeof program), nullptr, nullptr) == 0) {
        program[0] = '\0'; // what a failed conversion left there is no name
    }
}

} // namespace

bool JudgeForegroundWindow(HWND window) {
    const HANDLE process = OpenWindowProcess(window);
    if (process == nullptr) {
        return false;
    }
    DWORD level = 0;
    DWORD own = 0;
    const bool higher = ReadIntegrityLevel(process, level) && ReadOwnLevel(own) && level > own;
    CloseHandle(process);
    return higher;
}

void ReadWindowProgram(HWND window, char (&program)[kProgramNameSize]) {
    program[0] = '\0';
    const HANDLE process = OpenWindowProcess(window);
    if (process == nullptr) {
        return;
    }
    ReadProgramName(process, program);
    CloseHandle(process);
}

} // namespace spintap
