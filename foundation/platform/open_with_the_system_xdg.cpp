/*
 * Hands the target to xdg-open in a detached process and never waits for it.
 */
#include <QProcess>

#include "foundation/platform/open_with_the_system.h"

bool OpenWithTheSystem(const QString& fileOrUrl) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {fileOrUrl});
}
