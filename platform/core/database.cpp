#include "platform/core/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <utility>

namespace platform {

// The live SQLite connection to one file. Outside a user's action it serves one Database and the
// record sets it returned; within an action every Database connected to its file in its mode
// shares it, and with it one transaction that the action's end commits or rolls back. Dropped
// before its commit, it rolls back.
struct SqliteConnection {
  sqlite3* db = nullptr;
  QString path;
  // Opened read-only: the engine refuses every write.
  bool readOnly = false;
  bool inTransaction = false;
  // Whether the open transaction changed a row: a refused write leaves it open with nothing in it.
  bool written = false;
  // Shared by the action under way, which commits it at its end.
  bool inAction = false;
  // Told when the commit at the action's end fails: the first joining database's OnError.
  std::function<void(int, const QString&)> onCommitError;

  ~SqliteConnection() {
    if (db) sqlite3_close_v2(db);
  }
};

// One Database's hold on a SQLite connection, shared with the record sets it returned, and the one
// place where their last error is kept.
struct DatabaseHold {
  std::shared_ptr<SqliteConnection> connection;
  sqlite3* db = nullptr;
  int errorCode = 0;
  QString errorMessage;
  // Told of the first failure only: one failed operation is one report.
  std::function<void(int, const QString&)> onError;
  bool reported = false;

  bool fail(int code, const QString& message) {
    errorCode = code;
    errorMessage = message;
    if (onError && !std::exchange(reported, true)) onError(code, message);
    return false;
  }
  bool fail() { return fail(sqlite3_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))); }
  bool begin() {
    if (connection->inTransaction) return true;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    connection->inTransaction = true;
    return true;
  }
};

namespace {

// The SQLite connections of the user's action under way, one a file and mode; none outside an
// action.
struct ActionConnections {
  bool open = false;
  std::vector<std::shared_ptr<SqliteConnection>> connections;
};

ActionConnections& action() {
  static ActionConnections a;
  return a;
}

}  // namespace

void BeginActionTransaction() {
  action().open = true;
  action().connections.clear();
}

void EndActionTransaction(bool commit) {
  ActionConnections& a = action();
  a.open = false;
  std::vector<std::shared_ptr<SqliteConnection>> connections = std::move(a.connections);
  a.connections.clear();
  // Each file's writes in turn (only the store is ever written); after a failed commit the rest
  // are rolled back.
  const SqliteConnection* failed = nullptr;
  int code = 0;
  QString message;
  for (const std::shared_ptr<SqliteConnection>& c : connections) {
    // A database object that outlives the action commits on its own from now on.
    c->inAction = false;
    if (!c->inTransaction) continue;
    c->inTransaction = false;
    const bool written = std::exchange(c->written, false);
    if (commit && !failed) {
      if (sqlite3_exec(c->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (written) ++Database::counters().commits;
        continue;
      }
      failed = c.get();
      code = sqlite3_errcode(c->db);
      message = QString::fromUtf8(sqlite3_errmsg(c->db));
    }
    // Also after a failed statement that the engine ended the transaction for: then it says so.
    sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (failed && failed->onCommitError) {
    // The connections go first: the report may unwind past this frame.
    auto report = failed->onCommitError;
    connections.clear();
    report(code, message);
  }
}

namespace {

QString quoteIdent(const QString& name) {
  QString q = name;
  q.replace('"', "\"\"");
  return '"' + q + '"';
}

void bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
      sqlite3_bind_int64(st, index, v.toLongLong());
      break;
    default:
      if (v.isNull()) {
        sqlite3_bind_null(st, index);
      } else {
        // SQLITE_TRANSIENT makes the engine copy the bytes, because u is gone before the statement
        // is stepped.
        QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, index, u.constData(), u.size(), SQLITE_TRANSIENT);
      }
  }
}

QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
      return QVariant();
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
  }
}

// Runs one prepared write with bound values; true when it ran to completion.
bool runWrite(DatabaseHold& hold, const QString& sql, const std::vector<QVariant>& values) {
  sqlite3_stmt* st = nullptr;
  QByteArray u = sql.toUtf8();
  if (sqlite3_prepare_v2(hold.db, u.constData(), u.size(), &st, nullptr) != SQLITE_OK)
    return hold.fail();
  for (size_t i = 0; i < values.size(); ++i) bindValue(st, static_cast<int>(i + 1), values[i]);
  int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return hold.fail();
  if (sqlite3_changes(hold.db) > 0) hold.connection->written = true;
  return true;
}

}  // namespace

// ---- DatabaseField -------------------------------------------------------------------------

QString DatabaseField::StringValue() const {
  return value_->isNull() ? QString() : value_->toString();
}

int DatabaseField::IntegerValue() const {
  // Text such as " 12 " gives 12; text that is no number, and NULL, give 0.
  if (value_->typeId() == QMetaType::QString) return value_->toString().trimmed().toInt();
  return static_cast<int>(value_->toLongLong());
}

bool DatabaseField::BooleanValue() const {
  // "True", "1" and "-1" are true; "0", "no" and NULL are false.
  if (value_->typeId() == QMetaType::QString) {
    QString s = value_->toString().trimmed();
    return s.compare("true", Qt::CaseInsensitive) == 0 || s.toInt() != 0;
  }
  return value_->toLongLong() != 0;
}

void DatabaseField::SetStringValue(const QString& v) {
  *value_ = v;
}
void DatabaseField::SetIntegerValue(int v) {
  *value_ = QVariant(static_cast<qlonglong>(v));
}
void DatabaseField::SetBooleanValue(bool v) {
  *value_ = QVariant(static_cast<qlonglong>(v ? 1 : 0));
}

// ---- RecordSet -------------------------------------------------------------------------------

DatabaseField RecordSet::Field(const QString& column) {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].compare(column, Qt::CaseInsensitive) != 0) continue;
    if (!Eof()) return {&rows_[pos_].values[i]};
    scratch_ = QVariant();
    return {&scratch_};
  }
  // A column the table lacks is the engine's "no such column", found only when it is read.
  if (hold_) hold_->fail(SQLITE_ERROR, "no such column: " + column);
  scratch_ = QVariant();
  return {&scratch_};
}

void RecordSet::Edit() {
  if (Eof()) return;
  editing_ = true;
  // Update compares against this copy, so Edit must come before the fields are set.
  before_ = rows_[pos_].values;
}

bool RecordSet::Update() {
  if (!hold_ || Eof() || !editing_) return false;
  editing_ = false;
  Row& row = rows_[pos_];
  if (!row.hasRowid || table_.isEmpty())
    return hold_->fail(SQLITE_MISUSE, "the record set cannot be updated");
  QStringList sets;
  std::vector<QVariant> values;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (row.values[i] == before_[i] && row.values[i].typeId() == before_[i].typeId()) continue;
    sets << quoteIdent(columns_[i]) + "=?";
    values.push_back(row.values[i]);
  }
  if (sets.isEmpty()) return true;
  values.push_back(QVariant(static_cast<qlonglong>(row.rowid)));
  if (!hold_->begin()) return false;
  return runWrite(
      *hold_, "UPDATE " + quoteIdent(table_) + " SET " + sets.join(',') + " WHERE rowid=?", values);
}

bool RecordSet::DeleteRecord() {
  if (!hold_ || Eof()) return false;
  Row& row = rows_[pos_];
  if (!row.hasRowid || table_.isEmpty())
    return hold_->fail(SQLITE_MISUSE, "the record set cannot be changed");
  if (!hold_->begin()) return false;
  return runWrite(*hold_, "DELETE FROM " + quoteIdent(table_) + " WHERE rowid=?",
                  {QVariant(static_cast<qlonglong>(row.rowid))});
}

// ---- Database --------------------------------------------------------------------------------

Database::Database() : hold_(std::make_shared<DatabaseHold>()) {}
Database::~Database() = default;

Database::Counters& Database::counters() {
  static Counters c;
  return c;
}

bool Database::Connect() {
  hold_ = std::make_shared<DatabaseHold>();
  hold_->onError = OnError;
  const QString absolute =
      DatabaseFile.isEmpty() ? QString() : QFileInfo(DatabaseFile).absoluteFilePath();
  ActionConnections& a = action();
  if (a.open && !absolute.isEmpty()) {
    // The action's connection to this file in this mode serves every operation of the action on
    // it: the store's operations see each other's writes, the rules database is opened once.
    for (const std::shared_ptr<SqliteConnection>& c : a.connections) {
      if (c->path != absolute || c->readOnly != ReadOnly) continue;
      hold_->connection = c;
      hold_->db = c->db;
      return true;
    }
  }
  auto connection = std::make_shared<SqliteConnection>();
  connection->path = absolute;
  connection->readOnly = ReadOnly;
  int flags = (ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  const QByteArray path = absolute.toUtf8();
  int rc = path.isEmpty() ? SQLITE_CANTOPEN
                          : sqlite3_open_v2(path.constData(), &connection->db, flags, nullptr);
  if (rc == SQLITE_OK) {
    // Another program's lock is waited for from the first read on.
    sqlite3_busy_timeout(connection->db, 2000);
    // A file that is not a database shows itself only on the first read; test it here.
    rc = sqlite3_exec(connection->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                      nullptr);
  }
  if (rc != SQLITE_OK) {
    const QString message = connection->db ? QString::fromUtf8(sqlite3_errmsg(connection->db))
                                           : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close_v2(connection->db);
    connection->db = nullptr;
    return hold_->fail(rc, message);
  }
  ++counters().connections;
  hold_->connection = connection;
  hold_->db = connection->db;
  if (a.open) {
    connection->inAction = true;
    connection->onCommitError = OnError;
    a.connections.push_back(connection);
  }
  return true;
}

RecordSet Database::SQLSelect(const QString& sql) {
  RecordSet rs;
  if (!hold_->db) return rs;
  // Fetch the rowid beside the query's own columns so that the current row can be changed exactly.
  static const QRegularExpression lead("^\\s*select\\s", QRegularExpression::CaseInsensitiveOption);
  QString withRowid = sql;
  auto m = lead.match(sql);
  sqlite3_stmt* st = nullptr;
  bool hasRowid = false;
  if (m.hasMatch()) {
    withRowid = sql.left(m.capturedEnd()) + "rowid AS \"__rowid__\", " + sql.mid(m.capturedEnd());
    QByteArray u = withRowid.toUtf8();
    hasRowid = sqlite3_prepare_v2(hold_->db, u.constData(), u.size(), &st, nullptr) == SQLITE_OK;
    if (!hasRowid && st) {
      sqlite3_finalize(st);
      st = nullptr;
    }
  }
  if (!hasRowid) {
    QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(hold_->db, u.constData(), u.size(), &st, nullptr) != SQLITE_OK) {
      hold_->fail();
      return rs;
    }
  }
  int n = sqlite3_column_count(st);
  int first = hasRowid ? 1 : 0;
  for (int i = first; i < n; ++i) {
    rs.columns_.push_back(QString::fromUtf8(sqlite3_column_name(st, i)));
    if (rs.table_.isEmpty() && sqlite3_column_table_name(st, i))
      rs.table_ = QString::fromUtf8(sqlite3_column_table_name(st, i));
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    RecordSet::Row row;
    row.hasRowid = hasRowid && sqlite3_column_type(st, 0) == SQLITE_INTEGER;
    if (row.hasRowid) row.rowid = sqlite3_column_int64(st, 0);
    for (int i = first; i < n; ++i) row.values.push_back(columnValue(st, i));
    rs.rows_.push_back(std::move(row));
  }
  // Finished before returning, so that no read lock outlives the select.
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    hold_->fail();
    // A select that failed on the way gives nothing, not the rows before the failure.
    return RecordSet();
  }
  rs.hold_ = hold_;
  return rs;
}

bool Database::InsertRecord(const QString& table, const DatabaseRecord& record) {
  if (!hold_->db) return false;
  QStringList names, marks;
  std::vector<QVariant> values;
  for (const auto& [name, value] : record.columns()) {
    names << quoteIdent(name);
    marks << "?";
    values.push_back(value);
  }
  return hold_->begin() && runWrite(*hold_,
                                    "INSERT INTO " + quoteIdent(table) + " (" + names.join(',') +
                                        ") VALUES (" + marks.join(',') + ")",
                                    values);
}

bool Database::Commit() {
  if (!hold_->db) return false;
  SqliteConnection& c = *hold_->connection;
  // Within an action the writes are committed together when it ends.
  if (c.inAction) return true;
  if (!c.inTransaction) return true;
  c.inTransaction = false;
  const bool written = std::exchange(c.written, false);
  if (sqlite3_exec(hold_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Rolled back before the failure is told: its handler may unwind past this object.
    const int code = sqlite3_errcode(hold_->db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(hold_->db));
    sqlite3_exec(hold_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    return hold_->fail(code, message);
  }
  if (written) ++counters().commits;
  return true;
}

int Database::ErrorCode() const {
  return hold_->errorCode;
}

QString Database::ErrorMessage() const {
  return hold_->errorMessage;
}

// ---- The check before first use ---------------------------------------------------------------

namespace {

// A file that another connection holds: said as such, not as damage.
struct InUse {};

// One statement run to its end; its first column's texts, or the engine's failure.
bool column0(sqlite3* db, const QString& sql, QStringList& out, QString& failure) {
  sqlite3_stmt* st = nullptr;
  const QByteArray u = sql.toUtf8();
  if (sqlite3_prepare_v2(db, u.constData(), u.size(), &st, nullptr) != SQLITE_OK) {
    if (IsInUse(sqlite3_errcode(db))) throw InUse{};
    failure = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    if (IsInUse(rc)) throw InUse{};
    failure = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  return true;
}

// Whether this process may write path (the effective user's right, as the engine's open meets it).
bool mayWrite(const QString& path, int mode = W_OK) {
  return faccessat(AT_FDCWD, path.toUtf8().constData(), mode, AT_EACCESS) == 0;
}

// Why a write to the file of info failed with the engine's code and message: the file or its
// folder (where the engine makes its journal) that may not be written, a full disk, a lock held by
// another connection, else the engine's own words. One wording for the check's probe and for a
// failed operation, so that a file is said to be in the same state whenever it is met.
QString writeProblem(int code, const QString& message, const QFileInfo& info) {
  if (IsInUse(code)) return kInUse;
  if ((code & 0xff) == SQLITE_FULL) return kDiskFull;
  if (!mayWrite(info.absoluteFilePath())) return "cannot be written (it is read-only)";
  if (!mayWrite(info.absolutePath(), W_OK | X_OK))
    return "cannot be written (its folder is read-only)";
  return "cannot be written (" + message + ")";
}

QString problemOf(sqlite3* db, const QFileInfo& info, const std::vector<TableColumns>& schema,
                  bool writable) {
  QStringList rows;
  QString failure;
  // Also the first read: a file that is not a database fails here.
  if (!column0(db, "PRAGMA quick_check", rows, failure)) return "is damaged (" + failure + ")";
  if (rows != QStringList{"ok"}) return "is damaged (" + rows.value(0) + ")";
  for (const TableColumns& t : schema) {
    QStringList names;
    QString table = t.table;
    table.replace('\'', "''");
    if (!column0(db, "SELECT name FROM pragma_table_info('" + table + "')", names, failure))
      return "is damaged (" + failure + ")";
    if (names.isEmpty()) return QString("lacks the table ") + t.table;
    for (const char* c : t.columns) {
      if (!names.contains(QString(c), Qt::CaseInsensitive))
        return QString("lacks the column ") + c + " of the table " + t.table;
    }
  }
  if (!writable) return {};
  // A write that is rolled back: the file, its folder (for the journal) and the engine must all
  // allow it. The table is never committed. A file that the engine could open only for reading
  // refuses the write as the engine would.
  if (sqlite3_db_readonly(db, "main") == 1)
    return writeProblem(SQLITE_READONLY, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), info);
  const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE \"quorvant write probe\"(x)",
                              nullptr, nullptr, nullptr);
  const int code = sqlite3_errcode(db);
  const QString message = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return writeProblem(code, message, info);
  return {};
}

}  // namespace

bool IsInUse(int code) {
  return (code & 0xff) == SQLITE_BUSY;
}

QString DatabaseProblem(const QString& file, const std::vector<TableColumns>& schema, bool writable,
                        int waitMs) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.exists()) return "is missing";
  if (!info.isFile()) return "is not a file";
  // The action under way has written the file already: that shows it takes a write, and a probe
  // of its own would wait for the action's lock.
  for (const std::shared_ptr<SqliteConnection>& c : action().connections)
    if (c->path == info.absoluteFilePath() && c->inTransaction) writable = false;
  sqlite3* db = nullptr;
  const QByteArray path = info.absoluteFilePath().toUtf8();
  const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  QString problem;
  if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
    problem = "cannot be opened (" +
              (db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString("out of memory")) + ")";
  } else {
    sqlite3_busy_timeout(db, waitMs);
    try {
      problem = problemOf(db, info, schema, writable);
    } catch (const InUse&) {
      problem = kInUse;
    }
  }
  sqlite3_close_v2(db);
  return problem;
}

QString FailureProblem(int code, const QString& message, const QString& file,
                       const std::vector<TableColumns>& schema, bool writable) {
  if (IsInUse(code)) return kInUse;
  // The check's reads, which need no more than the action's own connection allows: the file gone,
  // damaged, or short of a table or column. A lock that stops even them is not waited for.
  const QString read = DatabaseProblem(file, schema, false, 0);
  if (!read.isEmpty() && read != kInUse) return read;
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "is damaged (" + message + ")";
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
      // The file reads as it should: what failed is a write, or the journal that a write makes.
      if (writable) return writeProblem(code, message, QFileInfo(file));
      break;
    default:
      break;
  }
  return {};
}

}  // namespace platform
