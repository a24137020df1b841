// Recording fakes of the Windows calls that the converter's Windows binding
// makes (core/platform/windows/): each answers from `script` and records
// what it was asked in `calls`. The binding's files are built with
// intercept.h, which points their calls here; the code page conversions
// and the SID accessors stay Windows' own.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <conio.h>
#include <mmsystem.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace fakes {

// What the fakes answer. Handles are the fakes' own values, never Windows'.
struct Script {
    // GetWindowThreadProcessId: the window's process (0: none).
    DWORD processId = 0;
    // OpenProcess: opens it, or fails.
    bool processOpens = true;
    // QueryFullProcessImageNameW: the path, or nullptr to fail.
    const wchar_t* imagePath = nullptr;
    // OpenProcessToken and GetTokenInformation(TokenIntegrityLevel) for the
    // window's process and for the converter's own (GetCurrentProcess()).
    bool windowTokenOpens = true;
    bool windowLevelReadable = true;
    DWORD windowLevel = 0;
    bool ownTokenOpens = true;
    bool ownLevelReadable = true;
    DWORD ownLevel = 0;

    // GetConsoleMode succeeds on the standard output handle.
    bool stdoutIsConsole = false;
    // WriteConsoleW fails (as it does for a console that has gone away).
    bool consoleWriteFails = false;

    // GetModuleHandleW(L"kernel32.dll") and GetProcAddress(...,
    // "SetProcessInformation") find what they look for.
    bool kernel32Found = true;
    bool setProcessInformationFound = true;
};

struct OpenProcessCall {
    DWORD access;
    BOOL inherit;
    DWORD processId;
};

struct TokenCall {
    bool own; // the converter's own process (GetCurrentProcess())
    DWORD access;
};

struct TokenInformationCall {
    bool own;
    TOKEN_INFORMATION_CLASS what;
    DWORD length;
    bool aligned; // the buffer is aligned for the label's pointer
};

struct SetProcessInformationCall {
    HANDLE process;
    PROCESS_INFORMATION_CLASS what;
    PROCESS_POWER_THROTTLING_STATE state;
    DWORD size;
};

// One write to stdout as the binding made it: WriteConsoleW's text, or
// fwrite's bytes, and whether it was flushed before the next one.
struct Write {
    bool console;
    std::wstring wide; // WriteConsoleW
    std::string bytes; // fwrite
    bool flushed;
};

struct Calls {
    std::vector<HWND> windowThreadProcessId;
    std::vector<OpenProcessCall> openProcess;
    std::vector<DWORD> imageNameFlags;
    std::vector<TokenCall> openProcessToken;
    std::vector<TokenInformationCall> tokenInformation;
    std::vector<HANDLE> opened;      // every handle the fakes gave out
    std::vector<HANDLE> closed;      // CloseHandle, in order
    std::vector<std::string> errors; // calls no binding should make

    std::vector<DWORD> stdHandle;
    std::vector<HANDLE> consoleMode;
    std::vector<Write> writes;
    int unflushedFlushes = 0; // fflush with nothing written since the last
    int failedConsoleWrites = 0;

    std::vector<std::wstring> moduleHandle;
    std::vector<std::string> procAddress;
    std::vector<SetProcessInformationCall> setProcessInformation;
};

extern Script script;
extern Calls calls;

// The standard output handle that GetStdHandle gives.
extern const HANDLE kStdout;

} // namespace fakes

DWORD WINAPI FakeGetWindowThreadProcessId(HWND window, LPDWORD processId);
HANDLE WINAPI FakeOpenProcess(DWORD access, BOOL inherit, DWORD processId);
BOOL WINAPI FakeQueryFullProcessImageNameW(HANDLE process, DWORD flags, LPWSTR name, PDWORD size);
BOOL WINAPI FakeOpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
BOOL WINAPI FakeGetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS what, LPVOID buffer,
                                    DWORD length, PDWORD returned);
BOOL WINAPI FakeCloseHandle(HANDLE handle);

HANDLE WINAPI FakeGetStdHandle(DWORD which);
BOOL WINAPI FakeGetConsoleMode(HANDLE console, LPDWORD mode);
BOOL WINAPI FakeWriteConsoleW(HANDLE console, const VOID* text, DWORD length, LPDWORD written,
                              LPVOID reserved);
std::size_t FakeFwrite(const void* data, std::size_t size, std::size_t count, FILE* stream);
int FakeFflush(FILE* stream);

HMODULE WINAPI FakeGetModuleHandleW(LPCWSTR name);
FARPROC WINAPI FakeGetProcAddress(HMODULE module, LPCSTR name);
