#include "access/access_run.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

#include "access/access_schema.h"
#include "access/access_texts.h"
#include "access/table_checks.h"
#include "calc/CL_Compil.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::access {

namespace {

std::string timeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                  local.tm_sec);
    return buffer;
}

// The table a query reads, for the messages: the word after FROM.
std::string tableOfQuery(const std::string& sql) {
    const std::string upper = text::asciiUpper(sql);
    const auto at = upper.find(" FROM ");
    if (at == std::string::npos) return "?";
    std::size_t begin = at + 6;
    while (begin < sql.size() && sql[begin] == ' ') ++begin;
    std::size_t end = begin;
    while (end < sql.size() && sql[end] != ' ' && sql[end] != ',' && sql[end] != '\n') ++end;
    std::string name = sql.substr(begin, end - begin);
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '['))
        name = name.substr(1, name.size() - 2);
    return name;
}

// A whole number written as text ("12", " -3 "), or nothing.
std::optional<long long> parseInteger(const std::string& s) {
    const auto t = text::trimmed(s);
    if (t.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

// A decimal number with the point "." ("12.5", "-1e3"); not the other forms the C
// library reads ("0x10", "inf"), which no export writes.
std::optional<double> parseReal(const std::string& s) {
    const auto t = text::trimmed(s);
    if (t.empty() || t.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (errno == ERANGE || end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool isAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The model's text as UTF-8 into out: most texts are plain ASCII, the same in both.
void assignUtf8(std::string& out, std::string_view cp1252) {
    if (isAscii(cp1252))
        out.assign(cp1252);
    else
        out = text::cp1252ToUtf8(cp1252);
}

}  // namespace

// Writers and readers name their columns with literals or with names kept for the
// whole run, the same address on every row: a column's place is found again by
// that address, the name compared to be sure (a name built on the fly may come
// back at an address another name had). A miss goes to the look-up by name.
class ColumnPlaces {
public:
    static constexpr int kUnknown = -2;

    int find(std::string_view name) {
        // A row's columns are asked for in the same order as the row before's: the
        // entry after the last one found is tried first.
        if (next_ < slots_.size()) {
            const Entry& e = slots_[next_];
            if (e.data == name.data() && sameName(e.name, name)) {
                last_ = next_;
                next_ = e.following;
                return e.place;
            }
        }
        const std::size_t home = slotOf(name.data());
        for (std::size_t k = 0; k < kWays; ++k) {
            const std::size_t at = (home + k) % kSlots;
            const Entry& e = slots_[at];
            if (e.data == name.data()) {
                if (!sameName(e.name, name)) return kUnknown;
                // Learnt: after the entry last found comes this one.
                if (last_ < slots_.size()) slots_[last_].following = at;
                last_ = at;
                next_ = e.following;
                return e.place;
            }
            if (!e.data) break;
        }
        return kUnknown;
    }
    // In the first free slot of the name's few, or in place of the one at its address.
    void remember(std::string_view name, int place) {
        const std::size_t home = slotOf(name.data());
        Entry* chosen = &slots_[home];
        for (std::size_t k = 0; k < kWays; ++k) {
            Entry& e = slots_[(home + k) % kSlots];
            if (!e.data || e.data == name.data()) {
                chosen = &e;
                break;
            }
        }
        chosen->data = name.data();
        chosen->name.assign(name);
        chosen->place = place;
        chosen->following = kSlots;
    }

private:
    struct Entry {
        const char* data = nullptr;
        std::string name;
        int place = kUnknown;
        std::size_t following = kSlots;  // the slot asked for after this one, last time
    };
    // Column names are short: compared in place, not by a call to the library.
    static bool sameName(const std::string& known, std::string_view name) {
        if (known.size() != name.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (known[i] != name[i]) return false;
        return true;
    }
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kWays = 4;
    static std::size_t slotOf(const char* p) {
        const auto v = reinterpret_cast<std::uintptr_t>(p);
        return (v ^ (v >> 8) ^ (v >> 16)) % kSlots;
    }
    std::array<Entry, kSlots> slots_;
    std::size_t next_ = kSlots;  // the slot expected next
    std::size_t last_ = kSlots;  // the slot last found by a search
};

// ---------------------------------------------------------------------------------

StepLog::StepLog(std::string path) : path_(std::move(path)) {}

StepLog::~StepLog() {
    if (file_) std::fclose(file_);
}

void StepLog::clear() {
    texts_.clear();
    if (path_.empty()) return;
    if (file_) std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "w");
}

void StepLog::step(std::string_view text) {
    texts_.emplace_back(text);
    if (path_.empty()) return;
    if (!file_) file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return;
    const std::string line = timeOfDay() + "\n" + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Handed to the system at once, so that what was logged survives a crash of the run.
    std::fflush(file_);
}

// ---------------------------------------------------------------------------------

void ExportRun::letDeferredRowsIn() {
    if (deferredRows) deferredRows->flush();
}

void ExportRun::rowDone() {
    second += 10;
    if (second > 100) second = 0;  // starts again from empty past its end
    if (progress.changed) progress.changed(first, second);
}

// An export makes many writers of one table: the next one takes the statements
// and column places the last one left.
struct ExportRun::TableStatements {
    std::vector<std::string> columns;
    std::vector<bool> inKey;
    std::string insertSql;
    DbStatement insert;
    DbStatement groupInsert;
    std::map<std::string, int, std::less<>> places;
    ColumnPlaces quickPlaces;

    // The places in a row of the columns of each link of this table (as a child)
    // and of each key that links lead to (as a parent), found at the first row.
    struct LinkColumns {
        std::size_t id;  // in LinkTally::links or LinkTally::keys
        std::vector<int> places;
    };
    bool linksFound = false;
    std::vector<LinkColumns> childLinks;
    std::vector<LinkColumns> parentKeys;
};

struct ExportRun::LinkTally {
    static constexpr std::size_t kWidest = 4;  // columns of the widest link kept
    using Key = std::array<long long, kWidest>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            std::uint64_t h = 14695981039346656037ull;
            for (long long v : key) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    struct Link {
        std::string child;
        std::vector<std::string> columns;
        std::size_t key;  // in keys
    };
    struct ParentKey {
        std::string table;
        std::vector<std::string> columns;
        std::unordered_set<Key, KeyHash> rows;
    };
    std::vector<Link> links;
    // By link: the keys its rows lead to that no row kept had when they went in
    // (rows are kept in the order they go in, and parents mostly go first), and
    // the last key found kept, which the next rows mostly lead to as well.
    std::vector<std::vector<Key>> pending;
    std::vector<std::optional<Key>> lastFound;
    std::vector<ParentKey> keys;
    // Something was seen that the keys kept cannot judge as the engine would.
    bool unsure = false;
};

void ExportRun::keepLinks(const std::vector<TableDef>& tables) {
    auto tally = std::make_shared<LinkTally>();
    // Only whole numbers are compared here: a link through a text column is left
    // to the engine, which compares as the column's type says.
    auto numeric = [&](std::string_view table, const std::vector<std::string>& columns) {
        for (const TableDef& t : tables) {
            if (!text::equalsIgnoringAsciiCase(t.name, table)) continue;
            for (const std::string& name : columns) {
                const ColumnDef* c = findColumn(t, name);
                if (!c || c->type == SqlType::String || c->type == SqlType::Memo) return false;
            }
            return true;
        }
        return true;  // no such table: no row goes in it, and no link to it holds
    };
    for (const TableDef& t : tables)
        for (const ForeignKeyDef& fk : t.foreignKeys) {
            if (fk.columns.empty() || fk.columns.size() != fk.referenced.size() ||
                fk.columns.size() > LinkTally::kWidest || !numeric(t.name, fk.columns) ||
                !numeric(fk.table, fk.referenced)) {
                tally->unsure = true;
                continue;
            }
            std::size_t key = 0;
            while (key < tally->keys.size() &&
                   !(text::equalsIgnoringAsciiCase(tally->keys[key].table, fk.table) &&
                     std::equal(fk.referenced.begin(), fk.referenced.end(), tally->keys[key].columns.begin(),
                                tally->keys[key].columns.end(), [](const std::string& a, const std::string& b) {
                                    return text::equalsIgnoringAsciiCase(a, b);
                                })))
                ++key;
            if (key == tally->keys.size()) tally->keys.push_back({fk.table, fk.referenced, {}});
            tally->links.push_back({t.name, fk.columns, key});
        }
    tally->pending.resize(tally->links.size());
    tally->lastFound.resize(tally->links.size());
    links = std::move(tally);
    idleWriters.clear();  // their link columns were found for no tally
}

bool ExportRun::allLinksHold() const {
    if (!links || links->unsure) return false;
    for (std::size_t i = 0; i < links->links.size(); ++i) {
        const auto& rows = links->keys[links->links[i].key].rows;
        for (const LinkTally::Key& key : links->pending[i])
            if (rows.count(key) == 0) return false;
    }
    return true;
}

ExportRun::ExportRun(DataSet& d, DbConnection& c, StepLog& l) : data(d), db(c), log(l) {}

ExportRun::~ExportRun() = default;

void ExportRun::columnsChanged() { idleWriters.clear(); }

struct RowWriter::State {
    // One row's values, by column place.
    struct Row {
        std::vector<int> kinds;  // 0 unset (NULL), 1 int, 2 real, 3 text
        std::vector<long long> ints;
        std::vector<double> reals;
        std::vector<std::string> texts;

        void size(std::size_t n) {
            kinds.assign(n, 0);
            ints.assign(n, 0);
            reals.assign(n, 0.0);
            texts.assign(n, {});
        }
        void clear() {
            std::fill(kinds.begin(), kinds.end(), 0);
            for (auto& t : texts) t.clear();
        }
    };

    ExportRun& run;
    RowWriter& writer;
    std::string table;
    bool ready = false;
    bool rowFault = false;  // a column the table lacks was named for this row
    std::shared_ptr<ExportRun::TableStatements> kept;  // never null
    std::vector<std::string>& columns;  // as the database holds them (UTF-8)
    std::vector<bool>& inKey;
    std::string& insertSql;  // the INSERT of one row
    DbStatement& insert;
    Row current;

    // Deferred rows (deferRows): kept, then inserted a group at a time by one
    // statement; a group the engine refuses goes again row by row, so that each
    // row is refused, logged and counted as it would have been alone.
    bool deferred = false;
    // Asked for (deferRows), the groups start once 16 rows went in alone: the group
    // statement costs more to prepare than a smaller table gains by it.
    bool groupsWanted = false;
    std::size_t postedAlone = 0;
    static constexpr std::size_t kRowsBeforeGroups = 16;
    std::vector<Row> pending;
    std::size_t pendingCount = 0;
    DbStatement& groupInsert;  // pending.size() rows

    // Writers set the same columns on every row: each name's place is found once.
    std::map<std::string, int, std::less<>>& places;
    ColumnPlaces& quickPlaces;

    State(ExportRun& r, RowWriter& w, std::string_view t, std::shared_ptr<ExportRun::TableStatements> k)
        : run(r),
          writer(w),
          table(t),
          kept(std::move(k)),
          columns(kept->columns),
          inKey(kept->inKey),
          insertSql(kept->insertSql),
          insert(kept->insert),
          groupInsert(kept->groupInsert),
          places(kept->places),
          quickPlaces(kept->quickPlaces) {}

    void fault(std::string what) {
        run.letDeferredRowsIn();  // the log keeps the order of events
        run.faults.push_back(std::move(what));
        run.log.step(run.faults.back());
    }

    // A value of the given kind at a column's place; no place fails the row.
    template <class V>
    void put(int place, int kind, std::vector<V> Row::*values, V value) {
        if (place < 0) {
            rowFault = true;
            return;
        }
        const auto i = static_cast<std::size_t>(place);
        current.kinds[i] = kind;
        (current.*values)[i] = value;
    }

    int index(std::string_view column) {
        if (const int quick = quickPlaces.find(column); quick != ColumnPlaces::kUnknown) return quick;
        if (const auto known = places.find(column); known != places.end()) {
            quickPlaces.remember(column, known->second);
            return known->second;
        }
        const std::string wanted = text::cp1252ToUtf8(column);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (sqlite3_stricmp(columns[i].c_str(), wanted.c_str()) == 0) {
                if (ready) {
                    places.emplace(std::string(column), static_cast<int>(i));
                    quickPlaces.remember(column, static_cast<int>(i));
                }
                return static_cast<int>(i);
            }
        if (ready) fault("Colonne " + std::string(column) + " absente de la table " + table);
        rowFault = true;
        return -1;
    }

    // Binds row's values from parameter first + 1 on.
    void bind(DbStatement& st, const Row& row, int first) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int p = first + static_cast<int>(i) + 1;
            switch (row.kinds[i]) {
                case 1: st.bindInt(p, row.ints[i]); break;
                case 2: st.bindReal(p, row.reals[i]); break;
                case 3: st.bindText(p, row.texts[i]); break;
                default: st.bindNull(p); break;
            }
        }
    }

    // Inserts one row; a row refused by a key is logged and counted.
    bool insertOne(const Row& row) {
        auto& st = insert;
        st.rewind();  // every parameter is bound below
        bind(st, row, 0);
        const auto result = st.step();
        if (result == DbStatement::Step::Refused) {
            std::string key;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (!inKey[i]) continue;
                if (!key.empty()) key += ", ";
                key += columns[i] + "=";
                switch (row.kinds[i]) {
                    case 1: key += std::to_string(row.ints[i]); break;
                    case 2: key += std::to_string(row.reals[i]); break;
                    case 3: key += row.texts[i]; break;
                    default: key += "NULL"; break;
                }
            }
            if (key.empty()) key = "-";
            ++run.refusedRows;
            const auto converted = text::utf8ToCp1252(key);
            run.log.step("Ligne refus\xE9" "e dans " + table + " (" + (converted.ok ? converted.text : key) +
                         ") : " + st.error());
        } else if (result == DbStatement::Step::Failed) {
            fault("Table " + table + " : " + st.error());
        } else {
            keepLinksOf(row);
        }
        return result == DbStatement::Step::Done;
    }

    // The columns of the tally's links and keys in this table's rows.
    void findLinkColumns() {
        auto& k = *kept;
        k.linksFound = true;
        auto& tally = *run.links;
        auto placesOf = [&](const std::vector<std::string>& names, std::vector<int>& places) {
            for (const std::string& name : names) {
                const std::string wanted = text::cp1252ToUtf8(name);
                std::size_t i = 0;
                while (i < columns.size() && sqlite3_stricmp(columns[i].c_str(), wanted.c_str()) != 0) ++i;
                if (i == columns.size()) return false;
                places.push_back(static_cast<int>(i));
            }
            return true;
        };
        for (std::size_t i = 0; i < tally.links.size(); ++i) {
            if (!text::equalsIgnoringAsciiCase(tally.links[i].child, table)) continue;
            k.childLinks.push_back({i, {}});
            if (!placesOf(tally.links[i].columns, k.childLinks.back().places)) tally.unsure = true;
        }
        for (std::size_t i = 0; i < tally.keys.size(); ++i) {
            if (!text::equalsIgnoringAsciiCase(tally.keys[i].table, table)) continue;
            k.parentKeys.push_back({i, {}});
            if (!placesOf(tally.keys[i].columns, k.parentKeys.back().places)) tally.unsure = true;
        }
    }

    // The key of row in the columns at places: false when one is NULL (a link with
    // an empty column leads nowhere and is not checked; a key with one matches
    // none), or when one is not a whole number (the tally cannot judge).
    bool keyOf(const Row& row, const std::vector<int>& places, ExportRun::LinkTally::Key& key) {
        key = {};
        for (std::size_t c = 0; c < places.size(); ++c) {
            const auto p = static_cast<std::size_t>(places[c]);
            if (row.kinds[p] == 1) {
                key[c] = row.ints[p];
                continue;
            }
            if (row.kinds[p] != 0) run.links->unsure = true;
            return false;
        }
        return true;
    }

    // A row that went in: its links and its keys, for allLinksHold.
    void keepLinksOf(const Row& row) {
        if (!run.links || run.links->unsure) return;
        if (!kept->linksFound) findLinkColumns();
        auto& tally = *run.links;
        ExportRun::LinkTally::Key key;
        for (const auto& parent : kept->parentKeys)
            if (keyOf(row, parent.places, key)) tally.keys[parent.id].rows.insert(key);
        for (const auto& link : kept->childLinks) {
            if (!keyOf(row, link.places, key)) continue;
            auto& last = tally.lastFound[link.id];
            if (last && *last == key) continue;
            if (tally.keys[tally.links[link.id].key].rows.count(key) > 0)
                last = key;
            else
                tally.pending[link.id].push_back(key);
        }
    }

    void startGroups();

    void flush() {
        if (run.deferredRows == &writer) run.deferredRows = nullptr;
        if (pendingCount == 0) return;
        const std::size_t count = pendingCount;
        pendingCount = 0;
        if (count == pending.size() && groupInsert.valid()) {
            groupInsert.rewind();
            for (std::size_t r = 0; r < count; ++r)
                bind(groupInsert, pending[r], static_cast<int>(r * columns.size()));
            // Refused, the statement takes none of the group's rows back in.
            if (groupInsert.step() == DbStatement::Step::Done) {
                for (std::size_t r = 0; r < count; ++r) keepLinksOf(pending[r]);
                return;
            }
        }
        for (std::size_t r = 0; r < count; ++r) insertOne(pending[r]);
    }
};

RowWriter::RowWriter(ExportRun& run, std::string_view table) {
    std::shared_ptr<ExportRun::TableStatements> kept;
    if (auto idle = run.idleWriters.find(table); idle != run.idleWriters.end()) {
        kept = std::move(idle->second);
        run.idleWriters.erase(idle);
    }
    const bool known = kept != nullptr;
    if (!known) kept = std::make_shared<ExportRun::TableStatements>();
    state_ = std::make_unique<State>(run, *this, table, std::move(kept));
    auto& s = *state_;
    if (known) {
        s.current.size(s.columns.size());
        s.ready = true;
        return;
    }
    // The columns as the database has them: those of the schema and those added
    // afterwards (the year columns of Alea_Item).
    auto info = run.db.prepare("SELECT name, pk FROM pragma_table_info(?1)");
    info.bindText(1, text::cp1252ToUtf8(table));
    while (info.step() == DbStatement::Step::Row) {
        s.columns.push_back(info.columnText(0));
        s.inKey.push_back(info.columnInt(1) > 0);
    }
    if (s.columns.empty()) {
        s.fault("Table " + std::string(table) + " absente de la base");
        return;
    }
    std::string sql = "INSERT INTO " + quotedIdentifier(table) + " (";
    std::string params;
    for (std::size_t i = 0; i < s.columns.size(); ++i) {
        if (i) {
            sql += ", ";
            params += ", ";
        }
        sql += quotedUtf8Identifier(s.columns[i]);
        params += "?";
    }
    sql += ") VALUES ";
    s.insertSql = sql;
    sql += "(" + params + ")";
    s.insert = run.db.prepare(sql);
    if (!s.insert.valid()) {
        s.fault("Table " + std::string(table) + " : " + run.db.error());
        return;
    }
    s.current.size(s.columns.size());
    s.ready = true;
}

RowWriter::~RowWriter() {
    auto& s = *state_;
    if (!s.ready) return;
    s.flush();
    s.insert.reset();
    s.groupInsert.reset();
    s.run.idleWriters.try_emplace(s.table, std::move(s.kept));
}

void RowWriter::deferRows() {
    auto& s = *state_;
    if (s.ready) s.groupsWanted = true;
}

void RowWriter::State::startGroups() {
    auto& s = *this;
    s.groupsWanted = false;  // asked once, whatever the engine answers
    // Groups of up to 32 rows, within the engine's limit of parameters. Each group
    // is one statement, which the engine makes undoable as a whole by copying the
    // pages it changes: the larger the group, the fewer copies.
    const std::size_t n = s.columns.size();
    const std::size_t rows = std::min<std::size_t>(32, 999 / n);
    if (rows < 2) return;
    if (!s.groupInsert.valid()) {  // else the last writer of the table made it
        // Parameters without numbers, which count 1, 2 ... in order all the same:
        // the engine looks each numbered one up among those before it.
        std::string sql = s.insertSql;
        for (std::size_t r = 0; r < rows; ++r) {
            sql += r ? ", (" : "(";
            for (std::size_t i = 0; i < n; ++i) sql += i ? ", ?" : "?";
            sql += ")";
        }
        s.groupInsert = s.run.db.prepare(sql);
        if (!s.groupInsert.valid()) return;  // rows go in one by one
    }
    s.pending.resize(rows);
    for (auto& row : s.pending) row.size(n);
    s.deferred = true;
}

void RowWriter::flush() { state_->flush(); }

// A column the table lacks has no place: index() has made the row's fault known.
RowWriter& RowWriter::setInt(std::string_view column, long long value) { return setIntAt(state_->index(column), value); }

RowWriter& RowWriter::setReal(std::string_view column, double value) { return setRealAt(state_->index(column), value); }

RowWriter& RowWriter::setBool(std::string_view column, bool value) {
    return setInt(column, value ? 1 : 0);
}

RowWriter& RowWriter::setText(std::string_view column, std::string_view cp1252) {
    const int i = state_->index(column);
    if (i >= 0) {
        state_->current.kinds[i] = 3;
        assignUtf8(state_->current.texts[i], cp1252);
    }
    return *this;
}

int RowWriter::place(std::string_view column) {
    auto& s = *state_;
    const bool rowFault = s.rowFault;
    const int i = s.index(column);
    s.rowFault = rowFault;  // the rows given a value there are the ones left out
    return i;
}

RowWriter& RowWriter::setIntAt(int place, long long value) {
    state_->put(place, 1, &State::Row::ints, value);
    return *this;
}

RowWriter& RowWriter::setRealAt(int place, double value) {
    state_->put(place, 2, &State::Row::reals, value);
    return *this;
}

RowWriter& RowWriter::setNull(std::string_view column) {
    const int i = state_->index(column);
    if (i >= 0) state_->current.kinds[i] = 0;
    return *this;
}

bool RowWriter::post() {
    auto& s = *state_;
    if (!s.ready) return false;
    // Rows go in in the order posted, whichever writer posts them.
    if (s.run.deferredRows != this) s.run.letDeferredRowsIn();
    bool posted = false;
    if (s.groupsWanted && !s.rowFault && ++s.postedAlone > State::kRowsBeforeGroups) s.startGroups();
    if (s.rowFault) {
        // A column the table lacks was named: the row would lose that value.
        s.flush();
    } else if (s.deferred) {
        std::swap(s.current, s.pending[s.pendingCount++]);
        s.run.deferredRows = this;
        if (s.pendingCount == s.pending.size()) s.flush();
        posted = true;
    } else {
        posted = s.insertOne(s.current);
    }
    s.current.clear();
    s.rowFault = false;
    s.run.rowDone();
    return posted;
}

// ---------------------------------------------------------------------------------

void ImportRun::report(std::string text) {
    log.step(text);
    problems.push_back(std::move(text));
}

void ImportRun::fail(std::string message) {
    if (!failure.empty()) return;  // the first cause is the one to tell
    log.step(message);
    failure = std::move(message);
}

bool ImportRun::hasTable(std::string_view table) const {
    auto q = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    q.bindText(1, text::cp1252ToUtf8(table));
    return q.step() == DbStatement::Step::Row;
}

FarmIndex::FarmIndex(const DataSet& data) {
    farms_.reserve(static_cast<size_t>(data.V_Agriculteur.Nbelt));
    for (CL_Agriculteur* f : data.V_Agriculteur)
        if (f) farms_.emplace(f->No, f);
}

CL_Agriculteur* FarmIndex::find(long long number) const {
    auto found = farms_.find(number);
    return found == farms_.end() ? nullptr : found->second;
}

const FarmIndex& ImportRun::farmIndex() {
    if (!farmIndex_ || farmsIndexed_ != data.V_Agriculteur.Nbelt) {
        farmIndex_ = std::make_unique<FarmIndex>(data);
        farmsIndexed_ = data.V_Agriculteur.Nbelt;
    }
    return *farmIndex_;
}

std::string ImportRun::keyOrder(std::string_view table, std::string_view key) const {
    return checked && checked->inKeyOrder(table) ? std::string("rowid") : std::string(key);
}

bool ImportRun::mayHoldValue(const std::string& table, const std::string& column, long long value) {
    const std::string memo = "values " + table + "." + column;
    auto known = memos.find(memo);
    if (known == memos.end()) {
        auto values = std::make_shared<std::set<long long>>();
        const bool checkedValues =
            checked && checked->forEachRow(table, {column}, [&](const long long* v) { values->insert(*v); });
        // Named through the table: a bare name the table lacks would read as a text.
        // Read from the table itself, not from an index that holds the column: the
        // index would have to be compared with the table first.
        DbStatement q = checkedValues ? DbStatement()
                                      : db.prepare("SELECT DISTINCT t." + quotedIdentifier(column) + " FROM " +
                                                   quotedIdentifier(table) + " AS t NOT INDEXED");
        if (!checkedValues && !q.valid()) values.reset();
        if (q.valid()) {
            DbStatement::Step step;
            while ((step = q.step()) == DbStatement::Step::Row) {
                // The column is whole numbers; a real equal to one matches it as well.
                if (q.columnType(0) == SQLITE_INTEGER) {
                    values->insert(q.columnInt(0));
                } else if (q.columnType(0) == SQLITE_FLOAT) {
                    const double v = q.columnReal(0);
                    if (v == std::floor(v) && std::fabs(v) < 9.0e18) values->insert(static_cast<long long>(v));
                }
            }
            if (step != DbStatement::Step::Done) values.reset();
        }
        known = memos.emplace(memo, values).first;
    }
    const auto* values = static_cast<const std::set<long long>*>(known->second.get());
    return !values || values->count(value) > 0;
}

struct RowReader::State {
    ImportRun& run;
    std::string sql;
    std::string table;
    DbStatement query;
    bool ok = false;
    bool started = false;

    State(ImportRun& r, const std::string& q) : run(r), sql(q), table(tableOfQuery(q)) {}

    // Readers ask for the same few columns on every row: their places are found once,
    // and kept with the query for its next reader.
    mutable std::map<std::string, int, std::less<>> places;
    std::shared_ptr<ColumnPlaces> quickPlaces;

    int column(std::string_view name) const {
        if (const int quick = quickPlaces->find(name); quick != ColumnPlaces::kUnknown) return quick;
        const auto known = places.find(name);
        if (known != places.end()) {
            quickPlaces->remember(name, known->second);
            return known->second;
        }
        const int i = query.columnIndex(text::cp1252ToUtf8(name));
        if (i >= 0) {
            places.emplace(std::string(name), i);
            quickPlaces->remember(name, i);
        }
        if (i < 0)
            run.fail(shell::formatTableText(accessText(texts::kColumnNotRead),
                                            {shell::textArg(table), shell::textArg(name)}));
        return i;
    }

    // The value at place i of the column named so: a number, or the run fails.
    double realAt(int i, std::string_view column, double ifNull) const;
    int intAt(int i, std::string_view column, int ifNull) const;
    float floatAt(int i, std::string_view column, float ifNull) const;
    int truncatedAt(int i, std::string_view column, int ifNull) const;

    std::string shownAt(int i) const {
        if (query.columnType(i) == SQLITE_BLOB) return "BLOB";
        const auto shown = text::utf8ToCp1252(query.columnText(i));
        if (!shown.ok) return "?";
        // A NUL would end the message where it stands.
        std::string out;
        for (const char c : shown.text) {
            if (c == '\0')
                out.append("\\0");
            else
                out.push_back(c);
        }
        return out;
    }

    // The table a column of the query comes from: a query joining tables names it.
    std::string tableOf(int i) const {
        const auto from = text::utf8ToCp1252(query.columnTable(i));
        return from.ok && !from.text.empty() ? from.text : table;
    }

    // The key of the current row in `of` ("NoAgri=3, NoItem=5"), as far as the query
    // gives the key's columns of that table; "" when it gives none.
    std::string rowKey(const std::string& of) const {
        const TableDef* def = findTable(of);
        std::string out;
        if (!def) return out;
        for (const std::string& k : def->primaryKey) {
            const int i = query.columnIndex(text::cp1252ToUtf8(k));
            if (i < 0) continue;
            if (const std::string from = query.columnTable(i); !from.empty() && !text::equalsIgnoringAsciiCase(from, text::cp1252ToUtf8(of)))
                continue;
            out += (out.empty() ? "" : ", ") + k + "=" + shownAt(i);
        }
        return out;
    }

    void refuse(std::string_view name, const AccessText& kind) const {
        const int i = query.columnIndex(text::cp1252ToUtf8(name));
        const std::string from = tableOf(i), key = rowKey(from);
        if (!key.empty()) {
            run.fail(shell::formatTableText(accessText(texts::kNotAValueAt),
                                            {shell::textArg(from), shell::textArg(key), shell::textArg(name),
                                             shell::textArg(shownAt(i)), shell::textArg(accessText(kind))}));
            return;
        }
        run.fail(shell::formatTableText(accessText(texts::kNotAValue),
                                        {shell::textArg(from), shell::textArg(name), shell::textArg(shownAt(i)),
                                         shell::textArg(accessText(kind))}));
    }
};

void RowReader::refuseValue(std::string_view column, const AccessText& why) const {
    const auto& s = *state_;
    const int i = s.query.columnIndex(text::cp1252ToUtf8(column));
    const std::string from = i < 0 ? s.table : s.tableOf(i);
    s.run.fail(shell::formatTableText(accessText(texts::kValueNotAllowed),
                                      {shell::textArg(from), shell::textArg(s.rowKey(from)), shell::textArg(column),
                                       shell::textArg(i < 0 ? std::string("?") : s.shownAt(i)),
                                       shell::textArg(accessText(why))}));
}

RowReader::RowReader(ImportRun& run, const std::string& sql)
    : state_(std::make_unique<State>(run, sql)) {
    auto& s = *state_;
    if (auto idle = run.idleQueries.find(sql); idle != run.idleQueries.end()) {
        s.query = std::move(idle->second.statement);
        s.places = std::move(idle->second.places);
        s.quickPlaces = std::move(idle->second.quickPlaces);
        run.idleQueries.erase(idle);
    } else {
        s.query = run.db.prepare(sql);
    }
    if (!s.quickPlaces) s.quickPlaces = std::make_shared<ColumnPlaces>();
    s.ok = s.query.valid();
    if (!s.ok) run.log.step("Lecture impossible de " + s.table + " : " + run.db.error());
}

RowReader::~RowReader() {
    auto& s = *state_;
    if (!s.query.valid()) return;
    s.query.reset();
    s.run.idleQueries.try_emplace(
        s.sql, ImportRun::PreparedQuery{std::move(s.query), std::move(s.places), std::move(s.quickPlaces)});
}

RowReader& RowReader::bindInt(int index, long long value) {
    state_->query.bindInt(index, value);
    return *this;
}

RowReader& RowReader::bindText(int index, std::string_view cp1252) {
    std::string utf8;
    assignUtf8(utf8, cp1252);
    state_->query.bindText(index, utf8);
    return *this;
}

bool RowReader::ok() const { return state_->ok; }

bool RowReader::next() {
    auto& s = *state_;
    if (!s.ok || s.run.failed()) return false;
    s.started = true;
    switch (s.query.step()) {
        case DbStatement::Step::Row: return true;
        case DbStatement::Step::Done: return false;
        default:
            s.run.fail("Lecture de " + s.table + " : " + s.query.error());
            s.ok = false;
            return false;
    }
}

bool RowReader::isNull(std::string_view column) const {
    const int i = state_->column(column);
    return i < 0 || state_->query.isNull(i);
}

int RowReader::place(std::string_view column) const {
    const auto& s = *state_;
    return s.ok ? s.query.columnIndex(text::cp1252ToUtf8(column)) : -1;
}

int RowReader::getIntAt(int place, std::string_view column, int ifNull) const {
    return place < 0 ? getInt(column, ifNull) : state_->intAt(place, column, ifNull);
}

float RowReader::getFloatAt(int place, std::string_view column, float ifNull) const {
    return place < 0 ? getFloat(column, ifNull) : state_->floatAt(place, column, ifNull);
}

int RowReader::getInt(std::string_view column, int ifNull) const {
    const auto& s = *state_;
    const int i = s.column(column);
    if (i < 0) return ifNull;
    return s.intAt(i, column, ifNull);
}

int RowReader::State::intAt(int i, std::string_view column, int ifNull) const {
    const auto& s = *this;
    std::optional<long long> whole;
    long long integer = 0;
    double real = 0;
    switch (s.query.columnNumber(i, integer, real)) {
        case SQLITE_NULL: return ifNull;
        case SQLITE_INTEGER: whole = integer; break;
        case SQLITE_FLOAT: {
            if (real == std::floor(real) && std::fabs(real) < 9.0e18) whole = static_cast<long long>(real);
            break;
        }
        case SQLITE_TEXT: {
            // '' is no number: taken as none, it would come in as the default unseen.
            const auto text = s.query.columnText(i);
            whole = parseInteger(text);
            if (whole) break;
            if (const auto r = parseReal(text); r && *r == std::floor(*r) && std::fabs(*r) < 9.0e18)
                whole = static_cast<long long>(*r);
            break;
        }
        default: break;
    }
    if (!whole) {
        s.refuse(column, texts::kAWhole);
        return ifNull;
    }
    // Every whole number of the model is an int: a wider one would come out as another.
    if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
        s.refuse(column, texts::kAWholeInRange);
        return ifNull;
    }
    return static_cast<int>(*whole);
}

int RowReader::State::truncatedAt(int i, std::string_view column, int ifNull) const {
    if (query.isNull(i)) return ifNull;
    const double v = std::trunc(realAt(i, column, ifNull));
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        refuse(column, texts::kAWholeInRange);
        return ifNull;
    }
    return static_cast<int>(v);
}

// The model keeps reals in 32 bits: a larger one would become infinite.
float RowReader::State::floatAt(int i, std::string_view column, float ifNull) const {
    const double v = realAt(i, column, ifNull);
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        refuse(column, texts::kANumberInRange);
        return ifNull;
    }
    return static_cast<float>(v);
}

int RowReader::getTruncated(std::string_view column, int ifNull) const {
    const auto& s = *state_;
    const int i = s.column(column);
    return i < 0 ? ifNull : s.truncatedAt(i, column, ifNull);
}

int RowReader::getTruncatedAt(int place, std::string_view column, int ifNull) const {
    return place < 0 ? getTruncated(column, ifNull) : state_->truncatedAt(place, column, ifNull);
}

double RowReader::getReal(std::string_view column, double ifNull) const {
    const auto& s = *state_;
    const int i = s.column(column);
    if (i < 0) return ifNull;
    return s.realAt(i, column, ifNull);
}

double RowReader::State::realAt(int i, std::string_view column, double ifNull) const {
    const auto& s = *this;
    long long integer = 0;
    double real = 0;
    switch (s.query.columnNumber(i, integer, real)) {
        case SQLITE_NULL: return ifNull;
        case SQLITE_INTEGER: return static_cast<double>(integer);
        case SQLITE_FLOAT: {
            if (std::isfinite(real)) return real;
            break;
        }
        case SQLITE_TEXT: {
            const auto text = s.query.columnText(i);
            if (const auto v = parseReal(text)) return *v;
            break;
        }
        default: break;
    }
    s.refuse(column, texts::kANumber);
    return ifNull;
}

float RowReader::getFloat(std::string_view column, float ifNull) const {
    const auto& s = *state_;
    const int i = s.column(column);
    if (i < 0) return ifNull;
    return s.floatAt(i, column, ifNull);  // NULL reads ifNull there
}

bool RowReader::getBool(std::string_view column) const {
    const auto& s = *state_;
    const int i = s.column(column);
    if (i < 0) return false;
    switch (s.query.columnType(i)) {
        case SQLITE_NULL: return false;
        case SQLITE_INTEGER: return s.query.columnInt(i) != 0;
        case SQLITE_FLOAT: return s.query.columnReal(i) != 0.0;
        case SQLITE_TEXT: {
            const auto t = text::trimmed(s.query.columnText(i));
            if (t.empty()) return false;
            for (const char* yes : {"Vrai", "True", "1", "-1", "Oui", "Yes"})
                if (text::equalsIgnoringAsciiCase(t, yes)) return true;
            for (const char* no : {"Faux", "False", "0", "Non", "No"})
                if (text::equalsIgnoringAsciiCase(t, no)) return false;
            break;
        }
        default: break;
    }
    s.refuse(column, texts::kAYesNo);
    return false;
}

std::string RowReader::getText(std::string_view column) const {
    const auto& s = *state_;
    const int i = s.column(column);
    if (i < 0 || s.query.isNull(i)) return {};
    if (s.query.columnType(i) == SQLITE_BLOB) {
        s.refuse(column, texts::kAText);
        return {};
    }
    std::string stored = s.query.columnText(i);
    // A name holds no NUL: the model would cut it there.
    if (stored.find('\0') != std::string::npos) {
        s.refuse(column, texts::kAText);
        return {};
    }
    if (isAscii(stored)) return stored;  // the same in both
    auto converted = text::utf8ToCp1252(stored);
    if (!converted.ok) {
        s.refuse(column, texts::kAText);
        return {};
    }
    return std::move(converted.text);
}

bool compilerMakesNode(int code) {
    switch (code) {
        case '+': case '-': case '*': case '/': case '<': case '>': case '=': case '#':
        case CL_Compil::TokInfEg: case CL_Compil::TokSupEg: case CL_Compil::TokEt: case CL_Compil::TokOu:
        case CL_Compil::TokMUnaire: case CL_Compil::TokLog: case CL_Compil::TokExp: case CL_Compil::TokN:
        case CL_Compil::TokNombre: case CL_Compil::TokAn: case CL_Compil::TokTotal: case CL_Compil::TokTotalCulture:
        case CL_Compil::TokIdent:
            return true;
        default: return false;
    }
}

}  // namespace tarvel::access
