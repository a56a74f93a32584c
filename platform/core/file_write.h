#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file in the target's folder,
// which takes the target's place only once every byte has been written and synced. Where the file
// system allows it the temporary has no name until then (but for a moment when it replaces a file
// that is there), so a write cut off leaves nothing; elsewhere a named one is used. A named
// temporary (".quorvant-save-" and six letters or digits, ".tmp") that a write cut off left is
// removed by the next write into that folder; no other file there is touched.

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes as the file at path, replacing a file that is there. On failure the file that was
// there stays as it was, nothing is left beside it, and reason holds the system's own words
// ("No space left on device").
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason);

// Whether unnamed temporaries are tried (on by default); tests turn them off to try the named
// ones.
extern bool useUnnamedTemporaries;

}  // namespace platform
