#pragma once
// Files, folders and the line end of the program's texts: Qt Core only, so that every layer may
// use them.

#include <QString>

namespace platform {

// The line end of logs and message texts.
inline const QString EndOfLine = QStringLiteral("\n");

QString ExecutableFile();
QString Child(const QString& folder, const QString& name);
QString Parent(const QString& path);

}  // namespace platform
