#include "foundation/shared_file.h"

#include <QFile>

// A rename over an open file is atomic here: the reader keeps the old file's bytes.
std::optional<QByteArray> ReadSharedFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return std::nullopt;
    }
    return file.readAll();
}
