#include "farm/set_list.h"

#include <utility>

#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "model/DataSet.h"

namespace tarvel::farm {

void sortSetsByName(DataSet& data, const SetNameCompare& compare) {
    auto before = [&compare](const std::string& a, const std::string& b) {
        return compare ? compare(a, b) < 0 : a < b;
    };
    CL_Vecteur<CL_Ensemble>& sets = data.V_Ensemble;
    // A selection among the positions of the top sets: variants do not move.
    for (int i = 0; i < sets.Nbelt; ++i) {
        if (!sets[i] || sets[i]->EstVariante) continue;
        for (int j = i + 1; j < sets.Nbelt; ++j) {
            if (!sets[j] || sets[j]->EstVariante) continue;
            if (before(sets[j]->Nom, sets[i]->Nom)) std::swap(sets.Elements[i], sets.Elements[j]);
        }
    }
}

int variantCountDeep(const CL_Ensemble& set) {
    int count = 0;
    for (const EntreeEnsemble* e : set.LstVariante) {
        if (!e->Ensemble) continue;
        count += 1 + variantCountDeep(*e->Ensemble);
    }
    return count;
}

namespace set_list_local {

void addVariantRows(CL_Ensemble& parent, std::vector<SetListRow>& rows) {
    for (EntreeEnsemble* e : parent.LstVariante) {
        CL_Ensemble* v = e->Ensemble;
        if (!v) continue;
        rows.push_back({v, variantCountDeep(*v), v->NoVariante});
        addVariantRows(*v, rows);
    }
}

}  // namespace set_list_local
using namespace set_list_local;

std::vector<SetListRow> setListRows(DataSet& data, bool variantsShown) {
    std::vector<SetListRow> rows;
    // Shown, variants take the numbers the list gives them, as reading gives them.
    if (variantsShown) numberSetVariants(data.V_Ensemble);
    for (CL_Ensemble* s : data.V_Ensemble) {
        if (!s || s->EstVariante) continue;
        rows.push_back({s, variantCountDeep(*s), variantsShown ? 0 : s->NoVariante});
        if (variantsShown) addVariantRows(*s, rows);
    }
    return rows;
}

CL_Ensemble* parentSetOf(const DataSet& data, const CL_Ensemble& set) {
    for (CL_Ensemble* s : data.V_Ensemble)
        if (s)
            for (const EntreeEnsemble* e : s->LstVariante)
                if (e->Ensemble == &set) return s;
    return nullptr;
}

CL_Ensemble* topSetOf(const DataSet& data, CL_Ensemble& set) {
    CL_Ensemble* top = &set;
    // Bounded by the number of sets: a damaged file with a loop of variants ends too.
    for (int guard = 0; guard <= data.V_Ensemble.Nbelt; ++guard) {
        CL_Ensemble* parent = parentSetOf(data, *top);
        if (!parent) break;
        top = parent;
    }
    return top;
}

bool inVariantTree(const CL_Ensemble& root, const CL_Ensemble& set) {
    if (&root == &set) return true;
    for (const EntreeEnsemble* e : root.LstVariante)
        if (e->Ensemble && inVariantTree(*e->Ensemble, set)) return true;
    return false;
}

bool setNameTaken(const DataSet& data, std::string_view name, const CL_Ensemble* except) {
    for (const CL_Ensemble* s : data.V_Ensemble)
        if (s && s != except && std::string_view(s->Nom) == name) return true;
    return false;
}

CL_Ensemble* copySet(DataSet& data, const CL_Ensemble& source, const std::string& name) {
    auto* copy = new CL_Ensemble(source);
    copy->AgriTotal->setSmallEquipmentRate(data.TvaImmo);
    copy->Nom = name;
    data.V_Ensemble.insNouveau(copy);
    return copy;
}

CL_Ensemble* makeSetVariant(DataSet& data, CL_Ensemble& parent) {
    auto* variant = new CL_Ensemble(parent);
    variant->AgriTotal->setSmallEquipmentRate(data.TvaImmo);
    variant->EstVariante = 1;
    data.V_Ensemble.insNouveau(variant);
    parent.LstVariante.add(new EntreeEnsemble(variant->No, variant));
    variant->NoVariante = parent.NoVariante * 10 + parent.LstVariante.Count();
    return variant;
}

void removeSet(DataSet& data, CL_Ensemble& set) {
    for (CL_Ensemble* other : data.V_Ensemble) {
        if (!other || other == &set) continue;
        for (int k = other->LstVariante.Count() - 1; k >= 0; --k)
            if (other->LstVariante[k]->Ensemble == &set) other->LstVariante.removeAt(k);
    }
    // Its variants stay, as sets of their own: no list would show them otherwise.
    for (EntreeEnsemble* e : set.LstVariante) {
        if (!e->Ensemble) continue;
        e->Ensemble->EstVariante = 0;
        e->Ensemble->NoVariante = 0;
    }
    set.LstVariante.clear();
    if (data.EnsembleEnCours == &set) data.EnsembleEnCours = nullptr;
    // The set's results made its total farm the current one; it goes with the set.
    if (set.AgriTotal && data.AgriEnCours == set.AgriTotal) data.AgriEnCours = nullptr;
    if (data.V_Ensemble.indexOf(&set) >= 0)
        data.V_Ensemble.sup(&set);
    else
        delete &set;
    data.announceRemoval(tarvel::model::RecordKind::Set);
}

namespace {

// The population types of a set's scenarios, in their places.
std::vector<const void*> typesOf(const CL_Ensemble& set) {
    std::vector<const void*> types;
    for (const CL_NewPop* pop : set.LesNewPop) {
        for (const CL_Agri* type : pop->LstAgri) types.push_back(type);
        types.push_back(nullptr);
    }
    return types;
}

}  // namespace

void storeSetLines(DataSet& data, CL_Ensemble& set, const std::vector<CL_AgriEff*>& lines) {
    CL_Vecteur<CL_AgriEff>& held = set.LesAgriEff;
    const std::vector<CL_AgriEff*> before(held.begin(), held.end());
    const std::vector<const void*> typesBefore = typesOf(set);
    held.vide();
    for (CL_AgriEff* line : lines)
        if (line && held.indexOf(line) < 0) held.insNouveau(line);
    // The population scenarios keep their types by the place of the lines.
    followMembers(set, std::vector<const CL_AgriEff*>(before.begin(), before.end()));
    bool removed = false;
    for (CL_AgriEff* old : before)
        if (held.indexOf(old) < 0) {
            delete old;
            removed = true;
        }
    if (removed) data.announceRemoval(tarvel::model::RecordKind::SetLine);
    // Types gone, moved or made change every matrix of the scenarios as much as a removal.
    if (typesOf(set) != typesBefore) data.announceRemoval(tarvel::model::RecordKind::PopulationType);
}

}  // namespace tarvel::farm
