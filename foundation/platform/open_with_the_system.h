#pragma once

#include <QString>

// Hands a file's absolute path (in the system's separators) or a web address to the desktop's own opener, for a platform
// whose Qt offers no desktop services (offscreen, a bare window manager): xdg-open on Linux,
// the shell's associations on Windows. Never waits for the opened program.
bool OpenWithTheSystem(const QString& fileOrUrl);
