/*
 * Resolves data paths, written with backslashes and mixed letter case, to the names actually on
 * disk. It walks the path one component at a time and asks MatchInFolder for each; AppPath and
 * LibraryPath build on it.
 */
#include "foundation/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The entry of `folder` that equals `name` without regard to letter case, or `name` itself.
QString MatchInFolder(const QString& folder, const QString& name) {
    // An exact hit or a dot entry needs no folder listing.
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        QFileInfo::exists(folder + '/' + name)) {
        return name;
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return name;
}

}  // namespace

QString ResolvePath(const QString& path) {
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (unified.isEmpty() || QFileInfo::exists(unified)) {
        return unified;
    }
    const bool absolute = unified.startsWith('/');
    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool folderExists = true;  // below a missing folder nothing can match any more
    // For example, "App\Sound\Bell.wav" with app/sound/bell.wav on disk resolves to
    // "app/sound/bell.wav"; a relative first part is looked up in ".".
    for (const QString& part : unified.split('/', Qt::SkipEmptyParts)) {
        const QString folder = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        const QString name = folderExists ? MatchInFolder(folder, part) : part;
        if (!resolved.isEmpty() && !resolved.endsWith('/')) {
            resolved += '/';
        }
        resolved += name;
        // Once a component is not an existing folder, every later component is kept as written.
        folderExists = folderExists && QFileInfo(resolved).isDir();
    }
    // Puts back the trailing separator that split dropped.
    if (unified.endsWith('/') && !resolved.endsWith('/')) {
        resolved += '/';
    }
    return resolved;
}

QString AppPath(const QString& appDir, const QString& relative) {
    return ResolvePath(appDir + relative);
}

QByteArray LibraryPath(const QString& path) {
    return QFile::encodeName(path);
}
