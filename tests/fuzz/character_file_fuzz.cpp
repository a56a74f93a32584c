// Feeds arbitrary bytes to the character file reader: parsing, the document type test, the walk
// by position and the conversions. Built with -DQUORVANT_FUZZ=ON and clang; run for example as
//   files_fuzz -max_len=262144 -timeout=10 tests/fuzz/corpus
#include <cstddef>
#include <cstdint>

#include "files/file_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  FileModule::CharacterRecord record;
  QString message;
  if (!FileModule::ReadCharacterFile(bytes, "fuzz.qdx4", record, message)) {
    if (message.isEmpty()) __builtin_trap();  // a refusal always tells the user why
    return 0;
  }
  for (auto digit : FileModule::CharacterRecord::Characteristics) {
    const int v = FileModule::unhx(record.*digit);
    if (v < 0 || v > 15) __builtin_trap();
  }
  long sum = 0;
  for (const QString& t : {record.age, record.cash, record.rankNumber}) sum += FileModule::Int(t);
  for (const auto* list : {&record.assignments, &record.skills, &record.possessions}) {
    if (list->size() > size_t(FileModule::MaxListEntries)) __builtin_trap();
    for (const FileModule::ListEntry& e : *list) sum += FileModule::Int(e.count);
  }
  return sum == 42 ? 0 : 0;
}
