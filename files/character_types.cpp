/*
 * Builds the shared character file type on first use.
 */
#include "files/character_types.h"

namespace CharacterTypes {

platform::FileType* pChar = nullptr;

void _Initialize() {
  // Later calls keep the object, so references already returned stay valid.
  if (!pChar) pChar = new platform::FileType{"Zembrin Character", ".qdx4", "qdx4", "wvb4"};
}

const platform::FileType& Char() {
  _Initialize();
  return *pChar;
}

}  // namespace CharacterTypes
