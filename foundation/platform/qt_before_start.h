#pragma once

#include <QByteArray>
#include <QtGlobal>

// What Qt must be told before it starts, the same for the program and its tests.
inline void PrepareQtForThisSystem() {
#ifdef Q_OS_WIN
    // MinGW's Qt keeps the stack of its compiled regular expressions per thread, and freeing it
    // crashed the end of a thread not Qt's own and hung the end of the process after Qt's.
    // Interpreted, an expression needs no such stack; the few matched here gain nothing from JIT.
    qputenv("QT_ENABLE_REGEXP_JIT", QByteArray("0"));
#endif
}
