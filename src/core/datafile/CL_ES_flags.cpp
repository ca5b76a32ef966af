// Deletable flags, variant numbers of the farms, sort codes and the entry of names.

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "common/safe_format.h"

namespace {

constexpr int kCodeIdent = 310;      // a node naming a dictionary element
constexpr int kNatureTotal = 100;
constexpr int kNatureLayout = 102;
constexpr int kNatureIndicateur = 19;

void use(CL_0* e) {
    if (e) e->Supprimable = 0;
}

template <class T>
void allDeletable(const CL_Vecteur<T>& v) {
    for (T* e : v)
        if (e) e->Supprimable = 1;
}

// The items and categories that the elements of a nature code stand for.
struct ItemKind {
    const CL_Vecteur<CL_Item>* items = nullptr;
    const CL_Vecteur<CL_Categorie>* categories = nullptr;
};

ItemKind itemKindOf(const DataSet& d, int nature) {
    switch (nature) {
        case 0: case 22: case 24: return {&d.V_Produit, &d.V_CatProduit};
        case 1: case 23: case 25: return {&d.V_Charge, &d.V_CatCharge};
        case 3: case 4: return {&d.V_Externalite, &d.V_CatExternalite};
        case 5: return {&d.V_Recdiv, &d.V_CatRecDiv};
        case 6: return {&d.V_DepDiv, &d.V_CatDepDiv};
        case 9: return {&d.V_Chstruct, &d.V_CatChStruct};
        case 10: return {&d.V_RecFam, &d.V_CatRecFam};
        case 11: return {&d.V_DepFam, &d.V_CatDepFam};
        case 119: return {&d.V_Variable, &d.V_CatVar};
        default: return {};
    }
}

// Activities, species, indicators and calendars named by number. The category
// number of a perennial's element is its species.
void useObject(const DataSet& d, int nature, int categ, int number) {
    switch (nature) {
        case 14: use(d.V_Animaux.trouve(number)); use(d.V_CatAnimaux.trouve(categ)); break;
        case 15: use(d.V_Culture.trouve(number)); use(d.V_CatCulture.trouve(categ)); break;
        case 16: use(d.V_Perenne.trouve(number)); use(d.V_Espece.trouve(categ)); break;
        case 17: use(d.V_Vivrier.trouve(number)); use(d.V_CatVivrier.trouve(categ)); break;
        case kNatureIndicateur:
            use(d.V_Indicateur.trouve(number));
            use(d.V_CatIndic.trouve(categ));
            break;
        case 126: use(d.V_Calendrier.trouve(number)); break;
        default: break;
    }
}

// Marks what a reference to a dictionary element (nature, category, number)
// stands for. Everything is found by number, never through the pointers of
// V_Elt, which may be older than the data (the purge deletes between two
// rebuilds of the dictionary).
void useReference(const DataSet& d, int nature, int categ, int number) {
    if (ItemKind kind = itemKindOf(d, nature); kind.items) {
        use(kind.items->trouve(number));
        use(kind.categories->trouve(categ));
        return;
    }
    if (nature == 40) {
        // In formulas the second operand of a herd figure is the figure, not the category.
        if (CL_Bestiaux* animal = d.V_Bestiaux.trouve(number)) {
            use(animal);
            use(animal->Categorie);
        }
        return;
    }
    useObject(d, nature, categ, number);
}

void useTree(const DataSet& d, const CL_Prog* prog) {
    if (!prog || !prog->Arbre) return;
    const CL_Arbre& tree = *prog->Arbre;
    for (int i = 0; i < tree.BrancheX; ++i) {
        const Branche& node = tree.Nodes[i];
        if (node.code == kCodeIdent) useReference(d, node.arg[0], node.arg[1], node.arg[2]);
    }
}

void useActivityNeeds(const CL_Atelier& a) {
    for (CL_BesTrav* need : a.V_BesTrav) {
        CL_Calendrier* cal = need ? need->Calendrier : nullptr;
        if (!cal) continue;
        use(cal);
        const CL_Matrice* m = need->Besoins;
        if (!m) continue;
        int rows = std::min(m->NbLigne, cal->V_Periode.Nbelt);
        int cols = std::min(a.NbPhase, m->NbCol);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (m->Val(i, j) != 0.0f) {
                    use(cal->V_Periode[i]);
                    break;
                }
    }
}

void useFarm(const CL_Agriculteur& f) {
    f.MarquerUtilises();
    // Uses the farm's own marking leaves out; a purge must not delete them.
    for (CL_Immo* m : f.LesMateriels) use(m->Tva);
    for (CL_Petit* p : f.LesPetitsMateriels) use(p->Tva);
    if (f.PetitMaterielItem) use(f.PetitMaterielItem->Tva);
    for (CL_PolStock* p : f.LesPolitiquesStockage) use(p->Item);
    for (CL_StockIni* s : f.LesStocks) use(s->Item);
    for (CL_QuantPrix* q : f.LesVentes) use(q->Item);
    for (CL_Verger* v : f.LesPerennes) use(v->Espece);
    for (CL_Verger* v : f.LesVivriers) use(v->Espece);
    if (f.DefSim) f.DefSim->marquerUtilises();
}

void useStateLines(const DataSet& d, const CL_Vecteur<CL_EtatSortie>& states) {
    for (CL_EtatSortie* s : states) {
        if (!s->LesElts) continue;
        for (CL_Elt* e : *s->LesElts) {
            if (e->Nature == kNatureLayout || e->Nature == kNatureTotal) continue;
            use(e->Item);
            // A perennial's line carries its species in place of a category.
            if (e->Nature != 16) use(e->Categorie);
            useObject(d, e->Nature, e->NoCateg, e->NoItemElt);
        }
    }
}

void useTrendLines(const CL_Vecteur<CL_Tendance>& trends) {
    for (CL_Tendance* t : trends) {
        if (!t->Lines) continue;
        for (CL_Delta* d : *t->Lines) {
            use(d->Item);
            use(d->Atelier);
        }
    }
}

// Every item links its category, unit system and VAT rate: an item that stays
// keeps them, whatever the kind's own rule says.
void useLinksOfItems(const CL_Vecteur<CL_Item>& items) {
    for (CL_Item* item : items) {
        use(item->Systeme);
        use(item->Tva);
        if (item->Supprimable == 0) use(item->Categorie);
    }
}

}  // namespace

void CL_ES::marquerSupprimables() {
    const DataSet& d = data_;
    // ---- everything deletable
    allDeletable(d.V_SystemeUnite);
    allDeletable(d.V_Tva);
    for (const CL_Vecteur<CL_Categorie>* v :
         {&d.V_CatProduit, &d.V_CatCharge, &d.V_CatBestiaux, &d.V_CatExternalite, &d.V_CatCulture,
          &d.V_CatAnimaux, &d.V_CatVivrier, &d.V_CatChStruct, &d.V_CatRecDiv, &d.V_CatDepDiv, &d.V_CatRecFam,
          &d.V_CatDepFam, &d.V_CatTypeZone, &d.V_CatIndic, &d.V_CatEtatSortie, &d.V_CatSerieComp, &d.V_CatVar})
        allDeletable(*v);
    for (const CL_Vecteur<CL_Item>* v : {&d.V_Charge, &d.V_Produit, &d.V_Externalite, &d.V_Chstruct,
                                         &d.V_Recdiv, &d.V_DepDiv, &d.V_RecFam, &d.V_DepFam, &d.V_TypeZone,
                                         &d.V_Variable})
        allDeletable(*v);
    allDeletable(d.V_Bestiaux);
    for (const CL_Vecteur<CL_Atelier>* v : {&d.V_Culture, &d.V_Animaux, &d.V_Vivrier, &d.V_Perenne})
        allDeletable(*v);
    allDeletable(d.V_Espece);
    allDeletable(d.V_EtatSortie);
    allDeletable(d.V_SerieComp);
    allDeletable(d.V_Indicateur);
    const CL_Vecteur<CL_Tendance>* variations[] = {
        &d.V_TendPrixProd, &d.V_TendPrixCharge, &d.V_ScenPrixProd, &d.V_ScenPrixCharge, &d.V_TendQProd,
        &d.V_TendQCharge,  &d.V_TendQExt,       &d.V_ScenQProd,    &d.V_ScenQCharge,    &d.V_ScenQExt};
    for (const CL_Vecteur<CL_Tendance>* v : variations) allDeletable(*v);
    for (CL_Calendrier* c : d.V_Calendrier) {
        c->Supprimable = 1;
        allDeletable(c->V_Periode);
    }
    for (CL_Agriculteur* f : d.V_Agriculteur) f->EstSupprimable = 1;

    // ---- every use clears the flag of what it uses
    for (CL_Item* p : d.V_Produit) {
        use(p->Categorie);
        use(p->Systeme);
        use(p->Tva);
    }
    for (CL_Item* c : d.V_Charge) {
        use(c->Categorie);
        use(c->Systeme);
        // The link is given, the stored number stays: every recomputation gives it again.
        if (!c->Tva && d.V_Tva.Nbelt > 0) c->Tva = d.V_Tva[0];
        use(c->Tva);
    }
    for (CL_Bestiaux* b : d.V_Bestiaux) {
        use(b->Categorie);
        use(b->Tva);
    }
    for (CL_Item* e : d.V_Externalite) use(e->Categorie);
    for (CL_Item* v : d.V_Variable) use(v->Systeme);
    for (CL_Indicateur* ind : d.V_Indicateur) {
        use(ind->Categorie);
        use(ind->SystemeUnite);
    }

    const CL_Vecteur<CL_Atelier>* activities[] = {&d.V_Culture, &d.V_Animaux, &d.V_Perenne, &d.V_Vivrier};
    for (const CL_Vecteur<CL_Atelier>* v : activities)
        for (CL_Atelier* a : *v) a->marquerUtilises();
    for (CL_Atelier* a : d.V_Perenne) use(a->Espece);
    for (const CL_Vecteur<CL_Atelier>* v : activities)
        for (CL_Atelier* a : *v) useActivityNeeds(*a);

    for (CL_Agriculteur* f : d.V_Agriculteur) useFarm(*f);
    for (const CL_Agriculteur* copy : d.farmCopies()) useFarm(*copy);

    // A farm that a set lists, a variant and its parent, a series and its elements.
    for (CL_Ensemble* s : d.V_Ensemble) {
        for (CL_AgriEff* line : s->LesAgriEff)
            if (line->Agri) line->Agri->EstSupprimable = 0;
        for (CL_NewPop* pop : s->LesNewPop)
            for (CL_Agri* type : pop->LstAgri) {
                if (type->Agri) type->Agri->EstSupprimable = 0;
                for (CL_EltNP* crop : type->LstCulture) use(crop->Culture);
            }
        if (s->AgriTotal) useFarm(*s->AgriTotal);
    }
    for (CL_Agriculteur* f : d.V_Agriculteur) {
        for (EntreeVariante* e : f->LstVariante)
            if (e->Agri) {
                e->Agri->EstSupprimable = 0;
                f->EstSupprimable = 0;
            }
        if (f->LstSerie)
            for (EntreeVariante* e : *f->LstSerie)
                if (e->Agri && e->Agri != f) {
                    e->Agri->EstSupprimable = 0;
                    f->EstSupprimable = 0;
                }
        if (f->AgriPere) f->EstSupprimable = 0;
    }

    markFormulaUses();

    for (CL_EtatSortie* s : d.V_EtatSortie) use(s->Categorie);
    for (CL_EtatSortie* s : d.V_SerieComp) use(s->Categorie);
    useStateLines(d, d.V_EtatSortie);
    useStateLines(d, d.V_SerieComp);

    for (const CL_Vecteur<CL_Tendance>* v : variations) useTrendLines(*v);
    useTrendLines(d.V_TendVar);
    useTrendLines(d.V_ScenVar);

    // The elements chosen for Monte Carlo are numbers in V_Elt.
    for (int n : d.Document.SimulatedElements)
        if (const CL_Elt* e = d.V_Elt.trouve(n)) useReference(d, e->Nature, e->NoCateg, e->NoItemElt);

    for (CL_Conversion* c : d.V_Conversion) {
        use(c->SysBase);
        use(c->SysSortie);
    }
    use(d.SysMonnaie);
    use(d.TvaDefaut);
    use(d.TvaImmo);

    // Last, as the uses above decide which items are in use.
    for (const CL_Vecteur<CL_Item>* v : {&d.V_Produit, &d.V_Charge, &d.V_Externalite, &d.V_Chstruct,
                                         &d.V_Recdiv, &d.V_DepDiv, &d.V_RecFam, &d.V_DepFam, &d.V_TypeZone,
                                         &d.V_Variable})
        useLinksOfItems(*v);
    for (CL_Bestiaux* b : d.V_Bestiaux) {
        use(b->Systeme);
        if (b->Supprimable == 0) use(b->Categorie);
    }
}

void CL_ES::markFormulaUses() {
    const DataSet& d = data_;
    // Element references of indicators and of the formulas of farms.
    for (CL_Indicateur* ind : d.V_Indicateur) useTree(d, ind->Prog);
    auto useFormulas = [&d](const CL_Agriculteur& f) {
        for (const CL_Vecteur<CL_Formule>* formulas : f.formulaVectors())
            for (const CL_Formule* formula : *formulas)
                for (int y = 0; y < CL_Formule::NbAnnees; ++y)
                    if (formula->Prog[y] && (y == 0 || formula->Prog[y] != formula->Prog[y - 1]))
                        useTree(d, formula->Prog[y]);
    };
    for (const CL_Agriculteur* f : d.V_Agriculteur) useFormulas(*f);
    for (const CL_Agriculteur* copy : d.farmCopies()) useFormulas(*copy);
}

// ---- variants

void CL_ES::NumeroterVariantes() {
    numberVariants(data_.V_Agriculteur);
    numberSetVariants(data_.V_Ensemble);
}

// ---- sort codes

std::string CL_ES::CodeTri(int n) {
    constexpr int kBase = 90;
    constexpr int kTwoCharacterLimit = 224 * kBase;  // 20160: the first code still fits in a byte
    if (n < 0) n = 0;
    if (n < kTwoCharacterLimit)
        return {static_cast<char>(32 + n / kBase), static_cast<char>(32 + n % kBase)};
    // Beyond: the byte 255, a length byte above every second byte of the
    // two-character codes (which end at 32 + 89), then the digits of
    // n - 20160 in base 224 from code 32. Codes keep their order when compared
    // byte by byte and no code begins another.
    constexpr int kDigitBase = 224;
    long long m = static_cast<long long>(n) - kTwoCharacterLimit;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>(32 + m % kDigitBase));
        m /= kDigitBase;
    } while (m > 0);
    std::string code;
    code += static_cast<char>(255);
    code += static_cast<char>(32 + kBase + static_cast<int>(digits.size()));
    return code + digits;
}

// ---- names

bool CL_ES::CarValide(char c) {
    using namespace tarvel::text;
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '_' || byteOf(c) == 27 ||
           isNameExtraLetter(c);
}

std::string CL_ES::nameRule() const {
    return Textes.L_NomRegle.empty()
               ? std::string("Nom : une lettre sans accent d'abord, puis lettres, chiffres, espaces, . ou _")
               : Textes.L_NomRegle;
}

bool CL_ES::SaisirNom(const std::string& caption, const std::string& prompt, std::string& nom) {
    using tarvel::Dialogs;
    // The reason first, then the name refused, so that the box says both.
    auto refuse = [this, &caption](const std::string& reason, const std::string& name) {
        const std::string body = name.empty() ? reason : reason + "\n\n\"" + name + "\"";
        dialogs().message(body, caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    };
    auto text = [](const std::string& loaded, const char* fallback) {
        return loaded.empty() ? std::string(fallback) : loaded;
    };
    const std::string entry = prompt.empty() ? nameRule() : prompt + "\n" + nameRule();
    std::string name = nom;
    for (;;) {
        if (!dialogs().inputText(caption, entry, name)) return false;
        name = tarvel::text::trimmed(name);
        // A control character inside (a pasted NUL cuts the name in the file) is told
        // by its code, the name being unreadable where it stands.
        if (const auto control = tarvel::text::refusedControlIn(name, tarvel::text::TextShape::Line)) {
            refuse(controlRefusalMessage(tarvel::text::byteOf(*control)), "");
            continue;
        }
        if (name.empty()) {
            refuse(text(Textes.L_NomVide, "Nom vide"), name);
            continue;
        }
        if (!tarvel::text::isAsciiLetter(name[0])) {
            refuse(text(Textes.L_NomAlpha, "Le nom doit commencer par une lettre"), name);
            continue;
        }
        auto bad = std::find_if(name.begin(), name.end(),
                                [](char c) { return c != ' ' && !CarValide(c); });
        if (bad != name.end()) {
            std::string format = text(Textes.L_CarInvalide, "Caractère non autorisé : %c");
            refuse(tarvel::shell::formatTableText(format, {tarvel::shell::charArg(*bad)}), name);
            continue;
        }
        nom = name;
        return true;
    }
}
