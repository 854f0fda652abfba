#pragma once
// A whole file read so that a writer replacing it at that moment neither fails nor is seen
// half-way. On Windows the file is opened with delete sharing, so a rename over it goes
// through, and an open refused while the file is being swapped is tried again, briefly.

#include <QByteArray>
#include <QString>
#include <optional>

// The file's bytes; nothing (and the reason in `error`) when it cannot be read.
std::optional<QByteArray> ReadSharedFile(const QString& path, QString* error = nullptr);
