#pragma once
// The character file type, built once at start-up and used as the filter of the file dialogs.

#include "platform/widgets/seams.h"

namespace CharacterTypes {

extern platform::FileType* pChar;
void _Initialize();
// The one character file type.
const platform::FileType& Char();

}  // namespace CharacterTypes
