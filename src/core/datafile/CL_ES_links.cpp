// Rebuilding of the links from the stored numbers, after every read and write.

#include <string>
#include <unordered_map>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "model/read_texts.h"
#include "common/CL_Trad.h"

namespace {

// Shared texts of the translation object; the French texts when no table is loaded.
std::string sharedText(std::string CL_Trad::* field, const char* fallback) {
    return Trad ? Trad->*field : std::string(fallback);
}

class LinkRebuilder {
public:
    LinkRebuilder(DataSet& data, tarvel::ErrorLog& log, tarvel::Dialogs& dialogs)
        : d_(data), log_(log), dialogs_(dialogs) {}

    bool reported = false;

    void activities(CL_Vecteur<CL_Atelier>& activities,
                    const CL_Vecteur<CL_Categorie>* categories) {
        for (CL_Atelier* a : activities) {
            if (!a) continue;
            if (categories) {
                a->Categorie = categories->trouve(a->NoCategorie);
                a->Espece = nullptr;
            } else {
                a->Espece = d_.V_Espece.trouve(a->NoEspece);
                a->Categorie = nullptr;
            }
            ordinaryLines(*a, a->V_Produit, d_.V_Produit, productLabel());
            ordinaryLines(*a, a->V_Charge, d_.V_Charge, chargeLabel());
            volumeLines(*a);
            ordinaryLines(*a, a->V_Externalite, d_.V_Externalite,
                          sharedText(&CL_Trad::L_Exter, "Externalités"));
            ordinaryLines(*a, a->V_ProdPied, d_.V_Produit, productLabel());
            ordinaryLines(*a, a->V_ChPied, d_.V_Charge, chargeLabel());
            labourNeeds(*a);
        }
    }

    void farm(CL_Agriculteur& f) {
        for (EntreeVariante* e : f.LstVariante) e->Agri = farmNumbered(e->No);
        if (f.LstSerie) {
            for (int k = 0; k < f.LstSerie->Count(); ++k) {
                EntreeVariante* e = (*f.LstSerie)[k];
                e->Agri = farmNumbered(e->No);
                if (e->Agri) {
                    e->Agri->NoSerie = k;
                    if (k > 0) e->Agri->EstSerie = 1;
                }
            }
        }
        for (CL_Valeur* v : f.Assolement) v->Atelier = d_.V_Culture.trouve(v->NoAtelier);
        for (CL_Valeur* v : f.LesAnimaux) v->Atelier = d_.V_Animaux.trouve(v->NoAtelier);
        plantings(f.LesPerennes, d_.V_Perenne);
        plantings(f.LesVivriers, d_.V_Vivrier);
        for (CL_Valeur* v : f.LesVariables) v->Variable = d_.V_Variable.trouve(v->NoVariable);
        outstanding(f.LesCreances);
        outstanding(f.LesDettes);
        for (CL_StockIni* s : f.LesStocks) s->Item = d_.V_Produit.trouve(s->NoItem);
    }

    static void categoryOf(const CL_Vecteur<CL_EtatSortie>& states,
                           const CL_Vecteur<CL_Categorie>& cats) {
        for (CL_EtatSortie* s : states) s->Categorie = cats.trouve(s->NoCategorie);
    }

    void set(CL_Ensemble& s) {
        for (CL_AgriEff* line : s.LesAgriEff) {
            line->Agri = farmNumbered(line->NoAgri);
            line->Nom = line->Agri ? line->Agri->Nom : sharedText(&CL_Trad::L_Inconnu, "Inconnu");
        }
        int k = 0;
        while (k < s.LstVariante.Count()) {
            EntreeEnsemble* e = s.LstVariante[k];
            e->Ensemble = d_.V_Ensemble.trouve(e->No);
            if (!e->Ensemble) {
                s.LstVariante.removeAt(k);
                continue;
            }
            e->Ensemble->EstVariante = 1;
            ++k;
        }
    }

private:
    DataSet& d_;
    tarvel::ErrorLog& log_;
    tarvel::Dialogs& dialogs_;

    // Farms by number, the first of a number as d_.V_Agriculteur.trouve finds it: a
    // file of many farms, variants and sets links in linear time.
    std::unordered_map<int, CL_Agriculteur*> farms_;
    bool farmsIndexed_ = false;

    CL_Agriculteur* farmNumbered(int no) {
        if (!farmsIndexed_) {
            farms_.reserve(static_cast<size_t>(d_.V_Agriculteur.Nbelt));
            for (CL_Agriculteur* f : d_.V_Agriculteur)
                if (f) farms_.emplace(f->No, f);
            farmsIndexed_ = true;
        }
        auto found = farms_.find(no);
        return found == farms_.end() ? nullptr : found->second;
    }

    static std::string productLabel() { return sharedText(&CL_Trad::L_Produit, "Produits"); }
    static std::string chargeLabel() { return sharedText(&CL_Trad::L_Charge, "Charges"); }

    void report(const CL_Atelier& a, const std::string& label) {
        reported = true;
        using namespace tarvel::io;
        log_.add(readText(read_text::kActivityLine, {tarvel::shell::textArg(a.Nom), tarvel::shell::textArg(label)}));
        log_.add(readText(read_text::kToCheck));
    }

    // A line whose item is gone takes the first item of its kind (none when the
    // kind has no item) and keeps its number, so it is reported until mended.
    void ordinaryLines(const CL_Atelier& a, CL_Vecteur<CL_ItemParAtelier>& lines,
                       const CL_Vecteur<CL_Item>& items, const std::string& label) {
        for (CL_ItemParAtelier* line : lines) {
            line->Item = items.trouve(line->NoItem);
            if (line->Item) continue;
            line->Item = items.Nbelt > 0 ? items[0] : nullptr;
            report(a, label);
        }
    }

    void volumeLines(CL_Atelier& a) {
        int k = 0;
        while (k < a.V_ChargeVolume.Nbelt) {
            CL_ItemParAtelier* line = a.V_ChargeVolume[k];
            line->LigneProduit = a.V_Produit.trouve(line->NoProduit);
            line->Charge = line->LigneProduit ? d_.V_Charge.trouve(line->NoCharge) : nullptr;
            if (line->LigneProduit && line->Charge) {
                ++k;
                continue;
            }
            a.V_ChargeVolume.sup(line);
            report(a, sharedText(&CL_Trad::L_ChfProd, "Charges proportionnelles"));
        }
    }

    void labourNeeds(CL_Atelier& a) const {
        int k = 0;
        while (k < a.V_BesTrav.Nbelt) {
            CL_BesTrav* need = a.V_BesTrav[k];
            need->Calendrier = d_.V_Calendrier.trouve(need->NoCalendrier);
            if (need->Calendrier || need->TrouveCalendrier(need->NbPeriodeCal, d_.V_Calendrier)) {
                ++k;
                continue;
            }
            a.V_BesTrav.sup(need);
        }
    }

    static void plantings(const CL_Vecteur<CL_Verger>& rows, const CL_Vecteur<CL_Atelier>& activities) {
        for (CL_Verger* v : rows) {
            v->Atelier = activities.trouve(v->NoAtelier);
            v->Espece = v->Atelier ? v->Atelier->Espece : nullptr;
        }
    }

    // Receivables and payables find their item in the vector of their nature code.
    void outstanding(const CL_Vecteur<CL_EnCours>& rows) const {
        for (CL_EnCours* e : rows) {
            // Receivables and payables concern products, charges, miscellaneous
            // receipts and expenses and structure charges only.
            bool known = e->NoFamille == 0 || e->NoFamille == 1 || e->NoFamille == 5 ||
                         e->NoFamille == 6 || e->NoFamille == 9;
            const CL_Vecteur<CL_Item>* items = known ? itemsOfNature(d_, e->NoFamille) : nullptr;
            if (items) {
                e->Item = items->trouve(e->NoItem);
                continue;
            }
            // No vector holds items of that nature: the row links nothing.
            e->Item = nullptr;
            dialogs_.message("adresseAgriCreanceDette Oubli", "",
                                      tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::None);
        }
    }
};

}  // namespace

void CL_ES::LesAdresses(bool readInProgress) {
    // A read has emptied the log at its start and may have written lines of its
    // own, which stay until the read shows the log.
    if (!readInProgress) log().clear();

    DataSet& d = data_;
    LinkRebuilder links(d, log(), dialogs());
    links.activities(d.V_Culture, &d.V_CatCulture);
    links.activities(d.V_Animaux, &d.V_CatAnimaux);
    links.activities(d.V_Perenne, nullptr);
    links.activities(d.V_Vivrier, &d.V_CatVivrier);

    for (CL_Agriculteur* f : d.V_Agriculteur)
        if (f) links.farm(*f);

    LinkRebuilder::categoryOf(d.V_EtatSortie, d.V_CatEtatSortie);
    LinkRebuilder::categoryOf(d.V_SerieComp, d.V_CatSerieComp);
    for (CL_Indicateur* ind : d.V_Indicateur) ind->Categorie = d.V_CatIndic.trouve(ind->NoCategorie);

    for (CL_Ensemble* s : d.V_Ensemble)
        if (s) links.set(*s);

    if (links.reported) log().show();
}
