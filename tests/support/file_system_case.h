#pragma once
// Paths compared as the file system compares them: letter case counts on Linux and not on
// Windows, where the program leaves case to the file system instead of finding the stored one.

#include <QString>

inline QString AsFileSystemSees(const QString& path) {
#ifdef Q_OS_WIN
    return path.toLower();
#else
    return path;
#endif
}
