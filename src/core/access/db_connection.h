#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvel::access {

class DbStatement;

// One SQLite database file. Texts crossing this interface are UTF-8; the model's
// Windows-1252 strings are converted by the row writer and reader (access_run.h).
// Nothing here throws: failures come back as false or an invalid statement, with
// the engine's reason in error().
class DbConnection {
public:
    enum class Mode {
        ReadOnly,  // an existing file, never written; a lock another holds is waited
                   // for a moment before the read gives up
        Create,    // a new file (an existing one is opened as it is)
    };

    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // path as the file system spells it: the engine opens that very file, whatever
    // the name looks like (a name such as "file:x.sqlite" is no URI). Foreign keys
    // are enforced on the connection.
    bool open(const std::string& path, Mode mode);
    // A database held in memory, read-only: the bytes of a file read whole.
    bool openImage(const std::string& bytes);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // One or more statements without results.
    bool exec(const std::string& sql);
    // An invalid statement (valid() false) when the engine refuses the text.
    DbStatement prepare(const std::string& sql);

    // From here on each statement prepared is first shown to check, which answers
    // why it must not run, or nothing: a statement refused so comes back invalid,
    // with the reason in error(). What check prepares itself is not shown to it.
    void checkStatements(std::function<std::string(const std::string& sql)> check) { check_ = std::move(check); }

    const std::string& error() const { return error_; }
    // The engine's extended result code of the failure error() tells; 0 when none.
    int errorCode() const { return code_; }
    sqlite3* handle() const { return db_; }

    // The main file's size and bytes, through the engine's own descriptor of it:
    // a second descriptor, once closed, would drop every lock this program holds
    // on the file, the engine's read lock among them. False when not open.
    bool mainFileSize(long long& size);
    bool readMainFile(std::string& bytes, long long offset, long long count);

private:
    void failed(int code, std::string why);

    sqlite3* db_ = nullptr;
    std::string error_;
    int code_ = 0;
    std::function<std::string(const std::string&)> check_;
    bool checking_ = false;
};

// How a database file's bytes were read under the shared lock the engine's readers
// take (no writer of the engine changes the file while it is held).
enum class LockedRead {
    Read,     // the bytes are the file's
    Changed,  // quiet() said no, before or after the read: nothing is kept
    Failed,   // not read: the engine's reason and code are given
};
// Reads the whole file at path into bytes under that lock, asking quiet() once the
// lock is held and again once the bytes are read: a no leaves bytes empty.
LockedRead readUnderSharedLock(const std::string& path, std::string& bytes, const std::function<bool()>& quiet,
                               int& code, std::string& error);

// The longest full path, in bytes, of a database file the engine opens.
std::size_t enginePathLimit();

// The engine's exclusive lock on a database file, as a writer takes it to commit:
// while it is held, no connection of the engine, in this program or another, reads
// or writes the file (a connection in WAL mode holds a lock as long as it is open).
// Given back when the object goes.
class ExclusiveFileLock {
public:
    enum class Outcome {
        Held,    // the lock is held
        Busy,    // another connection holds the file, a moment's wait was not enough
        Failed,  // not taken: the engine's reason and code are given
    };
    ExclusiveFileLock() = default;
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    Outcome take(const std::string& path, int& code, std::string& error);
    void release();

private:
    std::unique_ptr<char[]> file_;
    bool open_ = false;
};

class DbStatement {
public:
    enum class Step {
        Row,      // a result row is ready
        Done,     // the statement ran to its end
        Refused,  // a key or constraint refused the row; the connection goes on
        Failed,   // any other error
    };

    DbStatement() = default;
    ~DbStatement();
    DbStatement(DbStatement&& other) noexcept;
    DbStatement& operator=(DbStatement&& other) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    bool valid() const { return stmt_ != nullptr; }

    // Parameters count from 1, as the engine counts them.
    void bindNull(int index);
    void bindInt(int index, long long value);
    void bindReal(int index, double value);
    void bindText(int index, std::string_view utf8);

    Step step();
    // Ready to run again; the bindings are cleared too.
    void reset();
    // Ready to run again with the bindings kept, for a caller that binds every
    // parameter before each run.
    void rewind();

    // Columns of the current row count from 0.
    int columnCount() const;
    std::string columnName(int column) const;
    // The table a result column comes from, as the schema names it; "" for an
    // expression.
    std::string columnTable(int column) const;
    // -1 when no column has that name (compared without regard to ASCII case).
    int columnIndex(std::string_view name) const;
    bool isNull(int column) const;
    // The column's storage class: one of the engine's SQLITE_INTEGER, SQLITE_FLOAT,
    // SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL.
    int columnType(int column) const;
    // The column's storage class, with its value in whole (SQLITE_INTEGER) or real
    // (SQLITE_FLOAT): one look at the column where columnType and a getter take two.
    int columnNumber(int column, long long& whole, double& real) const;
    long long columnInt(int column) const;
    double columnReal(int column) const;
    std::string columnText(int column) const;  // UTF-8

    // The engine's reason for the last Refused or Failed step, and its extended code.
    const std::string& error() const { return error_; }
    int errorCode() const { return code_; }

private:
    friend class DbConnection;
    DbStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
    int code_ = 0;
};

}  // namespace tarvel::access
