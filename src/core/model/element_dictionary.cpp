// The element dictionary (V_Elt).
//
// The order of V_Elt is part of the data file: the Monte Carlo elements are
// stored as numbers in V_Elt, so every step below appends in a fixed order.

#include "model/element_dictionary.h"

#include <array>
#include <span>
#include <string>

#include "common/dialogs.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"

namespace tarvel::model {

namespace {

// Element numbers of the totals, in the order of their titles.
constexpr std::array<int, 13> kTotalNumbers{0, 1, 101, 9, 5, 6, 10, 11, 26, 27, 124, 106, 107};

// Fills V_Elt in its fixed order; or walks the same order over the elements V_Elt
// holds, to tell whether they are just those it would make.
class DictionaryBuilder {
public:
    enum class Mode { Build, Check };

    DictionaryBuilder(DataSet& data, const tarvel::model::DictionaryTitles& texts, tarvel::Dialogs& dialogs, Mode mode)
        : d_(data), texts_(texts), dialogs_(dialogs), mode_(mode) {}

    void run() {
        totals();
        resultLines(51, texts_.LesTitresBilan, /*skip=*/13);
        resultLines(50, texts_.LesTitresCeg, /*skip=*/-1);
        items(0, d_.V_Produit, d_.V_CatProduit);
        items(1, d_.V_Charge, d_.V_CatCharge);
        externalities(kCatExternalitePositive);
        externalities(kCatExternaliteNegative);
        items(9, d_.V_Chstruct, d_.V_CatChStruct);
        items(6, d_.V_DepDiv, d_.V_CatDepDiv);
        items(5, d_.V_Recdiv, d_.V_CatRecDiv);
        items(10, d_.V_RecFam, d_.V_CatRecFam);
        items(11, d_.V_DepFam, d_.V_CatDepFam);
        items(119, d_.V_Variable, d_.V_CatVar);
        indicators();
        items(22, d_.V_Produit, d_.V_CatProduit);
        items(23, d_.V_Charge, d_.V_CatCharge);
        items(24, d_.V_Produit, d_.V_CatProduit, /*ownValues=*/true);
        items(25, d_.V_Charge, d_.V_CatCharge, /*ownValues=*/true);
        for (int i = 0; i < 4; ++i) resultLine(141, texts_.LesTitresImmo[i], 150 + i);
        constexpr std::array<int, 4> loanCodes{145, 146, 147, 149};
        for (int group = 0; group < 4; ++group)
            for (int i = 0; i < 5; ++i)
                resultLine(loanCodes[group], texts_.LesTitresEmp[group * 5 + i], 155 + i);
        constexpr std::array<int, 3> subsidyNumbers{152, 150, 151};
        for (int i = 0; i < 3; ++i) resultLine(1490, texts_.LesTitresSub[i], subsidyNumbers[i]);
        for (int i = 0; i < 4; ++i) resultLine(118, texts_.LesTitresTva[i], 1 + i);
        activities(15, d_.V_Culture, d_.V_CatCulture);
        perennials();
        activities(17, d_.V_Vivrier, d_.V_CatVivrier);
        activities(14, d_.V_Animaux, d_.V_CatAnimaux);
        herds();
        calendars();
    }

    // After a check: V_Elt holds every element the build would make and no other,
    // their values now started afresh as in new elements.
    bool matched() const { return same_ && checked_ == d_.V_Elt.Nbelt && d_.V_Elt.NoX == checked_; }

private:
    DataSet& d_;
    const tarvel::model::DictionaryTitles& texts_;
    tarvel::Dialogs& dialogs_;
    const Mode mode_;
    bool same_ = true;
    int checked_ = 0;

    // The walk asks for one code many times in a row (result lines, item families).
    int posteCode_ = 0;
    CL_Poste* posteFound_ = nullptr;
    bool posteKnown_ = false;

    CL_Poste* poste(int code) {
        if (!posteKnown_ || code != posteCode_) {
            posteFound_ = d_.V_Poste.trouve(code);
            posteCode_ = code;
            posteKnown_ = true;
        }
        return posteFound_;
    }

    // A check that found a difference walks no further: a build follows.
    bool stopped() const { return !same_; }

    // An element made without its nature entry still carries its code, so the
    // numbering of the dictionary never depends on V_Poste being complete.
    void add(CL_Elt::Definition&& d, int code) { add(d, code); }
    // By reference: the definition is made in place, never copied.
    void add(CL_Elt::Definition& d, int code) {
        d.Nature = code;
        if (mode_ == Mode::Build) {
            auto* e = new CL_Elt;
            e->define(d);
            d_.V_Elt.insNouveau(e);
            return;
        }
        if (!same_) return;
        CL_Elt* held = checked_ < d_.V_Elt.Nbelt ? d_.V_Elt[checked_] : nullptr;
        if (!held || held->No != checked_ || !held->matches(d)) {
            same_ = false;
            return;
        }
        held->restartValues(d);
        ++checked_;
    }

    void resultLine(int code, const std::string& name, int subCode) {
        add(CL_Elt::ofResultLine(poste(code), name, subCode), code);
    }

    void totals() {
        for (int i = 0; i < 13; ++i) resultLine(100, texts_.LesTitresTreso[i], kTotalNumbers[i]);
    }

    void resultLines(int code, std::span<const std::string> titles, int skip) {
        for (int i = 0; i < static_cast<int>(titles.size()); ++i)
            if (i != skip) resultLine(code, titles[i], i);
    }

    // A check never shows the message: the build that follows a failed one does.
    CL_Poste* itemPoste(int code) {
        CL_Poste* p = poste(code);
        if (!p && mode_ == Mode::Check) same_ = false;
        if (!p && mode_ == Mode::Build)
            dialogs_.message("IniV_EltItem poste=NULL", "", tarvel::Dialogs::Buttons::Ok,
                             tarvel::Dialogs::Icon::Error);
        return p;
    }

    void itemsOfCategory(int code, CL_Poste* p, CL_Categorie* cat, const CL_Vecteur<CL_Item>& itemVector,
                         bool ownValues) {
        for (CL_Item* item : itemVector) {
            if (stopped()) return;
            if (item->NoCategorie != cat->No) continue;
            CL_Elt::Definition d = CL_Elt::ofItem(p, cat, item);
            d.ownValues = ownValues;
            add(d, code);
        }
    }

    void items(int code, const CL_Vecteur<CL_Item>& itemVector, const CL_Vecteur<CL_Categorie>& categories,
               bool ownValues = false) {
        if (stopped()) return;
        CL_Poste* p = itemPoste(code);
        for (CL_Categorie* cat : categories) itemsOfCategory(code, p, cat, itemVector, ownValues);
    }

    // Only the fixed category numbered like the code is taken.
    void externalities(int code) {
        if (stopped()) return;
        CL_Poste* p = poste(code);
        for (CL_Categorie* cat : d_.V_CatExternalite)
            if (cat->No == code) itemsOfCategory(code, p, cat, d_.V_Externalite, false);
    }

    void indicators() {
        if (stopped()) return;
        CL_Poste* p = poste(19);
        for (CL_Categorie* cat : d_.V_CatIndic)
            for (CL_Indicateur* ind : d_.V_Indicateur)
                if (ind->NoCategorie == cat->No) add(CL_Elt::ofObject(p, cat, ind), 19);
    }

    void activity(int code, CL_Poste* p, CL_Categorie* cat, CL_Atelier* a) {
        CL_Elt::Definition d = CL_Elt::ofObject(p, cat, a);
        d.ownValues = true;
        add(d, code);
    }

    // Catch crops (Derobe 1) come after every other activity of the code.
    void activities(int code, const CL_Vecteur<CL_Atelier>& ateliers, const CL_Vecteur<CL_Categorie>& categories) {
        if (stopped()) return;
        CL_Poste* p = poste(code);
        for (char derobe : {char(0), char(1)})
            for (CL_Categorie* cat : categories)
                for (CL_Atelier* a : ateliers)
                    if (a->Derobe == derobe && a->NoCategorie == cat->No) activity(code, p, cat, a);
    }

    // Perennials are grouped by species: the species stands where the category
    // would, by number and name; a species is no category, so no category link.
    void perennials() {
        if (stopped()) return;
        CL_Poste* p = poste(16);
        for (char derobe : {char(0), char(1)})
            for (CL_Espece* espece : d_.V_Espece)
                for (CL_Atelier* a : d_.V_Perenne) {
                    if (a->Derobe != derobe || a->NoEspece != espece->No) continue;
                    CL_Elt::Definition d = CL_Elt::ofObject(p, nullptr, a);
                    d.NoCateg = espece->No;
                    d.NoEspece = espece->No;
                    d.NomCat = espece->Nom;
                    d.ownValues = true;
                    add(d, 16);
                }
    }

    void herds() {
        if (stopped()) return;
        CL_Poste* p = poste(40);
        for (CL_Categorie* cat : d_.V_CatBestiaux)
            for (int figure = CL_Elt::Effectifs; figure <= CL_Elt::ValInv; ++figure)
                for (CL_Bestiaux* kind : d_.V_Bestiaux)
                    if (kind->NoCategorie == cat->No) add(CL_Elt::ofItem(p, cat, kind, figure), 40);
    }

    void calendars() {
        if (stopped()) return;
        CL_Poste* p = poste(126);
        for (CL_Calendrier* cal : d_.V_Calendrier) add(CL_Elt::ofCalendar(p, cal->Nom, cal->No, cal->BesoinAnnuel), 126);
    }
};

}  // namespace

ElementDictionary::Key ElementDictionary::keyOf(const DataSet& data, unsigned long builds) {
    using K = StoreKind;
    Key k;
    k.generation = data.Generation;
    k.removals = data.DictionaryRemovals;
    k.records = data.storesOf(K::DictionaryRecord);
    k.indicators = data.storesOf(K::Indicator);
    k.calendars = data.storesOf(K::Calendar);
    k.builds = builds;
    k.counts = {data.V_Elt.Nbelt,         data.V_Elt.NoX,         data.V_Poste.Nbelt,       data.V_Produit.Nbelt,
                data.V_CatProduit.Nbelt,  data.V_Charge.Nbelt,    data.V_CatCharge.Nbelt,   data.V_Externalite.Nbelt,
                data.V_CatExternalite.Nbelt, data.V_Chstruct.Nbelt, data.V_CatChStruct.Nbelt, data.V_DepDiv.Nbelt,
                data.V_CatDepDiv.Nbelt,   data.V_Recdiv.Nbelt,    data.V_CatRecDiv.Nbelt,   data.V_RecFam.Nbelt,
                data.V_CatRecFam.Nbelt,   data.V_DepFam.Nbelt,    data.V_CatDepFam.Nbelt,   data.V_Variable.Nbelt,
                data.V_CatVar.Nbelt,      data.V_Indicateur.Nbelt, data.V_CatIndic.Nbelt,   data.V_Culture.Nbelt,
                data.V_CatCulture.Nbelt,  data.V_Perenne.Nbelt,   data.V_Espece.Nbelt,      data.V_Vivrier.Nbelt,
                data.V_CatVivrier.Nbelt,  data.V_Animaux.Nbelt,   data.V_CatAnimaux.Nbelt,  data.V_Bestiaux.Nbelt,
                data.V_CatBestiaux.Nbelt, data.V_Calendrier.Nbelt};
    return k;
}

void ElementDictionary::make(DataSet& data, Dialogs& dialogs) {
    static const DictionaryTitles kNoTitles;
    const DictionaryTitles& titles = titles_ ? *titles_ : kNoTitles;
    ++walks_;
    DictionaryBuilder check(data, titles, dialogs, DictionaryBuilder::Mode::Check);
    check.run();
    if (!check.matched()) {
        // Own values live inside the elements: deleting them frees everything.
        data.V_Elt.purge();
        ++builds_;
        DictionaryBuilder(data, titles, dialogs, DictionaryBuilder::Mode::Build).run();
    }
    ready_ = true;
    madeWith_ = keyOf(data, builds_);
    titlesMadeWith_ = titles;
    startingValues_.assign(static_cast<size_t>(data.V_Elt.Nbelt), nullptr);
    for (int i = 0; i < data.V_Elt.Nbelt; ++i)
        if (const CL_Elt* e = data.V_Elt[i]) startingValues_[static_cast<size_t>(i)] = e->Valeur;
}

void ElementDictionary::prepare(DataSet& data, Dialogs& dialogs) {
    if (!ready_ || keyOf(data, builds_) != madeWith_ || (titles_ && *titles_ != titlesMadeWith_)) {
        make(data, dialogs);
        return;
    }
    for (int i = 0; i < data.V_Elt.Nbelt; ++i)
        if (CL_Elt* e = data.V_Elt[i]) e->restartValues(startingValues_[static_cast<size_t>(i)]);
}

}  // namespace tarvel::model
