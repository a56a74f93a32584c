#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target, which
// takes the target's place only once every byte has been written and synced.

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes as the file at path, replacing a file that is there. On failure the file that was
// there stays as it was, nothing is left beside it, and reason holds the system's own words
// ("No space left on device").
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason);

}  // namespace platform
