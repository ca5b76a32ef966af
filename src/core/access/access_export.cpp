#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "access/access_exchange.h"
#include "access/access_texts.h"
#include "common/safe_format.h"
#include "common/text.h"

namespace tarvel::access {

namespace {

using shell::formatTableText;
using shell::integerArg;
using shell::textArg;

std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : (std::filesystem::path(folder) / name).string();
}

// The pattern of the hidden name of a file of the export's own beside the target:
// the rename that puts the database in place stays within one file system.
std::string besideName(const std::string& target) {
    const std::filesystem::path at(target);
    std::filesystem::path folder = at.parent_path();
    if (folder.empty()) folder = ".";
    return (folder / ("." + at.filename().string() + ".XXXXXX")).string();
}

// An empty file of its own beside the target, or "" with the reason in error.
std::string makeTemporaryBeside(const std::string& target, std::string& error) {
    std::string pattern = besideName(target);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::filesystem::path folder = std::filesystem::path(target).parent_path();
        if (folder.empty()) folder = ".";
        error = formatTableText(accessText(texts::kFolderNotWritable),
                                {textArg(text::pathForMessage(folder.string()))});
        return {};
    }
    close(fd);
    // As a file made the ordinary way would be, not private to its owner.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(pattern.c_str(), 0666 & ~mask);
    return pattern;
}

// The temporary file is nobody's database until the rename: no rollback journal
// and no syncing while it fills (a failure or a crash only leaves it to remove),
// the whole of it in the page cache. It is made durable once, before it replaces
// the file at the path (syncedToDisk).
constexpr const char* kTemporaryDatabaseSettings =
    "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; "
    "PRAGMA cache_size = -131072";

// A fingerprint of a file's bytes, eight at a time: the file read back is compared
// with the one written without keeping either whole.
class Fingerprint {
public:
    void add(const char* bytes, std::size_t n) {
        for (; n > 0 && filled_ > 0; --n, ++bytes) addByte(*bytes);
        // Whole words at once, their bytes in the order addByte takes them.
        for (; n >= 8; n -= 8, bytes += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes, 8);
            if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
            word_ = word;
            filled_ = 8;
            mix();
        }
        for (; n > 0; --n, ++bytes) addByte(*bytes);
    }
    std::uint64_t value() {
        ++length_;  // an unfinished word counts apart from a finished one of zeros
        if (filled_ > 0) mix();
        return state_ ^ length_;
    }

private:
    void addByte(char byte) {
        word_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(byte)) << (8 * filled_);
        if (++filled_ == 8) mix();
    }
    void mix() {
        state_ = (state_ ^ (word_ * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        state_ ^= state_ >> 31;
        length_ += filled_;
        word_ = 0;
        filled_ = 0;
    }
    std::uint64_t state_ = 0x94D049BB133111EBull, word_ = 0, length_ = 0;
    int filled_ = 0;
};

// Synced to disk, then read whole into its fingerprint; false with errno set.
bool syncedToDisk(const std::string& path, long long& size, std::uint64_t& fingerprint) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool done = ::fsync(fd) == 0;
    Fingerprint print;
    size = 0;
    std::vector<char> buffer(1 << 20);
    while (done) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) done = false;
        if (got <= 0) break;
        print.add(buffer.data(), static_cast<std::size_t>(got));
        size += got;
    }
    fingerprint = print.value();
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return done;
}

// Set by the signal a write past the session's file-size limit raises.
volatile sig_atomic_t fileSizeLimitReached = 0;

extern "C" void noteFileSizeLimit(int) { fileSizeLimitReached = 1; }

// While the export writes, a write past the session's file-size limit fails with
// an error (EFBIG), as a full disk does, instead of ending the program (SIGXFSZ);
// the signal is noted, for the message: the engine's own error says no more than
// "disk I/O error".
class FileSizeLimitNoted {
public:
    FileSizeLimitNoted() {
        fileSizeLimitReached = 0;
        struct sigaction note {};
        note.sa_handler = noteFileSizeLimit;
        sigemptyset(&note.sa_mask);
        set_ = ::sigaction(SIGXFSZ, &note, &before_) == 0;
    }
    ~FileSizeLimitNoted() {
        if (set_) ::sigaction(SIGXFSZ, &before_, nullptr);
    }
    FileSizeLimitNoted(const FileSizeLimitNoted&) = delete;
    FileSizeLimitNoted& operator=(const FileSizeLimitNoted&) = delete;
    bool reached() const { return fileSizeLimitReached != 0; }

private:
    struct sigaction before_ {};
    bool set_ = false;
};

bool fileHoldsBytes(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// A journal the engine would play back into the next file at its name: it holds
// a header (a journal of a write that ended is empty or begins with zeros). Only
// a regular file is opened, without waiting: a pipe of that name would block.
bool hotJournal(const std::string& journal) {
    struct stat st {};
    if (::stat(journal.c_str(), &st) != 0 || st.st_size == 0) return false;
    if (!S_ISREG(st.st_mode)) return true;  // not the engine's: nothing to replace beside
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    char first = 0;
    const bool hot = ::read(fd, &first, 1) != 1 || first != 0;
    ::close(fd);
    return hot;
}

// What lies beside the target (held under its exclusive lock, or absent) that the
// engine would put into the new file: another program's unfinished write, or the
// changes of a -wal file a program left. "" when nothing: an empty -wal file and
// its -shm, which hold nothing, are removed.
std::string besideRefusal(const std::string& target) {
    const std::string journal = target + "-journal", wal = target + "-wal";
    if (hotJournal(journal))
        return formatTableText(accessText(texts::kUnfinishedWrite), {textArg(text::pathForMessage(journal))}) + ". " +
               leftAsIs(texts::kRemoveTheFile);
    if (fileHoldsBytes(wal))
        return formatTableText(accessText(texts::kTargetWalLeft), {textArg(text::pathForMessage(wal))}) + ". " +
               leftAsIs(texts::kRemoveTheFile);
    std::error_code ec;
    if (std::filesystem::exists(wal, ec)) {
        std::filesystem::remove(wal, ec);
        std::filesystem::remove(target + "-shm", ec);
    }
    return {};
}

// Why the file at target may not be replaced now, "" when it may; lock then holds
// it with the engine's exclusive lock (no other program reads or writes it) when
// it exists. The folder must also take the temporary file's name.
std::string targetRefusal(const std::string& target, ExclusiveFileLock& lock) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(besideName(target), ec);
    if (!ec && folder.string().size() > enginePathLimit())
        return formatTableText(accessText(texts::kTargetPathTooLong),
                               {textArg(text::pathForMessage(target)), textArg(std::to_string(folder.string().size())),
                                textArg(std::to_string(enginePathLimit()))});
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return formatTableText(accessText(texts::kTargetNotRegular), {textArg(text::pathForMessage(target))});
        int code = 0;
        std::string why;
        switch (lock.take(target, code, why)) {
            case ExclusiveFileLock::Outcome::Held: break;
            case ExclusiveFileLock::Outcome::Busy:
                return formatTableText(accessText(texts::kTargetHeld), {textArg(text::pathForMessage(target))}) +
                       ". " + leftAsIs(texts::kCloseItThere);
            case ExclusiveFileLock::Outcome::Failed: return fromEngine(why);
        }
    }
    return besideRefusal(target);
}

// Whether the file the user named, opened by the engine as a user would (with
// the files beside it), holds the bytes written: size bytes of that fingerprint,
// in a database with a rollback journal. "" when it does, else why not.
std::string readBack(const std::string& path, long long size, std::uint64_t fingerprint) {
    DbConnection db;
    if (!db.open(path, DbConnection::Mode::ReadOnly) || !db.exec("BEGIN")) return db.error();
    std::string why;
    // The first read takes the engine's read lock, playing nothing back.
    if (DbStatement q = db.prepare("SELECT count(*) FROM sqlite_master"); !q.valid())
        why = db.error();
    else if (q.step() != DbStatement::Step::Row)
        why = q.error();
    if (why.empty()) {
        // In WAL mode, the engine found a -wal file beside it, whose pages it reads first.
        DbStatement mode = db.prepare("PRAGMA journal_mode");
        if (mode.step() == DbStatement::Step::Row && mode.columnText(0) == "wal") why = "wal";
    }
    long long found = -1;
    if (why.empty() && (!db.mainFileSize(found) || found != size)) why = "size " + std::to_string(found);
    if (why.empty()) {
        Fingerprint print;
        std::string chunk;
        constexpr long long kChunk = 1 << 20;
        for (long long at = 0; why.empty() && at < size; at += kChunk) {
            if (!db.readMainFile(chunk, at, std::min(kChunk, size - at)))
                why = "read";
            else
                print.add(chunk.data(), chunk.size());
        }
        if (why.empty() && print.value() != fingerprint) why = "bytes";
    }
    db.exec("COMMIT");
    return why;
}

struct ExportState {
    const ExchangeCatalogue& catalogue;
    DataSet& data;
    DbConnection db;
    StepLog log;
    ExportRun run;
    ExportState(const ExchangeCatalogue& c, DataSet& d, const std::string& logPath)
        : catalogue(c), data(d), log(logPath), run(d, db, log) {}

    void advanceFirst(int by) {
        run.first = std::min(kFirstBarEnd, run.first + by);
        if (run.progress.changed) run.progress.changed(run.first, run.second);
    }

    // An engine or programming fault: the text for the log and the message.
    std::string fault;
    bool exec(const std::string& sql) {
        if (db.exec(sql)) return true;
        fault = db.error();
        return false;
    }
};

// The rows whose link leads to no row, found once the tables are filled (checked
// on every insert they cost a sixth of the export): each is logged and counted as
// a row its key refused, and removed, until none is left (a row removed may leave
// its own children without a parent). The database holds no broken link, as when
// every insert was checked. When the keys the writers kept show every link leading
// to a row, the engine has nothing to find and is not asked to search.
bool refuseRowsWithoutParent(ExportState& s) {
    if (s.run.allLinksHold()) return true;
    for (;;) {
        std::vector<std::pair<std::string, long long>> orphans;
        {
            DbStatement check = s.db.prepare("SELECT \"table\", rowid FROM pragma_foreign_key_check");
            if (!check.valid()) {
                s.fault = s.db.error();
                return false;
            }
            while (check.step() == DbStatement::Step::Row) orphans.emplace_back(check.columnText(0), check.columnInt(1));
        }
        if (orphans.empty()) return true;
        for (const auto& [table, rowid] : orphans) {
            const TableDef* def = nullptr;
            for (const TableDef& t : s.catalogue.tables)
                if (t.name == table) def = &t;
            std::string key;
            if (def && !def->primaryKey.empty()) {
                std::string columns;
                for (const std::string& k : def->primaryKey) columns += (columns.empty() ? "" : ", ") + quotedIdentifier(k);
                DbStatement row = s.db.prepare("SELECT " + columns + " FROM " + quotedIdentifier(table) + " WHERE rowid = ?1");
                row.bindInt(1, rowid);
                if (row.step() == DbStatement::Step::Row)
                    for (size_t i = 0; i < def->primaryKey.size(); ++i) {
                        const int c = static_cast<int>(i);
                        if (!key.empty()) key += ", ";
                        key += def->primaryKey[i] + "=";
                        switch (row.columnType(c)) {
                            case SQLITE_INTEGER: key += std::to_string(row.columnInt(c)); break;
                            case SQLITE_FLOAT: key += std::to_string(row.columnReal(c)); break;
                            case SQLITE_NULL: key += "NULL"; break;
                            default: key += row.columnText(c); break;
                        }
                    }
            }
            if (key.empty()) key = "-";
            const auto converted = text::utf8ToCp1252(key);
            s.log.step("Ligne refus\xE9" "e dans " + table + " (" + (converted.ok ? converted.text : key) +
                       ") : FOREIGN KEY constraint failed");
            ++s.run.refusedRows;
            DbStatement remove = s.db.prepare("DELETE FROM " + quotedIdentifier(table) + " WHERE rowid = ?1");
            remove.bindInt(1, rowid);
            if (remove.step() != DbStatement::Step::Done) {
                s.fault = remove.error();
                return false;
            }
        }
    }
}

bool hasTable(const ExchangeCatalogue& catalogue, std::string_view name) {
    for (const auto& t : catalogue.tables)
        if (t.name == name) return true;
    return false;
}

// Fills the open database; false with state.fault set, or on a cancel.
bool fill(ExportState& s, const std::string& projectName, bool& cancelled) {
    const std::vector<TableDef> tables =
        s.catalogue.widenAleaItem ? withWidenedAleaItem(s.catalogue.tables) : s.catalogue.tables;
    for (const auto& statement : createSchemaSql(tables))
        if (!s.exec(statement)) return false;
    s.run.keepLinks(tables);
    // Keys are declared with their tables; the steps keep their log lines.
    s.log.step("Creation cles primaires");
    s.log.step("Creation cles etrangeres");

    std::map<std::string, const NamedWriter*> writers;
    for (const auto& w : s.catalogue.writers) writers.emplace(w.id, &w);

    s.log.step("Debut Insertion");
    for (const auto& step : exportSteps()) {
        if (s.run.cancelled()) {
            cancelled = true;
            return false;
        }
        const auto found = writers.find(step.id);
        if (found == writers.end()) {
            // A group that has not given this step yet: said, and passed.
            s.log.step((step.logText.empty() ? step.id : step.logText) + " ?");
        } else {
            if (!step.logText.empty()) s.log.step(step.logText);
            found->second->write(s.run);
            if (!s.run.faults.empty()) {
                s.fault = s.run.faults.front();
                return false;
            }
        }
        if (step.advance) s.advanceFirst(step.advance);
    }
    if (s.run.cancelled()) {
        cancelled = true;
        return false;
    }
    if (!refuseRowsWithoutParent(s)) return false;
    s.log.step("EcrireProjet");
    if (hasTable(s.catalogue, "Projet")) {
        RowWriter projet(s.run, "Projet");
        // The engine of the other format numbered this column itself; here it is
        // the one row of a new database.
        projet.setInt("NoProjet", 1).setText("NomFichier", projectName).post();
        if (!s.run.faults.empty()) {
            s.fault = s.run.faults.front();
            return false;
        }
    }
    s.advanceFirst(1);
    return true;
}

}  // namespace

const ExchangeCatalogue& programCatalogue() {
    static const ExchangeCatalogue catalogue = [] {
        ExchangeCatalogue c;
        c.tables = databaseSchema();
        for (auto* group : {dictionarySteps, activitySteps, farmSteps, financeSteps, herdStateSteps}) {
            GroupSteps g = group();
            for (auto& w : g.writers) c.writers.push_back(std::move(w));
            for (auto& r : g.readers) c.readers.push_back(std::move(r));
            if (g.raiseNextNumbers) c.raiseNextNumbers.push_back(std::move(g.raiseNextNumbers));
        }
        return c;
    }();
    return catalogue;
}

ExportOutcome exportDatabase(DataSet& data, const std::string& path, const std::string& projectName,
                             const ExchangeOptions& options) {
    return exportDatabase(programCatalogue(), data, path, projectName, options);
}

ExportOutcome exportDatabase(const ExchangeCatalogue& catalogue, DataSet& data, const std::string& path,
                             const std::string& projectName, const ExchangeOptions& options) {
    ExportOutcome out;
    ExportState s(catalogue, data, inFolder(options.logFolder, "ExportMdb.rap"));
    s.run.progress = options.progress;
    s.log.clear();
    // reason in the program's code page.
    auto notWritten = [&](const std::string& reason) {
        s.log.step(reason);
        out.message = formatTableText(accessText(texts::kNotWritten), {textArg(reason)});
        return out;
    };
    // Through a symbolic link, the file it leads to is replaced, beside itself.
    const std::string target = exportTarget(path);
    {
        // Said before the work rather than after it; looked at again before the rename.
        ExclusiveFileLock lock;
        if (std::string why = targetRefusal(target, lock); !why.empty()) return notWritten(why);
    }
    std::string error;
    const std::string temporary = makeTemporaryBeside(target, error);
    if (temporary.empty()) return notWritten(error);

    bool complete = false;
    bool cancelled = false;
    bool tooLarge = false;
    long long size = 0;
    std::uint64_t fingerprint = 0;
    {
        FileSizeLimitNoted limit;
        try {
            if (!s.db.open(temporary, DbConnection::Mode::Create)) {
                s.fault = s.db.error();
            } else if (s.exec(kTemporaryDatabaseSettings) && s.exec("BEGIN")) {
                complete = fill(s, projectName, cancelled) && s.exec("COMMIT");
            }
        } catch (const std::exception& e) {
            s.fault = e.what();
            complete = false;
        }
        s.db.close();
        if (complete && !syncedToDisk(temporary, size, fingerprint)) {
            s.fault = std::strerror(errno);
            complete = false;
        }
        tooLarge = !complete && !cancelled && limit.reached();
    }
    out.refusedRows = s.run.refusedRows;
    out.faults = s.run.faults;

    std::string backup;
    if (complete) {
        ExclusiveFileLock lock;
        if (std::string why = targetRefusal(target, lock); !why.empty()) {
            std::remove(temporary.c_str());
            return notWritten(why);
        }
        // The old file kept under a second name until the new one reads back.
        backup = temporary + ".old";
        if (::link(target.c_str(), backup.c_str()) != 0) backup.clear();
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            s.fault = ec.message();
            complete = false;
            if (!backup.empty()) std::remove(backup.c_str());
        }
    }
    if (!complete) {
        std::remove(temporary.c_str());
        if (cancelled) {
            out.cancelled = true;
            out.message = accessText(texts::kExportCancelled);
            s.log.step(out.message);
            return out;
        }
        return notWritten(tooLarge ? accessText(texts::kTooLarge) : fromEngine(s.fault));
    }
    if (std::string why = readBack(path, size, fingerprint); !why.empty()) {
        std::string reason = formatTableText(accessText(texts::kNotReadBack),
                                             {textArg(text::pathForMessage(path)), textArg(fromEngine(why))});
        std::error_code ec;
        if (!backup.empty()) {
            std::filesystem::rename(backup, target, ec);
            if (!ec) reason += "; " + accessText(texts::kOldFileBack);
        } else {
            // No file was there: none that does not read back is left in its place.
            std::filesystem::remove(target, ec);
        }
        return notWritten(reason);
    }
    if (!backup.empty()) std::remove(backup.c_str());
    s.log.step("Fin");
    out.written = true;
    return out;
}

std::string exportTarget(const std::string& path) {
    std::filesystem::path at(path);
    // A loop of links ends: the engine's own bound of links followed.
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(at, ec)) break;
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}

}  // namespace tarvel::access
