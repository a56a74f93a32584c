#pragma once
// A small record-set layer over SQLite: one Database object per operation, a select that reads its
// rows into memory, edit/update/delete of the current row by rowid, insertion of a record of named
// columns, and commit. Values are always bound; query texts run as written. Within a user's action
// the operations on one file share one connection and one transaction (BeginActionTransaction).

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace platform {

struct DatabaseHold;

// The store's part of one user action. From BeginActionTransaction to EndActionTransaction every
// Database connected to a file joins the one connection to it, in the same mode (read-only or
// not), that the action opened first; its writes make one transaction, and Commit leaves them to
// the end, which commits every file's (commit) or rolls them back. A commit that fails rolls back
// the rest too and is told to the OnError of the database that opened that connection. Outside an
// action each Database connects and commits on its own.
void BeginActionTransaction();
void EndActionTransaction(bool commit);

// One column value of the current row, read or set through the accessor of its type.
class DatabaseField {
 public:
  DatabaseField(QVariant* value) : value_(value) {}
  QString StringValue() const;
  int IntegerValue() const;
  bool BooleanValue() const;
  void SetStringValue(const QString& v);
  void SetIntegerValue(int v);
  void SetBooleanValue(bool v);

 private:
  QVariant* value_;
};

class RecordSet {
 public:
  RecordSet() = default;
  bool Eof() const { return pos_ >= rows_.size(); }
  void MoveNext() { ++pos_; }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  // A column of the current row by name; past the end it reads as empty and ignores writes. A
  // column the query lacks does the same and is a failure of the database.
  DatabaseField Field(const QString& column);
  // Edit marks the current row for change; Update writes the changed columns of exactly that row.
  void Edit();
  bool Update();
  bool DeleteRecord();

 private:
  friend class Database;
  struct Row {
    qint64 rowid = 0;
    bool hasRowid = false;
    std::vector<QVariant> values;
  };
  std::shared_ptr<DatabaseHold> hold_;
  QString table_;
  std::vector<QString> columns_;
  std::vector<Row> rows_;
  size_t pos_ = 0;
  bool editing_ = false;
  std::vector<QVariant> before_;
  QVariant scratch_;
};

// A record for InsertRecord: named columns with text or integer values.
class DatabaseRecord {
 public:
  void Column(const QString& name, const QString& value) { cols_.emplace_back(name, value); }
  void IntegerColumn(const QString& name, int value) { cols_.emplace_back(name, value); }
  void BooleanColumn(const QString& name, bool value) { cols_.emplace_back(name, value ? 1 : 0); }
  const std::vector<std::pair<QString, QVariant>>& columns() const { return cols_; }

 private:
  std::vector<std::pair<QString, QVariant>> cols_;
};

class Database {
 public:
  Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Location of the database file; never created by Connect.
  QString DatabaseFile;
  // A read-only database refuses every write at the engine.
  bool ReadOnly = false;
  // Told of the first failure of this object and of the record sets it returned (a connection, a
  // select, a column the table lacks, a write or a commit), with the engine's code and message.
  std::function<void(int code, const QString& message)> OnError;

  bool Connect();
  RecordSet SQLSelect(const QString& sql);
  bool InsertRecord(const QString& table, const DatabaseRecord& record);
  bool Commit();
  // A write committed at once (within an action, at its end): rs's edited current row updated,
  // rs's current row deleted, or a record inserted. False when the write or its commit failed,
  // which OnError has been told.
  bool UpdateAndCommit(RecordSet& rs) { return rs.Update() && Commit(); }
  bool DeleteAndCommit(RecordSet& rs) { return rs.DeleteRecord() && Commit(); }
  bool InsertAndCommit(const QString& table, const DatabaseRecord& record) {
    return InsertRecord(table, record) && Commit();
  }

  // The last failure of this object or of its record sets; 0 and empty text when there was none.
  int ErrorCode() const;
  QString ErrorMessage() const;

  // Counters for benchmarks: connections opened and commits of a change that reached the file.
  struct Counters {
    long connections = 0;
    long commits = 0;
  };
  static Counters& counters();

 private:
  std::shared_ptr<DatabaseHold> hold_;
};

// The columns of one table that the program reads or writes.
struct TableColumns {
  const char* table;
  std::vector<const char*> columns;
};

// What DatabaseProblem says of a file that another connection holds locked for longer than it
// waits: nothing is wrong with the file itself.
inline constexpr const char* kInUse = "is in use by another program";
// What it says of a file on a disk that has no room left for a write.
inline constexpr const char* kDiskFull = "cannot be written (the disk is full)";
// Whether the engine's code of a failure says that another connection held the file locked.
bool IsInUse(int code);

// Why file cannot serve the program, in a few words ("is missing", "is not a file", "cannot be
// opened (...)", "is damaged (...)", "lacks the table T", "lacks the column C of the table T",
// "cannot be written (it is read-only)", "cannot be written (its folder is read-only)", kDiskFull,
// "cannot be written (...)", kInUse), or empty text when it can: it is there, a database that
// passes the engine's quick integrity check, with every table and column of schema, and (when
// writable) takes a write. A lock held by another connection is waited for up to waitMs. A
// connection of its own, not counted.
QString DatabaseProblem(const QString& file, const std::vector<TableColumns>& schema, bool writable,
                        int waitMs = 2000);

// What a failure of an operation on file (the engine's code and message) says has become of the
// file since its check, in DatabaseProblem's words: from the code and the file's state (there? a
// file? a database with its tables? may the file and its folder be written?), without a write of
// its own and without waiting, so that the action's own lock on the file is never waited for.
// Empty text when neither tells (a write that a trigger refused): the engine's own words serve.
QString FailureProblem(int code, const QString& message, const QString& file,
                       const std::vector<TableColumns>& schema, bool writable);

}  // namespace platform
