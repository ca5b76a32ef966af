#include "farm/herd_movement_editor.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "common/text.h"
#include "farm/herd_simulation.h"
#include "model/CL_Troupeau.h"

namespace MovementEditor {

namespace {

constexpr int kSlots = CL_MvtAnnee::kSlots;

std::string integerText(long long n) { return tarvel::numbers::formatNumber(static_cast<double>(n), 0); }
std::string indented(long long n) { return "   " + integerText(n); }
std::string priceText(float p) { return tarvel::numbers::formatPlain(p, 2); }

// The text without blanks (thousands separators, padding).
std::string compacted(const std::string& text) {
    std::string s;
    for (char c : text)
        if (!tarvel::text::isBlankOrControl(c)) s += c;
    return s;
}

void fillSlots(MovementSlotTexts& g, const int* numbers, int count, auto second) {
    for (int i = 0; i < count && i < kSlots; ++i) {
        g.Effectif[static_cast<size_t>(i)] = integerText(numbers[i]);
        g.Second[static_cast<size_t>(i)] = second(i);
    }
}

long long sumRow(const MovementSlotTexts& g) {
    long long s = 0;
    for (const std::string& t : g.Effectif) s += readWideCount(t);
    return s;
}

// Parses a whole number (an optional sign, digits) into a value of type T.
template <class T>
std::errc parseWhole(const std::string& text, T& value) {
    std::string s = compacted(text);
    if (s.empty()) return std::errc::invalid_argument;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && end != last) return std::errc::invalid_argument;
    return ec;
}

// The numbers typed: every count of the four slot grids, births and deaths.
bool anyCountTooLarge(const MovementEditorTexts& t) {
    for (const MovementSlotTexts* g : {&t.SGVente, &t.SGAchat, &t.SGEntree, &t.SGSortie})
        for (const std::string& n : g->Effectif)
            if (countTooLarge(n)) return true;
    return countTooLarge(t.Ne) || countTooLarge(t.Mort);
}

// Sales or purchases: columns with a number, in order; the mark follows its slot.
int readPricedSlots(const MovementSlotTexts& g, int (&numbers)[kSlots], float (&prices)[kSlots], int& count,
                    int& mark) {
    long long total = 0;
    count = CL_MvtAnnee::keepSlots(numbers, prices, kSlots, &mark, [&](int col, int& n, float& price) {
        n = readCount(g.Effectif[static_cast<size_t>(col)]);
        if (n == 0) return false;
        price = static_cast<float>(readPrice(g.Second[static_cast<size_t>(col)]));
        total += n;
        return true;
    });
    return saturatedInt(total);
}

struct RowMessages {
    const char* notWhole;
    const char* unknown;
};

// Entries or exits: every column with a row; all must be valid before the cell changes.
SlotVerdict readRowSlots(const MovementSlotTexts& g, int* numbers, int* rows, int& count,
                         int kindCount, int editedRow, RowMessages texts) {
    SlotVerdict v;
    int newNumbers[kSlots] = {};
    int newRows[kSlots] = {};
    int kept = 0;
    long long total = 0;
    for (int col = 0; col < kSlots; ++col) {
        const std::string& rowText = g.Second[static_cast<size_t>(col)];
        if (tarvel::text::trimmed(rowText).empty()) continue;
        int row = 0;
        const char* refusal = nullptr;
        if (!readWholeNumber(rowText, row))
            refusal = texts.notWhole;
        else if (row < 1 || row > kindCount)
            refusal = texts.unknown;
        else if (row == editedRow)
            refusal = "On tourne en rond";
        if (refusal) {
            v.accepted = false;
            v.message = refusal;
            return v;
        }
        int n = readCount(g.Effectif[static_cast<size_t>(col)]);
        newNumbers[kept] = n;
        newRows[kept] = row;
        total += n;
        ++kept;
    }
    for (int i = 0; i < kSlots; ++i) {
        numbers[i] = newNumbers[i];
        rows[i] = newRows[i];
    }
    count = kept;
    v.total = saturatedInt(total);
    return v;
}

// Row 7 written from the cell; rows 1, 2, 5, 6 from its sums.
void writeRowsFromCell(MovementEditorTexts& t, const CL_MvtAnnee& c) {
    t.Vente = integerText(c.sumSales());
    t.Achat = indented(c.sumPurchases());
    t.Entree = indented(c.sumEntries());
    t.Sortie = integerText(c.sumExits());
    t.Fin = indented(c.wideEnd());
}

}  // namespace

bool readWholeNumber(const std::string& text, int& value) {
    int v = 0;
    if (parseWhole(text, v) != std::errc()) return false;
    value = v;
    return true;
}

long long readWideCount(const std::string& text) {
    long long v = 0;
    const std::errc ec = parseWhole(text, v);
    if (ec == std::errc::result_out_of_range) {
        const std::string s = compacted(text);
        return s[0] == '-' ? -kWideCountLimit : kWideCountLimit;
    }
    if (ec != std::errc()) return 0;
    return std::clamp(v, -kWideCountLimit, kWideCountLimit);
}

bool countTooLarge(const std::string& text) {
    int v = 0;
    return parseWhole(text, v) == std::errc::result_out_of_range;
}

std::string tooLargeMessage() {
    return messageOr("MvtAnneeFrm", "L_TropGrand", "IMPOSSIBLE Effectif trop grand");
}

int readCount(const std::string& text) {
    int n = 0;
    return readWholeNumber(text, n) ? n : 0;
}

double readPrice(const std::string& text) {
    std::string s = compacted(text);
    if (s.empty()) return 0;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0;
    return v;
}

MovementEditorTexts Affiche(CL_MvtAnnee& c) {
    MovementEditorTexts t;
    t.Debut = integerText(c.Debut);
    fillSlots(t.SGVente, c.EffVente, c.iVente, [&](int i) { return priceText(c.PrixVente[i]); });
    t.Vente = integerText(c.sumSales());
    fillSlots(t.SGAchat, c.EffAchat, c.iAchat, [&](int i) { return priceText(c.PrixAchat[i]); });
    t.Achat = integerText(c.sumPurchases());
    t.Ne = indented(c.Ne);
    t.Mort = integerText(c.Mort);
    fillSlots(t.SGEntree, c.EffOr, c.iOr, [&](int i) { return integerText(c.LigneOr[i]); });
    t.Entree = indented(c.sumEntries());
    fillSlots(t.SGSortie, c.EffDest, c.iDest, [&](int i) { return integerText(c.LigneDest[i]); });
    t.Sortie = integerText(c.sumExits());
    c.Fin = saturatedInt(c.wideEnd());
    t.Fin = indented(c.wideEnd());
    return t;
}

void GrMvtClick(MovementEditorTexts& t) {
    long long sold = sumRow(t.SGVente), bought = sumRow(t.SGAchat);
    long long entries = sumRow(t.SGEntree), exits = sumRow(t.SGSortie);
    long long end = readWideCount(t.Debut) + bought + readWideCount(t.Ne) + entries - sold -
                    readWideCount(t.Mort) - exits;
    t.Vente = integerText(sold);
    t.Achat = indented(bought);
    t.Entree = indented(entries);
    t.Sortie = integerText(exits);
    t.Fin = indented(end);
}

int DeSGVente(CL_MvtAnnee& c, const MovementSlotTexts& g) {
    return readPricedSlots(g, c.EffVente, c.PrixVente, c.iVente, c.iVenteMax);
}

int DeSGAchat(CL_MvtAnnee& c, const MovementSlotTexts& g) {
    return readPricedSlots(g, c.EffAchat, c.PrixAchat, c.iAchat, c.iAchatPlan);
}

SlotVerdict DeSGEntree(CL_MvtAnnee& c, const MovementSlotTexts& g, int kindCount, int editedRow) {
    return readRowSlots(g, c.EffOr, c.LigneOr, c.iOr, kindCount, editedRow,
                        {"Pas d'origine", "Origine Inconnue"});
}

SlotVerdict DeSGSortie(CL_MvtAnnee& c, const MovementSlotTexts& g, int kindCount, int editedRow) {
    return readRowSlots(g, c.EffDest, c.LigneDest, c.iDest, kindCount, editedRow,
                        {"Pas de destination", "Destination Inconnue"});
}

SlotVerdict VersMvt(CL_MvtAnnee& c, MovementEditorTexts& t, int kindCount, int editedRow) {
    DeSGVente(c, t.SGVente);
    DeSGAchat(c, t.SGAchat);
    SlotVerdict v = DeSGEntree(c, t.SGEntree, kindCount, editedRow);
    if (!v.accepted) return v;
    v = DeSGSortie(c, t.SGSortie, kindCount, editedRow);
    if (!v.accepted) return v;
    c.Ne = readCount(t.Ne);
    c.Mort = readCount(t.Mort);
    c.CalculFin();
    t.SGSortie = MovementSlotTexts();
    fillSlots(t.SGSortie, c.EffDest, c.iDest, [&](int i) { return integerText(c.LigneDest[i]); });
    writeRowsFromCell(t, c);
    return v;
}

namespace {

// Entries typed in the editor become exits of the kinds they come from, which is
// how a transfer is stored; an entry removed there removes the exit.
void mirrorEntriesIntoExits(HerdSimulation& sim, int row, int y) {
    const CL_MvtAnnee& c = *sim.cell(row, y);
    for (int o = 1; o <= sim.rowCount(); ++o) {
        if (o == row) continue;
        long long wanted = 0;
        for (int i = 0; i < c.iOr && i < kSlots; ++i)
            if (c.LigneOr[i] == o) wanted += c.EffOr[i];
        CL_MvtAnnee& origin = *sim.cell(o, y);
        int existing = -1;
        for (int i = 0; i < origin.iDest && i < kSlots; ++i)
            if (origin.LigneDest[i] == row) existing = i;
        if (wanted == 0 && (existing < 0 || origin.EffDest[existing] == 0)) continue;
        int slot = existing >= 0 ? existing : sim.IndiceDest(row, origin);
        if (slot < 0) continue;
        origin.EffDest[slot] = saturatedInt(wanted);
        origin.LigneDest[slot] = row;
        if (wanted == 0) origin.Tasse("Origine");
        origin.CalculFin();
    }
}

}  // namespace

MovementConfirmation confirmYear(HerdSimulation& sim, int row, int yearIndex, MovementEditorTexts& t) {
    MovementConfirmation out;
    CL_MvtAnnee* c = sim.cell(row, yearIndex);
    if (!c) return out;
    // A number the cell cannot hold would be read as 0: nothing is read then.
    if (anyCountTooLarge(t)) {
        out.messages.push_back(tooLargeMessage());
        out.refusedTooLarge = true;
        return out;
    }
    sim.EffNegatif = false;
    sim.Modifie = true;
    SlotVerdict v = VersMvt(*c, t, sim.rowCount(), row);
    if (!v.accepted) {
        out.messages.push_back(v.message);
        // The rows shown are those of the editor, not of the cell.
        GrMvtClick(t);
    } else {
        mirrorEntriesIntoExits(sim, row, yearIndex);
    }
    // Read wide: an end below the int's range must not read as 0.
    const long long exits = readWideCount(t.Sortie), end = readWideCount(t.Fin);
    if (exits < 0 || end < 0) {
        out.messages.push_back("IMPOSSIBLE Effectif négatif");
        out.refusedNegative = true;
        sim.EffNegatif = true;
        return out;
    }
    if (exits > INT_MAX || end > INT_MAX) {
        out.messages.push_back(tooLargeMessage());
        out.refusedTooLarge = true;
        sim.EffNegatif = true;
        return out;
    }
    if (yearIndex + 1 <= 9) {
        sim.Simuler();
        sim.AffMouvement();
        out.simulated = true;
    }
    out.stored = v.accepted;
    // The simulation sells what passes the maximum: the cell then holds more sales than typed.
    const CL_MvtAnnee* stored = sim.cell(row, yearIndex);
    const CL_InvAni* line = sim.line(row);
    if (out.simulated && out.stored && stored && line && stored->iVenteMax >= 0 && stored->iVenteMax < CL_MvtAnnee::kSlots &&
        stored->EffVente[stored->iVenteMax] > 0) {
        out.raisedBy = stored->EffVente[stored->iVenteMax];
        out.maximum = static_cast<int>(line->effMax[yearIndex]);
        for (int i = 0; i < stored->iVente && i < CL_MvtAnnee::kSlots; ++i) out.sales += stored->EffVente[i];
        out.end = stored->Fin;
    }
    return out;
}

}  // namespace MovementEditor
