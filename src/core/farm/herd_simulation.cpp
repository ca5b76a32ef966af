#include "farm/herd_simulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/numbers.h"
#include "common/safe_format.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace hm = herd_movement;
using tarvel::Dialogs;

namespace {

const std::string kEmptyText;

// The simulation's messages and log lines: section "TroupeauFrm" of the tables, in
// French when the tables lack them.
std::string herdText(std::string_view key, std::string_view french,
                     std::initializer_list<tarvel::shell::FormatArg> args = {}) {
    return tarvel::shell::formatTableText(messageOr("TroupeauFrm", key, french), args);
}

std::string countText(double n) {
    return n == 0 ? std::string("  ") : tarvel::numbers::formatNumber(n, 0);
}


int truncated(double v) {
    if (std::isnan(v)) return 0;
    return saturatedInt(static_cast<long long>(std::fmax(std::fmin(v, 4e18), -4e18)));
}

// Births of `debut` head at `rate` per head, rounded up; the tolerance keeps an
// exact product (100 x 27 %) from rising to the next head.
int births(int debut, double rate) {
    return truncated(std::ceil(static_cast<double>(debut) * rate - 1e-6));
}

// A slot for `row` in a list of three (numbers, rows, count): the slot already
// holding the row, else a new one; when full, `compact` may free one.
template <class Compact>
int slotForRow(int row, int* numbers, int* rows, int& count, Compact compact,
               const char* fullMessage) {
    if (count <= 0) {
        count = 1;
        numbers[0] = 0;
        rows[0] = row;
        return 0;
    }
    for (int i = 0; i < count && i < CL_MvtAnnee::kSlots; ++i)
        if (rows[i] == row) return i;
    if (count >= CL_MvtAnnee::kSlots) compact();
    if (count >= CL_MvtAnnee::kSlots) {
        tarvel::errorLog().add(fullMessage);
        return -1;
    }
    int slot = count++;
    numbers[slot] = 0;
    rows[slot] = row;
    return slot;
}

// Adds `number` to the slot of `row`, or to a new slot; false when full.
bool addToRowSlot(int row, int number, int* numbers, int* rows, int& count) {
    for (int i = 0; i < count && i < CL_MvtAnnee::kSlots; ++i)
        if (rows[i] == row) {
            numbers[i] = saturatedInt(static_cast<long long>(numbers[i]) + number);
            return true;
        }
    if (count >= CL_MvtAnnee::kSlots) return false;
    if (count < 0) count = 0;
    numbers[count] = number;
    rows[count] = row;
    ++count;
    return true;
}

// A new slot of a list of three taking (number, price); false when full.
bool addPricedSlot(int number, float price, int* numbers, float* prices, int& count) {
    if (count < 0) count = 0;
    if (count >= CL_MvtAnnee::kSlots) return false;
    numbers[count] = number;
    prices[count] = price;
    ++count;
    return true;
}

// The slot a list keeps for its marked movement takes the number and the price;
// with no such slot (-1) the movement is dropped.
void putInMarkedSlot(int slot, int number, float price, int* numbers, float* prices) {
    if (slot < 0) return;
    numbers[slot] = number;
    prices[slot] = price;
}

}  // namespace

void HerdSimulation::setHerd(CL_Troupeau* herd) {
    herd_ = herd;
    lines_.clear();
    cells_.clear();
    openings_.clear();
    texts_.clear();
    kindList_.clear();
}

CL_InvAni* HerdSimulation::line(int row) const {
    return validRow(row) ? lines_[static_cast<size_t>(row - 1)] : nullptr;
}

CL_MvtAnnee* HerdSimulation::cell(int row, int yearIndex) {
    if (!validRow(row) || yearIndex < 0 || yearIndex >= kYears) return nullptr;
    return &cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(yearIndex)];
}

const CL_MvtAnnee* HerdSimulation::cell(int row, int yearIndex) const {
    return const_cast<HerdSimulation*>(this)->cell(row, yearIndex);
}

int HerdSimulation::opening(int row) const {
    return validRow(row) ? openings_[static_cast<size_t>(row - 1)] : 0;
}

void HerdSimulation::setOpening(int row, int number) {
    if (validRow(row)) openings_[static_cast<size_t>(row - 1)] = number;
}

const std::string& HerdSimulation::cellText(int row, int yearIndex) const {
    if (!validRow(row) || yearIndex < 0 || yearIndex >= kYears) return kEmptyText;
    return texts_[static_cast<size_t>(row - 1)][static_cast<size_t>(yearIndex)];
}

// ---------------------------------------------------------------------------
// Building

void HerdSimulation::putLinesInKindOrder() {
    CL_Vecteur<CL_InvAni>& lines = herd_->LesInvAni;
    std::vector<CL_InvAni*> ordered;
    for (CL_Bestiaux* kind : kinds_) {
        if (!kind) continue;
        for (CL_InvAni* l : lines)
            if (l && l->NoAnimal == kind->No) {
                l->Animal = kind;
                ordered.push_back(l);
                break;
            }
    }
    bool same = static_cast<int>(ordered.size()) == lines.Nbelt;
    for (size_t i = 0; same && i < ordered.size(); ++i) same = ordered[i] == lines[static_cast<int>(i)];
    if (same) return;

    // New row of each old row; 0 when the line's kind is gone.
    std::vector<int> newRow(static_cast<size_t>(lines.Nbelt) + 1, 0);
    std::vector<CL_InvAni*> dropped;
    for (int old = 0; old < lines.Nbelt; ++old) {
        for (size_t k = 0; k < ordered.size(); ++k)
            if (ordered[k] == lines[old]) newRow[static_cast<size_t>(old) + 1] = static_cast<int>(k) + 1;
        if (newRow[static_cast<size_t>(old) + 1] == 0) dropped.push_back(lines[old]);
    }
    auto renumber = [&](int row) {
        return row >= 1 && row <= lines.Nbelt ? newRow[static_cast<size_t>(row)] : 0;
    };
    for (CL_MvtAni* m : herd_->LesMvt) {
        if (m->Type == hm::kTransfer) m->Info = static_cast<float>(renumber(truncated(m->Info)));
        m->Ligne = renumber(m->Ligne);
    }
    int nextNumber = lines.NoX;
    lines.vide();
    for (CL_InvAni* l : ordered) lines.ins(l);
    lines.NoX = nextNumber;
    for (CL_InvAni* l : dropped) {
        tarvel::errorLog().add(herdText("L_LigneRetiree", "Troupeau : ligne d'un animal disparu du dictionnaire retirée"));
        delete l;
    }
}

void HerdSimulation::reportLinks() {
    for (int r = 1; r <= rowCount(); ++r) {
        const CL_Bestiaux* kind = line(r)->Animal;
        if (!kind) continue;
        int o = kind->NoOrigine;
        if (o != -1 && (!validRow(o) || o == r))
            tarvel::errorLog().add(herdText("L_OrigineHors", "%s : origine %d hors du troupeau, vieillissement ignoré",
                                            {tarvel::shell::textArg(kind->Nom), tarvel::shell::integerArg(o)}));
        for (int i = 0; i < CL_MvtAnnee::kBirthRows; ++i)
            if (kind->DonnePcent[i] != 0 && !validRow(kind->Donne[i]))
                tarvel::errorLog().add(herdText("L_NaissancesHors",
                                                "%s : naissances vers la ligne %d hors du troupeau, ignorées",
                                                {tarvel::shell::textArg(kind->Nom),
                                                 tarvel::shell::integerArg(kind->Donne[i])}));
    }
}

void HerdSimulation::ConstruireMouvement() {
    CL_Troupeau* herd = herd_;
    setHerd(herd);
    if (!herd_) return;
    putLinesInKindOrder();
    for (CL_InvAni* l : herd_->LesInvAni) lines_.push_back(l);
    size_t n = lines_.size();
    cells_.assign(n, std::vector<CL_MvtAnnee>(kYears));
    texts_.assign(n, std::vector<std::string>(kYears));
    openings_.assign(n, 0);
    for (int r = 1; r <= rowCount(); ++r) {
        CL_InvAni* l = line(r);
        l->Flag = 'O';
        std::string name = l->Animal ? l->Animal->Nom : std::string();
        kindList_.push_back(std::to_string(r) + "  " + name);
        openings_[static_cast<size_t>(r - 1)] = saturatedInt(std::llround(l->effectif[0]));
        for (CL_MvtAnnee& c : cells_[static_cast<size_t>(r - 1)]) c.Animal = l->Animal;
    }
    IniNaissances();
    reportLinks();

    if (Constant) {
        EffectifConstant();
        return;
    }
    if (LireMouvements()) {
        Simuler();
        AffMouvement();
        return;
    }
    tarvel::errorLog().show();
    auto answer = tarvel::dialogs().message(herdText("L_ASimuler", "A simuler ?"),
                                            herdText("L_ProbDonnees", "Problème sur les Données"),
                                            Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
    if (answer == Dialogs::Answer::No) return;
    // The valid movements were read: their sales are kept.
    Simuler();
    AffMouvement();
    tarvel::dialogs().message(herdText("L_SimRefaite", "Simulation  REFAITE"), "", Dialogs::Buttons::Ok,
                              Dialogs::Icon::None);
    Modifie = true;
}

void HerdSimulation::IniNaissances() {
    for (int r = 1; r <= rowCount(); ++r) {
        const CL_Bestiaux* kind = line(r)->Animal;
        double sum = 0;
        if (kind)
            for (float p : kind->DonnePcent) sum += p;
        for (CL_MvtAnnee& c : cells_[static_cast<size_t>(r - 1)]) {
            c.Repro = sum != 0 ? 1 : 0;
            for (int i = 0; i < CL_MvtAnnee::kBirthRows; ++i) {
                c.DonneLigne[i] = sum != 0 ? kind->Donne[i] : 0;
                c.DonneTaux[i] = sum != 0 ? static_cast<double>(kind->DonnePcent[i]) / 100.0 : 0.0;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Stored movements into cells

bool HerdSimulation::readMovement(const CL_MvtAni& m, std::string& problem) {
    CL_MvtAnnee* c = cell(m.Ligne, m.DateMvt);
    if (!c) {
        problem = herdText("L_HorsTroupeau", "ligne ou année hors du troupeau");
        return false;
    }
    c->Animal = line(m.Ligne)->Animal;
    switch (m.Type) {
    case hm::kTransfer: {
        int d = truncated(m.Info);
        CL_MvtAnnee* dest = cell(d, m.DateMvt);
        if (!dest || d == m.Ligne) {
            problem = herdText("L_DestInconnue", "destination %d inconnue", {tarvel::shell::integerArg(d)});
            return false;
        }
        if (!addToRowSlot(d, m.Effectif, c->EffDest, c->LigneDest, c->iDest)) {
            tarvel::errorLog().add("mvtOr->iDest>3");
            return true;
        }
        addToRowSlot(m.Ligne, m.Effectif, dest->EffOr, dest->LigneOr, dest->iOr);
        return true;
    }
    case hm::kSaleAboveMaximum:
        putInMarkedSlot(c->IndiceVente(), m.Effectif, m.Info, c->EffVente, c->PrixVente);
        return true;
    case hm::kPurchase:
        if (!addPricedSlot(m.Effectif, m.Info, c->EffAchat, c->PrixAchat, c->iAchat))
            tarvel::errorLog().add("iAchat>3");
        return true;
    case hm::kBirths:
        c->Ne = m.Effectif;
        return true;
    case hm::kDeaths:
        c->Mort = m.Effectif;
        return true;
    case hm::kNone:
        return true;
    case hm::kSale:
        if (!addPricedSlot(m.Effectif, m.Info, c->EffVente, c->PrixVente, c->iVente))
            tarvel::errorLog().add("iVente>3");
        return true;
    case hm::kPlannedPurchase:
        putInMarkedSlot(c->IndiceAchat(), m.Effectif, m.Info, c->EffAchat, c->PrixAchat);
        return true;
    default:
        problem = herdText("L_TypeInconnu", "type inconnu");
        return false;
    }
}

bool HerdSimulation::LireMouvements() {
    // Without the cells of this herd every movement would look invalid.
    if (!herd_ || rowCount() != herd_->LesInvAni.Nbelt) return false;
    bool allValid = true;
    int i = 0;
    while (i < herd_->LesMvt.Count()) {
        const CL_MvtAni& m = *herd_->LesMvt[i];
        std::string problem;
        if (m.Effectif == 0 || readMovement(m, problem)) {
            ++i;
            continue;
        }
        tarvel::errorLog().add(herdText("L_MvtSupprime",
                                        "Mouvement non valide supprimé (%s) : ligne %d, année %d, type %d, effectif %d",
                                        {tarvel::shell::textArg(problem), tarvel::shell::integerArg(m.Ligne),
                                         tarvel::shell::integerArg(m.DateMvt + 1LL), tarvel::shell::integerArg(m.Type),
                                         tarvel::shell::integerArg(m.Effectif)}));
        herd_->LesMvt.removeAt(i);
        allValid = false;
    }
    return allValid;
}

void HerdSimulation::LireAchatsPlan() {
    if (!herd_) return;
    CL_Vecteur<CL_InvAni>& lines = herd_->LesInvAni;
    for (const CL_MvtAni* m : herd_->LesMvt) {
        if (m->Type != hm::kPlannedPurchase) continue;
        if (m->Ligne < 1 || m->Ligne > lines.Nbelt || m->DateMvt < 0 || m->DateMvt >= kYears) continue;
        CL_InvAni* l = lines[m->Ligne - 1];
        l->EffAAcheter[m->DateMvt] = static_cast<float>(m->Effectif);
        l->PrixAAcheter[m->DateMvt] = m->Info;
    }
}

// ---------------------------------------------------------------------------
// Slot finders

int HerdSimulation::IndiceDest(int row, CL_MvtAnnee& origin) {
    return slotForRow(row, origin.EffDest, origin.LigneDest, origin.iDest,
                      [&] { origin.Tasse("Origine"); }, "mvtOr->iDest>3");
}

int HerdSimulation::IndiceOr(int row, CL_MvtAnnee& destination) {
    return slotForRow(row, destination.EffOr, destination.LigneOr, destination.iOr,
                      [&] { destination.Tasse("Dest"); }, "mvtDest->iOr>3");
}

int HerdSimulation::IndiceVentePrix(CL_MvtAnnee& c, float p) {
    if (c.iVente <= 0) {
        c.iVente = 1;
        c.EffVente[0] = 0;
        c.PrixVente[0] = p;
        return 0;
    }
    // A slot with a number is a decided sale: it keeps its number.
    for (int i = 0; i < c.iVente && i < CL_MvtAnnee::kSlots; ++i)
        if (c.PrixVente[i] == p && c.EffVente[i] == 0) return i;
    if (c.iVente >= CL_MvtAnnee::kSlots) c.Tasse("Vente");
    if (c.iVente >= CL_MvtAnnee::kSlots) {
        tarvel::errorLog().add("mvt->iVente>3");
        return -1;
    }
    int slot = c.iVente++;
    c.EffVente[slot] = 0;
    c.PrixVente[slot] = p;
    return slot;
}

// ---------------------------------------------------------------------------
// Simulation

void HerdSimulation::rebuildEntries() {
    // Entries exist only as the other side of exits: an exit removed since the
    // last simulation must not leave its entry behind.
    for (auto& row : cells_)
        for (CL_MvtAnnee& c : row) {
            for (int i = 0; i < CL_MvtAnnee::kSlots; ++i) c.EffOr[i] = c.LigneOr[i] = 0;
            c.iOr = 0;
        }
    for (int y = 0; y < kYears; ++y)
        for (int r = 1; r <= rowCount(); ++r) {
            CL_MvtAnnee& c = *cell(r, y);
            for (int i = 0; i < c.iDest && i < CL_MvtAnnee::kSlots; ++i) {
                if (c.EffDest[i] == 0) continue;
                CL_MvtAnnee* dest = cell(c.LigneDest[i], y);
                if (!dest || c.LigneDest[i] == r) continue;
                int slot = IndiceOr(r, *dest);
                if (slot < 0) continue;
                dest->EffOr[slot] = c.EffDest[i];
                dest->LigneOr[slot] = r;
            }
        }
}

void HerdSimulation::ageAndGiveBirth(int y) {
    for (int r = 1; r <= rowCount(); ++r) {
        CL_MvtAnnee& c = *cell(r, y);
        const CL_Bestiaux* kind = line(r)->Animal;
        int o = kind ? kind->NoOrigine : -1;
        if (o != -1 && validRow(o) && o != r) {
            CL_MvtAnnee& origin = *cell(o, y);
            int k = IndiceDest(r, origin);
            int j = k < 0 ? -1 : IndiceOr(o, c);
            if (k >= 0 && j >= 0) {
                int n = origin.Reste();
                c.EffOr[j] = n;
                c.LigneOr[j] = o;
                origin.EffDest[k] = n;
                origin.LigneDest[k] = r;
            }
        }
        if (!c.Repro) continue;
        for (int i = 0; i < CL_MvtAnnee::kBirthRows; ++i) {
            if (c.DonneTaux[i] == 0) continue;
            CL_MvtAnnee* b = cell(c.DonneLigne[i], y);
            if (!b) continue;
            b->Ne = saturatedInt(static_cast<long long>(b->Ne) + births(c.Debut, c.DonneTaux[i]));
        }
    }
}

void HerdSimulation::closeYear(int y) {
    for (int r = 1; r <= rowCount(); ++r) {
        CL_MvtAnnee& c = *cell(r, y);
        const CL_InvAni* l = line(r);
        int previousMark = c.iVenteMax;
        c.CalculFin();
        c.iVenteMax = -1;
        float m = l->effMax[y];
        if (m != kNoMaximum && static_cast<double>(c.Fin) > m) {
            float price = l->prixVenteUnitaire[y];
            int slot = previousMark >= 0 && previousMark < c.iVente ? previousMark
                                                                     : IndiceVentePrix(c, price);
            if (slot >= 0) {
                int sold = truncated(static_cast<double>(c.Fin) - m);
                c.EffVente[slot] = sold;
                c.PrixVente[slot] = price;
                c.Fin = saturatedInt(static_cast<long long>(c.Fin) - sold);
                c.iVenteMax = slot;
            }
        }
        if (y + 1 < kYears) cell(r, y + 1)->Debut = c.Fin;
    }
}

void HerdSimulation::Simuler() {
    if (!herd_ || rowCount() == 0) return;
    for (int r = 1; r <= rowCount(); ++r) cell(r, 0)->Debut = opening(r);

    for (auto& row : cells_)
        for (CL_MvtAnnee& c : row) {
            if (c.iVenteMax >= 0 && c.iVenteMax < CL_MvtAnnee::kSlots) c.EffVente[c.iVenteMax] = 0;
            if (c.iAchatPlan >= 0 && c.iAchatPlan < CL_MvtAnnee::kSlots) c.EffAchat[c.iAchatPlan] = 0;
            c.Ne = 0;
        }

    for (int r = 1; r <= rowCount(); ++r) {
        const CL_InvAni* l = line(r);
        for (int y = 0; y < kYears; ++y) {
            if (!(l->EffAAcheter[y] > 0 || l->PrixAAcheter[y] > 0)) continue;
            CL_MvtAnnee& c = *cell(r, y);
            int slot = c.IndiceAchat();
            if (slot < 0) continue;
            c.EffAchat[slot] = truncated(l->EffAAcheter[y]);
            c.PrixAchat[slot] = l->PrixAAcheter[y];
            c.iAchatPlan = slot;
        }
    }

    for (int y = 0; y < kYears; ++y)
        for (int r = 1; r <= rowCount(); ++r) {
            const CL_Bestiaux* kind = line(r)->Animal;
            int o = kind ? kind->NoOrigine : -1;
            if (o == -1 || !validRow(o) || o == r) continue;
            CL_MvtAnnee& origin = *cell(o, y);
            for (int i = 0; i < origin.iDest && i < CL_MvtAnnee::kSlots; ++i)
                if (origin.LigneDest[i] == r) origin.EffDest[i] = 0;
        }

    rebuildEntries();

    for (int y = 0; y < kYears; ++y) {
        ageAndGiveBirth(y);
        closeYear(y);
    }
    EffectifsValeurs();
}

void HerdSimulation::EffectifsValeurs() {
    for (int r = 1; r <= rowCount(); ++r) {
        CL_InvAni* l = line(r);
        l->effectif[0] = static_cast<float>(cell(r, 0)->Debut);
        for (int y = 0; y < kYears; ++y) {
            const CL_MvtAnnee& c = *cell(r, y);
            l->effectif[y + 1] = static_cast<float>(c.Fin);
            double bought = 0, boughtValue = 0, sold = 0, soldValue = 0;
            for (int i = 0; i < c.iAchat && i < CL_MvtAnnee::kSlots; ++i) {
                bought += c.EffAchat[i];
                boughtValue += static_cast<double>(c.EffAchat[i]) * c.PrixAchat[i];
            }
            for (int i = 0; i < c.iVente && i < CL_MvtAnnee::kSlots; ++i) {
                sold += c.EffVente[i];
                soldValue += static_cast<double>(c.EffVente[i]) * c.PrixVente[i];
            }
            l->effAchete[y] = static_cast<float>(bought);
            l->valAchat[y] = static_cast<float>(boughtValue);
            l->effVendu[y] = static_cast<float>(sold);
            l->valVente[y] = static_cast<float>(soldValue);
        }
        for (int i = 0; i <= kYears; ++i)
            l->valeurInv[i] = static_cast<float>(static_cast<double>(l->valInvUnitaire[i]) * l->effectif[i]);
    }
}

// ---------------------------------------------------------------------------
// Display and resets

void HerdSimulation::AffMouvement() {
    for (int r = 1; r <= rowCount(); ++r)
        for (int y = 0; y < kYears; ++y)
            texts_[static_cast<size_t>(r - 1)][static_cast<size_t>(y)] = countText(cell(r, y)->Fin);
}

void HerdSimulation::EffectifConstant() {
    for (int r = 1; r <= rowCount(); ++r) {
        int n = opening(r);
        CL_InvAni* l = line(r);
        for (float& e : l->effectif) e = static_cast<float>(n);
        for (std::string& t : texts_[static_cast<size_t>(r - 1)]) t = countText(n);
    }
}

void HerdSimulation::MazVentes() {
    for (auto& row : cells_)
        for (CL_MvtAnnee& c : row) {
            c.iVente = 0;
            for (int i = 0; i < CL_MvtAnnee::kSlots; ++i) {
                c.EffVente[i] = 0;
                c.PrixVente[i] = 0;
            }
        }
}

void HerdSimulation::RazMouvements() {
    for (auto& row : texts_)
        for (std::string& t : row) t.clear();
    for (auto& row : cells_)
        for (CL_MvtAnnee& c : row) c.Raz();
    Modifie = true;
    EffNegatif = false;
}

// ---------------------------------------------------------------------------
// Cells into stored movements

void HerdSimulation::StockerMouvements() {
    if (!herd_) return;
    if (Constant) {
        // The cells hold no simulation: the decided movements stay as stored.
        for (CL_InvAni* l : lines_)
            for (int i = 0; i <= kYears; ++i)
                l->valeurInv[i] = static_cast<float>(static_cast<double>(l->valInvUnitaire[i]) * l->effectif[i]);
        return;
    }
    herd_->purgeMvt();
    auto store = [&](int row, int y, int type, int number, float info) {
        herd_->LesMvt.add(new CL_MvtAni(row, y, type, number, info));
    };
    for (int r = 1; r <= rowCount(); ++r) {
        CL_InvAni* l = line(r);
        for (int i = 0; i <= kYears; ++i) l->effectif[i] = l->valeurInv[i] = 0;
        for (int y = 0; y < kYears; ++y)
            l->effVendu[y] = l->effAchete[y] = l->valVente[y] = l->valAchat[y] = 0;
        int debut = cell(r, 0)->Debut;
        l->effectif[0] = static_cast<float>(debut);
        l->valeurInv[0] = static_cast<float>(static_cast<double>(debut) * l->valInvUnitaire[0]);
        for (int y = 0; y < kYears; ++y) {
            const CL_MvtAnnee& c = *cell(r, y);
            l->effectif[y + 1] = static_cast<float>(c.Fin);
            l->valeurInv[y + 1] = static_cast<float>(static_cast<double>(c.Fin) * l->valInvUnitaire[y + 1]);
            double sold = 0, soldValue = 0, bought = 0, boughtValue = 0;
            int sales = std::min(c.iVente, CL_MvtAnnee::kSlots);
            if (c.iVenteMax >= 0 && c.iVenteMax < sales)
                store(r, y, hm::kSaleAboveMaximum, c.EffVente[c.iVenteMax], c.PrixVente[c.iVenteMax]);
            for (int i = 0; i < sales; ++i) {
                if (i != c.iVenteMax) store(r, y, hm::kSale, c.EffVente[i], c.PrixVente[i]);
                sold += c.EffVente[i];
                soldValue += static_cast<double>(c.EffVente[i]) * c.PrixVente[i];
            }
            int purchases = std::min(c.iAchat, CL_MvtAnnee::kSlots);
            bool planStored = c.iAchatPlan >= 0 && c.iAchatPlan < purchases;
            if (planStored)
                store(r, y, hm::kPlannedPurchase, c.EffAchat[c.iAchatPlan], c.PrixAchat[c.iAchatPlan]);
            for (int i = 0; i < purchases; ++i) {
                if (i != c.iAchatPlan) store(r, y, hm::kPurchase, c.EffAchat[i], c.PrixAchat[i]);
                bought += c.EffAchat[i];
                boughtValue += static_cast<double>(c.EffAchat[i]) * c.PrixAchat[i];
            }
            // A plan that found no slot lives on only as its movement.
            if (!planStored && (l->EffAAcheter[y] > 0 || l->PrixAAcheter[y] > 0))
                store(r, y, hm::kPlannedPurchase, truncated(l->EffAAcheter[y]), l->PrixAAcheter[y]);
            l->effVendu[y] = static_cast<float>(sold);
            l->valVente[y] = static_cast<float>(soldValue);
            l->effAchete[y] = static_cast<float>(bought);
            l->valAchat[y] = static_cast<float>(boughtValue);
            if (c.Ne > 0) store(r, y, hm::kBirths, c.Ne, 0);
            if (c.Mort > 0) store(r, y, hm::kDeaths, c.Mort, 0);
            for (int i = 0; i < c.iDest && i < CL_MvtAnnee::kSlots; ++i)
                store(r, y, hm::kTransfer, c.EffDest[i], static_cast<float>(c.LigneDest[i]));
        }
    }
}
