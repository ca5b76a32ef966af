#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "access/access_schema.h"
#include "access/db_connection.h"

// What the import checks of the tables of a database before it reads any: what a
// reader takes from them must be what their rows hold, whatever the file's indexes
// and schema say.
namespace tarvel::access {

// First the tables: the file holds every table of `tables`, as every export
// writes them all, each a plain table (not a view, a virtual table, a table
// without row numbers or with computed columns, nor with a column named as the
// row number) with the columns, types and primary key declared for it. Then the keys, read from the tables themselves and
// never through an index (an index out of step with its table would show other
// rows): every value of a key, of a link or of a column the readers join or sort
// on is a whole number the model can hold; no key is empty ('' as NULL) or given
// to two rows; no record's own number is negative; every link leads to a row of
// its table, and only a link the export may leave empty is empty; a reference
// table holds its fixed rows and no other.
// "" when all hold, else why not, naming the table and the key or column.
// When they all hold, and `read` is given, it keeps the values read, for readers
// that would otherwise scan a table for them again.
class CheckedColumns;
std::string checkTables(const std::vector<TableDef>& tables, DbConnection& db, CheckedColumns* read = nullptr);

// The indexes of the file are those an export makes: each table's key index,
// which the engine makes itself. An index of any other kind (on an expression,
// partial, made by a statement, or of another table) is refused before any index
// is compared with its table, which would evaluate it row by row.
// "" when they are, else why not, naming the index and its table.
std::string checkIndexes(const std::vector<TableDef>& tables, DbConnection& db);

// The values the checks read of each table's keys, links and joined columns.
class CheckedColumns {
public:
    CheckedColumns();
    ~CheckedColumns();
    CheckedColumns(const CheckedColumns&) = delete;
    CheckedColumns& operator=(const CheckedColumns&) = delete;

    // Calls visit with the values of `columns` of each row of `table` (whole
    // numbers; kEmptyLink for a link left empty); false, calling nothing, when the
    // checks did not read all those columns of that table.
    bool forEachRow(std::string_view table, const std::vector<std::string>& columns,
                    const std::function<void(const long long* values)>& visit) const;
    static constexpr long long kEmptyLink = std::numeric_limits<long long>::min();

    // True when the checks found the rows of `table` standing in the order of its
    // key: read in their own order, they come in key order without a sort.
    bool inKeyOrder(std::string_view table) const;
    // True when the rows of `table` whose `filter` column holds `value` stand, in
    // their own order, in the strict order of `columns` (checked columns all): read
    // in their own order, they come in that order without a sort.
    bool inOrder(std::string_view table, std::string_view filter, long long value,
                 const std::vector<std::string>& columns) const;

    struct Tables;
    std::unique_ptr<Tables> tables;
};

}  // namespace tarvel::access
