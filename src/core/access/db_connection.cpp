#include "access/db_connection.h"

#include <sqlite3.h>

#include <utility>

namespace tarvel::access {

DbConnection::~DbConnection() { close(); }

namespace {

// The path as a file URI: every byte but the plainest escaped, so that no '?',
// '#' or '%' of a name is read as part of the URI.
std::string fileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '/' || b == '.' ||
            b == '_' || b == '-' || b == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri;
}

}  // namespace

void DbConnection::failed(int code, std::string why) {
    code_ = code;
    error_ = std::move(why);
}

bool DbConnection::open(const std::string& path, Mode mode) {
    close();
    int flags = SQLITE_OPEN_READONLY;
    std::string name = path;
    if (mode == Mode::Create) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = fileUri(path) + "?immutable=1";
    }
    // NOFOLLOW is not asked: the user chooses the file, a link to it is theirs.
    if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failed(db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM, db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    failed(0, {});
    return exec("PRAGMA foreign_keys = ON");
}

void DbConnection::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool DbConnection::exec(const std::string& sql) {
    if (!db_) {
        failed(SQLITE_MISUSE, "no database");
        return false;
    }
    char* message = nullptr;
    if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message); rc != SQLITE_OK) {
        failed(sqlite3_extended_errcode(db_), message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        return false;
    }
    return true;
}

DbStatement DbConnection::prepare(const std::string& sql) {
    if (!db_) {
        failed(SQLITE_MISUSE, "no database");
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        failed(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return {};
    }
    DbStatement statement(db_, stmt);
    if (check_ && !checking_) {
        checking_ = true;
        std::string why = check_(sql);
        checking_ = false;
        if (!why.empty()) {
            failed(SQLITE_ABORT, std::move(why));
            return {};
        }
    }
    return statement;
}

DbStatement::~DbStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

DbStatement::DbStatement(DbStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      error_(std::move(other.error_)),
      code_(other.code_) {}

DbStatement& DbStatement::operator=(DbStatement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        error_ = std::move(other.error_);
        code_ = other.code_;
    }
    return *this;
}

void DbStatement::bindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
}
void DbStatement::bindInt(int index, long long value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}
void DbStatement::bindReal(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
}
void DbStatement::bindText(int index, std::string_view utf8) {
    if (stmt_)
        sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
}

DbStatement::Step DbStatement::step() {
    if (!stmt_) {
        error_ = "no statement";
        code_ = SQLITE_MISUSE;
        return Step::Failed;
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    error_ = sqlite3_errmsg(db_);
    code_ = sqlite3_extended_errcode(db_);
    // A refused row leaves the statement to be reset before its next use.
    sqlite3_reset(stmt_);
    return (rc & 0xff) == SQLITE_CONSTRAINT ? Step::Refused : Step::Failed;
}

void DbStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void DbStatement::rewind() {
    if (stmt_) sqlite3_reset(stmt_);
}

int DbStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string DbStatement::columnName(int column) const {
    const char* name = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
    return name ? name : "";
}

std::string DbStatement::columnTable(int column) const {
    const char* table = stmt_ ? sqlite3_column_table_name(stmt_, column) : nullptr;
    return table ? table : "";
}

int DbStatement::columnIndex(std::string_view name) const {
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (sqlite3_strnicmp(sqlite3_column_name(stmt_, i), name.data(),
                             static_cast<int>(name.size())) == 0 &&
            sqlite3_column_name(stmt_, i)[name.size()] == '\0')
            return i;
    return -1;
}

bool DbStatement::isNull(int column) const { return columnType(column) == SQLITE_NULL; }

int DbStatement::columnType(int column) const {
    return stmt_ ? sqlite3_column_type(stmt_, column) : SQLITE_NULL;
}

long long DbStatement::columnInt(int column) const {
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

double DbStatement::columnReal(int column) const {
    return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0;
}

std::string DbStatement::columnText(int column) const {
    if (!stmt_) return {};
    const auto* text = sqlite3_column_text(stmt_, column);
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

}  // namespace tarvel::access
