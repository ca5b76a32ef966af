#include "farm/farm_creation.h"

#include <algorithm>
#include <unordered_set>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "farm/long_series.h"

namespace tarvel::farm {

namespace {

// A series element the source does not have yet keeps its place under a number
// that no farm holds, as the data file writes it.
constexpr int kMissingElement = -1;

constexpr std::size_t kPeriodLength = 9;

// The variant number reading gives a farm that is nobody's variant.
constexpr int kRootVariantNumber = 1;

// A copy of one farm under a name, standing on its own: no parent, no variant, the
// first of no series until its caller gives it a place in one.
CL_Agriculteur& plainCopy(const CL_Agriculteur& source, const std::string& name, DataSet& data) {
    auto* copy = new CL_Agriculteur(source);
    copy->LstVariante = OwnedList<EntreeVariante>{};
    copy->Nom = name;
    copy->Flag = 1;
    copy->NoVariante = kRootVariantNumber;
    copy->NbVariante = 0;
    copy->EstVariante = 0;
    copy->AgriPere = nullptr;
    copy->EstSerie = 0;
    copy->NoSerie = 0;
    enterFarm(*copy, data);
    return *copy;
}

void collect(CL_Agriculteur& farm, std::vector<CL_Agriculteur*>& out, std::unordered_set<const CL_Agriculteur*>& seen) {
    if (!seen.insert(&farm).second) return;
    out.push_back(&farm);
    for (EntreeVariante* e : farm.LstVariante)
        if (e && e->Agri) collect(*e->Agri, out, seen);
}

}  // namespace

void enterFarm(CL_Agriculteur& farm, DataSet& data) {
    data.V_Agriculteur.insNouveau(&farm);
    data.V_AgriDefSim.insNouveau(farm.DefSim);
}

std::string copyNameProposal(std::string_view name) {
    if (name.find('-') == std::string_view::npos) return std::string(name);
    if (name.size() < kPeriodLength) return {};
    return std::string(name.substr(0, name.size() - kPeriodLength));
}

bool farmNameTaken(std::string_view name, const DataSet& data) {
    return data.V_Agriculteur.trouveNom(name) != nullptr;
}

CL_Agriculteur& createFarm(const std::string& name, DataSet& data) {
    auto* farm = new CL_Agriculteur;
    // The small-equipment item takes the asset rate of this data set, not the program's.
    farm->setSmallEquipmentRate(data.TvaImmo);
    farm->Nom = name;
    farm->Flag = 1;
    // What reading the file would give it: a root's variant number, ten small-equipment rows.
    farm->NoVariante = kRootVariantNumber;
    normaliseSmallEquipment(farm->LesPetitsMateriels, data.V_Tva);
    enterFarm(*farm, data);
    return *farm;
}

CL_Agriculteur& copyFarm(CL_Agriculteur& source, const std::string& name, DataSet& data) {
    if (source.LstSerie && !source.LstSerie->empty()) return CopieSerie(source, name, data);
    CL_Agriculteur& copy = plainCopy(source, name, data);
    // A series list without elements carries nothing worth copying.
    delete copy.LstSerie;
    copy.LstSerie = nullptr;
    return copy;
}

CL_Agriculteur& CopieSerie(CL_Agriculteur& source, const std::string& name, DataSet& data) {
    // The copy is a whole series: the source's missing decades are made first.
    if (source.LstSerie && !source.LstSerie->empty() && (*source.LstSerie)[0]->Agri == &source)
        completeSeries(source, data);
    std::vector<std::pair<int, CL_Agriculteur*>> made;
    const OwnedList<EntreeVariante>* series = source.LstSerie;
    const int count = series ? series->Count() : 0;
    for (int k = 0; k < count; ++k) {
        // Element 0 is the source itself, whatever its list says.
        const CL_Agriculteur* element = k == 0 ? &source : (*series)[k]->Agri;
        if (!element) {
            made.emplace_back(kMissingElement, nullptr);
            continue;
        }
        CL_Agriculteur& copy = plainCopy(*element, name, data);
        made.emplace_back(copy.No, &copy);
    }
    if (made.empty() || !made.front().second) return plainCopy(source, name, data);
    for (size_t k = 0; k < made.size(); ++k) {
        CL_Agriculteur* copy = made[k].second;
        if (!copy) continue;
        delete copy->LstSerie;
        copy->LstSerie = new OwnedList<EntreeVariante>;
        for (const auto& [n, f] : made) copy->LstSerie->add(new EntreeVariante(n, f));
        // Its place in the new series, as reading the file gives it.
        copy->NoSerie = static_cast<int>(k);
        copy->EstSerie = k > 0 ? 1 : 0;
    }
    return *made.front().second;
}

void renameFarm(CL_Agriculteur& farm, const std::string& name) {
    farm.Nom = name;
    if (!farm.LstSerie) return;
    for (int k = 1; k < farm.LstSerie->Count(); ++k)
        if (CL_Agriculteur* later = (*farm.LstSerie)[k]->Agri) later->Nom = name;
}

void renameVariants(CL_Agriculteur& farm) {
    for (CL_Agriculteur* f : farmAndVariants(farm)) f->Nom = farm.Nom;
}

CL_Agriculteur& makeVariant(CL_Agriculteur& parent, DataSet& data) {
    auto* v = new CL_Agriculteur(parent);
    v->EstVariante = 1;
    v->AgriPere = &parent;
    enterFarm(*v, data);
    v->LstVariante = OwnedList<EntreeVariante>{};
    // The copy's series list has empty places: the variant heads its own series.
    if (v->LstSerie && !v->LstSerie->empty()) {
        EntreeVariante* head = (*v->LstSerie)[0];
        head->No = v->No;
        head->Agri = v;
        for (int k = 1; k < v->LstSerie->Count(); ++k) (*v->LstSerie)[k]->No = kMissingElement;
    }
    // A variant of a series copy heads a series of its own, as reading makes it.
    v->EstSerie = 0;
    v->NoSerie = 0;
    parent.LstVariante.add(new EntreeVariante(v->No, v));
    // Numbers and counts as reading the file gives them.
    numberVariants(data.V_Agriculteur);
    return *v;
}

CL_Agriculteur& topOfVariants(CL_Agriculteur& farm) {
    CL_Agriculteur* top = &farm;
    std::unordered_set<const CL_Agriculteur*> seen{top};
    while (top->AgriPere && seen.insert(top->AgriPere).second) top = top->AgriPere;
    return *top;
}

std::vector<CL_Agriculteur*> farmAndVariants(CL_Agriculteur& farm) {
    std::vector<CL_Agriculteur*> out;
    std::unordered_set<const CL_Agriculteur*> seen;
    collect(farm, out, seen);
    return out;
}

CL_Item* classificationValue(const CL_Agriculteur& farm, const CL_Categorie* kind) {
    for (CL_Item* v : farm.LstCritere)
        if (v && v->Categorie == kind) return v;
    return nullptr;
}

CL_Item* classificationValueNamed(const DataSet& data, const CL_Categorie* kind, std::string_view name) {
    for (CL_Item* v : data.V_TypeZone)
        if (v && v->Categorie == kind && v->Nom == name) return v;
    return nullptr;
}

}  // namespace tarvel::farm
