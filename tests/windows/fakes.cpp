// The recording fakes declared in fakes.h.
#include "fakes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace fakes {

// Stands in for the Windows and stdio calls of the code under test: the answers come from
// `script`, which a test fills in beforehand, and what was asked ends up in `calls`, which it
// inspects afterwards. Handles given out are also remembered by kind, so that a later call can
// tell a process from a token and refuse a handle it was never given. Misuse that a fake detects
// becomes a text in `calls.errors` and a failed return, so the run goes on and the test reports
// it. A test may replace `calls` halfway; the remembered handles outlast that.
Script script;
Calls calls;
const HANDLE kStdout = reinterpret_cast<HANDLE>(std::uintptr_t{0x5000});

namespace {

const HMODULE kKernel32 = reinterpret_cast<HMODULE>(std::uintptr_t{0x7000});

// The fakes' handles, each a new value: the window's process, and the
// tokens of the window's process and of the converter's own.
enum class Kind { Process, WindowToken, OwnToken };
// Entries stay after a handle is closed: Give derives the next value from the map's size, so
// erasing one would make a value come up twice and blur the count of closes per handle.
std::map<HANDLE, Kind> kinds;

// Looks up with find because operator[] would insert an unknown handle and so shift the values
// Give hands out.
bool Is(HANDLE handle, Kind kind) {
    const auto found = kinds.find(handle);
    return found != kinds.end() && found->second == kind;
}

HANDLE Give(Kind kind) {
    // The size is read before the insertion: the first handle is 0x1000, the second 0x1004, the
    // third 0x1008.
    const HANDLE handle = reinterpret_cast<HANDLE>(std::uintptr_t{0x1000} + 4 * kinds.size());
    kinds[handle] = kind;
    calls.opened.push_back(handle);
    return handle;
}

} // namespace
} // namespace fakes

using fakes::calls;
using fakes::script;

DWORD WINAPI FakeGetWindowThreadProcessId(HWND window, LPDWORD processId) {
    calls.windowThreadProcessId.push_back(window);
    if (processId == nullptr) {
        calls.errors.push_back("GetWindowThreadProcessId without a place for the process id");
        return 0;
    }
    *processId = script.processId;
    return script.processId != 0 ? 77 : 0;
}

HANDLE WINAPI FakeOpenProcess(DWORD access, BOOL inherit, DWORD processId) {
    calls.openProcess.push_back({access, inherit, processId});
    // A process id other than the scripted one is refused even when the script lets the process
    // open.
    if (!script.processOpens || processId != script.processId) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return fakes::Give(fakes::Kind::Process);
}

BOOL WINAPI FakeQueryFullProcessImageNameW(HANDLE process, DWORD flags, LPWSTR name, PDWORD size) {
    calls.imageNameFlags.push_back(flags);
    if (!fakes::Is(process, fakes::Kind::Process)) {
        calls.errors.push_back("QueryFullProcessImageNameW on a handle not opened");
        return FALSE;
    }
    if (script.imagePath == nullptr) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const std::size_t length = std::wcslen(script.imagePath);
    // On entry *size counts characters with room for the terminator, on success it becomes the
    // length without it. A path of 25 characters needs at least 26 and reports 25.
    if (length + 1 > *size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::wmemcpy(name, script.imagePath, length + 1);
    *size = static_cast<DWORD>(length);
    return TRUE;
}

BOOL WINAPI FakeOpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
    // GetCurrentProcess gives a pseudo handle that never went through Give, so the own process is
    // recognised by comparison and not by kind.
    const bool own = process == GetCurrentProcess();
    calls.openProcessToken.push_back({own, access});
    if (!own && !fakes::Is(process, fakes::Kind::Process)) {
        calls.errors.push_back("OpenProcessToken on a handle not opened");
        return FALSE;
    }
    if (!(own ? script.ownTokenOpens : script.windowTokenOpens)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *token = fakes::Give(own ? fakes::Kind::OwnToken : fakes::Kind::WindowToken);
    return TRUE;
}

// Fills the buffer as Windows does: the label, then the SID it points to,
// S-1-16-<level>.
BOOL WINAPI FakeGetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS what, LPVOID buffer,
                                    DWORD length, PDWORD returned) {
    const bool own = fakes::Is(token, fakes::Kind::OwnToken);
    // Recorded before any check, so a refused call still shows its class and whether its buffer
    // was aligned.
    calls.tokenInformation.push_back(
        {own, what, length,
         reinterpret_cast<std::uintptr_t>(buffer) % alignof(TOKEN_MANDATORY_LABEL) == 0});
    if (!own && !fakes::Is(token, fakes::Kind::WindowToken)) {
        calls.errors.push_back("GetTokenInformation on a handle not opened");
        return FALSE;
    }
    if (what != TokenIntegrityLevel ||
        !(own ? script.ownLevelReadable : script.windowLevelReadable)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A SID with one subauthority takes 12 bytes; with the 16-byte label of a 64-bit build that
    // makes 28. The size is reported before the length check, so a caller with too small a buffer
    // learns what it needs.
    const DWORD needed = sizeof(TOKEN_MANDATORY_LABEL) + GetSidLengthRequired(1);
    *returned = needed;
    if (length < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* label = static_cast<TOKEN_MANDATORY_LABEL*>(buffer);
    // The SID lies in the caller's buffer right behind the label, so Label.Sid is valid only as
    // long as that buffer.
    const PSID sid = reinterpret_cast<BYTE*>(buffer) + sizeof(TOKEN_MANDATORY_LABEL);
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_MANDATORY_LABEL_AUTHORITY;
    // Must precede GetSidSubAuthority: it sets the subauthority count but leaves the value itself
    // to be filled in.
    InitializeSid(sid, &authority, 1);
    *GetSidSubAuthority(sid, 0) = own ? script.ownLevel : script.windowLevel;
    label->Label.Sid = sid;
    label->Label.Attributes = SE_GROUP_INTEGRITY;
    return TRUE;
}

BOOL WINAPI FakeCloseHandle(HANDLE handle) {
    // Accepts whatever it is given; double or stray closes show only when `closed` is compared
    // with `opened`.
    calls.closed.push_back(handle);
    return TRUE;
}

HANDLE WINAPI FakeGetStdHandle(DWORD which) {
    calls.stdHandle.push_back(which);
    return which == STD_OUTPUT_HANDLE ? fakes::kStdout : INVALID_HANDLE_VALUE;
}

BOOL WINAPI FakeGetConsoleMode(HANDLE console, LPDWORD mode) {
    calls.consoleMode.push_back(console);
    if (console != fakes::kStdout || !script.stdoutIsConsole) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *mode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    return TRUE;
}

BOOL WINAPI FakeWriteConsoleW(HANDLE console, const VOID* text, DWORD length, LPDWORD written,
                              LPVOID) {
    if (console != fakes::kStdout || !script.stdoutIsConsole) {
        calls.errors.push_back("WriteConsoleW to a handle that is no console");
        return FALSE;
    }
    // A refused text is counted but not added to `writes`, which then holds just what was put out
    // by other means.
    if (script.consoleWriteFails) {
        calls.failedConsoleWrites += 1;
        return FALSE;
    }
    // The length counts UTF-16 units, not bytes, and the text needs no terminator.
    calls.writes.push_back(
        {true, std::wstring(static_cast<const wchar_t*>(text), length), "", false});
    if (written != nullptr) {
        *written = length;
    }
    return TRUE;
}

std::size_t FakeFwrite(const void* data, std::size_t size, std::size_t count, FILE* stream) {
    if (stream != stdout) {
        calls.errors.push_back("fwrite to a stream other than stdout");
        return 0;
    }
    calls.writes.push_back(
        {false, L"", std::string(static_cast<const char*>(data), size * count), false});
    return count;
}

int FakeFflush(FILE* stream) {
    if (stream != stdout) {
        calls.errors.push_back("fflush of a stream other than stdout");
        return EOF;
    }
    // Marks only the latest write: after two fwrites and one fflush the first stays unflushed. A
    // flush with nothing new before it is counted instead.
    if (calls.writes.empty() || calls.writes.back().flushed) {
        ++calls.unflushedFlushes;
    } else {
        calls.writes.back().flushed = true;
    }
    return 0;
}

namespace {

BOOL WINAPI FakeSetProcessInformation(HANDLE process, PROCESS_INFORMATION_CLASS what, LPVOID data,
                                      DWORD size) {
    fakes::SetProcessInformationCall call{process, what, {}, size};
    // Copies only a state of exactly the expected size, so a wrong size can't overrun; the state
    // then stays zeroed and the recorded size tells why.
    if (size == sizeof call.state) {
        std::memcpy(&call.state, data, sizeof call.state);
    }
    calls.setProcessInformation.push_back(call);
    return TRUE;
}

} // namespace

HMODULE WINAPI FakeGetModuleHandleW(LPCWSTR name) {
    // The name doesn't affect the answer, so a wrong module shows only in this record. Null is
    // replaced because a wstring can't be built from it.
    calls.moduleHandle.push_back(name != nullptr ? name : L"(null)");
    return script.kernel32Found ? fakes::kKernel32 : nullptr;
}

FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name) {
    calls.procAddress.push_back(name);
    if (module != fakes::kKernel32) {
        calls.errors.push_back("GetProcAddress in a module not found");
        return nullptr;
    }
    if (!script.setProcessInformationFound || std::strcmp(name, "SetProcessInformation") != 0) {
        return nullptr;
    }
    // Through void (*)(), the one function type a cast may go through
    // without a cast-function-type warning.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&FakeSetProcessInformation));
}
