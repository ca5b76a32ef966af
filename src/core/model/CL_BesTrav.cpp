#include "model/CL_BesTrav.h"

#include <algorithm>
#include <string>

#include "model/CL_Calendrier.h"
#include "model/binary_io.h"
#include "model/read_texts.h"
#include "common/numbers.h"
#include "common/text.h"
#include <charconv>

// ---- CL_Matrice

CL_Matrice::CL_Matrice(int nbLigne, int nbCol)
    : NbLigne(std::max(nbLigne, 0)), NbCol(std::max(nbCol, 0)),
      Elements(static_cast<size_t>(NbLigne) * static_cast<size_t>(NbCol), 0.0f) {}

bool CL_Matrice::EstNulle() const {
    return std::all_of(Elements.begin(), Elements.end(), [](float v) { return v == 0.0f; });
}

void CL_Matrice::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.i32(NbLigne);
    w.i32(NbCol);
    for (int i = 0; i < NbLigne; ++i)
        for (int j = 0; j < NbCol; ++j) w.f32(Val(i, j));
}

bool CL_Matrice::Lire(tarvel::io::BinaryReader& r, int columnCount) {
    size_t at = r.offset();
    int32_t rows = r.i32();
    int32_t cols = r.i32();
    if (!r.ok()) return false;
    // Rows are periods of a calendar: a row count beyond kMaxRows is damage even
    // when a zero column count leaves no bytes to check it against.
    if (!rowsHeld(rows) || cols < 0 || columnCount < 0 ||
        static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols) * 4 > r.remaining()) {
        r.fail(tarvel::io::readText(tarvel::io::read_text::kNeedsMatrix,
                                    {tarvel::shell::integerArg(rows), tarvel::shell::integerArg(cols),
                                     tarvel::shell::integerArg(static_cast<long long>(at))}));
        return false;
    }
    *this = CL_Matrice(rows, columnCount);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            float v = r.f32();
            if (j < columnCount) MetVal(i, j, v);
        }
    return r.ok();
}

bool CL_Matrice::Lire(tarvel::io::BinaryReader& r) {
    // The stored column count is peeked by reading through a copy of the reader.
    tarvel::io::BinaryReader peek = r;
    peek.i32();
    int32_t cols = peek.i32();
    return Lire(r, peek.ok() ? cols : 0);
}

// ---- CL_BesTrav

namespace {

int periodCount(const CL_Calendrier* c) { return c ? c->V_Periode.Nbelt : 0; }

}  // namespace

CL_BesTrav::CL_BesTrav(int nbPhase, CL_Calendrier* calendrier)
    : NoCalendrier(calendrier ? calendrier->No : -1), NbPhase(nbPhase),
      NbPeriodeCal(periodCount(calendrier)), Calendrier(calendrier),
      Besoins(new CL_Matrice(NbPeriodeCal, nbPhase)) {}

CL_BesTrav::CL_BesTrav(const CL_BesTrav& o)
    : NoCalendrier(o.NoCalendrier), NbPhase(o.NbPhase),
      NbPeriodeCal(o.Calendrier ? periodCount(o.Calendrier) : o.NbPeriodeCal),
      Calendrier(o.Calendrier), Besoins(o.Besoins ? new CL_Matrice(*o.Besoins) : nullptr) {}

void CL_BesTrav::CopieMatrice(const CL_BesTrav& source) {
    if (!Besoins || !source.Besoins) return;
    int rows = std::min(Besoins->NbLigne, source.Besoins->NbLigne);
    int cols = std::min(Besoins->NbCol, source.Besoins->NbCol);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i) Besoins->MetVal(i, j, source.Besoins->Val(i, j));
}

void CL_BesTrav::Total(float& total, float* columnTotals) const {
    total = 0.0f;
    for (int j = 0; j < NbPhase; ++j) columnTotals[j] = 0.0f;
    if (!Besoins) return;
    int cols = std::min(NbPhase, Besoins->NbCol);
    for (int j = 0; j < cols; ++j) {
        for (int i = 0; i < Besoins->NbLigne; ++i) columnTotals[j] += Besoins->Val(i, j);
        total += columnTotals[j];
    }
}

void CL_BesTrav::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.i32(NbPhase);
    w.i32(NoCalendrier);
    w.i32(NbPeriodeCal);
    if (Besoins) {
        Besoins->Ecrire(w);
    } else {
        CL_Matrice(0, NbPhase < 0 ? 0 : NbPhase).Ecrire(w);
    }
}

bool CL_BesTrav::Lire(tarvel::io::BinaryReader& r) {
    r.i32();  // the column count when written; the matrix's own count is what is read
    NoCalendrier = r.i32();
    NbPeriodeCal = r.i32();
    Calendrier = nullptr;
    if (!r.ok()) return false;
    if (NbPhase < 0 || NbPhase > 40) {
        r.fail(tarvel::io::readText(tarvel::io::read_text::kNeedsPhases, {tarvel::shell::integerArg(NbPhase)}));
        return false;
    }
    auto* m = new CL_Matrice;
    bool ok = m->Lire(r, NbPhase);
    delete Besoins;
    Besoins = m;
    return ok;
}

bool CL_BesTrav::TrouveCalendrier(int nbPeriodes, const CL_Vecteur<CL_Calendrier>& calendriers) {
    for (CL_Calendrier* c : calendriers) {
        if (c && c->V_Periode.Nbelt == nbPeriodes) {
            Calendrier = c;
            NoCalendrier = c->No;
            return true;
        }
    }
    return false;
}

// ---- exchange with the labour grid

void CL_BesTrav::VersGrille(CellTable& grid) const {
    if (!Besoins) return;
    const CL_Matrice& m = *Besoins;
    for (int k = 0; k < m.NbCol; ++k) {
        double sum = 0.0;
        for (int p = 0; p < m.NbLigne; ++p) {
            const float v = m.Val(p, k);
            if (v == 0.0f) continue;
            grid.setCell(k + 1, p + 1, tarvel::numbers::formatNumber(v, 2));
            sum += v;
        }
        if (sum != 0.0) grid.setCell(k + 1, m.NbLigne + 1, tarvel::numbers::formatNumber(sum, 2));
    }
    grid.setCell(0, m.NbLigne + 1, "   Total Annuel");
}

void CL_BesTrav::DeGrille(const CellTable& grid) {
    if (!Besoins) return;
    CL_Matrice& m = *Besoins;
    for (int p = 0; p < m.NbLigne; ++p)
        for (int k = 0; k < m.NbCol; ++k) m.MetVal(p, k, static_cast<float>(LireCellule(grid.cell(k + 1, p + 1))));
}

double CL_BesTrav::LireCellule(std::string_view textIn) {
    const std::string t = tarvel::text::trimmed(std::string(textIn));
    if (t.empty() || t == "0" || t == "." || t == "-") return 0.0;
    std::string kept;
    for (char c : t) {
        if (c >= '0' && c <= '9') kept += c;
        else if (c == '.' || c == ',') kept += '.';
    }
    if (kept.empty()) return 0.0;
    double value = 0.0;
    auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    if (ec != std::errc() || end != kept.data() + kept.size()) return 0.0;
    return value;
}
