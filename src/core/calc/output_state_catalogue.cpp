#include "calc/output_state_catalogue.h"

#include <algorithm>
#include <memory>

#include "common/text.h"
#include "dict/vector_order.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::calc {

using tarvel::dict::CategoryNameCheck;

std::optional<OutputStateVectors> outputStateVectors(DataSet& data, int nature) {
    if (nature == kNatureOutputState) return OutputStateVectors{&data.V_CatEtatSortie, &data.V_EtatSortie};
    if (nature == kNatureComparison) return OutputStateVectors{&data.V_CatSerieComp, &data.V_SerieComp};
    return std::nullopt;
}

CategoryNameCheck checkStateName(const CL_Vecteur<CL_EtatSortie>& states, const std::string& name) {
    const std::string n = tarvel::text::trimmed(name);
    if (n.empty()) return CategoryNameCheck::Empty;
    for (const CL_EtatSortie* s : states)
        if (s && s->Nom == n) return CategoryNameCheck::AlreadyGiven;
    return CategoryNameCheck::Ok;
}

CL_EtatSortie* createState(CL_Vecteur<CL_EtatSortie>& states, const std::string& name, CL_Categorie* category) {
    if (!category || checkStateName(states, name) != CategoryNameCheck::Ok) return nullptr;
    auto s = std::make_unique<CL_EtatSortie>();
    s->Nom = tarvel::text::trimmed(name);
    s->Categorie = category;
    s->NoCategorie = category->No;
    CL_EtatSortie* made = s.release();
    states.insNouveau(made);
    return made;
}

CL_EtatSortie* copyState(CL_Vecteur<CL_EtatSortie>& states, const CL_EtatSortie& source, const std::string& name) {
    if (checkStateName(states, name) != CategoryNameCheck::Ok) return nullptr;
    auto s = std::make_unique<CL_EtatSortie>(source);
    s->Nom = tarvel::text::trimmed(name);
    CL_EtatSortie* made = s.release();
    states.insNouveau(made);
    return made;
}

bool renameState(const CL_Vecteur<CL_EtatSortie>& states, CL_EtatSortie& state, const std::string& name) {
    if (checkStateName(states, name) != CategoryNameCheck::Ok) return false;
    state.Nom = tarvel::text::trimmed(name);
    return true;
}

int copyCategoryStates(CL_Vecteur<CL_EtatSortie>& states, const CL_Categorie* source, CL_Categorie* target) {
    if (!source || !target || source == target) return 0;
    std::vector<const CL_EtatSortie*> sources;
    for (const CL_EtatSortie* s : states)
        if (s && s->NoCategorie == source->No) sources.push_back(s);
    for (const CL_EtatSortie* s : sources) {
        auto copy = std::make_unique<CL_EtatSortie>(*s);
        copy->NoCategorie = target->No;
        copy->Categorie = target;
        copy->Supprimable = 1;
        states.insNouveau(copy.release());
    }
    return static_cast<int>(sources.size());
}

void orderStates(CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_EtatSortie>& states,
                 const std::vector<CL_Categorie*>& categoryOrder, const std::vector<CL_EtatSortie*>& stateOrder) {
    tarvel::dict::reorderLike(categories, categoryOrder);
    tarvel::dict::reorderLike(states, stateOrder);
}

// ----- lines

bool isLayoutLine(const CL_Elt& line) { return line.Nature == kNatureLayoutLine; }

bool isTitleLine(const CL_Elt& line) { return line.NoItemElt == CL_Elt::LayoutTitle; }

CL_Elt* layoutCopy(const CL_Elt& layoutTemplate) {
    auto* copy = new CL_Elt(layoutTemplate);
    copy->No = 0;
    copy->Flag = ' ';
    return copy;
}

void restoreLayoutNames(CL_Elt& line) {
    if (!isLayoutLine(line)) return;
    const std::unique_ptr<CL_Elt> kind(CL_Elt::forLayout(line.NoItemElt));
    line.NomPoste = kind->NomPoste;
    if (!isTitleLine(line)) line.Nom = kind->Nom;
}

namespace {

bool isFigureCode(int code) { return code >= CL_Elt::Effectifs && code <= CL_Elt::ValInv; }

}  // namespace

void normaliseHerdFigure(CL_Elt& line) {
    if (line.Nature != kNatureHerdFigure) return;
    if (isFigureCode(line.Code2))
        line.NoCateg = line.Code2;
    else if (isFigureCode(line.NoCateg))
        line.Code2 = line.NoCateg;
}

std::string herdFigureName(const CL_Elt& line, const CL_Vecteur<CL_Bestiaux>& kinds) {
    std::string kind;
    for (const CL_Bestiaux* b : kinds)
        if (b && b->No == line.NoItemElt) {
            kind = b->Nom;
            break;
        }
    const int figure = isFigureCode(line.NoCateg) ? line.NoCateg : line.Code2;
    std::string name = kind + "  " + CL_Elt::NomEffectif(figure);
    if (name.size() > 40) name.resize(40);
    return name;
}

bool namesElement(const CL_Elt& line, const CL_Elt& element) {
    if (element.Nature != line.Nature || element.NoItemElt != line.NoItemElt) return false;
    if (line.Nature != kNatureHerdFigure) return element.NoCateg == line.NoCateg;
    return element.Code2 == (isFigureCode(line.NoCateg) ? line.NoCateg : line.Code2);
}

CL_Elt* matchingElement(const CL_Vecteur<CL_Elt>& dictionary, const CL_Elt& line) {
    for (CL_Elt* e : dictionary)
        if (e && namesElement(line, *e)) return e;
    return nullptr;
}

void takeNames(CL_Elt& line, const CL_Elt& element) {
    line.Nom = element.Nom;
    line.NomCat = element.NomCat;
    line.NomPoste = element.NomPoste;
}

void CompleteSeries(CL_Vecteur<CL_EtatSortie>& series, const CL_Vecteur<CL_Elt>& dictionary) {
    for (CL_EtatSortie* s : series) {
        if (!s || !s->LesElts) continue;
        for (CL_Elt* line : *s->LesElts) {
            if (!line || isLayoutLine(*line)) continue;
            if (const CL_Elt* match = matchingElement(dictionary, *line)) takeNames(*line, *match);
        }
    }
}

void setStateLines(CL_EtatSortie& state, const std::vector<CL_Elt*>& lines) {
    if (!state.LesElts) state.LesElts = new CL_Vecteur<CL_Elt>;
    CL_Vecteur<CL_Elt>& v = *state.LesElts;
    std::vector<CL_Elt*> held(v.begin(), v.end());
    std::vector<CL_Elt*> kept;
    for (CL_Elt* line : lines) {
        if (!line) continue;
        // One line per row: a line met twice is copied rather than held twice.
        if (std::find(kept.begin(), kept.end(), line) != kept.end()) line = new CL_Elt(*line);
        kept.push_back(line);
    }
    for (CL_Elt* old : held)
        if (std::find(kept.begin(), kept.end(), old) == kept.end()) delete old;
    v.vide();
    for (CL_Elt* line : kept) {
        line->Flag = ' ';
        v.insNouveau(line);
    }
}

}  // namespace tarvel::calc
