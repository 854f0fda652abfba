#include <windows.h>

#include <QDir>

#include "foundation/shared_file.h"

namespace {

// Long enough for a rename in progress to end, short enough that a file held open by another
// program for good costs the caller no more than this.
constexpr int kOpenTries = 50;

QString LastError() {
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = text ? QString::fromWCharArray(text).trimmed() : QString();
    LocalFree(text);
    return message;
}

}  // namespace

std::optional<QByteArray> ReadSharedFile(const QString& path, QString* error) {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        file = CreateFileW(native.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD why = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        // A file being replaced answers "in use" or "access denied" for that instant.
        if (why != ERROR_SHARING_VIOLATION && why != ERROR_ACCESS_DENIED) {
            break;
        }
        Sleep(1);
    }
    if (file == INVALID_HANDLE_VALUE) {
        if (error) {
            *error = LastError();
        }
        return std::nullopt;
    }
    QByteArray bytes;
    char block[64 * 1024];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, block, sizeof block, &got, nullptr)) && got > 0) {
        bytes.append(block, static_cast<qsizetype>(got));
    }
    if (!ok && error) {
        *error = LastError();
    }
    CloseHandle(file);
    return ok ? std::optional<QByteArray>(bytes) : std::nullopt;
}
