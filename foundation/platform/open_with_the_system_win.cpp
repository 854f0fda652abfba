#include <windows.h>

#include <shellapi.h>

#include "foundation/platform/open_with_the_system.h"

bool OpenWithTheSystem(const QString& fileOrUrl) {
    const std::wstring target = fileOrUrl.toStdWString();
    // Above 32 on success; the opened program runs on by itself.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
