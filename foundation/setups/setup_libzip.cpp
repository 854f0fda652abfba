/*
 * Opens archives and words libzip's errors. OpenZip passes the path through LibraryPath, and
 * ZipProblem turns a full disk or quota into the shared kDiskFull text, otherwise libzip's own
 * message.
 */
#include "foundation/setups/setup_libzip.h"

#include <QFile>
#include <cerrno>

#ifndef EDQUOT  // no disk quotas of this kind on Windows
// With this, the quota test below repeats the ENOSPC test and needs no guard of its own.
#define EDQUOT ENOSPC
#endif

#include "foundation/paths.h"
#include "foundation/saved_file.h"

ZipArchive OpenZip(const QString& path, int flags, QString* problem) {
    int code = 0;
    ZipArchive archive(zip_open(LibraryPath(path).constData(), flags, &code));
    if (!archive && problem) {
        zip_error_t error;
        // zip_open reports failure only as an int code; wrapping it lets the same ZipProblem
        // wording apply.
        zip_error_init_with_code(&error, code);
        *problem = ZipProblem(error);
        zip_error_fini(&error);
    }
    return archive;
}

QString ZipProblem(const zip_error_t& error) {
    auto& readable = const_cast<zip_error_t&>(error);  // libzip keeps the text it makes there
    const int system = zip_error_code_system(&readable);
    if (zip_error_system_type(&readable) == ZIP_ET_SYS && (system == ENOSPC || system == EDQUOT)) {
        return kDiskFull;
    }
    return QString::fromLocal8Bit(zip_error_strerror(&readable));
}

QString ZipProblem(zip_t* archive) {
    return ZipProblem(*zip_get_error(archive));
}
