#pragma once

#include <array>
#include <string>
#include <vector>

#include "farm/CL_MvtAnnee.h"

class HerdSimulation;

// One slot grid of the movement editor (sales, purchases, entries or exits):
// three columns; the first row holds the numbers, the second the prices (sales,
// purchases) or the rows of the other kinds (entries, exits).
struct MovementSlotTexts {
    std::array<std::string, CL_MvtAnnee::kSlots> Effectif;
    std::array<std::string, CL_MvtAnnee::kSlots> Second;
};

// What the movement editor shows for one kind and year, as texts: the eight
// rows of its summary grid and its four slot grids.
struct MovementEditorTexts {
    std::string Debut, Vente, Achat, Ne, Mort, Entree, Sortie, Fin;
    MovementSlotTexts SGVente, SGAchat, SGEntree, SGSortie;
};

// Verdict of reading the entries or exits back: the message to show when refused.
struct SlotVerdict {
    bool accepted = true;
    std::string message;
    int total = 0;
};

// Outcome of confirming the editor (its OK button).
struct MovementConfirmation {
    std::vector<std::string> messages;  // to show, in order
    bool refusedNegative = false;       // "IMPOSSIBLE Effectif négatif"
    bool refusedTooLarge = false;       // a number typed, the exits or the end beyond an int
    bool simulated = false;             // the herd was simulated again
    bool stored = false;                // the screen went into the cell
    // The sales the simulation added to keep the herd within its maximum, the
    // maximum, the sales and the end it stored; 0 when it added none.
    int raisedBy = 0;
    int maximum = 0, sales = 0, end = 0;
};

// The computations of the movement editor of one kind and year; the editor
// window forwards to the functions of the same names.
namespace MovementEditor {

// Fills the editor from a cell; the cell's Fin is recomputed from its movements.
MovementEditorTexts Affiche(CL_MvtAnnee& cell);
// "Calcul": the sums of the slot grids and the typed start, births and deaths give
// the sold, bought, entries, exits and end rows. The cell does not change.
void GrMvtClick(MovementEditorTexts& t);

// The sale (purchase) slots rebuilt from the grid: columns with a number other
// than 0, in order; the mark of the sale above the maximum (planned purchase)
// follows its slot, or is cleared when its column was emptied. Gives the total.
int DeSGVente(CL_MvtAnnee& cell, const MovementSlotTexts& grid);
int DeSGAchat(CL_MvtAnnee& cell, const MovementSlotTexts& grid);
// The entries (exits) rebuilt from the grid: each column with a row; the row must
// be a whole number, a row of the herd (1 to kindCount) and not the edited row.
// The first refused column stops the reading and the cell's list stays as it was.
SlotVerdict DeSGEntree(CL_MvtAnnee& cell, const MovementSlotTexts& grid, int kindCount, int editedRow);
SlotVerdict DeSGSortie(CL_MvtAnnee& cell, const MovementSlotTexts& grid, int kindCount, int editedRow);

// Reads the editor back into the cell: sales, purchases, then entries and, when
// they were accepted, exits, births and deaths; the rows are written again from
// the cell. Refused: the message, the sales and purchases already read.
SlotVerdict VersMvt(CL_MvtAnnee& cell, MovementEditorTexts& t, int kindCount, int editedRow);

// OK of the editor for row `row` and year `yearIndex` of the herd simulated by
// `sim`: a number typed beyond an int is refused before anything changes; then
// reads the editor into the cell, makes the entries typed there the exits of
// their kinds, refuses exits or end that are negative or beyond an int (the
// herd's EffNegatif is set), and simulates again unless this is the last year.
MovementConfirmation confirmYear(HerdSimulation& sim, int row, int yearIndex, MovementEditorTexts& t);

// Readers of the editor's texts (thousands blanks allowed).
bool readWholeNumber(const std::string& text, int& value);
int readCount(const std::string& text);  // empty, unreadable or beyond an int: 0
// The same without the int's bounds (sums and the end are read so); beyond
// kWideCountLimit it stays at that limit, so that sums of them cannot overflow.
long long readWideCount(const std::string& text);
inline constexpr long long kWideCountLimit = 1LL << 50;
// A whole number too large for a count (an int).
bool countTooLarge(const std::string& text);
double readPrice(const std::string& text);  // not a number: 0

// "IMPOSSIBLE Effectif trop grand", in the language of the program.
std::string tooLargeMessage();

}  // namespace MovementEditor
