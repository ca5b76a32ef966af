#include "treasury/CL_TresoMens.h"

#include <cfloat>

#include "common/numbers.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"

using namespace tarvel::treasury;

namespace {

bool dansTable(int m) { return m >= 0 && m < kMois; }

// The months of a line as a full array, with which months hold a value.
struct MoisLus {
    std::array<float, kMois> valeur{};
    std::array<bool, kMois> present{};
};

MoisLus lire(const CL_TresoMens& l) {
    MoisLus r;
    if (l.LesMois) {
        for (const CL_IntFloat& p : *l.LesMois)
            if (dansTable(p.Mois)) {
                r.valeur[p.Mois] += p.Valeur;
                r.present[p.Mois] = true;
            }
    } else if (l.ValMois) {
        r.valeur = *l.ValMois;
        for (int m = 0; m < kMois; ++m) r.present[m] = r.valeur[m] != 0;
    }
    return r;
}

}  // namespace

CL_TresoMens::CL_TresoMens(const CL_QuanVal& quanVal, int mode, int signe)
    : TypeLigne(Item), QuanVal(&quanVal), ModeQV(mode), Signe(signe), LesMois(std::in_place) {
    TitreLigne = quanVal.Item ? quanVal.Item->Nom : std::string("?");
}

CL_TresoMens::CL_TresoMens(std::string titre, const Mois& valeurs, int signe, int type, bool creux)
    : TypeLigne(type), TitreLigne(std::move(titre)), Signe(signe) {
    if (creux) {
        LesMois.emplace();
        for (int m = 0; m < kMois; ++m)
            if (valeurs[m] != 0) LesMois->emplace_back(m, valeurs[m]);
    } else {
        ValMois.emplace();
        std::copy(valeurs, valeurs + kMois, ValMois->begin());
    }
}

CL_TresoMens::CL_TresoMens(std::string titre, float entree, int moisEntree, float sortie, int moisSortie,
                           int signe, int type)
    : TypeLigne(type), TitreLigne(std::move(titre)), Signe(signe), LesMois(std::in_place) {
    if (sortie != 0) LesMois->emplace_back(moisSortie, -sortie);
    if (entree != 0) LesMois->emplace_back(moisEntree, entree);
}

CL_TresoMens::CL_TresoMens(std::string titre, const Mois& entrees, const Mois& sorties, int signe, int type)
    : TypeLigne(type), TitreLigne(std::move(titre)), Signe(signe), LesMois(std::in_place) {
    for (int m = 0; m < kMois; ++m)
        if (entrees[m] != 0) LesMois->emplace_back(m, entrees[m]);
    for (int m = 0; m < kMois; ++m)
        if (sorties[m] != 0) LesMois->emplace_back(m, -sorties[m]);
}

CL_TresoMens::CL_TresoMens(std::string titre, int signe, int type)
    : TypeLigne(type), TitreLigne(std::move(titre)), Signe(signe) {}

void CL_TresoMens::Repartir(Mois& tva) {
    if (!LesMois || !QuanVal) return;
    const CL_Item* item = QuanVal->Item;
    const float facteur = ModeQV == kValeurs && item && item->Tva ? 0.01f * item->Tva->Taux : 0.0f;
    AvecValeurs = 0;
    const CL_ItemRepart* record = QuanVal->Repart;
    if (!record) return;
    for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
        const bool valeurs = ModeQV == kValeurs;
        const float montant = valeurs ? QuanVal->Val[y] : QuanVal->Qte[y];
        const CL_Repart* cle = valeurs ? record->RepartV[y] : record->RepartQ[y];
        if (!cle) continue;
        AvecValeurs = 1;
        for (const CL_IntFloat& p : cle->Detail) {
            const int i = p.Mois + 12 * y - 13;
            if (!dansTable(i)) continue;  // before the first January or after the last December
            const float v = montant * p.Valeur * 0.01f;
            LesMois->emplace_back(i, v);
            if (facteur != 0) tva[i] += v * facteur;
        }
    }
}

void CL_TresoMens::AjouterA(Mois& dest) const {
    if (LesMois) {
        for (const CL_IntFloat& p : *LesMois)
            if (dansTable(p.Mois)) dest[p.Mois] += p.Valeur;
    } else if (ValMois) {
        for (int m = 0; m < kMois; ++m) dest[m] += (*ValMois)[m];
    }
}

void CL_TresoMens::VersTableau(Mois& dest) const {
    std::fill(dest, dest + kMois, 0.0f);
    AjouterA(dest);
}

void CL_TresoMens::MinMax(float& mini, float& maxi, int premier, int fin) const {
    mini = FLT_MAX;
    maxi = FLT_MIN;
    if (premier < 0) premier = 0;
    if (fin > kMois) fin = kMois;
    if (!LesMois && !ValMois) return;
    const MoisLus mois = lire(*this);
    for (int m = premier; m < fin; ++m) {
        if (LesMois && !mois.present[m]) continue;
        mini = std::min(mini, mois.valeur[m]);
        maxi = std::max(maxi, mois.valeur[m]);
    }
}

bool CL_TresoMens::ValeurMois(int m, float& valeur) const {
    valeur = 0;
    if (!dansTable(m)) return false;
    if (ValMois) {
        valeur = (*ValMois)[m];
        return valeur != 0;
    }
    bool present = false;
    if (LesMois)
        for (const CL_IntFloat& p : *LesMois)
            if (p.Mois == m) {
                valeur += p.Valeur;
                present = true;
            }
    return present;
}

std::string CL_TresoMens::Titre() const {
    switch (TypeLigne) {
    case SousTotal:
    case TitreGroupe:
    case LigneTva:
        return "   " + TitreLigne;
    case TotalFamille:
        return TitreLigne + " Total ht";
    case Item:
        return "      " + TitreLigne;
    case TitreSection:
    case Total:
        return TitreLigne;
    default:
        return {};
    }
}

bool CL_TresoMens::AffGrille(CellTable& grille, int ligne, int decimales) const {
    const bool connu = TypeConnu(TypeLigne);
    if (connu) grille.setCell(0, ligne, Titre());
    if (!AvecValeurs) {
        grille.setCell(1, ligne, "?");
        return connu;
    }
    grille.setCell(1, ligne, Marque == 'G' ? "X" : "");
    if (!connu || TypeLigne == TitreGroupe || TypeLigne == TitreSection) return connu;
    const MoisLus mois = lire(*this);
    for (int m = 0; m < kMois; ++m)
        if (mois.present[m]) {
            const float v = Signe == 1 ? -mois.valeur[m] : mois.valeur[m];
            grille.setCell(m + kPremierMoisValeur, ligne, tarvel::numbers::formatNumber(v, decimales));
        }
    return true;
}

bool CL_TresoMens::AffGrilleQuant(CellTable& grille, int ligne, int decimales) const {
    const bool connu = TypeLigne == Item || TypeLigne == TitreGroupe || TypeLigne == TitreSection ||
                       TypeLigne == Total;
    if (connu) grille.setCell(0, ligne, Titre());
    if (!AvecValeurs) {
        grille.setCell(2, ligne, "?");
        return connu;
    }
    grille.setCell(2, ligne, Marque == 'G' ? "X" : "");
    if (TypeLigne == TitreGroupe || TypeLigne == TitreSection) return connu;
    if (QuanVal && QuanVal->Item && QuanVal->Item->Systeme)
        grille.setCell(1, ligne, QuanVal->Item->Systeme->UTrans);
    const MoisLus mois = lire(*this);
    for (int m = 0; m < kMois; ++m)
        if (mois.present[m])
            grille.setCell(m + kPremierMoisQuantite, ligne, tarvel::numbers::formatNumber(mois.valeur[m], decimales));
    return connu;
}
