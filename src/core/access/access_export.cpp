#include <cerrno>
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

// An empty file of its own beside the target, so that the rename that puts the
// database in place stays within one file system.
std::string makeTemporaryBeside(const std::string& path, std::string& error) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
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

bool syncedToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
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
    std::string error;
    const std::string temporary = makeTemporaryBeside(path, error);
    if (temporary.empty()) {
        out.message = formatTableText(accessText(texts::kNotWritten), {textArg(error)});
        return out;
    }
    ExportState s(catalogue, data, inFolder(options.logFolder, "ExportMdb.rap"));
    s.run.progress = options.progress;
    s.log.clear();

    bool complete = false;
    bool cancelled = false;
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
    out.refusedRows = s.run.refusedRows;
    out.faults = s.run.faults;

    if (complete && !syncedToDisk(temporary)) {
        s.fault = std::strerror(errno);
        complete = false;
    }
    if (complete) {
        std::error_code ec;
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            s.fault = ec.message();
            complete = false;
        }
    }
    if (!complete) {
        std::remove(temporary.c_str());
        if (cancelled) {
            out.cancelled = true;
            out.message = accessText(texts::kExportCancelled);
            s.log.step(out.message);
        } else {
            const auto shown = text::utf8ToCp1252(s.fault);
            const std::string reason = shown.ok ? shown.text : s.fault;
            s.log.step(reason);
            out.message = formatTableText(accessText(texts::kNotWritten), {textArg(reason)});
        }
        return out;
    }
    s.log.step("Fin");
    out.written = true;
    return out;
}

}  // namespace tarvel::access
