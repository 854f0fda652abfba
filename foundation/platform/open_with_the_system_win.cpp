#include <windows.h>

#include <shellapi.h>

#include <QDir>

#include "foundation/platform/open_with_the_system.h"

bool OpenWithTheSystem(const QString& fileOrUrl) {
    // A file in the shell's own separators; an address as it is.
    const bool address = fileOrUrl.contains(QLatin1String("://"));
    const std::wstring target =
        (address ? fileOrUrl : QDir::toNativeSeparators(fileOrUrl)).toStdWString();
    // Above 32 on success; the opened program runs on by itself.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}
