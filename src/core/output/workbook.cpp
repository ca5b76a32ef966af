/*
 * Moves a grid of texts to and from an .xlsx file, with a separate library path for each
 * direction. On the way out, each cell is cleaned, tested by writtenNumber and stored as a number
 * or a UTF-8 string through libxlsxwriter, which is loaded at run time. On the way in, minizip
 * unpacks the parts and pugixml parses them; the shared strings must be loaded before the sheet
 * because its cells refer to them by index. Both directions work on a side copy, a ".part" file or
 * a second table, and replace the target as their last step.
 */
#include "output/workbook.h"

#include <dlfcn.h>
#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>
#include <vector>

#include "common/text.h"

namespace tarvel::output {

namespace {

// Blank texts are cell values too.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_ws_pcdata;

// The Windows-1252 code of the character. In UTF-8 it is two bytes, so cleaning has to happen
// before a text is converted.
constexpr char kNoBreakSpace = '\xA0';

// A plain range test: independent of the locale, and well defined for bytes above 127, which
// std::isdigit does not accept as a negative char.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A part of a workbook; more than this is no grid the program wrote.
constexpr unsigned long kMaxPartBytes = 256ul * 1024ul * 1024ul;

// Owns the minizip handle. Call open() before read(), because read() passes the handle on without
// testing it.
class Zip {
public:
    explicit Zip(const std::string& path) : file_(unzOpen(path.c_str())) {}
    ~Zip() {
        if (file_) unzClose(file_);
    }
    // A copy would close the same handle a second time.
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool open() const { return file_ != nullptr; }

    // The bytes of one member; false when it is not there or cannot be read whole.
    bool read(const std::string& name, std::string& bytes) {
        // The buffer is reused between calls. After a failure it may hold part of a member, so
        // only the return value tells whether it can be used.
        bytes.clear();
        if (unzLocateFile(file_, name.c_str(), 1) != UNZ_OK) return false;
        unz_file_info info{};
        if (unzGetCurrentFileInfo(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        // Tested before the buffer is sized, on the length the archive declares. The limit also
        // keeps the sizes below within the range of the int casts.
        if (info.uncompressed_size > kMaxPartBytes) return false;
        if (unzOpenCurrentFile(file_) != UNZ_OK) return false;
        bytes.resize(info.uncompressed_size);
        // A read error is a negative count, which never equals the size. An empty member skips
        // this read.
        int got = bytes.empty() ? 0 : unzReadCurrentFile(file_, bytes.data(), static_cast<unsigned>(bytes.size()));
        // One more byte is asked for: getting 0 back proves the member ends where its declared
        // size says.
        char extra = 0;
        bool whole = got == static_cast<int>(bytes.size()) && unzReadCurrentFile(file_, &extra, 1) == 0;
        // The close checks the member's CRC once it was read to its end.
        bool sound = unzCloseCurrentFile(file_) == UNZ_OK;
        return whole && sound;
    }

private:
    unzFile file_;
};

// The member of the first worksheet, as the workbook's relations name it.
std::string firstSheetMember(Zip& zip) {
    // Used whenever the relations give no answer. Whether this member exists is settled when the
    // caller tries to read it.
    const std::string fallback = "xl/worksheets/sheet1.xml";
    std::string bytes;
    if (!zip.read("xl/workbook.xml", bytes)) return fallback;
    pugi::xml_document book;
    if (!book.load_buffer(bytes.data(), bytes.size(), kParse)) return fallback;
    // pugixml returns an empty node or attribute for anything missing, so the chain needs no tests
    // and a gap ends as an empty id. The attribute is matched by its literal prefix "r:".
    pugi::xml_node sheet = book.child("workbook").child("sheets").child("sheet");
    std::string id = sheet.attribute("r:id").value();
    if (id.empty() || !zip.read("xl/_rels/workbook.xml.rels", bytes)) return fallback;
    pugi::xml_document rels;
    if (!rels.load_buffer(bytes.data(), bytes.size(), kParse)) return fallback;
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
        if (id != r.attribute("Id").value()) continue;
        std::string target = r.attribute("Target").value();
        if (target.empty()) return fallback;
        // Zip member names have no leading slash: "/xl/worksheets/a.xml" is looked up as
        // "xl/worksheets/a.xml". A target without the slash is relative to xl/, so
        // "worksheets/a.xml" gives the same name.
        if (target.front() == '/') return target.substr(1);
        return "xl/" + target;
    }
    return fallback;
}

// The text of a string item: its <t>, or its runs' <t> one after the other
// (phonetic runs left out).
std::string stringItemText(pugi::xml_node item) {
    if (pugi::xml_node t = item.child("t")) return t.text().get();
    std::string text;
    for (pugi::xml_node r : item.children("r")) text += r.child("t").text().get();
    return text;
}

// "AB12" gives column 27, row 11; false for anything else.
bool parseCellName(std::string_view name, int& column, int& row) {
    size_t i = 0;
    long col = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') {
        // Letters count from 1, with no zero digit: "AB" is 1 * 26 + 2 = 28, and the final minus
        // one gives 27. The limit stops a long run of letters before it can overflow.
        col = col * 26 + (name[i] - 'A' + 1);
        if (col > 1'000'000) return false;
        ++i;
    }
    // Letters alone or digits alone are no cell name.
    if (i == 0 || i == name.size()) return false;
    int r = 0;
    auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), r);
    // from_chars accepts a minus sign, so "A-1" gets this far and is refused, like "A0", by the
    // test on r.
    if (ec != std::errc() || end != name.data() + name.size() || r < 1) return false;
    column = static_cast<int>(col - 1);
    row = r - 1;
    return true;
}

// The value of a cell of the sheet as text (UTF-8).
std::string cellValue(pugi::xml_node c, const std::vector<std::string>& shared) {
    std::string_view type = c.attribute("t").value();
    if (type == "inlineStr") return stringItemText(c.child("is"));
    std::string v = c.child("v").text().get();
    if (type == "s") {
        size_t index = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
        // An index that is malformed or past the list reads as an empty text and does not fail the
        // workbook.
        if (ec != std::errc() || end != v.data() + v.size() || index >= shared.size()) return std::string();
        return shared[index];
    }
    // A cell without a type is numeric. Its text is parsed and written again, so "1E3" comes back
    // as "1000"; what does not parse, an empty value included, falls through unchanged.
    if (type.empty() || type == "n") {
        double value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
        if (ec == std::errc() && end == v.data() + v.size()) return shortestNumberText(value);
    }
    return v;  // formula strings, booleans, errors: as the sheet holds them
}

}  // namespace

std::string NomCellule(int row, int column) {
    std::string letters;
    // Takes the letters from the last to the first. Column 27 starts at n = 28: 27 % 26 gives 'B',
    // then n becomes 27 / 26 = 1, which gives 'A' in front, so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

void NettoieNombre(std::string& text) {
    // The leading digit is the only test, and the erase then covers the whole text: "12\xA0345"
    // becomes "12345".
    if (text.empty() || !isDigit(text.front())) return;
    std::erase(text, kNoBreakSpace);
}

std::string workbookPathFor(const std::string& dataFilePath) {
    if (dataFilePath.empty()) return std::string();
    std::filesystem::path data(dataFilePath);
    // stem() drops only the last extension: "a.b.tvl" gives "Excela.b.xlsx".
    std::filesystem::path book = data.parent_path() / ("Excel" + data.stem().string() + ".xlsx");
    return book.string();
}

// Copies the digits without their separators into plain while checking the layout, then parses
// that copy. "1 234.50" becomes "1234.50" with six significant digits and the value 1234.5. The
// value is left alone when the answer is false.
bool writtenNumber(std::string_view text, double& value) {
    std::string plain;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') plain += text[i++];
    // The whole part: plain digits, or groups of three after a first of one to three.
    size_t groupStart = i;
    int digits = 0, significant = 0;
    bool grouped = false;
    while (i < text.size()) {
        char c = text[i];
        if (isDigit(c)) {
            // Zeros before the first other digit do not count: "0.001" has one significant digit.
            // Trailing zeros do count.
            if (significant > 0 || c != '0') ++significant;
            plain += c;
            ++digits;
            ++i;
        } else if (c == ' ') {
            size_t first = i - groupStart;
            // first is the length of the group this space ends. "1234 567" fails because its first
            // group has four digits, "1 23 456" because a later one has two.
            if (first == 0 || (!grouped && first > 3) || (grouped && first != 3)) return false;
            grouped = true;
            groupStart = ++i;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    // The last group has no space after it to trigger the check in the loop. This refuses "1 23",
    // and also a trailing space, which leaves a group of length 0.
    if (grouped && i - groupStart != 3) return false;
    // No leading zero: "007" is a code, not a number the program wrote.
    size_t wholeStart = plain.front() == '-' ? 1 : 0;
    // Must run while plain holds the whole part only: "0.5" passes here because plain is still
    // "0".
    if (plain.size() - wholeStart > 1 && plain[wholeStart] == '0') return false;
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        int decimals = 0;
        while (i < text.size() && isDigit(text[i])) {
            if (significant > 0 || text[i] != '0') ++significant;
            plain += text[i++];
            ++decimals;
        }
        // "12." is not accepted as a number.
        if (decimals == 0) return false;
    }
    // Characters left over, as in "12%", make the text a string.
    if (i != text.size() || significant > 15) return false;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return ec == std::errc() && end == plain.data() + plain.size();
}

std::string shortestNumberText(double value) {
    // Room for the longest fixed forms: 5e-324 alone takes 326 characters. Without a precision
    // argument to_chars picks the fewest digits that read back as the same value, so 0.1 gives
    // "0.1".
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return std::string();
    return std::string(buf, end);
}

namespace {

// The functions of libxlsxwriter the program uses, found when the first workbook
// is written: most runs write none, and loading it (with libcrypto) at every
// start cost more than a small data file's read.
struct XlsxWriter {
    // decltype takes the types from the library's header without calling or linking the functions,
    // so the pointers follow its declarations.
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    std::string failure;  // why it could not be loaded; empty when loaded
};

// F is deduced from the member passed in, which gives the cast its type. Only the first missing
// name is kept as the failure.
template <class F>
void bindFunction(void* library, const char* name, F& f, std::string& failure) {
    f = reinterpret_cast<F>(::dlsym(library, name));
    if (!f && failure.empty()) failure = std::string(TARVEL_XLSXWRITER_SONAME ": ") + name;
}

// The static is initialised once, even with several threads. A failed load is remembered too:
// later calls report the same failure without trying again.
const XlsxWriter& xlsxWriter() {
    static const XlsxWriter loaded = [] {
        XlsxWriter x;
        // RTLD_NOW resolves the library's own references here, so an incomplete installation shows
        // as a load failure and not in the middle of a write. RTLD_LOCAL keeps its symbols from
        // libraries loaded later.
        void* library = ::dlopen(TARVEL_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // dlerror may return null, which a std::string cannot be built from.
            const char* why = ::dlerror();
            x.failure = why ? why : TARVEL_XLSXWRITER_SONAME;
            return x;
        }
        // Kept loaded for the rest of the run.
        bindFunction(library, "workbook_new", x.workbook_new, x.failure);
        bindFunction(library, "workbook_add_worksheet", x.workbook_add_worksheet, x.failure);
        bindFunction(library, "worksheet_write_number", x.worksheet_write_number, x.failure);
        bindFunction(library, "worksheet_write_string", x.worksheet_write_string, x.failure);
        bindFunction(library, "workbook_close", x.workbook_close, x.failure);
        bindFunction(library, "lxw_strerror", x.lxw_strerror, x.failure);
        return x;
    }();
    return loaded;
}

}  // namespace

bool writeWorkbook(const CellTable& table, const std::string& path, std::string& reason) {
    if (path.empty()) {
        reason = "no path";
        return false;
    }
    const XlsxWriter& xlsx = xlsxWriter();
    if (!xlsx.failure.empty()) {
        reason = xlsx.failure;
        return false;
    }
    // In the same folder as the target, so the rename stays within one file system.
    const std::string part = path + ".part";
    lxw_workbook* book = xlsx.workbook_new(part.c_str());
    if (!book) {
        reason = "cannot make a workbook";
        return false;
    }
    lxw_worksheet* sheet = xlsx.workbook_add_worksheet(book, nullptr);
    // A missing sheet is turned into an error here, so the loops are skipped but the workbook is
    // still closed and the ".part" file removed.
    lxw_error failure = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (int r = 0; r < table.RowCount && failure == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < table.ColCount && failure == LXW_NO_ERROR; ++c) {
            std::string text = table.cell(c, r);
            // Before the test for a number: writtenNumber knows the plain space as a separator,
            // not the non-breaking one.
            NettoieNombre(text);
            if (text.empty()) continue;
            double value = 0;
            if (writtenNumber(text, value)) {
                failure = xlsx.worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), value, nullptr);
            } else {
                std::string utf8 = text::cp1252ToUtf8(text);
                // The library may refuse a cell, for instance a string over its 32767 characters.
                // That ends both loops and gives up the whole workbook.
                failure = xlsx.worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), utf8.c_str(), nullptr);
            }
        }
    }
    lxw_error closing = xlsx.workbook_close(book);  // frees the workbook in every case
    // The file is put together by the close, so its error counts as well; an earlier cell error
    // keeps precedence as the reason.
    if (failure == LXW_NO_ERROR) failure = closing;
    std::error_code ec;
    if (failure != LXW_NO_ERROR) {
        reason = xlsx.lxw_strerror(failure);
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, path, ec);
    if (ec) {
        // The message is taken first, since the removal below overwrites ec.
        reason = ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

WorkbookRead readWorkbook(const std::string& path, CellTable& table) {
    WorkbookRead result;
    // unzOpen returns null both for a missing file and for one that is no zip. This separate open
    // tells the two apart.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        result.error = WorkbookReadError::CannotOpen;
        return result;
    }
    std::fclose(probe);
    Zip zip(path);
    if (!zip.open()) {
        result.error = WorkbookReadError::NotWorkbook;
        return result;
    }
    std::vector<std::string> shared;
    std::string bytes;
    // A workbook without this part is accepted, as its strings may all be inline.
    if (zip.read("xl/sharedStrings.xml", bytes)) {
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size(), kParse)) {
            result.error = WorkbookReadError::NotWorkbook;
            return result;
        }
        // Every item is pushed, even an empty one; skipping one would shift the indexes of those
        // after it.
        for (pugi::xml_node si : doc.child("sst").children("si")) shared.push_back(stringItemText(si));
    }
    pugi::xml_document sheet;
    if (!zip.read(firstSheetMember(zip), bytes) || !sheet.load_buffer(bytes.data(), bytes.size(), kParse) ||
        !sheet.child("worksheet").child("sheetData")) {
        result.error = WorkbookReadError::NotWorkbook;
        return result;
    }
    // Filled in place of the caller's table, so a bad cell halfway through leaves that one whole.
    CellTable read(table.ColCount, table.RowCount);
    int nextRow = 0;
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
        // A row without a number follows the one before it: after r="3" it becomes index 3, the
        // fourth row.
        int r = row.attribute("r").as_int(nextRow + 1) - 1;
        nextRow = r + 1;
        int nextCol = 0;
        for (pugi::xml_node c : row.children("c")) {
            // Defaults for a cell without a name: the column after the previous cell, in the
            // current row. A valid name replaces both; an unreadable one skips the cell without
            // moving nextCol.
            int col = nextCol, cellRow = r;
            const char* name = c.attribute("r").value();
            if (*name && !parseCellName(name, col, cellRow)) continue;
            nextCol = col + 1;
            // Tested before the conversion, so a text outside the grid cannot cause BadCell.
            if (!read.contains(col, cellRow)) continue;
            text::Cp1252Result converted = text::utf8ToCp1252(cellValue(c, shared), text::TextShape::Line);
            if (!converted.ok) {
                result.error = WorkbookReadError::BadCell;
                result.cell = NomCellule(cellRow, col);
                return result;
            }
            read.setCell(col, cellRow, std::move(converted.text));
        }
    }
    table = std::move(read);
    return result;
}

}  // namespace tarvel::output
