// Builds a database file from SQL text files, executed in order. With --if-missing an existing
// file is left alone (the character database that a user is working on survives a rebuild).
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  int first = 1;
  bool ifMissing = false;
  if (argc > 1 && std::string(argv[1]) == "--if-missing") {
    ifMissing = true;
    first = 2;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: make_db [--if-missing] out.rsd file.sql...\n");
    return 2;
  }
  std::filesystem::path out = argv[first];
  if (ifMissing && std::filesystem::exists(out)) return 0;
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  std::filesystem::remove(tmp);
  sqlite3* db = nullptr;
  if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
    std::fprintf(stderr, "make_db: cannot create %s\n", tmp.c_str());
    return 1;
  }
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  for (int i = first + 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    std::stringstream sql;
    sql << in.rdbuf();
    char* err = nullptr;
    if (!in || sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "make_db: %s: %s\n", argv[i], err ? err : "cannot read");
      sqlite3_close(db);
      std::filesystem::remove(tmp);
      return 1;
    }
  }
  sqlite3_close(db);
  std::filesystem::rename(tmp, out);
  return 0;
}
