#include "access/table_checks.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>

#include "access/access_texts.h"
#include "common/safe_format.h"
#include "common/text.h"

namespace tarvel::access {

namespace {

using shell::formatTableText;
using shell::textArg;

bool sameName(std::string_view a, std::string_view b) { return text::equalsIgnoringAsciiCase(a, b); }

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The table of that name in tables, whatever the case of its letters.
const TableDef* tableNamed(const std::vector<TableDef>& tables, std::string_view name) {
    for (const TableDef& t : tables)
        if (sameName(t.name, name)) return &t;
    return nullptr;
}

// Besides keys and links, the columns the readers join or sort on: a value there
// the engine compares otherwise than the reader reads it would let a row in or out
// unseen.
const std::vector<std::string>& comparedColumns(std::string_view table) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> columns = {
        {"Ate_Item", {"IdAteCateg"}},
    };
    static const std::vector<std::string> none;
    const auto found = columns.find(table);
    return found == columns.end() ? none : found->second;
}

// ---------------------------------------------------------------- shapes

// The tables the file holds, by name in lower case: their kind and whether they
// lack row numbers.
struct Held {
    std::string type;
    bool withoutRowid = false;
};
using HeldTables = std::map<std::string, Held, std::less<>>;

const Held* held(const HeldTables& tables, const TableDef& table) {
    const auto found = tables.find(text::asciiUpper(text::cp1252ToUtf8(table.name)));
    return found == tables.end() ? nullptr : &found->second;
}

std::string checkShape(const TableDef& table, const Held& object, DbStatement& info) {
    if (object.type != "table") {
        const std::string kind =
            object.type == "view" ? "VIEW" : object.type == "virtual" ? "VIRTUAL TABLE" : text::asciiUpper(object.type);
        return formatTableText(accessText(texts::kNotATable), {textArg(table.name), textArg(kind)});
    }
    if (object.withoutRowid)
        return formatTableText(accessText(texts::kNotATable), {textArg(table.name), textArg("WITHOUT ROWID")});
    struct Column {
        std::string name, type;
        long long keyRank;
    };
    std::vector<Column> present;
    info.reset();
    info.bindText(1, text::cp1252ToUtf8(table.name));
    while (info.step() == DbStatement::Step::Row) {
        // A column the engine computes holds what its expression says, not a value written.
        if (info.columnInt(3) != 0)
            return formatTableText(accessText(texts::kNotATable),
                                   {textArg(table.name), textArg("GENERATED " + fromEngine(info.columnText(0)))});
        present.push_back({info.columnText(0), info.columnText(1), info.columnInt(2)});
        // A column of a name the engine gives the row number takes that name over:
        // rows read in the order of their numbers would come in the column's order.
        for (const char* rowNumber : {"rowid", "oid", "_rowid_"})
            if (sameName(present.back().name, rowNumber))
                return formatTableText(accessText(texts::kRowNumberColumn),
                                       {textArg(table.name), textArg(fromEngine(present.back().name))});
    }
    for (const ColumnDef& column : table.columns) {
        const std::string wanted = text::cp1252ToUtf8(column.name);
        const auto at =
            std::find_if(present.begin(), present.end(), [&](const Column& c) { return sameName(c.name, wanted); });
        if (at == present.end())
            return formatTableText(accessText(texts::kMissingColumn), {textArg(table.name), textArg(column.name)});
        const std::string declared = declaredTypeName(table, column);
        if (!sameName(at->type, declared))
            return formatTableText(accessText(texts::kWrongType), {textArg(column.name), textArg(table.name),
                                                                  textArg(fromEngine(at->type)), textArg(declared)});
    }
    // The key as the file declares it, its columns in their order: without it a
    // table may hold two rows of one key, and a reader in key order reads another one.
    std::vector<const Column*> key;
    for (const Column& c : present)
        if (c.keyRank > 0) key.push_back(&c);
    std::sort(key.begin(), key.end(), [](const Column* a, const Column* b) { return a->keyRank < b->keyRank; });
    auto sameColumn = [](const Column* c, const std::string& k) { return sameName(c->name, text::cp1252ToUtf8(k)); };
    const bool sameKey = key.size() == table.primaryKey.size() &&
                         std::equal(key.begin(), key.end(), table.primaryKey.begin(), sameColumn);
    if (!sameKey)
        return formatTableText(accessText(texts::kWrongKey), {textArg(table.name), textArg(joined(table.primaryKey))});
    return {};
}

// ---------------------------------------------------------------- keys

constexpr long long kNull = CheckedColumns::kEmptyLink;

// The columns of one table the keys and links read, row by row.
struct KeyColumns {
    const TableDef* table = nullptr;
    std::vector<std::string> columns;  // the key's first, in its order
    std::vector<long long> values;     // row after row; kNull for an empty value
    bool inKeyOrder = false;           // each row's key follows the row before's

    std::size_t width() const { return columns.size(); }
    std::size_t rows() const { return columns.empty() ? 0 : values.size() / columns.size(); }
    long long at(std::size_t row, std::size_t column) const { return values[row * columns.size() + column]; }
    std::size_t place(std::string_view column) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (sameName(columns[i], column)) return i;
        return columns.size();
    }
    void add(const std::string& column) {
        if (place(column) == columns.size()) columns.push_back(column);
    }
};

// What is wrong with a value of a key, link or joined column, read into value as
// the readers read a whole number.
enum class Fault { None, Empty, NotWhole, OutOfRange };

Fault readWhole(const DbStatement& q, int column, long long& value) {
    double v = 0;
    switch (q.columnNumber(column, value, v)) {
        case SQLITE_NULL: value = kNull; return Fault::Empty;
        case SQLITE_INTEGER: break;
        case SQLITE_FLOAT: {
            if (v != std::floor(v)) return Fault::NotWhole;
            if (std::fabs(v) > 3.0e9) return Fault::OutOfRange;
            value = static_cast<long long>(v);
            break;
        }
        case SQLITE_TEXT:
            // The engine keeps a number given as text as a number in such a column:
            // a text there is no number, and reads '' as no value.
            value = kNull;
            return text::trimmed(q.columnText(column)).empty() ? Fault::Empty : Fault::NotWhole;
        default: return Fault::NotWhole;
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return Fault::OutOfRange;
    return Fault::None;
}

std::string shownValue(const DbStatement& q, int column) {
    if (q.columnType(column) == SQLITE_BLOB) return "BLOB";
    const auto converted = text::utf8ToCp1252(q.columnText(column));
    return converted.ok ? converted.text : "?";
}

std::string keyText(const KeyColumns& t, std::size_t row) {
    std::string out;
    for (std::size_t i = 0; i < t.table->primaryKey.size(); ++i)
        out += (i ? ", " : "") + t.columns[i] + "=" + std::to_string(t.at(row, i));
    return out;
}

// Reads the columns of t from its table, not through an index; "" or why not.
std::string readKeyColumns(KeyColumns& t, DbConnection& db) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < t.width(); ++i) sql += (i ? ", " : "") + quotedIdentifier(t.columns[i]);
    sql += " FROM " + quotedIdentifier(t.table->name) + " NOT INDEXED";
    DbStatement q = db.prepare(sql);
    if (!q.valid()) return damagedText(db.error());
    const std::size_t keyWidth = t.table->primaryKey.size();
    // The columns numbering records: never negative.
    std::vector<std::size_t> numbers;
    for (const std::string& c : t.table->recordNumbers)
        if (const std::size_t at = t.place(c); at < t.width()) numbers.push_back(at);
    // Counts announced, each beside the number of its row.
    struct Counted {
        std::size_t count, number;
        long long most;
    };
    std::vector<Counted> counted;
    for (const AnnouncedCount& a : t.table->announcedCounts)
        if (const std::size_t c = t.place(a.count), n = t.place(a.number); c < t.width() && n < t.width())
            counted.push_back({c, n, a.most});
    DbStatement::Step step;
    while ((step = q.step()) == DbStatement::Step::Row) {
        for (std::size_t i = 0; i < t.width(); ++i) {
            const int c = static_cast<int>(i);
            long long v = kNull;
            Fault fault = readWhole(q, c, v);
            if (fault == Fault::Empty) {
                if (i < keyWidth)
                    return formatTableText(accessText(texts::kNullKey),
                                           {textArg(t.table->name), textArg(joined(t.table->primaryKey))});
                // A link left empty names nothing; '' there is no number.
                if (q.columnType(c) != SQLITE_NULL) fault = Fault::NotWhole;
            }
            // A key numbers a record, and the next record takes the number after the
            // highest: the largest int leaves none.
            if (fault == Fault::None && i < keyWidth && v == std::numeric_limits<int>::max()) fault = Fault::OutOfRange;
            if (fault != Fault::None && fault != Fault::Empty) {
                const AccessText& kind = fault == Fault::NotWhole ? texts::kAWhole
                                         : i < keyWidth           ? texts::kAKeyInRange
                                                                  : texts::kAWholeInRange;
                return formatTableText(accessText(texts::kNotAValue),
                                       {textArg(t.table->name), textArg(t.columns[i]), textArg(shownValue(q, c)),
                                        textArg(accessText(kind))});
            }
            t.values.push_back(v);
        }
        const std::size_t row = t.rows() - 1;
        for (const std::size_t at : numbers)
            if (const long long v = t.at(row, at); v != kNull && v < 0)
                return formatTableText(accessText(texts::kNegativeNumber),
                                       {textArg(t.table->name), textArg(keyText(t, row)), textArg(t.columns[at]),
                                        textArg(std::to_string(v))});
        // A count that cannot be met is refused at the row announcing it, before
        // the rest of a group the readers would keep in memory is read.
        for (const Counted& c : counted) {
            const long long count = t.at(row, c.count), number = t.at(row, c.number);
            if (count == kNull || count < 0) continue;
            std::string why;
            if (count > c.most)
                why = formatTableText(accessText(texts::kCountTooLarge), {textArg(std::to_string(c.most))});
            else if (number != kNull && number >= count)
                why = formatTableText(accessText(texts::kCountBelowNumber),
                                      {textArg(t.columns[c.number]), textArg(std::to_string(number))});
            if (!why.empty())
                return formatTableText(accessText(texts::kValueNotAllowed),
                                       {textArg(t.table->name), textArg(keyText(t, row)), textArg(t.columns[c.count]),
                                        textArg(std::to_string(count)), textArg(why)});
        }
    }
    if (step != DbStatement::Step::Done) return damagedText(q.error());
    return {};
}

bool keyLess(const KeyColumns& t, std::size_t width, std::uint32_t a, std::uint32_t b) {
    for (std::size_t i = 0; i < width; ++i) {
        const long long x = t.at(a, i), y = t.at(b, i);
        if (x != y) return x < y;
    }
    return false;
}

// "" when no two rows share a key, else the key of the second. Notes whether the
// rows stand in the order of their keys.
std::string repeatedKey(KeyColumns& t) {
    const std::size_t width = t.table->primaryKey.size(), rows = t.rows();
    t.inKeyOrder = width > 0 && rows < 2;
    if (width == 0 || rows < 2) return {};
    auto repeated = [&](std::size_t row) {
        return formatTableText(accessText(texts::kRepeatedKey), {textArg(t.table->name), textArg(keyText(t, row))});
    };
    auto same = [&](std::size_t a, std::size_t b) {
        for (std::size_t i = 0; i < width; ++i)
            if (t.at(a, i) != t.at(b, i)) return false;
        return true;
    };
    // Rows are mostly written in the order of their keys: each then follows a
    // smaller one.
    bool ordered = true;
    for (std::size_t row = 1; row < rows && ordered; ++row) {
        if (same(row - 1, row)) return repeated(row);
        ordered = keyLess(t, width, static_cast<std::uint32_t>(row - 1), static_cast<std::uint32_t>(row));
    }
    t.inKeyOrder = ordered;
    if (ordered) return {};
    // Else the rows go into a table of their keys' hashes, open addressed.
    std::size_t slots = 2;
    while (slots < rows * 2) slots *= 2;
    std::vector<std::uint32_t> table(slots, std::numeric_limits<std::uint32_t>::max());
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint64_t h = 14695981039346656037ull;
        for (std::size_t i = 0; i < width; ++i) h = (h ^ static_cast<std::uint64_t>(t.at(row, i))) * 1099511628211ull;
        for (std::size_t slot = (h ^ (h >> 32)) & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (table[slot] == std::numeric_limits<std::uint32_t>::max()) {
                table[slot] = static_cast<std::uint32_t>(row);
                break;
            }
            if (same(table[slot], row)) return repeated(row);
        }
    }
    return {};
}

// A reference table holds its fixed rows and no other; "" or why not, naming the
// key of the first row found wrong or missing.
std::string checkFixedRows(const TableDef& t, DbConnection& db) {
    DbStatement q = db.prepare("SELECT " + quotedIdentifier(t.columns[0].name) + ", " +
                               quotedIdentifier(t.columns[1].name) + ", " + quotedIdentifier(t.columns[2].name) +
                               " FROM " + quotedIdentifier(t.name) + " NOT INDEXED");
    if (!q.valid()) return damagedText(db.error());
    auto wrong = [&](long long id) {
        return formatTableText(accessText(texts::kFixedRows),
                               {textArg(t.name), textArg(t.columns[0].name + "=" + std::to_string(id))});
    };
    auto sameText = [&](int column, const char* fixed) {
        return q.columnType(column) == SQLITE_TEXT && q.columnText(column) == text::cp1252ToUtf8(fixed);
    };
    std::vector<bool> seen(t.fixedRows.size());
    DbStatement::Step step;
    while ((step = q.step()) == DbStatement::Step::Row) {
        long long id = kNull;
        readWhole(q, 0, id);  // the key's values were checked before
        const auto fixed = std::find_if(t.fixedRows.begin(), t.fixedRows.end(),
                                        [&](const FixedRow& r) { return r.id == id; });
        if (fixed == t.fixedRows.end() || !sameText(1, fixed->french) || !sameText(2, fixed->english)) return wrong(id);
        seen[static_cast<std::size_t>(fixed - t.fixedRows.begin())] = true;
    }
    if (step != DbStatement::Step::Done) return damagedText(q.error());
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) return wrong(t.fixedRows[i].id);
    return {};
}

// The values a link may lead to: those of some columns of a table's rows, in
// order, `width` values a row, for a binary search.
struct Targets {
    std::size_t width = 0;
    std::vector<long long> values;
    std::size_t count() const { return width ? values.size() / width : 0; }
};

Targets targetsOf(const KeyColumns& parent, const std::vector<std::string>& columns) {
    Targets out;
    out.width = columns.size();
    std::vector<std::size_t> at(out.width);
    for (std::size_t i = 0; i < out.width; ++i) at[i] = parent.place(columns[i]);
    std::vector<std::uint32_t> order(parent.rows());
    std::iota(order.begin(), order.end(), 0u);
    auto less = [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t i = 0; i < out.width; ++i) {
            const long long x = parent.at(a, at[i]), y = parent.at(b, at[i]);
            if (x != y) return x < y;
        }
        return false;
    };
    if (!std::is_sorted(order.begin(), order.end(), less)) std::sort(order.begin(), order.end(), less);
    out.values.reserve(order.size() * out.width);
    for (std::uint32_t r : order)
        for (std::size_t i = 0; i < out.width; ++i) out.values.push_back(parent.at(r, at[i]));
    return out;
}

// Every row of child whose link is not empty leads to one of the targets; "" or why not.
std::string checkLink(const KeyColumns& child, const ForeignKeyDef& link, const Targets& targets) {
    const std::size_t width = link.columns.size();
    std::vector<std::size_t> from(width);
    for (std::size_t i = 0; i < width; ++i) from[i] = child.place(link.columns[i]);
    const std::size_t count = targets.count();
    auto compare = [&](std::size_t target, const std::vector<long long>& wanted) {
        for (std::size_t i = 0; i < width; ++i) {
            const long long x = targets.values[target * width + i];
            if (x != wanted[i]) return x < wanted[i] ? -1 : 1;
        }
        return 0;
    };
    std::vector<long long> wanted(width);
    std::size_t found = count;  // the target the row before led to
    for (std::size_t row = 0; row < child.rows(); ++row) {
        bool empty = false;
        for (std::size_t i = 0; i < width; ++i) {
            wanted[i] = child.at(row, from[i]);
            empty = empty || wanted[i] == kNull;
        }
        // A link with an empty column names no row: where the export always names
        // one, a reader would make a row up (the first category, none ...).
        if (empty && !link.mayBeEmpty) {
            std::size_t column = 0;
            while (wanted[column] != kNull) ++column;
            return formatTableText(accessText(texts::kEmptyLink), {textArg(child.table->name), textArg(keyText(child, row)),
                                                                  textArg(link.columns[column]), textArg(link.table)});
        }
        if (empty) continue;
        // Rows mostly lead where the row before did, or to the target after it.
        if (found < count && compare(found, wanted) == 0) continue;
        if (found + 1 < count && compare(found + 1, wanted) == 0) {
            ++found;
            continue;
        }
        std::size_t low = 0, high = count;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (compare(mid, wanted) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        if (low == count || compare(low, wanted) != 0)
            return formatTableText(accessText(texts::kDanglingRow), {textArg(child.table->name), textArg(link.table)});
        found = low;
    }
    return {};
}

}  // namespace

std::string checkIndexes(const std::vector<TableDef>& tables, DbConnection& db) {
    // What the schema says of each index, not what the index holds: nothing here
    // reads an index or evaluates an expression.
    DbStatement q = db.prepare(
        "SELECT m.name, m.tbl_name, m.sql IS NULL, l.origin, l.partial FROM sqlite_master AS m "
        "LEFT JOIN pragma_index_list(m.tbl_name) AS l ON l.name = m.name WHERE m.type = 'index'");
    if (!q.valid()) return damagedText(db.error());
    DbStatement::Step step;
    while ((step = q.step()) == DbStatement::Step::Row) {
        const std::string table = q.columnText(1);
        const bool ofTable = std::any_of(tables.begin(), tables.end(), [&](const TableDef& t) {
            return !t.primaryKey.empty() && sameName(text::cp1252ToUtf8(t.name), table);
        });
        // The key's own index: made by the engine (no statement), from the key, whole.
        if (ofTable && q.columnInt(2) != 0 && q.columnText(3) == "pk" && q.columnInt(4) == 0) continue;
        return formatTableText(accessText(texts::kForeignIndex),
                               {textArg(fromEngine(q.columnText(0))), textArg(fromEngine(table))});
    }
    if (step != DbStatement::Step::Done) return damagedText(q.error());
    return {};
}

struct CheckedColumns::Tables {
    std::map<std::string, KeyColumns, std::less<>> read;  // by the schema's name
};

CheckedColumns::CheckedColumns() = default;
CheckedColumns::~CheckedColumns() = default;

bool CheckedColumns::inKeyOrder(std::string_view table) const {
    if (!tables) return false;
    const auto found = std::find_if(tables->read.begin(), tables->read.end(),
                                    [&](const auto& entry) { return sameName(entry.first, table); });
    return found != tables->read.end() && found->second.inKeyOrder;
}

bool CheckedColumns::inOrder(std::string_view table, std::string_view filter, long long value,
                             const std::vector<std::string>& columns) const {
    if (!tables) return false;
    const auto found = std::find_if(tables->read.begin(), tables->read.end(),
                                    [&](const auto& entry) { return sameName(entry.first, table); });
    if (found == tables->read.end()) return false;
    const KeyColumns& t = found->second;
    const std::size_t where = t.place(filter);
    if (where == t.width()) return false;
    std::vector<std::size_t> at;
    for (const std::string& c : columns) {
        at.push_back(t.place(c));
        if (at.back() == t.width()) return false;
    }
    std::size_t previous = t.rows();
    for (std::size_t row = 0; row < t.rows(); ++row) {
        if (t.at(row, where) != value) continue;
        if (previous < t.rows()) {
            bool less = false;
            for (const std::size_t c : at) {
                const long long a = t.at(previous, c), b = t.at(row, c);
                if (a != b) {
                    less = a < b;
                    break;
                }
            }
            if (!less) return false;  // out of order, or two rows alike
        }
        previous = row;
    }
    return true;
}

bool CheckedColumns::forEachRow(std::string_view table, const std::vector<std::string>& columns,
                                const std::function<void(const long long* values)>& visit) const {
    if (!tables) return false;
    const auto found = std::find_if(tables->read.begin(), tables->read.end(),
                                    [&](const auto& entry) { return sameName(entry.first, table); });
    if (found == tables->read.end()) return false;
    const KeyColumns& t = found->second;
    std::vector<std::size_t> at;
    for (const std::string& c : columns) {
        at.push_back(t.place(c));
        if (at.back() == t.width()) return false;
    }
    std::vector<long long> values(columns.size());
    for (std::size_t row = 0; row < t.rows(); ++row) {
        for (std::size_t i = 0; i < at.size(); ++i) values[i] = t.at(row, at[i]);
        visit(values.data());
    }
    return true;
}

std::string checkTables(const std::vector<TableDef>& tables, DbConnection& db, CheckedColumns* checked) {
    HeldTables objects;
    {
        auto q = db.prepare("SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main'");
        if (!q.valid()) return damagedText(db.error());
        while (q.step() == DbStatement::Step::Row)
            objects[text::asciiUpper(q.columnText(0))] = {q.columnText(1), q.columnInt(2) != 0};
    }
    // Every export writes every table: one missing would leave what it holds behind.
    const auto missing = std::find_if(tables.begin(), tables.end(), [&](const TableDef& t) { return !held(objects, t); });
    if (missing != tables.end()) {
        const bool none = std::none_of(tables.begin(), tables.end(), [&](const TableDef& t) { return held(objects, t); });
        return none ? accessText(texts::kNoTables)
                    : formatTableText(accessText(texts::kMissingTable), {textArg(missing->name)});
    }
    auto info = db.prepare("SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1)");
    if (!info.valid()) return damagedText(db.error());
    for (const TableDef& t : tables)
        if (std::string why = checkShape(t, *held(objects, t), info); !why.empty()) return why;

    std::map<std::string, KeyColumns, std::less<>> read;  // by the schema's name
    for (const TableDef& t : tables) {
        KeyColumns& k = read[t.name];
        k.table = &t;
        for (const std::string& c : t.primaryKey) k.add(c);
        for (const ForeignKeyDef& link : t.foreignKeys)
            for (const std::string& c : link.columns) k.add(c);
        for (const std::string& c : comparedColumns(t.name)) k.add(c);
        for (const std::string& c : t.recordNumbers) k.add(c);
        for (const AnnouncedCount& a : t.announcedCounts) {
            k.add(a.count);
            k.add(a.number);
        }
    }
    // The columns links lead to, in the tables they lead to.
    for (auto& [name, k] : read)
        for (const ForeignKeyDef& link : k.table->foreignKeys)
            if (const TableDef* parent = tableNamed(tables, link.table); parent && read.count(parent->name))
                for (const std::string& c : link.referenced) read[parent->name].add(c);
    for (const TableDef& t : tables) {
        const auto found = read.find(t.name);
        if (found == read.end() || found->second.columns.empty()) continue;
        if (std::string why = readKeyColumns(found->second, db); !why.empty()) return why;
        if (std::string why = repeatedKey(found->second); !why.empty()) return why;
    }
    for (const TableDef& t : tables)
        if (!t.fixedRows.empty())
            if (std::string why = checkFixedRows(t, db); !why.empty()) return why;
    // Links of several tables lead to the same columns: their targets are found once.
    std::map<std::string, Targets, std::less<>> targets;
    for (const TableDef& t : tables) {
        const auto found = read.find(t.name);
        if (found == read.end()) continue;
        for (const ForeignKeyDef& link : t.foreignKeys) {
            const TableDef* parentDef = tableNamed(tables, link.table);
            const auto parent = parentDef ? read.find(parentDef->name) : read.end();
            // A table the file lacks holds no row to lead to.
            std::string id = parent == read.end() ? std::string() : parent->first;
            for (const std::string& c : link.referenced) id += "." + c;
            auto known = targets.find(id);
            if (known == targets.end()) {
                Targets made;
                if (parent != read.end())
                    made = targetsOf(parent->second, link.referenced);
                else
                    made.width = link.referenced.size();
                known = targets.emplace(id, std::move(made)).first;
            }
            if (std::string why = checkLink(found->second, link, known->second); !why.empty()) return why;
        }
    }
    if (checked) {
        checked->tables = std::make_unique<CheckedColumns::Tables>();
        checked->tables->read = std::move(read);
    }
    return {};
}

}  // namespace tarvel::access
