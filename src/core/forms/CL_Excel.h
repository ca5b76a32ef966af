#pragma once

#include <fstream>
#include <functional>
#include <string>

#include "common/cell_table.h"

struct CL_Agriculteur;
struct DataSet;

// The spreadsheet writer: one semicolon-separated file open at a time, written
// as tables one after the other. Every cell ends with ';' (the last of a line
// too); texts are written as stored, Windows-1252, without quotes. A file opened
// to be emptied ends its lines with CR LF, a file appended to with LF alone.
class CL_Excel {
public:
    CL_Excel();
    CL_Excel(const CL_Excel&) = delete;
    CL_Excel& operator=(const CL_Excel&) = delete;

    // Opens path (as the file system spells it), appending (created when missing)
    // or emptied. False when it cannot be opened; no file is then open.
    bool Ouvrir(const std::string& path, bool append);
    bool isOpen() const { return file_.is_open(); }
    // Closes the file. False when a write or the close failed: what was written
    // before stays in the file, and the caller says so. Nothing open: true.
    bool Fermer();

    void EcrireEntete();
    void EcrireTitre(int n, const std::string& text);
    void EcrireBlancs(int from, int to);
    void EcritEnteteAgri(const CL_Agriculteur& agri, const DataSet& data);
    void EcritLigneAnnees(int n, int firstYear);
    void EcritLigneAnneesAvant(int n, int firstYear);
    void SautLigne(int) { FinLigne(); }
    void FinLigne();
    // values: ten yearly values, or null for a label alone.
    void EcritLigneIndent(int indent, const std::string& label, int column, const float* values);
    void EcritLigne2Textes(int indent, const std::string& label1, const std::string& label2, const float* values);
    void EcritLigneValeurs(int indent, const std::string& label, const float* values);
    void EcritLigneNValeurs(int indent, const std::string& label, const float* values, int count);

    // The farm table: one row per element of the dictionary, for filtering and
    // pivoting outside the program. The header line (nothing when no file is open):
    // the farm's number and name, a name and number column per classification kind,
    // the variant fields and the element's fields.
    void EcrireEnteteTableurAgri(const DataSet& data);
    // The farm's rows: its identity, classification and variant fields, the element's
    // numbers and names, then the values the element is bound to now (eleven for the
    // balance sheet, ten otherwise, none when unbound). Numbers always take '.' as
    // decimal point.
    void EcrireTableurAgri(const CL_Agriculteur& agri, const DataSet& data);

    // Writes a grid: the current farm's heading (when there is one), the title,
    // the title row, then every row not blank from column 1 on. Cells beginning
    // with a digit 1 to 9 are rewritten as plain numbers. With skipNumberColumns
    // the first two columns (row number and marker) are left out.
    void EcrireGrille(const CellTable& grid, const std::string& title, bool skipNumberColumns, const DataSet& data);
    // Every cell from column 1 on is empty once trimmed.
    static bool LigneVide(const CellTable& grid, int row);

    // ----- cell writers, public for the tables of other windows
    void textCell(const std::string& text);  // "%s;"
    void valueCell(double v);                // "%8.2f;"
    void yearCell(int year);                 // "%4d;"
    void blankCell();                        // "   ;"
    void emptyCell();                        // "  ;"
    void oneBlankCell();                     // " ;"
    void labelOrEmpty(const std::string& label);
    void rawText(const std::string& text);   // "%s", no cell end
    // v with `decimals` decimals, '.' as point whatever the locale, blanks on the
    // left up to `width` ("%width.decimalsf").
    static std::string fixed(double v, int decimals, int width);

    // The date and time written by EcrireEntete; tests fix it.
    std::function<std::string()> dateTime;

    // The plain form of a grid number: up to 15 significant digits, '.' as point.
    static std::string gridNumber(double v);

private:
    void put(const std::string& bytes);
    std::ofstream file_;
    std::string lineEnd_ = "\n";
    bool failed_ = false;
};

// The one spreadsheet writer of the program.
extern CL_Excel Excel;
