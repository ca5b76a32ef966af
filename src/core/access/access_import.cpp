#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <unordered_set>

#include "access/access_exchange.h"
#include "access/access_texts.h"
#include "access/table_checks.h"
#include "calc/CL_Compil.h"
#include "calc/formula_elements.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "datafile/datafile_records.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_Frequence.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access {

namespace {

using shell::formatTableText;
using shell::textArg;

std::string logPathIn(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : (std::filesystem::path(folder) / name).string();
}

// Moves the vectors a step filled from the data set read into the program's.
using VectorMove = void (*)(DataSet& to, DataSet& from);

template <auto Member>
void moveVector(DataSet& to, DataSet& from) {
    (to.*Member).swap(from.*Member);
    // Elements made later must not take numbers that imported ones hold.
    auto& v = to.*Member;
    int next = 0;
    for (const auto* e : v)
        if (e) next = std::max(next, e->No + 1);
    v.NoX = std::max(v.NoX, next);
}

// The program-wide vectors each reading step fills.
const std::multimap<std::string, std::string>& filledVectors() {
    static const std::multimap<std::string, std::string> moves = {
        {"LireSystemeUnite", "V_SystemeUnite"},
        {"LireTva", "V_Tva"},
        {"R_DefCatProduit", "V_CatProduit"},
        {"R_DefCatCharge", "V_CatCharge"},
        {"R_DefCatExternalite", "V_CatExternalite"},
        {"R_DefCatBestiaux", "V_CatBestiaux"},
        {"R_DefCatChStruct", "V_CatChStruct"},
        {"R_DefCatRecDiv", "V_CatRecDiv"},
        {"R_DefCatDepDiv", "V_CatDepDiv"},
        {"R_DefCatRecFam", "V_CatRecFam"},
        {"R_DefCatDepFam", "V_CatDepFam"},
        {"R_DefCatClassif", "V_CatTypeZone"},
        {"R_DefCatVariable", "V_CatVar"},
        {"R_DefCatIndic", "V_CatIndic"},
        {"R_DefCatEtatSortie", "V_CatEtatSortie"},
        {"R_DefCatSerieComp", "V_CatSerieComp"},
        {"R_DefCatRepart", "V_CatRepart"},
        {"R_DefItemProduit", "V_Produit"},
        {"R_DefItemCharge", "V_Charge"},
        {"R_DefItemExternalite", "V_Externalite"},
        {"R_DefItemVariable", "V_Variable"},
        {"R_DefItemChStruct", "V_Chstruct"},
        {"R_DefItemRecDiv", "V_Recdiv"},
        {"R_DefItemDepDiv", "V_DepDiv"},
        {"R_DefItemRecFam", "V_RecFam"},
        {"R_DefItemDepFam", "V_DepFam"},
        {"LireR_Def_Critere", "V_TypeZone"},
        {"LireR_DefBestiaux", "V_Bestiaux"},
        {"LireR_DefCatCalendrier", "V_Calendrier"},
        {"R_AteCatCulture", "V_CatCulture"},
        {"R_AteCatAnimaux", "V_CatAnimaux"},
        {"LireR_Ate_CatPerenne", "V_Espece"},
        {"R_AteCatVivrier", "V_CatVivrier"},
        {"R_AteCulture", "V_Culture"},
        {"R_AteAnimaux", "V_Animaux"},
        {"LireR_Ate_Atelier", "V_Perenne"},
        {"R_AteVivrier", "V_Vivrier"},
        {"LireR_AleaCateg", "V_TendPrixProd"},
        {"LireR_AleaCateg", "V_TendPrixCharge"},
        {"LireR_AleaCateg", "V_ScenPrixProd"},
        {"LireR_AleaCateg", "V_ScenPrixCharge"},
        {"LireR_AleaCateg", "V_TendQProd"},
        {"LireR_AleaCateg", "V_TendQCharge"},
        {"LireR_AleaCateg", "V_ScenQProd"},
        {"LireR_AleaCateg", "V_ScenQCharge"},
        {"LireR_AleaCateg", "V_TendQExt"},
        {"LireR_AleaCateg", "V_ScenQExt"},
        {"LireR_Repart", "V_Repart"},
        {"LireR_Agri", "V_Agriculteur"},
        {"LireR_Agri_DefSim", "V_AgriDefSim"},
        {"LireR_Ensemble", "V_Ensemble"},
        {"LireR_DefSerieComp", "V_SerieComp"},
        {"LireR_DefEtatSortie", "V_EtatSortie"},
        {"LireR_Indicateur", "V_Indicateur"},
        {"LireR_DefConversion", "V_Conversion"},
    };
    return moves;
}

// Lends a program-wide vector of one data set to another, given back by a second
// swap as it was (no next number raised).
using VectorSwap = void (*)(DataSet& a, DataSet& b);

template <auto Member>
void swapVector(DataSet& a, DataSet& b) {
    (a.*Member).swap(b.*Member);
}

struct VectorOps {
    VectorMove move;
    VectorSwap swap;
};

// Every program-wide vector by name, with the element dictionary and the nature
// codes apart: those the read data set makes or holds itself.
const std::map<std::string, VectorOps>& vectorsByName() {
    static const std::map<std::string, VectorOps> all = [] {
        std::map<std::string, VectorOps> m;
#define TARVEL_ACCESS_OPS(T, N) m.emplace(#N, VectorOps{moveVector<&DataSet::N>, swapVector<&DataSet::N>});
        TARVEL_OWNING_VECTORS(TARVEL_ACCESS_OPS)
#undef TARVEL_ACCESS_OPS
        m.emplace("V_AgriDefSim", VectorOps{moveVector<&DataSet::V_AgriDefSim>, swapVector<&DataSet::V_AgriDefSim>});
        m.erase("V_Elt");
        m.erase("V_Poste");
        return m;
    }();
    return all;
}

// Why a formula of the data read names an element the data set, once what no step
// read is carried over, would not hold; "" when none does. The program's vectors no
// step filled are lent to the data read for the look, and given back: nothing of
// the program's data changes.
std::string missingFormulaElement(DataSet& fresh, DataSet& data, const std::set<std::string>& filled) {
    std::vector<VectorSwap> lent;
    for (const auto& [name, ops] : vectorsByName())
        if (!filled.count(name)) lent.push_back(ops.swap);
    for (VectorSwap swap : lent) swap(fresh, data);
    fresh.Es->IniV_Elt();
    std::string why = calc::missingFormulaElement(fresh);
    for (VectorSwap swap : lent) swap(fresh, data);
    // Its elements may point at records lent: made again once the data set is whole.
    fresh.V_Elt.purge();
    return why;
}

// The fresh data set the readers fill: the nature codes of the program's, and
// a data-file object and compiler of its own like any data set.
void prepareFresh(DataSet& fresh, const DataSet& data) {
    CL_ES& es = attachDataFileObject(fresh);
    if (data.Es) {
        es.Textes = data.Es->Textes;
        es.messageLog = data.Es->messageLog;
        es.messageDialogs = data.Es->messageDialogs;
        es.currentVersion = data.Es->currentVersion;
    }
    fresh.V_Poste.purge();
    for (const CL_Poste* p : data.V_Poste) fresh.V_Poste.ins(new CL_Poste(*p));
    fresh.V_Poste.NoX = data.V_Poste.NoX;
    if (data.Compilateur) attachCompiler(fresh);
}

// The variable trends and scenarios are not in the database and stay; their lines
// name variables the import replaced: linked again by number, or dropped with
// the variable that is gone.
void relinkVariableTrends(DataSet& d) {
    for (CL_Vecteur<CL_Tendance>* trends : {&d.V_TendVar, &d.V_ScenVar})
        for (CL_Tendance* trend : *trends) {
            if (!trend || !trend->Lines) continue;
            std::vector<CL_Delta*> gone;
            for (CL_Delta* line : *trend->Lines) {
                if (!line) continue;
                line->Item = d.V_Variable.trouve(line->NoItem);
                if (!line->Item) gone.push_back(line);
            }
            for (CL_Delta* line : gone) trend->Lines->sup(line);
        }
}

void writeEltTrace(const DataSet& data, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;  // a trace never stops the import
    int i = 0;
    for (const CL_Elt* e : data.V_Elt) {
        if (e) std::fprintf(f, "%3d Elt %3d - %3d - %3d\n", i, e->Nature, e->NoCateg, e->NoItemElt);
        ++i;
    }
    std::fclose(f);
}

std::string refusedBase(const std::string& path, const std::string& reason) {
    return formatTableText(accessText(texts::kRefusedBase), {textArg(text::pathForMessage(path)), textArg(reason)});
}

// What the first 100 bytes of an SQLite file say of it.
struct FileHeader {
    bool sqlite = false;
    bool access = false;      // a Jet or ACE database
    bool wal = false;         // in WAL mode: the engine keeps -wal and -shm files beside it
    unsigned long long pages = 0, pageSize = 0;
};

FileHeader readHeader(const unsigned char (&head)[100]) {
    FileHeader h;
    h.sqlite = std::memcmp(head, "SQLite format 3", 16) == 0;
    h.access = std::memcmp(head + 4, "Standard Jet DB", 15) == 0 || std::memcmp(head + 4, "Standard ACE DB", 15) == 0;
    h.wal = head[18] == 2 && head[19] == 2;
    h.pageSize = (static_cast<unsigned long long>(head[16]) << 8) | head[17];
    if (h.pageSize == 1) h.pageSize = 65536;
    for (int i = 28; i < 32; ++i) h.pages = (h.pages << 8) | head[i];
    return h;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool holdsBytes(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

// The journal or -wal file beside the database that holds something, "" when none.
std::string fileBeside(const std::string& file) {
    for (const char* suffix : {"-journal", "-wal"})
        if (holdsBytes(file + suffix)) return file + suffix;
    return {};
}

// The database the user named and the file the engine opens for it: the same,
// or the file a symbolic link leads to, beside which the engine keeps its
// journal or -wal and -shm files.
struct Opened {
    std::string path;        // as the user named it, for the messages
    std::string file;        // the file itself, every link followed
    bool wal = false;        // the file is a WAL database
    bool sizeLater = false;  // its size is compared with its header once its read lock is held
    int readAgain = 0;       // times the file was read again, changed while read
};

// What the engine found wrong: a file beside the database that does not fit it
// (another program's unfinished write, or a file left there) is named as such,
// else the database is damaged.
std::string damagedOrBeside(const Opened& at, const std::string& why) {
    const std::string beside = fileBeside(at.file);
    if (beside.empty()) return refusedBase(at.path, damagedText(why));
    return refusedBase(at.path, formatTableText(accessText(texts::kFileBeside),
                                                {textArg(text::pathForMessage(beside)), textArg(fromEngine(why))}) +
                                    ". " + leftAsIs(texts::kRemoveTheFile));
}

// A journal the engine would play back first: a writer stopped before it finished.
std::string unfinishedWrite(const Opened& at) {
    return refusedBase(at.path, formatTableText(accessText(texts::kUnfinishedWrite),
                                                {textArg(text::pathForMessage(at.file + "-journal"))}) +
                                    ". " + leftAsIs(texts::kFinishTheWrite));
}

// Why the engine could not read the database: another program holding it locked,
// or stopped in the middle of a write, the files of a WAL database out of reach,
// or damage.
std::string unreadable(const Opened& at, bool wal, int code, const std::string& why) {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return refusedBase(at.path, accessText(texts::kLocked));
    // A journal that must be played back first: a read-only reader may not.
    if (code == SQLITE_READONLY_ROLLBACK) return unfinishedWrite(at);
    if (wal && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || code == SQLITE_IOERR_SHMOPEN ||
                code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMMAP)) {
        std::filesystem::path folder = std::filesystem::path(at.file).parent_path();
        if (folder.empty()) folder = ".";
        const std::string shown = text::pathForMessage(folder.string());
        if (::access(folder.c_str(), W_OK) != 0)
            return refusedBase(at.path, formatTableText(accessText(texts::kWalReadOnlyFolder), {textArg(shown)}));
        return refusedBase(at.path,
                           formatTableText(accessText(texts::kWalFiles), {textArg(shown), textArg(fromEngine(why))}));
    }
    return damagedOrBeside(at, why);
}

// How often a file another program changes while it is read is read again.
constexpr int kReadAttempts = 4;

std::string wrongSize(const std::string& path, std::uintmax_t size, const FileHeader& header) {
    return refusedBase(path, formatTableText(accessText(texts::kWrongSize),
                                             {textArg(std::to_string(size)), textArg(std::to_string(header.pages)),
                                              textArg(std::to_string(header.pageSize))}));
}

// The file behind the name the user chose, into at.file: a regular file (a pipe
// or a device would leave the reading waiting, or read what is no file), every
// link followed, whose full name the engine can hold. "" or why not.
std::string findFile(Opened& at) {
    struct stat st {};
    if (::stat(at.path.c_str(), &st) != 0) {
        if (errno == ENAMETOOLONG) return refusedBase(at.path, formatTableText(accessText(texts::kPathTooLong),
                                                                               {textArg(std::to_string(at.path.size())),
                                                                                textArg(std::to_string(enginePathLimit()))}));
        return refusedBase(at.path, std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return refusedBase(at.path, accessText(texts::kNotARegularFile));
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(at.path, ec);
    at.file = ec ? std::filesystem::absolute(at.path, ec).string() : file.string();
    if (at.file.size() > enginePathLimit())
        return refusedBase(at.path, formatTableText(accessText(texts::kPathTooLong),
                                                    {textArg(std::to_string(at.file.size())),
                                                     textArg(std::to_string(enginePathLimit()))}));
    return {};
}

// The header and size of the file, read before the engine holds any lock on it;
// "" or why they cannot be read.
std::string readFileHead(const Opened& at, FileHeader& header, std::uintmax_t& size) {
    unsigned char head[100] = {};
    std::ifstream in(at.file, std::ios::binary);
    if (!in) return refusedBase(at.path, std::strerror(errno));
    in.read(reinterpret_cast<char*>(head), sizeof head);
    std::error_code ec;
    size = std::filesystem::file_size(at.file, ec);
    if (ec) return refusedBase(at.path, ec.message());
    header = readHeader(head);
    return {};
}

// Opens the SQLite database the user named read-only on db; else why not. Whatever
// is read is one state of the file, one commit of the programs writing it:
// - a database with a rollback journal is read by the engine, inside the one read
//   transaction the import holds: no writer commits while it is held;
// - a WAL database with its -wal file is read by the engine, which keeps the
//   state of the moment the transaction began, whatever is committed after;
// - a WAL database without one holds all it has in the file itself: the file is
//   read whole under a reader's lock (no writer's last connection may then copy its
//   commits into it) and read from memory, so that the engine makes no -wal and
//   -shm files beside it, nor needs a folder it may write in. A -wal file come
//   meanwhile tells of a writer: the file is read again.
std::string openDatabase(DbConnection& db, Opened& opened) {
    const std::string& path = opened.path;
    const std::string shownPath = text::pathForMessage(path);
    if (std::string why = findFile(opened); !why.empty()) return why;
    const std::string& file = opened.file;
    for (int attempt = 1;; ++attempt) {
        FileHeader header;
        std::uintmax_t size = 0;
        if (std::string why = readFileHead(opened, header, size); !why.empty()) return why;
        opened.wal = header.wal;
        if (!header.sqlite) {
            if (header.access) return formatTableText(accessText(texts::kAccessFile), {textArg(shownPath)});
            return formatTableText(accessText(texts::kNotSqlite), {textArg(shownPath)});
        }
        const bool retry = attempt < kReadAttempts;
        if (header.wal && !fileExists(file + "-wal")) {
            std::string bytes, error;
            int code = 0;
            switch (readUnderSharedLock(file, bytes, [&] { return !fileExists(file + "-wal"); }, code, error)) {
                // No -wal or -shm file is involved: the lock or the read of the file failed.
                case LockedRead::Failed: return unreadable(opened, false, code, error);
                case LockedRead::Changed:
                    ++opened.readAgain;
                    if (retry) continue;
                    return refusedBase(path, accessText(texts::kChangedWhileRead));
                case LockedRead::Read: break;
            }
            unsigned char head[100] = {};
            std::memcpy(head, bytes.data(), std::min(bytes.size(), sizeof head));
            header = readHeader(head);
            if (!header.sqlite) return formatTableText(accessText(texts::kNotSqlite), {textArg(shownPath)});
            if (bytes.size() != header.pages * header.pageSize) return wrongSize(path, bytes.size(), header);
            // Read from memory, the file's pages are its whole state: no -wal to look for.
            bytes[18] = bytes[19] = 1;
            if (!db.openImage(bytes)) return unreadable(opened, false, db.errorCode(), db.error());
            return {};
        }
        // Read without a lock, a file another program is writing may show a size out
        // of step for a moment: it is looked at again. Under the lock (a database
        // with a rollback journal) it is compared once more. With a journal beside
        // it, a writer is at work or stopped in the middle: the engine tells which.
        if (size != header.pages * header.pageSize && !(!header.wal && holdsBytes(file + "-journal"))) {
            if (retry) {
                ++opened.readAgain;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            return wrongSize(path, size, header);
        }
        opened.sizeLater = !header.wal;
        if (!db.open(file, DbConnection::Mode::ReadOnly)) return unreadable(opened, opened.wal, db.errorCode(), db.error());
        return {};
    }
}

// Once the read lock of a database with a rollback journal is held, its file
// stays as it is: a file cut short, or given bytes beyond its last page, is not
// what was written. Read through the engine's own descriptor: closing another
// would drop the lock. "" when its size is the one its header gives.
std::string checkSizeUnderLock(DbConnection& db, const Opened& at) {
    long long size = 0;
    std::string bytes;
    if (!db.mainFileSize(size) || !db.readMainFile(bytes, 0, std::min(size, 100LL)))
        return unreadable(at, false, db.errorCode(), db.error());
    unsigned char head[100] = {};
    std::memcpy(head, bytes.data(), bytes.size());
    const FileHeader header = readHeader(head);
    if (static_cast<unsigned long long>(size) != header.pages * header.pageSize)
        return wrongSize(at.path, static_cast<std::uintmax_t>(size), header);
    return {};
}

// Each index of the database compared with its table before the first statement
// that reads through it runs. The structure of every table and index is checked
// whole first (quick_check); an index that no statement reads through cannot
// change what is read, and comparing every index with its table row by row would
// take a third of the import.
class IndexCheck {
public:
    explicit IndexCheck(DbConnection& db) : db_(db) {}

    // Nothing when the indexes the statement reads through are in step with their
    // tables (or it reads through none), else what the engine found wrong.
    std::string before(const std::string& sql) {
        std::string why = firstFault(sql);
        if (!why.empty() && fault.empty()) {
            fault = why;
            if (onFault) onFault(why);
        }
        return why;
    }
    std::string fault;  // the first thing found wrong
    std::function<void(const std::string&)> onFault;

private:
    std::string firstFault(const std::string& sql) {
        // A text prepared again reads through the same indexes, already compared.
        if (explained_.count(sql)) return {};
        if (!schemaRead_ && !readSchema()) return db_.error();
        DbStatement plan = db_.prepare("EXPLAIN " + sql);
        if (!plan.valid()) return db_.error();
        const int opcode = plan.columnIndex("opcode"), root = plan.columnIndex("p2");
        const int database = plan.columnIndex("p3"), flags = plan.columnIndex("p5");
        std::set<std::string> tables;
        bool unknown = opcode < 0 || root < 0 || database < 0 || flags < 0;
        while (!unknown && plan.step() == DbStatement::Step::Row) {
            const std::string op = plan.columnText(opcode);
            if (op != "OpenRead" && op != "ReopenIdx") continue;
            if (plan.columnInt(database) != 0) continue;  // not the file's own b-trees
            const auto found = roots_.find(plan.columnInt(root));
            // A root given in a register, or one the schema does not name: any index.
            if ((plan.columnInt(flags) & kRootInRegister) != 0 || found == roots_.end())
                unknown = true;
            else if (!found->second.empty())
                tables.insert(found->second);
        }
        if (unknown)
            for (const auto& [page, table] : roots_)
                if (!table.empty()) tables.insert(table);
        for (const std::string& table : tables)
            if (std::string why = check(table); !why.empty()) return why;
        explained_.insert(sql);
        return {};
    }

    static constexpr long long kRootInRegister = 0x10;

    // The root page of every b-tree: for an index, its table's name; for a table, "".
    bool readSchema() {
        DbStatement q = db_.prepare("SELECT rootpage, type, tbl_name FROM sqlite_master WHERE rootpage > 0");
        if (!q.valid()) return false;
        roots_[1] = "";  // the schema's own table
        while (q.step() == DbStatement::Step::Row)
            roots_[q.columnInt(0)] = q.columnText(1) == "index" ? q.columnText(2) : "";
        schemaRead_ = true;
        return true;
    }

    std::string check(const std::string& table) {
        if (checked_.count(table)) return {};
        DbStatement q = db_.prepare("PRAGMA integrity_check(" + quotedUtf8Identifier(table) + ")");
        if (!q.valid()) return db_.error();
        if (q.step() != DbStatement::Step::Row) return q.error();
        if (q.columnText(0) != "ok") return q.columnText(0);
        checked_.insert(table);
        return {};
    }

    DbConnection& db_;
    bool schemaRead_ = false;
    std::map<long long, std::string> roots_;
    std::set<std::string> checked_;
    std::unordered_set<std::string> explained_;
};

// The checks of the database open on db (the file at path, for the messages): the
// file's structure, then its tables' shapes and keys, read from the tables
// themselves. With indexes, each index is then compared with its table only
// before a statement reads through it (IndexCheck); without, every index is
// compared at once.
std::string checkOpenDatabase(const ExchangeCatalogue& catalogue, DbConnection& db, const std::string& path,
                              const Opened& opened, IndexCheck* indexes = nullptr, CheckedColumns* checked = nullptr) {
    auto refused = [&](const std::string& reason) { return refusedBase(path, reason); };
    // The first read, inside the transaction the caller began: the schema. A lock
    // another program holds stops it here; from here on the state read is held.
    if (DbStatement q = db.prepare("SELECT count(*) FROM sqlite_master"); !q.valid() || q.step() != DbStatement::Step::Row)
        return q.valid() ? unreadable(opened, opened.wal, q.errorCode(), q.error())
                         : unreadable(opened, opened.wal, db.errorCode(), db.error());
    if (opened.sizeLater)
        if (std::string why = checkSizeUnderLock(db, opened); !why.empty()) return why;
    if (std::string why = checkIndexes(catalogue.tables, db); !why.empty()) return refused(why);
    {
        auto q = db.prepare(indexes ? "PRAGMA quick_check" : "PRAGMA integrity_check");
        const auto step = q.step();
        if (step != DbStatement::Step::Row || q.columnText(0) != "ok")
            return damagedOrBeside(opened, step == DbStatement::Step::Row ? q.columnText(0) : q.error());
    }
    if (std::string why = checkTables(catalogue.tables, db, checked); !why.empty()) return refused(why);
    if (indexes) db.checkStatements([indexes](const std::string& sql) { return indexes->before(sql); });
    return {};
}

}  // namespace

std::string checkDatabase(const ExchangeCatalogue& catalogue, const std::string& path) {
    DbConnection db;
    Opened opened;
    opened.path = path;
    if (std::string refusal = openDatabase(db, opened); !refusal.empty()) return refusal;
    if (!db.exec("BEGIN")) return unreadable(opened, opened.wal, db.errorCode(), db.error());
    std::string refusal = checkOpenDatabase(catalogue, db, path, opened);
    db.exec("COMMIT");
    return refusal;
}

ImportOutcome importDatabase(DataSet& data, const std::string& path, const ExchangeOptions& options) {
    return importDatabase(programCatalogue(), data, path, options);
}

ImportOutcome importDatabase(const ExchangeCatalogue& catalogue, DataSet& data, const std::string& path,
                             const ExchangeOptions& options) {
    ImportOutcome out;
    StepLog log(logPathIn(options.logFolder, "ImportMdb.rap"));
    log.clear();
    // Nothing is read, and nothing of the data changes, before the database passes.
    // The checks and the readers share one connection and one read transaction: the
    // readers find the pages the checks read in its cache, and read what was checked.
    // An index is compared with its table before the first statement that reads
    // through it; one found out of step stops the import as a damaged file does.
    DbConnection db;
    IndexCheck indexes(db);
    auto checked = std::make_shared<CheckedColumns>();
    Opened opened;
    opened.path = path;
    std::string refusal = openDatabase(db, opened);
    if (refusal.empty()) {
        if (!db.exec("PRAGMA cache_size = -131072") || !db.exec("BEGIN"))
            refusal = unreadable(opened, opened.wal, db.errorCode(), db.error());
        else
            refusal = checkOpenDatabase(catalogue, db, path, opened, &indexes, checked.get());
    }
    if (opened.readAgain > 0) log.step("Base relue " + std::to_string(opened.readAgain) + " fois : changee pendant la lecture");
    if (!refusal.empty()) {
        log.step(refusal);
        out.message = std::move(refusal);
        return out;
    }
    DataSet fresh;
    prepareFresh(fresh, data);
    ImportRun run(fresh, db, log);
    run.progress = options.progress;
    run.checked = checked;
    const auto indexRefusal = [&] {
        return refusedBase(path, damagedText(indexes.fault));
    };
    indexes.onFault = [&](const std::string&) { run.fail(indexRefusal()); };

    std::map<std::string, const NamedReader*> readers;
    for (const auto& r : catalogue.readers) readers.emplace(r.id, &r);
    std::vector<std::string> stepsRead;
    bool refillClassifications = false;
    bool cancelled = false;
    int first = 0;

    log.step("Debut");
    try {
        for (const auto& step : importSteps()) {
            if (run.cancelled()) {
                cancelled = true;
                break;
            }
            if (step.id == "V_CatTypeZone") {
                log.step(step.logText);
                refillClassifications = true;
            } else if (const auto found = readers.find(step.id); found != readers.end()) {
                log.step(step.logText);
                found->second->read(run);
                stepsRead.push_back(step.id);
            } else {
                log.step(step.logText + " ?");
            }
            if (run.failed()) break;
            first = std::min(kFirstBarEnd, first + 1);
            if (run.progress.changed) run.progress.changed(first, first);
        }
    } catch (const std::exception& e) {
        run.fail(fromEngine(e.what()));
    }
    db.exec("COMMIT");
    db.close();
    out.problems = run.problems;
    out.skippedRows = run.skippedRows;
    if (cancelled) {
        out.cancelled = true;
        out.message = accessText(texts::kImportCancelled);
        log.step(out.message);
        return out;
    }
    if (!indexes.fault.empty()) {
        out.message = indexRefusal();  // as the checks before reading would have said
        return out;
    }
    if (run.failed()) {
        out.message = formatTableText(accessText(texts::kReadFailed), {textArg(run.failure)});
        return out;
    }

    // The read data set takes the program's place as a data file read does, with
    // what no step read carried over from the program's data: those vectors, the
    // current objects (found again by number), the document texts and modes.
    std::set<std::string> filled;
    bool dictionaryRead = false;
    bool variablesRead = false;
    for (const auto& id : stepsRead) {
        const auto [begin, end] = filledVectors().equal_range(id);
        for (auto it = begin; it != end; ++it) filled.insert(it->second);
        if (id == "LireSystemeUnite" || id == "LireTva") dictionaryRead = true;
        if (id == "R_DefItemVariable") variablesRead = true;
    }
    // A formula naming an element the data do not hold would read nothing at each
    // calculation (an animal or indicator renumbered, a node made an element).
    log.step("Elements des formules");
    if (std::string why = missingFormulaElement(fresh, data, filled); !why.empty()) {
        out.message = formatTableText(accessText(texts::kReadFailed), {textArg(why)});
        log.step(out.message);
        return out;
    }
    for (const auto& [name, ops] : vectorsByName()) {
        // A vector read stays where it is (a move onto itself), its next number raised.
        if (filled.count(name))
            ops.move(fresh, fresh);
        else
            ops.move(fresh, data);
    }
    const auto farmNo = data.AgriEnCours ? data.AgriEnCours->No : -1;
    const auto setNo = data.EnsembleEnCours ? data.EnsembleEnCours->No : -1;
    const auto conversionNo = data.ConversionEnCours ? data.ConversionEnCours->No : -1;
    fresh.AgriEnCours = farmNo >= 0 ? fresh.V_Agriculteur.trouve(farmNo) : nullptr;
    fresh.EnsembleEnCours = setNo >= 0 ? fresh.V_Ensemble.trouve(setNo) : nullptr;
    fresh.ConversionEnCours = conversionNo >= 0 ? fresh.V_Conversion.trouve(conversionNo) : nullptr;
    if (!dictionaryRead) {
        fresh.SysMonnaie = data.SysMonnaie;
        fresh.TvaDefaut = data.TvaDefaut;
        fresh.TvaImmo = data.TvaImmo;
    }
    fresh.ModeResultat = data.ModeResultat;
    fresh.MDebEnCours = data.MDebEnCours;
    std::swap(fresh.Document, data.Document);
    if (variablesRead) relinkVariableTrends(fresh);
    // Farms and set totals made while reading took the fixed-asset rate in force then
    // (none when no dictionary was read): each takes the one the data now hold.
    for (CL_Agriculteur* farm : fresh.V_Agriculteur)
        if (farm && farm->PetitMaterielItem) datafile::takeFixedAssetRateOf(fresh, *farm);
    for (CL_Ensemble* set : fresh.V_Ensemble)
        if (set && set->AgriTotal && set->AgriTotal->PetitMaterielItem)
            datafile::takeFixedAssetRateOf(fresh, *set->AgriTotal);

    CL_ES& es = *fresh.Es;
    log.step("Fin Lecure");
    log.step("VerifNumeroAgri");
    es.VerifNumeroAgri();
    log.step("LesAdresses");
    es.LesAdresses();
    log.step("IniV_Elt");
    es.IniV_Elt();
    es.marquerSupprimables();
    es.NumeroterVariantes();
    for (const auto& raise : catalogue.raiseNextNumbers) raise(fresh);
    if (refillClassifications) {
        std::vector<ClassificationKeyEntry> keys;
        for (CL_Categorie* kind : fresh.V_CatTypeZone) {
            if (!kind) continue;
            kind->Flag = 1;
            keys.push_back({kind->No, true});
        }
        fresh.Document.setClassificationKeys(std::move(keys));
    }
    writeEltTrace(fresh, logPathIn(options.logFolder, "exportElt.txt"));
    if (!data.Es) attachDataFileObject(data);
    data.exchangeData(fresh);
    if (refillClassifications && options.classificationListRefilled) options.classificationListRefilled(data);
    if (run.progress.changed) run.progress.changed(kFirstBarEnd, kFirstBarEnd);
    log.step("Fin");
    out.imported = true;
    return out;
}

}  // namespace tarvel::access
