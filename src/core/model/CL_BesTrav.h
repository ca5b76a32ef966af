#pragma once

#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_Vecteur.h"

struct CL_Calendrier;

namespace tarvel::io {
class BinaryWriter;
class BinaryReader;
}  // namespace tarvel::io

// Rows x columns of 32-bit floats, column after column: element (i, j) is at
// i + j x NbLigne. The data file holds it row after row.
struct CL_Matrice {
    static constexpr int kMaxRows = 10000;  // far beyond any calendar's periods
    // The rows the data file's reader takes; the store refuses a matrix of others.
    static constexpr bool rowsHeld(long long rows) { return rows >= 0 && rows <= kMaxRows; }

    int NbLigne = 0;
    int NbCol = 0;
    std::vector<float> Elements;

    CL_Matrice() = default;
    CL_Matrice(int nbLigne, int nbCol);

    float Val(int i, int j) const { return Elements[static_cast<size_t>(i + j * NbLigne)]; }
    void MetVal(int i, int j, float v) { Elements[static_cast<size_t>(i + j * NbLigne)] = v; }
    bool EstNulle() const;

    // int32 rows, int32 columns, then the values row by row.
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads the same layout into a matrix of columnCount columns: stored columns
    // beyond it are read and dropped, missing ones are 0. False when damaged.
    bool Lire(tarvel::io::BinaryReader& r, int columnCount);
    // Reads the matrix as stored.
    bool Lire(tarvel::io::BinaryReader& r);
};

// The labour needs of one activity for one work calendar: hours per calendar
// period (rows) and phase of the activity (columns).
struct CL_BesTrav {
    int NoCalendrier = -1;                // the calendar's No
    int NbPhase = -1;                     // columns: the activity's number of phases
    int NbPeriodeCal = -1;                // the calendar's periods when the need was made
    CL_Calendrier* Calendrier = nullptr;  // not owned
    CL_Matrice* Besoins = nullptr;        // owned

    // Used by the reader, which sets NbPhase before Lire.
    CL_BesTrav() = default;
    // A zero need of nbPhase columns and one row per period of the calendar.
    CL_BesTrav(int nbPhase, CL_Calendrier* calendrier);
    // Same calendar; the period count is the calendar's current one.
    CL_BesTrav(const CL_BesTrav& o);
    CL_BesTrav& operator=(const CL_BesTrav&) = delete;
    ~CL_BesTrav() { delete Besoins; }

    // Copies the source's values wherever both matrices have the cell.
    void CopieMatrice(const CL_BesTrav& source);
    // Column totals (room for NbPhase values) and the grand total.
    void Total(float& total, float* columnTotals) const;

    // column count, calendar number, period count, then the matrix.
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads a record into a matrix of NbPhase columns, which the caller sets
    // first to the activity's current number of phases. The calendar link is
    // left for the link step. False when the bytes are damaged.
    bool Lire(tarvel::io::BinaryReader& r);

    // The labour grid of the activity editor: period p and column k of the
    // matrix are the cell (k + 1, p + 1); the row after the periods holds the
    // column totals, titled "   Total Annuel". Cells of zero values and zero
    // totals are left as they are.
    void VersGrille(CellTable& grid) const;
    // Reads every value of the matrix back from its cell (LireCellule).
    void DeGrille(const CellTable& grid);
    // Hours typed in a labour cell: "0", "", "." and "-" are 0; otherwise the
    // digits and decimal marks (',' read as '.'), every other character (the
    // minus sign too) dropped; 0 when that is not a number.
    static double LireCellule(std::string_view text);

    // Links the need to the first calendar that has exactly nbPeriodes periods.
    bool TrouveCalendrier(int nbPeriodes, const CL_Vecteur<CL_Calendrier>& calendriers);
};
