// The farm sections of the data file: the notes of the farm list, the farms
// with every row they hold, and the number of the current farm.

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Repart.h"
#include "model/read_texts.h"
#include "model/record_layout.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "datafile/datafile_program.h"
#include "datafile/datafile_records.h"
#include "datafile/stored_rules.h"
#include "datafile/datafile_sections.h"

namespace tarvel::datafile {

namespace {

constexpr int kYears = 10;
constexpr int kMaxOverdraftLines = 10;
constexpr int32_t kSettingsMarker = 5;
constexpr int32_t kNoFarm = -1;
constexpr int32_t kMissingSeriesFarm = -1;
constexpr float kSuspiciousSubsidy = 100000.0f;
constexpr const char* kUnknownFormulaNature = "Oubli dans trouveItemFormule";

// Smallest size of each record in the file, to bound counts by the bytes left.
constexpr size_t kFarmMinBytes = 354;
constexpr size_t kHerdMinBytes = 4 + 8;
constexpr size_t kInventoryLineBytes = 4 + 4 + 1 + 4 * (10 + 11 + 10 + 11 + 4 * 10 + 10 + 10);
// Without the maximum head-counts and activity numbers (files older than 129).
constexpr size_t kOldInventoryLineBytes = kInventoryLineBytes - 4 * 20;
// Lines of the single herd of files 126 to 129: no breeding byte, no sale
// prices, one inventory value, ten closing values at least.
constexpr size_t kSingleHerdLineBytes = 4 + 4 + 4 + 4 * (10 + 10 + 4 * 10);
constexpr size_t kOldStockBytes = 4 * 4 + 4 * kYears;
constexpr int32_t kSingleHerdWithoutCategory = -1;
constexpr size_t kFormulaExtraBlockBytes = 40;
constexpr size_t kMovementBytes = 5 * 4;
constexpr size_t kFormulaMinBytes = 4 + 4 + 4 * kYears + 1 + 4 * kYears;
constexpr size_t kStockPolicyBytes = 4 + 4 * 4;
constexpr size_t kSaleBytes = 5 * 4;
constexpr size_t kItemRepartBytes = 4 + 4 + 4 * 2 * kYears;

// The records stored field by field, in file order. A link is stored as its
// target's number; the reader links it where the record needs it.
using io::Link;
using io::RecordLayout;
using ValueRowLayout = RecordLayout<CL_Valeur, &CL_Valeur::No, Link{&CL_Valeur::Atelier, &CL_Valeur::NoAtelier},
                                    Link{&CL_Valeur::Variable, &CL_Valeur::NoVariable}, &CL_Valeur::Valeur>;
// The head-counts and the closing values follow, then these flows.
using InventoryHeadLayout =
    RecordLayout<CL_InvAni, &CL_InvAni::No, Link{&CL_InvAni::Animal, &CL_InvAni::NoAnimal}, &CL_InvAni::Reproducteur,
                 &CL_InvAni::prixVenteUnitaire, &CL_InvAni::valInvUnitaire>;
using InventoryFlowsLayout = RecordLayout<CL_InvAni, &CL_InvAni::effVendu, &CL_InvAni::effAchete,
                                          &CL_InvAni::valVente, &CL_InvAni::valAchat>;
using PlantingLayout = RecordLayout<CL_Verger, &CL_Verger::No, Link{&CL_Verger::Atelier, &CL_Verger::NoAtelier},
                                    Link{&CL_Verger::Espece, &CL_Verger::NoEspece}, &CL_Verger::AnPlant,
                                    &CL_Verger::AnArr, &CL_Verger::Surface>;
using LoanLTLayout =
    RecordLayout<CL_EmpLT, &CL_EmpLT::No, &CL_EmpLT::Nom, &CL_EmpLT::Montant, &CL_EmpLT::Duree, &CL_EmpLT::Duree2,
                 &CL_EmpLT::Taux, &CL_EmpLT::Taux2, &CL_EmpLT::Type, &CL_EmpLT::AReal, &CL_EmpLT::MReal,
                 &CL_EmpLT::ARemb, &CL_EmpLT::MRemb, &CL_EmpLT::Pour>;
using LoanCTLayout = RecordLayout<CL_EmpCT, &CL_EmpCT::No, &CL_EmpCT::Nom, &CL_EmpCT::Montant, &CL_EmpCT::Taux,
                                  &CL_EmpCT::Type, &CL_EmpCT::AReal, &CL_EmpCT::MReal, &CL_EmpCT::ARemb,
                                  &CL_EmpCT::MRemb, &CL_EmpCT::Pour>;
using SubsidyLayout = RecordLayout<CL_Sub, &CL_Sub::No, &CL_Sub::Nom, &CL_Sub::Montant, &CL_Sub::AReal,
                                   &CL_Sub::MReal, &CL_Sub::Duree>;
using PlacementLayout = RecordLayout<CL_Plact, &CL_Plact::No, &CL_Plact::Nom, &CL_Plact::Montant, &CL_Plact::Taux,
                                     &CL_Plact::Type, &CL_Plact::AReal, &CL_Plact::MReal, &CL_Plact::ATerme,
                                     &CL_Plact::MTerme, &CL_Plact::Pour>;
using OverdraftLayout = RecordLayout<CL_Occc, &CL_Occc::No, &CL_Occc::Ex, &CL_Occc::Montant, &CL_Occc::Taux,
                                     &CL_Occc::Pcent, &CL_Occc::Frais>;
// The sale value and the VAT rate follow (version 103 held other bytes in place
// of the sale value).
using FixedAssetHeadLayout =
    RecordLayout<CL_Immo, &CL_Immo::No, &CL_Immo::Nom, &CL_Immo::ValAchat, &CL_Immo::AAchat, &CL_Immo::MAchat,
                 &CL_Immo::AVente, &CL_Immo::MVente, &CL_Immo::TypeAmor, &CL_Immo::Duree>;
constexpr size_t kFixedAssetMinBytes = FixedAssetHeadLayout::kMinBytes + 4 + 4;
using SmallEquipmentLayout = RecordLayout<CL_Petit, &CL_Petit::No, &CL_Petit::Annee, &CL_Petit::ValAchat,
                                          Link{&CL_Petit::Tva, &CL_Petit::NoTva}>;
using SummaryLineLayout = RecordLayout<CL_FN_Xp1, &CL_FN_Xp1::No, &CL_FN_Xp1::Val>;
using OutstandingLayout =
    RecordLayout<CL_EnCours, &CL_EnCours::No, &CL_EnCours::NoFamille, Link{&CL_EnCours::Item, &CL_EnCours::NoItem},
                 &CL_EnCours::enStock, &CL_EnCours::Valeur, &CL_EnCours::APaie, &CL_EnCours::MPaie>;
using InitialStockLayout =
    RecordLayout<CL_StockIni, &CL_StockIni::No, Link{&CL_StockIni::Item, &CL_StockIni::NoItem},
                 &CL_StockIni::quantite, &CL_StockIni::prixRevient>;

// Takes out of V_AgriDefSim, without deleting them, the definitions of the farms
// about to be deleted; the others stay in their order, and NoX is kept.
void forgetDefinitionsOfFarms(DataSet& d) {
    std::vector<CL_AgriDefSim*> kept;
    for (CL_AgriDefSim* def : d.V_AgriDefSim) {
        bool ownedByFarm = false;
        for (CL_Agriculteur* agri : d.V_Agriculteur)
            if (agri->DefSim == def) ownedByFarm = true;
        if (!ownedByFarm) kept.push_back(def);
    }
    int noX = d.V_AgriDefSim.NoX;
    d.V_AgriDefSim.vide();
    for (CL_AgriDefSim* def : kept) d.V_AgriDefSim.ins(def);
    d.V_AgriDefSim.NoX = noX;
}

// ---------------------------------------------------------------- writing

void writeDefSim(BinaryWriter& w, const CL_AgriDefSim& d) {
    w.i32(d.An_0);
    w.i32(d.NbAnSim);
    w.i32(d.MDeb);
    w.i32(d.AnCalage);
    w.i32(d.TypeAlea);
    // The positions as a read leaves them (-1, never chosen, and 0 both mean none; no
    // product-quantity scenario is kept), so that a file read and written again keeps
    // its bytes.
    auto asRead = [&d](int CL_AgriDefSim::*field) { return d.*field == -1 ? 0 : d.*field; };
    for (auto field : TrendPositionFields) w.i32(asRead(field));
    for (auto field : ScenarioPositionFields) w.i32(field == &CL_AgriDefSim::NoSQProd ? 0 : asRead(field));
    w.outcomeChain(std::string_view(d.Chaine, strnlen(d.Chaine, kYears)));
}

void writeInventoryLine(BinaryWriter& w, const CL_InvAni& line) {
    InventoryHeadLayout::write(w, line);
    // The head-count at the end of year 10 is not stored.
    w.floats(line.effectif, kYears);
    w.elevenFloats(line.valeurInv);
    InventoryFlowsLayout::write(w, line);
    w.tenFloats(line.effMax);
    for (int a = 0; a < kYears; ++a) w.link(line.Atelier[a], line.NoAtelier[a]);
}

void writeHerd(BinaryWriter& w, const CL_Troupeau& herd) {
    w.link(herd.CatBestiaux, herd.NoCatBestiau);
    w.vector(herd.LesInvAni, writeInventoryLine);
    if (herd.LesInvAni.Nbelt == 0) return;
    w.i32(herd.LesMvt.Count());
    for (const CL_MvtAni* m : herd.LesMvt) {
        w.i32(m->Ligne);
        w.i32(m->DateMvt);
        w.i32(m->Type);
        w.i32(m->Effectif);
        w.f32(m->Info);
    }
}

// The years are written in groups: the first year not yet covered with every later
// year holding the very same program (or, like it, none), so a shared program is
// written once.
void writeFormula(BinaryWriter& w, const CL_Formule& f) {
    w.link(f.Item, f.No);
    w.i32(f.Nature);
    w.tenFloats(f.Valeur);
    w.u8(static_cast<uint8_t>(f.Origine));
    bool covered[kYears] = {};
    for (int y = 0; y < kYears; ++y) {
        if (covered[y]) continue;
        const CL_Prog* p = f.Prog[y];
        int32_t flags[kYears] = {};
        for (int z = y; z < kYears; ++z) {
            if (covered[z] || f.Prog[z] != p) continue;
            covered[z] = true;
            flags[z] = p ? 1 : -1;
        }
        if (!p) flags[0] = -1;
        w.tenInts(flags);
        if (p) writeProgram(w, p);
    }
}

void writeFixedAsset(BinaryWriter& w, const CL_Immo& i) {
    FixedAssetHeadLayout::write(w, i);
    w.f32(i.ValVente);
    w.link(i.Tva, i.NoTva);
}

void writeFarm(BinaryWriter& w, const DataSet& d, CL_Agriculteur& agri) {
    w.i32(agri.No);
    w.i32(static_cast<int32_t>(agri.LstCritere.size()));
    for (const CL_Item* value : agri.LstCritere) w.link(value, -1);
    w.text(agri.Nom);
    writeDefSim(w, *agri.DefSim);
    w.text(agri.Notes);
    w.u8(static_cast<uint8_t>(agri.EstVariante));
    ValueRowLayout::writeVector(w, agri.Assolement);
    ValueRowLayout::writeVector(w, agri.LesAnimaux);
    w.i32(agri.LesTroupeaux.Count());
    for (const CL_Troupeau* herd : agri.LesTroupeaux) writeHerd(w, *herd);
    PlantingLayout::writeVector(w, agri.LesPerennes);
    PlantingLayout::writeVector(w, agri.LesVivriers);
    ValueRowLayout::writeVector(w, agri.LesVariables);
    for (const auto* formulas : agri.formulaVectors()) w.vector(*formulas, writeFormula);
    LoanLTLayout::writeVector(w, agri.LesEmpruntsLT);
    LoanCTLayout::writeVector(w, agri.LesEmpruntsCT);
    SubsidyLayout::writeVector(w, agri.LesSubventions);
    PlacementLayout::writeVector(w, agri.LesPlacements);
    OverdraftLayout::writeVector(w, agri.LesOccc);
    w.vector(agri.LesMateriels, writeFixedAsset);
    // A farm holds one small-equipment row per simulated year, in the farm itself too.
    normaliseSmallEquipment(agri.LesPetitsMateriels, d.V_Tva);
    SmallEquipmentLayout::writeVector(w, agri.LesPetitsMateriels);
    SummaryLineLayout::writeVector(w, agri.LesEmpGlobaux);
    SummaryLineLayout::writeVector(w, agri.LesImmoGlobales);
    OutstandingLayout::writeVector(w, agri.LesCreances);
    OutstandingLayout::writeVector(w, agri.LesDettes);
    w.vector(agri.LesPolitiquesStockage,
             [](BinaryWriter& out, const CL_PolStock& p) { p.Ecrire(out); });
    InitialStockLayout::writeVector(w, agri.LesStocks);
    w.i32(agri.LesVentes.Count());
    for (const CL_QuantPrix* sale : agri.LesVentes) sale->Ecrire(w);
    w.vector(agri.LesRepartItem,
             [](BinaryWriter& out, const CL_ItemRepart& r) { r.Ecrire(out); });
    // The readers expect the settings only where distribution keys exist.
    if (d.V_Repart.Nbelt > 0) {
        w.i32(kSettingsMarker);
        w.i32(agri.PossibOcPlact ? 1 : 0);
        if (agri.PossibOcPlact) agri.PossibOcPlact->Ecrire(w);
    }
    const CL_TvaEntIni& tva = *agri.TvaIni;
    for (float v : {tva.TvaRecue, tva.TvaVersee, tva.AcompteAout, tva.AcompteNov, tva.AcompteFev,
                    tva.AcompteMai})
        w.f32(v);
    w.f32(agri.TresoIni);
    w.i32(agri.LstVariante.Count());
    for (const EntreeVariante* e : agri.LstVariante) w.link(e->Agri, e->No);
    // No count: the number of series entries follows from the years simulated. An
    // entry the list does not have yet is written as a number no farm holds.
    if (agri.DefSim->NbAnSim > kYears) {
        int n = agri.DefSim->NbAnSim / kYears;
        for (int k = 0; k < n; ++k) {
            if (agri.LstSerie && k < agri.LstSerie->Count())
                w.link((*agri.LstSerie)[k]->Agri, (*agri.LstSerie)[k]->No);
            else
                w.i32(kMissingSeriesFarm);
        }
    }
}

// ---------------------------------------------------------------- reading

}  // namespace

void readSimulationDefinition(BinaryReader& r, CL_AgriDefSim& d, const DataSet& data) {
    d.An_0 = r.i32();
    d.NbAnSim = r.i32();
    d.MDeb = r.i32();
    d.AnCalage = r.i32();
    d.TypeAlea = r.i32();
    for (auto field : TrendPositionFields) d.*field = r.i32();
    for (auto field : ScenarioPositionFields) d.*field = r.i32();
    std::string chain = r.outcomeChain();
    std::memset(d.Chaine, 0, sizeof d.Chaine);
    std::memcpy(d.Chaine, chain.data(), std::min(chain.size(), static_cast<size_t>(kYears)));
    for (auto field : TrendPositionFields)
        if (d.*field == -1) d.*field = 0;
    for (auto field : ScenarioPositionFields)
        if (d.*field == -1) d.*field = 0;
    // Deliberate: a product-quantity scenario never survives a write and a read.
    d.NoSQProd = 0;
    linkSimulationDefinition(d, data);
}

namespace {

// Reads the farm being built, field after field. Every reader returns false on
// damaged bytes (the BinaryReader then holds the message).
class FarmReader {
public:
    FarmReader(BinaryReader& r, ReadContext& ctx) : r_(r), ctx_(ctx), data_(ctx.data) {}

    std::unique_ptr<CL_Agriculteur> read();

private:
    // The layouts a formula list has had: 1 below 105 (nature given by the list,
    // an ignored text), 2 in 105 and 106 (a text with each program, a leading -1
    // ends the programs), 3 from 107 to 114 (an extra block after a formula whose
    // years all have no program), 4 the current one.
    enum class FormulaForm { WithText, WithProgramTexts, WithExtraBlock, Current };

    bool readCriteria(CL_Agriculteur& agri);
    void readDefSim(CL_AgriDefSim& d);
    bool readHerds(CL_Agriculteur& agri);
    bool readSingleHerd(CL_Agriculteur& agri);
    bool readAllFormulas(CL_Agriculteur& agri);
    bool readFormulas(const CL_Agriculteur& agri, CL_Vecteur<CL_Formule>& formulas, FormulaForm form, int listNature);
    std::unique_ptr<CL_Formule> readFormula(const CL_Agriculteur& agri, FormulaForm form, int listNature);
    bool readFinances(CL_Agriculteur& agri);
    bool skipOldInitialStocks(CL_Agriculteur& agri);
    bool readSubsidies(CL_Agriculteur& agri);
    bool readOverdrafts(CL_Vecteur<CL_Occc>& lines);
    bool readSmallEquipment(CL_Vecteur<CL_Petit>& rows);
    bool readSales(CL_Agriculteur& agri);
    bool readDistributions(CL_Agriculteur& agri);
    bool readVariantsAndSeries(CL_Agriculteur& agri);

    BinaryReader& r_;
    ReadContext& ctx_;
    DataSet& data_;
    const int version_ = ctx_.version;
};

CL_Valeur* readVariableRow(BinaryReader& r, const DataSet& d) {
    CL_Valeur* v = ValueRowLayout::readNew(r);
    v->NoAtelier = -1;
    v->Variable = d.V_Variable.trouve(v->NoVariable);
    return v;
}

// The animal kind and the activity of each year, found by number.
void linkInventoryLine(CL_InvAni& line, const DataSet& d) {
    line.Animal = d.V_Bestiaux.trouve(line.NoAnimal);
    for (int a = 0; a < kYears; ++a)
        line.Atelier[a] = line.NoAtelier[a] == -1 ? nullptr : d.V_Animaux.trouve(line.NoAtelier[a]);
}

// What both forms of inventory line hold from the head-counts on, with
// `inventoryValues` closing values, then the line linked. Fields 12 and 13
// (maximum head-counts, activity of each year) from 129; older lines keep no
// maximum and no activity.
void readInventoryYears(BinaryReader& r, CL_InvAni& line, const DataSet& d, int version, int inventoryValues) {
    r.floats(line.effectif, kYears);
    line.effectif[kYears] = 0;
    r.floats(line.valeurInv, inventoryValues);
    InventoryFlowsLayout::read(r, line);
    if (version >= 129) {
        r.tenFloats(line.effMax);
        r.tenInts(line.NoAtelier);
    }
    linkInventoryLine(line, d);
}

CL_InvAni* readInventoryLine(BinaryReader& r, const DataSet& d, int version) {
    auto line = std::make_unique<CL_InvAni>();
    InventoryHeadLayout::read(r, *line);
    readInventoryYears(r, *line, d, version, 11);
    return line.release();
}

// A line of the single herd of files 126 to 129: no breeding byte (the line stays
// breeding stock) and one unit inventory value for every year (ten of them in 126);
// from 127 the sale prices are the kind's price; from 129 closing inventory values
// for eleven years, maximum head-counts and activities as today.
CL_InvAni* readSingleHerdLine(BinaryReader& r, const DataSet& d, int version) {
    auto line = std::make_unique<CL_InvAni>();
    line->No = r.i32();
    line->NoAnimal = r.i32();
    float unitValue = r.f32();
    int unitValues = version >= 127 ? 11 : 10;
    for (int a = 0; a < unitValues; ++a) line->valInvUnitaire[a] = unitValue;
    readInventoryYears(r, *line, d, version, version >= 129 ? 11 : 10);
    if (version >= 127 && line->Animal)
        for (float& price : line->prixVenteUnitaire) price = line->Animal->Prix;
    return line.release();
}

// Movements follow a herd's lines only when it has some. Their last value is read
// as today's (a float), the files of every version storing it in four bytes.
bool readMovements(BinaryReader& r, CL_Troupeau& herd) {
    if (herd.LesInvAni.Nbelt == 0) return r.ok();
    int32_t moves = r.count(kMovementBytes, "mouvements");
    for (int32_t k = 0; k < moves && r.ok(); ++k) {
        int ligne = r.i32();
        int date = r.i32();
        int type = r.i32();
        int effectif = r.i32();
        float info = r.f32();
        herd.LesMvt.add(new CL_MvtAni(ligne, date, type, effectif, info));
    }
    return r.ok();
}

CL_Immo* readFixedAsset(BinaryReader& r, const DataSet& d, int version) {
    auto* i = new CL_Immo;
    FixedAssetHeadLayout::read(r, *i);
    if (version == 103) {
        // A byte and a number in place of the sale value, which keeps its default.
        r.u8();
        r.i32();
    } else {
        i->ValVente = r.f32();
    }
    i->NoTva = r.i32();
    i->Tva = d.V_Tva.trouve(i->NoTva);
    return i;
}

CL_PolStock* readStockPolicy(BinaryReader& r, const DataSet& d) {
    auto* p = new CL_PolStock;
    p->Lire(r, d.V_Produit);
    return p;
}

std::unique_ptr<CL_Agriculteur> FarmReader::read() {
    auto agri = std::make_unique<CL_Agriculteur>();
    takeFixedAssetRateOf(data_, *agri);
    BinaryReader& r = r_;
    agri->No = r.i32();
    if (!readCriteria(*agri)) return nullptr;
    agri->Nom = r.text();
    readDefSim(*agri->DefSim);
    // The first simulated years the calculation and the schedules count with.
    if (r.ok() && version_ >= 110)
        if (std::string why = firstYearRefusal(*agri); !why.empty()) {
            r.fail(why);
            return nullptr;
        }
    // A figure of the farm that is no number is told by the farm's name.
    const BinaryReader::PlaceName farmName = [&farm = *agri] { return farm.Nom; };
    const BinaryReader::Place place(r, farmName, agri->firstYear());
    agri->Notes = r.text();
    agri->EstVariante = static_cast<char>(r.u8());
    if (!r.ok()) return nullptr;
    if (!ValueRowLayout::readVector(r, agri->Assolement, "surfaces")) return nullptr;
    if (!ValueRowLayout::readVector(r, agri->LesAnimaux, "effectifs")) return nullptr;
    if (!readHerds(*agri)) return nullptr;
    if (!PlantingLayout::readVector(r, agri->LesPerennes, "pérennes")) return nullptr;
    // Pluriannual crops from 113.
    if (version_ >= 113 && !PlantingLayout::readVector(r, agri->LesVivriers, "vivriers")) return nullptr;
    if (!r.vector(agri->LesVariables, ValueRowLayout::kMinBytes, "variables",
                  [this](BinaryReader& in) { return readVariableRow(in, data_); }))
        return nullptr;
    if (!readAllFormulas(*agri)) return nullptr;
    // Before 103 nothing is stored between the formulas and the variants: the
    // farm has no financial rows, not even its ten rows of small equipment.
    if (version_ >= 103 && !readFinances(*agri)) return nullptr;
    if (!readVariantsAndSeries(*agri)) return nullptr;
    return r.ok() ? std::move(agri) : nullptr;
}

bool FarmReader::readFinances(CL_Agriculteur& agri) {
    BinaryReader& r = r_;
    const int v = version_;
    if (!LoanLTLayout::readVector(r, agri.LesEmpruntsLT, "emprunts LT")) return false;
    if (!LoanCTLayout::readVector(r, agri.LesEmpruntsCT, "emprunts CT")) return false;
    if (!readSubsidies(agri)) return false;
    if (!PlacementLayout::readVector(r, agri.LesPlacements, "placements")) return false;
    if (!readOverdrafts(agri.LesOccc)) return false;
    if (!r.vector(agri.LesMateriels, kFixedAssetMinBytes, "immobilisations",
                  [this, v](BinaryReader& in) { return readFixedAsset(in, data_, v); }))
        return false;
    if (!readSmallEquipment(agri.LesPetitsMateriels)) return false;
    if (!SummaryLineLayout::readVector(r, agri.LesEmpGlobaux, "lignes de financement")) return false;
    if (!SummaryLineLayout::readVector(r, agri.LesImmoGlobales, "lignes d'immobilisations")) return false;
    // Receivables and payables from 124, stock policies from 126, initial stocks
    // from 124 (123 held an older form of them), sales from 126.
    if (v >= 124) {
        if (!OutstandingLayout::readVector(r, agri.LesCreances, "créances")) return false;
        if (!OutstandingLayout::readVector(r, agri.LesDettes, "dettes")) return false;
    }
    if (v >= 126 && !r.vector(agri.LesPolitiquesStockage, kStockPolicyBytes,
                              "politiques de stockage",
                              [this](BinaryReader& in) { return readStockPolicy(in, data_); }))
        return false;
    if (v >= 124) {
        if (!InitialStockLayout::readVector(r, agri.LesStocks, "stocks initiaux")) return false;
    } else if (v == 123 && !skipOldInitialStocks(agri)) {
        return false;
    }
    if (v >= 126 && !readSales(agri)) return false;
    if (v >= 129 && !readDistributions(agri)) return false;
    // Initial VAT and treasury from 117; before, both are zero.
    if (v >= 117) {
        CL_TvaEntIni& tva = *agri.TvaIni;
        for (float* value : {&tva.TvaRecue, &tva.TvaVersee, &tva.AcompteAout, &tva.AcompteNov,
                             &tva.AcompteFev, &tva.AcompteMai})
            *value = r.f32();
        agri.TresoIni = r.f32();
    }
    return r.ok();
}

// Version 123 stored initial stocks in a form no longer known: only the next
// number is kept, the list stays empty.
bool FarmReader::skipOldInitialStocks(CL_Agriculteur& agri) {
    int32_t n = r_.count(kOldStockBytes, "stocks initiaux anciens");
    agri.LesStocks.NoX = r_.i32();
    for (int32_t k = 0; k < n && r_.ok(); ++k) {
        int32_t numbers[4];
        float values[kYears];
        r_.ints(numbers, 4);
        r_.floats(values, kYears);
    }
    return r_.ok();
}

// Each classification value is taken once, and only when it exists.
bool FarmReader::readCriteria(CL_Agriculteur& agri) {
    data_.V_TypeZone.marquer('N');
    int32_t n = r_.count(4, "critères");
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        int32_t no = r_.i32();
        CL_Item* value = data_.V_TypeZone.trouve(no);
        if (!r_.ok() || !value || value->Flag != 'N') continue;
        agri.LstCritere.push_back(value);
        value->Flag = 'O';
    }
    return r_.ok();
}

void FarmReader::readDefSim(CL_AgriDefSim& d) {
    if (version_ >= 111) {
        readSimulationDefinition(r_, d, data_);
        return;
    }
    if (version_ < 110) {
        // No definition stored: ten years from the first month, no variation.
        d.NbAnSim = kYears;
        d.MDeb = 1;
        d.AnCalage = 0;
        d.TypeAlea = 0;
        return;
    }
    // Version 110: the first five fields, five positions whose meaning changed
    // since, and the chain; no variation is kept and nothing is linked.
    d.An_0 = r_.i32();
    d.NbAnSim = r_.i32();
    d.MDeb = r_.i32();
    d.AnCalage = r_.i32();
    r_.i32();
    d.TypeAlea = 0;
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) r_.i32();
    std::string chain = r_.outcomeChain();
    std::memset(d.Chaine, 0, sizeof d.Chaine);
    std::memcpy(d.Chaine, chain.data(), std::min(chain.size(), static_cast<size_t>(kYears)));
    for (auto field : TrendPositionFields) d.*field = -1;
    for (auto field : ScenarioPositionFields) d.*field = 0;
}

bool FarmReader::readHerds(CL_Agriculteur& agri) {
    if (version_ >= 126 && version_ <= 129) return readSingleHerd(agri);
    const int v = version_;
    const size_t lineBytes = v >= 129 ? kInventoryLineBytes : kOldInventoryLineBytes;
    int32_t n = r_.count(kHerdMinBytes, "troupeaux");
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        auto herd = std::make_unique<CL_Troupeau>();
        herd->NoCatBestiau = r_.i32();
        herd->CatBestiaux = data_.V_CatBestiaux.trouve(herd->NoCatBestiau);
        if (!r_.vector(herd->LesInvAni, lineBytes, "lignes d'inventaire",
                       [this, v](BinaryReader& in) { return readInventoryLine(in, data_, v); }))
            return false;
        if (!readMovements(r_, *herd)) return false;
        agri.LesTroupeaux.add(herd.release());
    }
    return r_.ok();
}

// Files 126 to 129 hold one herd per farm and no count: its category number, or
// -1 for a herd to be put in the first herd category when it has lines.
bool FarmReader::readSingleHerd(CL_Agriculteur& agri) {
    const int v = version_;
    int32_t k = r_.i32();
    auto herd = std::make_unique<CL_Troupeau>();
    if (k != kSingleHerdWithoutCategory) {
        herd->NoCatBestiau = k;
        herd->CatBestiaux = data_.V_CatBestiaux.trouve(k);
    }
    if (!r_.vector(herd->LesInvAni, kSingleHerdLineBytes, "lignes d'inventaire",
                   [this, v](BinaryReader& in) { return readSingleHerdLine(in, data_, v); }))
        return false;
    if (!readMovements(r_, *herd)) return false;
    if (k == kSingleHerdWithoutCategory) {
        if (herd->LesInvAni.Nbelt == 0) return true;  // an empty herd is no herd
        if (data_.V_CatBestiaux.Nbelt == 0) {
            // Nowhere to put it: dropped, and said so, rather than kept without category.
            logOf(ctx_).add(io::readText(io::read_text::kHerdWithoutCategory, {shell::textArg(agri.Nom)}));
            ctx_.showLog = true;
            return true;
        }
        herd->CatBestiaux = data_.V_CatBestiaux[0];
        herd->NoCatBestiau = herd->CatBestiaux->No;
    }
    agri.LesTroupeaux.add(herd.release());
    return true;
}

// The nine formula lists in the layout of the file's version. Externalities came
// in 102; versions 102 to 104 hold them twice, in the first form and then in the
// second, which replaces it.
bool FarmReader::readAllFormulas(CL_Agriculteur& agri) {
    const int v = version_;
    FormulaForm form = v < 105   ? FormulaForm::WithText
                       : v < 107 ? FormulaForm::WithProgramTexts
                       : v < 115 ? FormulaForm::WithExtraBlock
                                 : FormulaForm::Current;
    // Natures of the seven lists, for the first form which does not store them.
    const int natures[] = {0, 1, 9, 5, 6, 10, 11};
    std::vector<CL_Vecteur<CL_Formule>*> lists = agri.formulaVectors();
    for (size_t k = 0; k < 7; ++k)
        if (!readFormulas(agri, *lists[k], form, natures[k])) return false;
    if (v < 107) {
        // Four numbers of no use any more close the seven lists.
        for (int k = 0; k < 4; ++k) r_.i32();
        if (!r_.ok()) return false;
    }
    // Both externality lists take nature 3 in the first form, as the file gives none.
    constexpr int kNatureExternality = 3;
    CL_Vecteur<CL_Formule>& positive = *lists[7];
    CL_Vecteur<CL_Formule>& negative = *lists[8];
    if (v == 101) return true;
    if (v <= 104) {
        // The order of the doubled lists is read as positive, negative, twice.
        if (!readFormulas(agri, positive, FormulaForm::WithText, kNatureExternality)) return false;
        if (!readFormulas(agri, negative, FormulaForm::WithText, kNatureExternality)) return false;
    }
    FormulaForm externalities = v < 107 ? FormulaForm::WithProgramTexts : FormulaForm::Current;
    return readFormulas(agri, positive, externalities, kNatureExternality) &&
           readFormulas(agri, negative, externalities, kNatureExternality);
}

// Rows whose item cannot be found are read and dropped.
bool FarmReader::readFormulas(const CL_Agriculteur& agri, CL_Vecteur<CL_Formule>& formulas, FormulaForm form,
                              int listNature) {
    formulas.purge();
    int32_t n = r_.count(kFormulaMinBytes, "formules");
    int32_t noX = r_.i32();
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        r_.at("formules", i);
        std::unique_ptr<CL_Formule> f = readFormula(agri, form, listNature);
        if (!r_.ok()) return false;
        if (f && f->Item) formulas.ins(f.release());
    }
    formulas.NoX = noX;
    return r_.ok();
}

std::unique_ptr<CL_Formule> FarmReader::readFormula(const CL_Agriculteur& agri, FormulaForm form, int listNature) {
    const bool withTexts = form == FormulaForm::WithText || form == FormulaForm::WithProgramTexts;
    auto f = std::make_unique<CL_Formule>();
    f->No = r_.i32();
    if (form == FormulaForm::WithText) {
        f->Nature = listNature;
        r_.text();
    } else {
        f->Nature = r_.i32();
    }
    r_.tenFloats(f->Valeur);
    f->Origine = static_cast<char>(r_.u8());
    // One group per year not yet covered when its turn comes.
    bool covered[kYears] = {};
    bool firstGroupAllNone = false;
    for (int y = 0; y < kYears && r_.ok(); ++y) {
        if (covered[y]) continue;
        int32_t flags[kYears];
        r_.tenInts(flags);
        if (!r_.ok()) return nullptr;
        if (y == 0) firstGroupAllNone = std::all_of(flags, flags + kYears,
                                                    [](int32_t flag) { return flag == -1; });
        if (flags[0] == -1) {
            // The older forms end the programs at the first group without one.
            for (int z = y; z < kYears; ++z) {
                if (withTexts ? covered[z] : flags[z] != -1) continue;
                f->replaceProgram(z, nullptr);
                covered[z] = true;
            }
            continue;
        }
        if (withTexts) r_.text();  // the program's source, rebuilt from its nodes
        std::unique_ptr<CL_Prog> p = readProgram(r_, [&] {
            // The farm, the item (its number when the dictionary lacks it) and the first year the program serves.
            const CL_Vecteur<CL_Item>* items = itemsOfNature(data_, f->Nature);
            const CL_Item* item = items ? items->trouve(f->No) : nullptr;
            const int first = static_cast<int>(std::find(flags, flags + kYears, 1) - flags);
            return agri.Nom + ", " + (item ? item->Nom : std::to_string(f->No)) + ", " +
                   std::to_string(agri.firstYear() + std::min(first, kYears - 1));
        });
        if (!p) return nullptr;
        bool used = false;
        for (int z = 0; z < kYears; ++z) {
            if (flags[z] != 1) continue;
            f->replaceProgram(z, p.get());
            covered[z] = true;
            used = true;
        }
        if (used) p.release();
    }
    // The extra block follows whenever the first group leaves every year without
    // program, whether the row is kept or not: skipping it only for kept rows
    // would read the rest of the file from the wrong place.
    if (form == FormulaForm::WithExtraBlock && firstGroupAllNone) {
        char block[kFormulaExtraBlockBytes];
        r_.raw(block, sizeof block);
    }
    if (!r_.ok()) return nullptr;
    CL_Vecteur<CL_Item>* items = itemsOfNature(data_, f->Nature);
    if (!items)
        dialogsOf(ctx_).message(kUnknownFormulaNature, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    else
        f->Item = items->trouve(f->No);
    return f;
}

// A large subsidy keeps its amount: the line in the log only asks for a check.
bool FarmReader::readSubsidies(CL_Agriculteur& agri) {
    if (!SubsidyLayout::readVector(r_, agri.LesSubventions, "subventions")) return false;
    for (CL_Sub* s : agri.LesSubventions) {
        if (s->Montant <= kSuspiciousSubsidy) continue;
        logOf(ctx_).add(io::readText(io::read_text::kLargeSubsidy, {shell::textArg(agri.Nom)}));
        ctx_.showLog = true;
    }
    return true;
}

// One overdraft line per simulated year: lines beyond the tenth are read and dropped.
bool FarmReader::readOverdrafts(CL_Vecteur<CL_Occc>& lines) {
    lines.purge();
    int32_t n = r_.count(OverdraftLayout::kMinBytes, "lignes d'ouverture de crédit");
    int32_t noX = r_.i32();
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        std::unique_ptr<CL_Occc> line(OverdraftLayout::readNew(r_));
        if (r_.ok() && lines.Nbelt < kMaxOverdraftLines) lines.ins(line.release());
    }
    lines.NoX = noX;
    return r_.ok();
}

bool FarmReader::readSmallEquipment(CL_Vecteur<CL_Petit>& rows) {
    if (!SmallEquipmentLayout::readVector(r_, rows, "petit matériel")) return false;
    for (CL_Petit* row : rows) row->Tva = data_.V_Tva.trouve(row->NoTva);
    normaliseSmallEquipment(rows, data_.V_Tva);
    return true;
}

bool FarmReader::readSales(CL_Agriculteur& agri) {
    int32_t n = r_.count(kSaleBytes, "ventes");
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        auto sale = std::make_unique<CL_QuantPrix>();
        sale->Lire(r_, data_.V_Produit);
        if (r_.ok() && sale->Item) agri.LesVentes.add(sale.release());
    }
    return r_.ok();
}

bool FarmReader::readDistributions(CL_Agriculteur& agri) {
    agri.LesRepartItem.purge();
    int32_t n = r_.count(kItemRepartBytes, "répartitions");
    agri.LesRepartItem.NoX = readNumberingStart(r_, n);
    CL_ItemRepart* smallEquipment = nullptr;
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        auto row = std::make_unique<CL_ItemRepart>();
        if (!row->Lire(r_, data_.V_Repart)) return false;
        if (row->NoFamille == CL_Agriculteur::kNaturePetitMateriel) smallEquipment = row.get();
        agri.LesRepartItem.insNouveau(row.release());
    }
    if (!r_.ok()) return false;
    if (smallEquipment && agri.QVPetitMateriel) agri.QVPetitMateriel->Repart = smallEquipment;
    if (data_.V_Repart.Nbelt > 0) {
        r_.i32();  // the block's marker
        int32_t present = r_.i32();
        if (!r_.ok()) return false;
        delete agri.PossibOcPlact;
        agri.PossibOcPlact = nullptr;
        if (present == 1) {
            auto settings = std::make_unique<CL_PossibOcPlact>();
            settings->Lire(r_);
            if (!r_.ok()) return false;
            agri.PossibOcPlact = settings.release();
        }
    }
    return r_.ok();
}

// The numbers only: the farms are found once every farm is read.
bool FarmReader::readVariantsAndSeries(CL_Agriculteur& agri) {
    int32_t n = r_.count(4, "variantes");
    for (int32_t i = 0; i < n && r_.ok(); ++i) {
        int32_t no = r_.i32();
        if (r_.ok()) agri.LstVariante.add(new EntreeVariante(no, nullptr));
    }
    if (!r_.ok()) return false;
    if (agri.DefSim->NbAnSim <= kYears) return true;
    int n2 = agri.DefSim->NbAnSim / kYears;
    if (static_cast<size_t>(n2) > r_.remaining() / 4) {
        r_.fail(io::readText(io::read_text::kSimulatedYears,
                             {shell::integerArg(agri.DefSim->NbAnSim), shell::integerArg(static_cast<long long>(r_.offset()))}));
        return false;
    }
    auto series = std::make_unique<OwnedList<EntreeVariante>>();
    for (int k = 0; k < n2; ++k) series->add(new EntreeVariante(r_.i32(), nullptr));
    if (!r_.ok()) return false;
    delete agri.LstSerie;
    agri.LstSerie = series.release();
    return true;
}

}  // namespace

void writeFarms(io::BinaryWriter& w, DataSet& d) {
    w.text(d.Document.NotesAgri);
    w.i32(d.V_Agriculteur.Nbelt);
    // As reading sets it: a farm deleted last leaves its number to the next farm made
    // after a read, never to one made while the program runs, whose windows may still
    // compare it with the number of the farm they held.
    w.i32(nextFarmNumberRead(d));
    for (CL_Agriculteur* agri : d.V_Agriculteur) writeFarm(w, d, *agri);
    // A set's total farm is no farm of the file: reading would take another for it.
    w.link(d.V_Agriculteur.indexOf(d.AgriEnCours) >= 0 ? d.AgriEnCours : nullptr, kNoFarm);
}

bool readFarms(io::BinaryReader& r, ReadContext& ctx) {
    if (!requireKnownVersion(r, ctx)) return false;
    DataSet& d = ctx.data;
    if (ctx.version >= 132) d.Document.NotesAgri = r.text();
    d.AgriEnCours = nullptr;
    forgetDefinitionsOfFarms(d);
    d.V_Agriculteur.purge();
    int32_t n = r.count(kFarmMinBytes, "agriculteurs");
    int32_t noX = r.i32();
    if (!r.ok()) return false;
    FarmReader reader(r, ctx);
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<CL_Agriculteur> agri = reader.read();
        if (!agri || !r.ok()) return false;
        // Files older than 110 stored no definitions: none is entered.
        if (ctx.version >= 110) d.V_AgriDefSim.insNouveau(agri->DefSim);
        d.V_Agriculteur.ins(agri.release());
    }
    d.V_Agriculteur.NoX = noX;
    int32_t current = r.i32();
    if (!r.ok()) return false;
    d.AgriEnCours = current == kNoFarm ? nullptr : d.V_Agriculteur.trouve(current);
    verifyFarmNumbers(d, dialogsOf(ctx));
    return true;
}

}  // namespace tarvel::datafile
