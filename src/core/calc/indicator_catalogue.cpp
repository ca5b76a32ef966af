#include "calc/indicator_catalogue.h"

#include <algorithm>

#include "calc/CL_Compil.h"
#include "common/text.h"
#include "dict/vector_order.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

namespace tarvel::calc {

CategoryNameCheck checkIndicatorName(const CL_Vecteur<CL_Indicateur>& indicators, const std::string& name) {
    const std::string n = tarvel::text::trimmed(name);
    if (n.empty()) return CategoryNameCheck::Empty;
    if (indicators.trouveNom(n)) return CategoryNameCheck::AlreadyGiven;
    return CategoryNameCheck::Ok;
}

std::unique_ptr<CL_Indicateur> newIndicator(const std::string& name, CL_Categorie* category) {
    auto ind = std::make_unique<CL_Indicateur>();
    ind->Nom = tarvel::text::trimmed(name);
    ind->Categorie = category;
    ind->NoCategorie = category ? category->No : 0;
    ind->Supprimable = 1;
    return ind;
}

std::unique_ptr<CL_Indicateur> copyIndicator(const CL_Indicateur& source, const std::string& name) {
    auto ind = std::make_unique<CL_Indicateur>(source);
    ind->Nom = tarvel::text::trimmed(name);
    // The copy of the program is the compilation of its text.
    ind->Compile = source.Compile;
    return ind;
}

CL_Indicateur* insertIndicator(DataSet& data, std::unique_ptr<CL_Indicateur> indicator) {
    if (!indicator) return nullptr;
    CL_Indicateur* kept = indicator.release();
    data.V_Indicateur.insNouveau(kept);
    data.announceStore(model::StoreKind::Indicator);
    return kept;
}

CategoryNameCheck renameIndicator(DataSet& data, CL_Indicateur& indicator, const std::string& name) {
    const CategoryNameCheck check = checkIndicatorName(data.V_Indicateur, name);
    if (check != CategoryNameCheck::Ok) return check;
    indicator.Nom = tarvel::text::trimmed(name);
    data.announceStore(model::StoreKind::Indicator);
    return check;
}

int copyCategoryIndicators(DataSet& data, const CL_Categorie* source, CL_Categorie* target) {
    if (!source || !target || source == target) return 0;
    // Only the indicators present before the copy: the copies belong to the target.
    std::vector<const CL_Indicateur*> sources;
    for (const CL_Indicateur* ind : data.V_Indicateur)
        if (ind && ind->NoCategorie == source->No) sources.push_back(ind);
    for (const CL_Indicateur* ind : sources) {
        std::unique_ptr<CL_Indicateur> copy = copyIndicator(*ind, ind->Nom);
        copy->Categorie = target;
        copy->NoCategorie = target->No;
        insertIndicator(data, std::move(copy));
    }
    return static_cast<int>(sources.size());
}

int cleanCategoryIndicators(DataSet& data, const CL_Categorie* category) {
    if (!category) return 0;
    return model::removeDictionaryRecords(
        data, data.V_Indicateur,
        [category](const CL_Indicateur* ind) { return ind->NoCategorie == category->No && ind->Supprimable; });
}

void orderIndicatorsLike(DataSet& data, const std::vector<IndicatorTreeOrder>& tree) {
    std::vector<CL_Categorie*> cats;
    std::vector<CL_Indicateur*> inds;
    for (const IndicatorTreeOrder& node : tree) {
        if (node.category) cats.push_back(node.category);
        inds.insert(inds.end(), node.indicators.begin(), node.indicators.end());
    }
    tarvel::dict::reorderLike(data.V_CatIndic, cats);
    tarvel::dict::reorderLike(data.V_Indicateur, inds);
    data.announceStore(model::StoreKind::Indicator);
}

bool compileIndicator(DataSet& data, CL_Compil& compiler, CL_Indicateur& indicator, const std::string& text,
                      std::unique_ptr<CL_Prog>* former) {
    CL_Prog* made = compiler.takeProgram(text);
    if (!made) return false;
    if (former)
        former->reset(indicator.Prog);
    else
        delete indicator.Prog;
    indicator.Prog = made;
    indicator.Compile = 1;
    data.announceStore(model::StoreKind::Indicator);
    return true;
}

void restoreIndicator(DataSet& data, CL_Indicateur& indicator, std::unique_ptr<CL_Prog> program,
                      const float (&values)[10], char compile) {
    if (program) {
        delete indicator.Prog;
        indicator.Prog = program.release();
    }
    std::copy(std::begin(values), std::end(values), indicator.Valeur);
    indicator.Compile = compile;
    data.announceStore(model::StoreKind::Indicator);
}

bool evaluateIndicator(CL_Compil& compiler, CL_Indicateur& indicator) {
    std::fill(std::begin(indicator.Valeur), std::end(indicator.Valeur), 0.0f);
    if (!indicator.Prog) return false;
    FormulaNamed named(compiler, indicator.Nom);
    return compiler.Calcul(indicator.Prog, 0, CL_Indicateur::NbAnnees, indicator.Valeur);
}

}  // namespace tarvel::calc
