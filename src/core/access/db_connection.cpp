#include "access/db_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

namespace tarvel::access {

DbConnection::~DbConnection() { close(); }

namespace {

// How long a reader waits for a lock a writer holds while it commits.
constexpr int kBusyMilliseconds = 2000;

// The path made absolute, as a file URI: every byte but the plainest escaped, so
// that no '?', '#' or '%' of a name is read as part of the URI, and a relative
// name that looks like a URI ("file:x") names the file of that name.
std::string fileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string full = ec ? path : absolute.string();
    std::string uri = "file:";
    // An authority part is read only after "//": a path starting so keeps its slashes.
    if (full.rfind("//", 0) == 0) uri += "//";
    for (const char c : full) {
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
    if (path.empty() || path.find('\0') != std::string::npos) {
        failed(SQLITE_CANTOPEN, "no file name");
        return false;
    }
    int flags = mode == Mode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    // The program names the file by a URI it builds itself: with URI names on or off
    // in the engine, no part of the user's name is read as a URI's.
    const std::string name = fileUri(path);
    // NOFOLLOW is not asked: the user chooses the file, a link to it is theirs.
    if (sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failed(db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM, db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    if (mode == Mode::ReadOnly) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    failed(0, {});
    return exec("PRAGMA foreign_keys = ON");
}

bool DbConnection::openImage(const std::string& bytes) {
    close();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failed(db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM, db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image && !bytes.empty()) {
        failed(SQLITE_NOMEM, "out of memory");
        close();
        return false;
    }
    if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // The engine frees the image with the connection, whatever the answer.
    if (const int rc = sqlite3_deserialize(db_, "main", image, size, size,
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        rc != SQLITE_OK) {
        failed(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        close();
        return false;
    }
    failed(0, {});
    return exec("PRAGMA foreign_keys = ON");
}

namespace {

// A file opened through the engine's own file layer, whose locks its readers and
// writers, in this program and in others, see as another connection's.
struct EngineFile {
    std::unique_ptr<char[]> space;
    sqlite3_file* file = nullptr;

    EngineFile() = default;
    ~EngineFile() { close(); }
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    // SQLITE_OK, or the engine's code with why.
    int open(const std::string& path, int flags, std::string& why) {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs) {
            why = "no file system layer";
            return SQLITE_ERROR;
        }
        const auto nameSize = static_cast<std::size_t>(vfs->mxPathname) + 8;
        std::unique_ptr<char[]> name(new char[nameSize]());
        if (const int rc = vfs->xFullPathname(vfs, path.c_str(), vfs->mxPathname + 1, name.get()); rc != SQLITE_OK) {
            why = "unable to name the file";
            return rc;
        }
        space.reset(new char[static_cast<std::size_t>(vfs->szOsFile)]());
        auto* f = reinterpret_cast<sqlite3_file*>(space.get());
        int outFlags = 0;
        if (const int rc = vfs->xOpen(vfs, name.get(), f, flags, &outFlags); rc != SQLITE_OK) {
            if (f->pMethods) f->pMethods->xClose(f);
            space.reset();
            why = sqlite3_errstr(rc);
            return rc;
        }
        file = f;
        return SQLITE_OK;
    }

    // Takes the lock, waiting a moment while another connection holds one that
    // stands in its way.
    int lock(int level) {
        int rc = SQLITE_BUSY;
        for (int waited = 0;
             (rc = file->pMethods->xLock(file, level)) == SQLITE_BUSY && waited < kBusyMilliseconds; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return rc;
    }

    void close() {
        if (!file) return;
        file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
        file->pMethods->xClose(file);
        file = nullptr;
        space.reset();
    }
};

}  // namespace

LockedRead readUnderSharedLock(const std::string& path, std::string& bytes, const std::function<bool()>& quiet,
                               int& code, std::string& error) {
    bytes.clear();
    EngineFile engineFile;
    if (const int rc = engineFile.open(path, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, error); rc != SQLITE_OK) {
        code = rc;
        return LockedRead::Failed;
    }
    sqlite3_file* file = engineFile.file;
    const sqlite3_io_methods& io = *file->pMethods;
    int rc = engineFile.lock(SQLITE_LOCK_SHARED);
    LockedRead outcome = LockedRead::Read;
    if (rc != SQLITE_OK) {
        outcome = LockedRead::Failed;
    } else if (!quiet()) {
        outcome = LockedRead::Changed;
    } else {
        sqlite3_int64 size = 0;
        rc = io.xFileSize(file, &size);
        if (rc == SQLITE_OK && size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            constexpr sqlite3_int64 kChunk = 1 << 20;
            for (sqlite3_int64 at = 0; rc == SQLITE_OK && at < size; at += kChunk)
                rc = io.xRead(file, bytes.data() + at, static_cast<int>(std::min(kChunk, size - at)), at);
        }
        if (rc != SQLITE_OK)
            outcome = LockedRead::Failed;
        else if (!quiet())
            outcome = LockedRead::Changed;
    }
    engineFile.close();
    if (outcome != LockedRead::Read) bytes.clear();
    if (outcome == LockedRead::Failed) {
        code = rc;
        error = sqlite3_errstr(rc);
    }
    return outcome;
}

std::size_t enginePathLimit() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // The engine opens no database whose journal's name ("-journal", 8 bytes more)
    // it could not hold.
    const int most = vfs ? vfs->mxPathname : 512;
    return static_cast<std::size_t>(std::max(0, most - 8));
}

ExclusiveFileLock::~ExclusiveFileLock() { release(); }

void ExclusiveFileLock::release() {
    if (!open_) return;
    auto* f = reinterpret_cast<sqlite3_file*>(file_.get());
    f->pMethods->xUnlock(f, SQLITE_LOCK_NONE);
    f->pMethods->xClose(f);
    file_.reset();
    open_ = false;
}

ExclusiveFileLock::Outcome ExclusiveFileLock::take(const std::string& path, int& code, std::string& error) {
    release();
    EngineFile engineFile;
    if (const int rc = engineFile.open(path, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, error); rc != SQLITE_OK) {
        code = rc;
        return Outcome::Failed;
    }
    // A writer's steps: a reader's lock first, then the exclusive one.
    int rc = engineFile.lock(SQLITE_LOCK_SHARED);
    if (rc == SQLITE_OK) rc = engineFile.lock(SQLITE_LOCK_EXCLUSIVE);
    if (rc != SQLITE_OK) {
        engineFile.close();
        code = rc;
        error = sqlite3_errstr(rc);
        return (rc & 0xff) == SQLITE_BUSY ? Outcome::Busy : Outcome::Failed;
    }
    file_ = std::move(engineFile.space);
    engineFile.file = nullptr;
    open_ = true;
    return Outcome::Held;
}

bool DbConnection::mainFileSize(long long& size) {
    sqlite3_file* file = nullptr;
    if (!db_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods) {
        failed(SQLITE_MISUSE, "no database file");
        return false;
    }
    sqlite3_int64 bytes = 0;
    if (const int rc = file->pMethods->xFileSize(file, &bytes); rc != SQLITE_OK) {
        failed(rc, sqlite3_errstr(rc));
        return false;
    }
    size = bytes;
    return true;
}

bool DbConnection::readMainFile(std::string& bytes, long long offset, long long count) {
    bytes.clear();
    sqlite3_file* file = nullptr;
    if (!db_ || count < 0 || sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods) {
        failed(SQLITE_MISUSE, "no database file");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(count));
    constexpr long long kChunk = 1 << 20;
    for (long long at = 0; at < count; at += kChunk) {
        // A read past the end fills with zeros and says so: short.
        if (const int rc = file->pMethods->xRead(file, bytes.data() + at,
                                                 static_cast<int>(std::min(kChunk, count - at)), offset + at);
            rc != SQLITE_OK) {
            bytes.clear();
            failed(rc, sqlite3_errstr(rc));
            return false;
        }
    }
    return true;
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
    // The database holds numbers only: a figure that is no number counts 0.
    if (stmt_) sqlite3_bind_double(stmt_, index, std::isfinite(value) ? value : 0.0);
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

int DbStatement::columnNumber(int column, long long& whole, double& real) const {
    sqlite3_value* value = stmt_ ? sqlite3_column_value(stmt_, column) : nullptr;
    if (!value) return SQLITE_NULL;
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER)
        whole = sqlite3_value_int64(value);
    else if (type == SQLITE_FLOAT)
        real = sqlite3_value_double(value);
    return type;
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
