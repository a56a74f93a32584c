/*
 * Wraps Qt's path calls: Child and Parent only compute names, without checking that the file or
 * folder exists.
 */
#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString ExecutableFile() {
  return QCoreApplication::applicationFilePath();
}

QString Child(const QString& folder, const QString& name) {
  return QDir(folder).filePath(name);
}

QString Parent(const QString& path) {
  return QFileInfo(path).absolutePath();
}

}  // namespace platform
