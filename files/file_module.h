#pragma once
// Character files: the loader and the File menu commands.

#include <QString>

namespace FileModule {

extern QString creation_date;
extern QString modification_date;

// Loads a character file; an empty path does nothing.
void DoOpen(const QString& item);

// Binds the loader and the file commands to the application object and the reset.
void Register();

}  // namespace FileModule
