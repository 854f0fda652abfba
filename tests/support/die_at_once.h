#pragma once
// Ends this process at once, as a kill from outside would: no destructor, no flush, no goodbye
// on its sockets; its parent's QProcess sees a crash.

#ifdef _WIN32
// Declared here rather than through <windows.h>, whose WriteProfileString macro would rename
// the program's own.
extern "C" __declspec(dllimport) void* __stdcall GetCurrentProcess();
extern "C" __declspec(dllimport) int __stdcall TerminateProcess(void* process, unsigned code);

[[noreturn]] inline void DieAtOnce() {
    // An exit status in the range QProcess reads as a crash (an access violation's).
    TerminateProcess(GetCurrentProcess(), 0xC0000005);
    for (;;) {
    }
}
#else
#include <csignal>

[[noreturn]] inline void DieAtOnce() {
    std::raise(SIGKILL);
    for (;;) {
    }
}
#endif
