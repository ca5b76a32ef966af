#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "access/db_connection.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::access {

struct AccessText;    // access_texts.h
class ColumnPlaces;  // access_run.cpp
class CheckedColumns;  // table_checks.h
struct TableDef;
class RowWriter;

// The step log of a run ("ExportMdb.rap", "ImportMdb.rap"): each entry is the time
// of day on one line and the text on the next. A log that cannot be written never
// stops the run.
class StepLog {
public:
    explicit StepLog(std::string path = {});
    ~StepLog();
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;
    void clear();                     // empties the file
    void step(std::string_view text);  // appends an entry
    const std::vector<std::string>& texts() const { return texts_; }  // this run's, in order
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::vector<std::string> texts_;
    std::FILE* file_ = nullptr;  // open for appending from the first entry on
};

// Progress of a run and the user's wish to stop it; both may be left empty.
struct RunProgress {
    std::function<void(int first, int second)> changed;  // first 0..96, second 0..100
    std::function<bool()> cancelled;
};

// What every writer of the export receives. The data set is read, never changed,
// except by the steps that link lines again as the export does.
struct ExportRun {
    DataSet& data;
    DbConnection& db;
    StepLog& log;
    RunProgress progress;
    int refusedRows = 0;           // rows a key refused: logged one by one
    std::vector<std::string> faults;  // programming faults (a column the table lacks ...)

    ExportRun(DataSet& d, DbConnection& c, StepLog& l);
    ~ExportRun();
    ExportRun(ExportRun&&) = default;
    ExportRun(const ExportRun&) = delete;  // two runs would share one writer's statements
    ExportRun& operator=(const ExportRun&) = delete;
    // The second bar's step, as a rule once per row.
    void rowDone();
    // Inserts the rows a writer holds back (RowWriter::deferRows), if any.
    void letDeferredRowsIn();
    RowWriter* deferredRows = nullptr;  // the writer holding rows back

    // Writers found the columns of their tables once: after columns were added to a
    // table, the next writers look them up again.
    void columnsChanged();
    struct TableStatements;  // what a table's writer leaves to the next one
    std::map<std::string, std::shared_ptr<TableStatements>, std::less<>> idleWriters;

    // From here on the writers keep the keys of the rows that go in, by the links
    // of `tables` (the tables as created): whether every row's link leads to a row
    // can then be told without the engine searching the whole database.
    void keepLinks(const std::vector<TableDef>& tables);
    // True only when every link of every row kept leads to a row kept. False when
    // one does not, when keepLinks was not called, or when what was kept cannot
    // tell (a key that is not a whole number): the engine must then look.
    bool allLinksHold() const;
    struct LinkTally;
    std::shared_ptr<LinkTally> links;
    bool cancelled() const { return progress.cancelled && progress.cancelled(); }

    int second = 0;  // the second bar, 0..100, starting again past its end
    int first = 0;   // the first bar, 0..96
};

// Appends rows to one table through a prepared INSERT naming all its columns.
// Columns not set are NULL. Texts are given as the model holds them (Windows-1252)
// and stored as UTF-8.
class RowWriter {
public:
    RowWriter(ExportRun& run, std::string_view table);
    ~RowWriter();

    RowWriter& setInt(std::string_view column, long long value);
    RowWriter& setReal(std::string_view column, double value);
    RowWriter& setBool(std::string_view column, bool value);  // 1 or 0
    RowWriter& setText(std::string_view column, std::string_view cp1252);
    RowWriter& setNull(std::string_view column);

    // The place of a column in the table's rows, found once by a writer that sets
    // it on many rows; -1 when the table lacks it (a fault, as when the setters by
    // name meet it, and each row given a value there is left out).
    int place(std::string_view column);
    RowWriter& setIntAt(int place, long long value);
    RowWriter& setRealAt(int place, double value);

    // Inserts the row and clears the values for the next one. A row refused by a
    // key is logged (table and key values), counted in run.refusedRows, and false
    // comes back; the run goes on.
    bool post();

    // Past the first 16 rows, which go in one by one, rows are held back and
    // inserted a group at a time (far fewer runs of the engine), in the order
    // posted, before any other writer's row and at the latest when the writer goes:
    // post() then answers only whether the row was taken, and a refused row is
    // logged and counted when its group goes in. For writers that do not act on
    // post()'s answer.
    void deferRows();
    // Inserts the rows held back now.
    void flush();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The farms of a data set by number (the first of a number, as a search of the
// vector finds it): readers that look a farm up for every row.
class FarmIndex {
public:
    explicit FarmIndex(const DataSet& data);
    CL_Agriculteur* find(long long number) const;

private:
    std::unordered_map<long long, CL_Agriculteur*> farms_;
};

// What every reader of the import receives. `data` is the data set being filled.
struct ImportRun {
    DataSet& data;
    DbConnection& db;
    StepLog& log;
    RunProgress progress;
    int skippedRows = 0;
    std::vector<std::string> problems;  // skipped rows and other reported problems

    ImportRun(DataSet& d, DbConnection& c, StepLog& l) : data(d), db(c), log(l) {}
    // A row skipped or a problem worth telling: kept for the end message and logged.
    void report(std::string text);
    // Stops the import: the data set stays as it was before the import.
    void fail(std::string message);
    bool failed() const { return !failure.empty(); }
    bool cancelled() const { return progress.cancelled && progress.cancelled(); }
    bool hasTable(std::string_view table) const;
    std::string failure;

    // A query a reader has finished with, kept for the next reader of the same
    // text: a query run once per formula is compiled once, not once per formula.
    struct PreparedQuery {
        DbStatement statement;
        std::map<std::string, int, std::less<>> places;  // column places found so far
        std::shared_ptr<ColumnPlaces> quickPlaces;  // the same, by the name's address
    };
    std::unordered_map<std::string, PreparedQuery> idleQueries;

    // Things a reader worked out once for the whole run, by the reader's own name.
    std::map<std::string, std::shared_ptr<void>, std::less<>> memos;

    // The keys, links and joined columns the checks before the readers read, when
    // they were checked: a reader finds their values there without a scan.
    std::shared_ptr<const CheckedColumns> checked;

    // What a reader of a whole table orders its rows by to have them in the order
    // of the table's key (`key`, its columns): the rows' own order when the checks
    // found them so ordered (no sort), else the key.
    std::string keyOrder(std::string_view table, std::string_view key) const;

    // False only when no row of `table` holds `value` in `column` (an integer
    // column): a reader that filters a shared table on a column its key does not
    // start with skips a scan of the whole table for nothing. The values are
    // gathered once per run, from the checked columns or in one pass; true when
    // the table cannot be read.
    bool mayHoldValue(const std::string& table, const std::string& column, long long value);

    // The farms read so far, by number; made again once farms were added since,
    // or after farmsReplaced() (a reader that empties the farms calls it).
    const FarmIndex& farmIndex();
    void farmsReplaced() { farmIndex_.reset(); }

private:
    std::unique_ptr<FarmIndex> farmIndex_;
    int farmsIndexed_ = -1;
};

// Walks the rows of one query. A query the engine refuses (a table or column the
// database lacks) reads nothing: one log line names it and ok() is false.
// A reader that takes a whole table in key order names it NOT INDEXED: one pass
// and a sort cost less than walking the key's index and fetching each row, and an
// index no statement reads through need not be compared with its table first.
class RowReader {
public:
    RowReader(ImportRun& run, const std::string& sql);
    ~RowReader();

    // Parameters count from 1; bind before the first next().
    RowReader& bindInt(int index, long long value);
    RowReader& bindText(int index, std::string_view cp1252);

    bool ok() const;
    bool next();

    // The place of a column in the rows, found once by a reader of many rows; -1
    // when the query has none (the getters by place then go by the name, and fail
    // the run as the getters by name do).
    int place(std::string_view column) const;
    int getIntAt(int place, std::string_view column, int ifNull = 0) const;
    float getFloatAt(int place, std::string_view column, float ifNull = 0.0f) const;

    bool isNull(std::string_view column) const;
    // NULL reads as ifNull. A value that is not a number of the column's kind fails
    // the run (run.fail) with the table, column and value named; so does a number
    // the model's field cannot hold: the database's 64-bit integers and reals are
    // narrowed here only, each after its range is checked.
    int getInt(std::string_view column, int ifNull = 0) const;
    // A real cut toward zero, for whole numbers some files keep as reals.
    int getTruncated(std::string_view column, int ifNull = 0) const;
    int getTruncatedAt(int place, std::string_view column, int ifNull = 0) const;
    double getReal(std::string_view column, double ifNull = 0.0) const;
    float getFloat(std::string_view column, float ifNull = 0.0f) const;
    bool getBool(std::string_view column) const;  // 1, -1, "Vrai", "True": true
    // As the model holds texts (Windows-1252); a character the code page cannot
    // hold fails the run.
    std::string getText(std::string_view column) const;

    // Fails the run naming the table, the current row's key, the column and its
    // value, and why the value cannot be taken: for a number of the right kind that
    // the model has no place for.
    void refuseValue(std::string_view column, const AccessText& why) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Whether the formula compiler makes nodes of that code: a node of another code
// in a database was written by no program of ours.
bool compilerMakesNode(int code);

// The steps the groups give the two drivers, found by id: the id is the text the
// driver logs for the step, or, for a step logged under a text it shares, that
// text + " " + the further value ("LireR_AgriXXXGlobal R_Agri_ImmoGlobal"), or for
// a step logged under no text, the name of its routine ("AdresseChFVol").
struct NamedWriter {
    std::string id;
    std::function<void(ExportRun&)> write;
};
struct NamedReader {
    std::string id;
    std::function<void(ImportRun&)> read;
};
struct GroupSteps {
    std::vector<NamedWriter> writers;
    std::vector<NamedReader> readers;
    // Raises the next numbers of the vectors inside the records this group reads
    // (lines of activities, farm records ...) past the highest number read. The
    // driver raises those of the program-wide vectors itself.
    std::function<void(DataSet&)> raiseNextNumbers;
};

GroupSteps dictionarySteps();
GroupSteps activitySteps();
GroupSteps farmSteps();
GroupSteps financeSteps();
GroupSteps herdStateSteps();

}  // namespace tarvel::access
