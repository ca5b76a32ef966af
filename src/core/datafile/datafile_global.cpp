// The global sections of the farm data file: notes, dictionary, activities,
// output definitions, variation sets, calendars, conversions and distribution keys.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "common/error_log.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/read_texts.h"
#include "model/record_layout.h"
#include "datafile/datafile_program.h"
#include "datafile/datafile_old.h"
#include "datafile/datafile_records.h"
#include "datafile/datafile_sections.h"

namespace tarvel::datafile {

namespace {

constexpr int kMaxPhases = 40;
constexpr int kOldSpeciesPhases = 14;
constexpr int kNaturePerennial = 16;
constexpr int kLayoutTitle = CL_Elt::LayoutTitle;

// Smallest size of each record, so that a count is checked against the bytes left.
constexpr size_t kSpeciesBytes = 4 + 5 + 12 + 4 * kMaxPhases;
constexpr size_t kActivityBytes = 4 + 5 + 20 + 5 + 6 * 8 + 2 * 8 + 8 + 2 + 8;
constexpr size_t kLineBytes = 16;
constexpr size_t kLabourBytes = 20;
constexpr size_t kStateBytes = 5 + 5 + 8 + 8;
constexpr size_t kEltBytes = 24;
constexpr size_t kIndicatorBytes = 5 + 5 + 16 + 8;
constexpr size_t kCalendarBytes = 4 + 5 + 5 + 8;
constexpr size_t kConversionBytes = 4 + 5 + 12 + 80;
constexpr size_t kRepartBytes = 4 + 5 + 8;

// The records stored field by field, in file order; what a version adds or
// leaves out is read around them.
using io::RecordLayout;
using UnitLayout = RecordLayout<CL_SystemeUnite, &CL_SystemeUnite::No, &CL_SystemeUnite::UUt, &CL_SystemeUnite::UTrans,
                                &CL_SystemeUnite::UGlobal, &CL_SystemeUnite::Ratio21, &CL_SystemeUnite::Ratio32>;
using TvaLayout = RecordLayout<CL_Tva, &CL_Tva::No, &CL_Tva::Nom, &CL_Tva::Taux>;
// The notes follow from 132.
using CategoryHeadLayout = RecordLayout<CL_Categorie, &CL_Categorie::No, &CL_Categorie::Nom>;
// The numbers, not the links: a link set for display only (a charge shown with
// the first VAT rate) must not change what is stored.
using ItemLayout = RecordLayout<CL_Item, &CL_Item::No, &CL_Item::Nom, &CL_Item::NoCategorie, &CL_Item::NoSysteme,
                                &CL_Item::NoTva, &CL_Item::Prix>;
// The inventory value follows from 130, the kinds given from 128.
using AnimalHeadLayout = RecordLayout<CL_Bestiaux, &CL_Bestiaux::No, &CL_Bestiaux::Nom, &CL_Bestiaux::NoCategorie,
                                      &CL_Bestiaux::NoOrigine, &CL_Bestiaux::NoTva, &CL_Bestiaux::Prix>;
using AnimalGivesLayout = RecordLayout<CL_Bestiaux, &CL_Bestiaux::Donne, &CL_Bestiaux::DonnePcent>;
using AdvanceLayout = RecordLayout<CL_EEF, &CL_EEF::Debut, &CL_EEF::Fin, &CL_EEF::Valeur>;
// The phases follow.
using SpeciesHeadLayout =
    RecordLayout<CL_Espece, &CL_Espece::No, &CL_Espece::Nom, &CL_Espece::DebAmor, &CL_Espece::DurAmor>;
// After the name and the notes (from 131); the unit system (from 130) and the
// program follow.
using IndicatorNumbersLayout =
    RecordLayout<CL_Indicateur, &CL_Indicateur::No, &CL_Indicateur::NoCategorie, &CL_Indicateur::Type>;
// Ten factors each way follow: the eleventh is not stored.
using ConversionHeadLayout =
    RecordLayout<CL_Conversion, &CL_Conversion::No, &CL_Conversion::Nom, &CL_Conversion::NoBase,
                 &CL_Conversion::NoSortie, &CL_Conversion::APartirDe>;
// The precision and colour follow from 134, then a title line's text.
using EltHeadLayout = RecordLayout<CL_Elt, &CL_Elt::No, &CL_Elt::Nature, &CL_Elt::NoCateg, &CL_Elt::NoItemElt>;
using EltDisplayLayout = RecordLayout<CL_Elt, &CL_Elt::Digits, &CL_Elt::Couleur>;
using PeriodLayout = RecordLayout<CL_Periode, &CL_Periode::No, &CL_Periode::Nom, &CL_Periode::JDeb, &CL_Periode::MDeb,
                                  &CL_Periode::JFin, &CL_Periode::MFin, &CL_Periode::PcentDispo, &CL_Periode::HpJ>;

using ItemsOf = CL_Vecteur<CL_Item> DataSet::*;

// The groups whose categories came in 108: structure charges (whose items came
// in 109), sundry receipts and expenses, family receipts and expenses.
struct SingleCategoryGroup {
    CL_Vecteur<CL_Categorie> DataSet::*categories;
    ItemsOf items;
    int itemsSince;
};
constexpr SingleCategoryGroup kSingleCategoryGroups[] = {{&DataSet::V_CatChStruct, &DataSet::V_Chstruct, 109},
                                                        {&DataSet::V_CatRecDiv, &DataSet::V_Recdiv, 0},
                                                        {&DataSet::V_CatDepDiv, &DataSet::V_DepDiv, 0},
                                                        {&DataSet::V_CatRecFam, &DataSet::V_RecFam, 0},
                                                        {&DataSet::V_CatDepFam, &DataSet::V_DepFam, 0}};

// The trends and scenarios in file order, with the items their lines refer to:
// price trends from 106, quantity trends from 108.
struct TrendSection {
    CL_Vecteur<CL_Tendance> DataSet::*trends;
    ItemsOf items;
    int since;
};
constexpr TrendSection kTrendSections[] = {
    {&DataSet::V_TendPrixProd, &DataSet::V_Produit, 106},   {&DataSet::V_TendPrixCharge, &DataSet::V_Charge, 106},
    {&DataSet::V_ScenPrixProd, &DataSet::V_Produit, 106},   {&DataSet::V_ScenPrixCharge, &DataSet::V_Charge, 106},
    {&DataSet::V_TendQProd, &DataSet::V_Produit, 108},      {&DataSet::V_TendQCharge, &DataSet::V_Charge, 108},
    {&DataSet::V_ScenQProd, &DataSet::V_Produit, 108},      {&DataSet::V_ScenQCharge, &DataSet::V_Charge, 108},
    {&DataSet::V_TendQExt, &DataSet::V_Externalite, 108},   {&DataSet::V_ScenQExt, &DataSet::V_Externalite, 108}};

// ================================================================ writing

void writeUnits(BinaryWriter& w, DataSet& d) {
    d.V_SystemeUnite.marquer('O');
    UnitLayout::writeVector(w, d.V_SystemeUnite);
    w.link(d.SysMonnaie, 0);
    w.text(d.Document.NotesSysUnite);
}

void writeTva(BinaryWriter& w, DataSet& d) {
    d.V_Tva.marquer('O');
    TvaLayout::writeVector(w, d.V_Tva);
    w.link(d.TvaDefaut, 0);
    // Written even without a default rate, so that the fixed-asset rate is never lost.
    w.link(d.TvaImmo, 0);
}

void writeCategories(BinaryWriter& w, CL_Vecteur<CL_Categorie>& v) {
    v.marquer('O');
    w.vector(v, [](BinaryWriter& out, const CL_Categorie& c) {
        CategoryHeadLayout::write(out, c);
        out.text(c.Notes);
    });
}

void writeItems(BinaryWriter& w, CL_Vecteur<CL_Item>& v) {
    v.marquer('O');
    ItemLayout::writeVector(w, v);
}

// A dictionary part: its categories, then its items.
void writeCategorisedItems(BinaryWriter& w, CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_Item>& items) {
    writeCategories(w, categories);
    writeItems(w, items);
}

void writeAnimals(BinaryWriter& w, DataSet& d) {
    d.V_Bestiaux.marquer('O');
    w.vector(d.V_Bestiaux, [](BinaryWriter& out, const CL_Bestiaux& b) {
        AnimalHeadLayout::write(out, b);
        out.f32(b.ValInv);
        AnimalGivesLayout::write(out, b);
    });
}

void writeSpecies(BinaryWriter& w, DataSet& d) {
    w.text(d.Document.NotesEspece);
    d.V_Espece.marquer('O');
    w.vector(d.V_Espece, [](BinaryWriter& out, const CL_Espece& e) {
        SpeciesHeadLayout::write(out, e);
        out.i32(std::clamp(e.NbPhase, 0, kMaxPhases));
        out.ints(e.Phase, CL_Espece::kMaxPhases);
    });
}

// Exactly n values: missing ones are written as 0, so the reader, which reads
// n values per line, always stays in step.
void writePhaseValues(BinaryWriter& w, const float* values, size_t available, int n) {
    for (int p = 0; p < n; ++p)
        w.f32(static_cast<size_t>(p) < available ? values[p] : 0.0f);
}

void writeLines(BinaryWriter& w, const CL_Vecteur<CL_ItemParAtelier>& v, int nbPhase) {
    w.vector(v, [nbPhase](BinaryWriter& out, const CL_ItemParAtelier& l) {
        out.i32(l.No);
        out.i32(l.NoItem);
        out.i32(l.NoCharge);
        out.i32(l.NoProduit);
        writePhaseValues(out, l.Valeurs.data(), l.Valeurs.size(), nbPhase);
    });
}

void writeActivity(BinaryWriter& w, const CL_Atelier& a) {
    int n = std::clamp(a.NbPhase, 0, kMaxPhases);
    w.i32(a.No);
    w.text(a.Nom);
    w.i32(a.Nature);
    w.i32(a.NoEspece);
    w.i32(n);
    w.i32(a.NoCategorie);
    w.i32(a.Derobe == 1 ? 1 : 0);
    w.text(a.Notes);
    writeLines(w, a.V_Produit, n);
    writeLines(w, a.V_Charge, n);
    writeLines(w, a.V_ChargeVolume, n);
    writeLines(w, a.V_Externalite, n);
    writePhaseValues(w, a.PiedHa, kMaxPhases, n);
    writeLines(w, a.V_ProdPied, n);
    writeLines(w, a.V_ChPied, n);
    AdvanceLayout::writeVector(w, a.V_EEF);
    w.vector(a.V_BesTrav, [](BinaryWriter& out, const CL_BesTrav& b) { b.Ecrire(out); });
    w.i32(a.DebAmor);
    w.i32(a.DurAmor);
    w.u8(a.PImmoExiste == 1 ? 1 : 0);
    if (a.PImmoExiste == 1) writePhaseValues(w, a.PImmo.data(), a.PImmo.size(), n);
    w.u8(a.PImmoFamExiste == 1 ? 1 : 0);
    if (a.PImmoFamExiste == 1) writePhaseValues(w, a.PImmoFam.data(), a.PImmoFam.size(), n);
    w.f32(a.ValInvRepro);
    w.f32(a.ValInvAutre);
}

void writeActivities(BinaryWriter& w, CL_Vecteur<CL_Atelier>& v) {
    v.marquer('O');
    w.vector(v, [](BinaryWriter& out, const CL_Atelier& a) { writeActivity(out, a); });
}

void writeChosenKinds(BinaryWriter& w, const DataSet& d) {
    const std::vector<int>& kinds = d.Document.ChosenClassificationKinds;
    w.list(kinds, [](BinaryWriter& out, int no) { out.i32(no); });
}

void writeStates(BinaryWriter& w, const CL_Vecteur<CL_EtatSortie>& v) {
    w.vector(v, [](BinaryWriter& out, const CL_EtatSortie& s) {
        out.text(s.Nom);
        out.text(s.Notes);
        out.i32(s.No);
        out.i32(s.NoCategorie);
        static const CL_Vecteur<CL_Elt> kNoElements;
        out.vector(s.LesElts ? *s.LesElts : kNoElements, [](BinaryWriter& o, const CL_Elt& e) {
            EltHeadLayout::write(o, e);
            EltDisplayLayout::write(o, e);
            if (e.NoItemElt == kLayoutTitle) o.titleBytes(e.Nom);
        });
    });
}

void writeCategorisedStates(BinaryWriter& w, CL_Vecteur<CL_Categorie>& categories,
                            const CL_Vecteur<CL_EtatSortie>& states) {
    writeCategories(w, categories);
    writeStates(w, states);
}

void writeIndicators(BinaryWriter& w, const DataSet& d) {
    w.vector(d.V_Indicateur, [](BinaryWriter& out, const CL_Indicateur& i) {
        out.text(i.Nom);
        out.text(i.Notes);
        IndicatorNumbersLayout::write(out, i);
        out.i32(i.NoSysteme);
        writeProgram(out, i.Prog);
    });
}

void writeCalendars(BinaryWriter& w, const DataSet& d) {
    w.vector(d.V_Calendrier, [](BinaryWriter& out, const CL_Calendrier& c) {
        out.i32(c.No);
        out.text(c.Nom);
        out.text(c.Notes);
        PeriodLayout::writeVector(out, c.V_Periode);
    });
}

void writeConversions(BinaryWriter& w, const DataSet& d) {
    w.vector(d.V_Conversion, [](BinaryWriter& out, const CL_Conversion& c) {
        ConversionHeadLayout::write(out, c);
        out.floats(c.FVE, 10);
        out.floats(c.EVF, 10);
    });
    w.link(d.ConversionEnCours, -1);
}

// ================================================================ reading

// Gives NoX the value max(No) + 1 where a stored number is not below it, so that
// a new element never takes a number in use.
template <class T>
bool raiseNoX(BinaryReader& r, CL_Vecteur<T>& v, const char* what) {
    if (!requireNumbersBelowMax(r, v, what)) return false;
    for (T* e : v)
        if (e->No >= v.NoX) v.NoX = e->No + 1;
    return true;
}

// A vector of records stored in `Layout`, whose default record (the currency, the
// default VAT rate) files older than 104 mark with a flag after each record:
// readFlag(reader, record) reads it and says whether it is set. Gives the first
// record so marked; null when none, or from 104, where the flags are not stored.
template <class Layout, class T, class ReadFlag>
T* readWithOldDefaultFlags(BinaryReader& r, CL_Vecteur<T>& v, int version, const char* what, ReadFlag readFlag) {
    const bool flagPerRecord = version < 104;
    T* first = nullptr;
    readVector(r, v, Layout::kMinBytes, what, [&](BinaryReader& in) {
        auto e = std::make_unique<T>();
        Layout::read(in, *e);
        if (flagPerRecord && readFlag(in, *e) && in.ok() && !first) first = e.get();
        return e;
    });
    return r.ok() ? first : nullptr;
}

bool readUnits(BinaryReader& r, DataSet& d, int version) {
    // Before 104 the first unit marked '*' is the currency; no marked unit, no currency.
    CL_SystemeUnite* marked = readWithOldDefaultFlags<UnitLayout>(
        r, d.V_SystemeUnite, version, "systèmes d'unités",
        [](BinaryReader& in, CL_SystemeUnite&) { return in.u8() == '*'; });
    const bool markerPerUnit = version < 104;
    int currency = markerPerUnit ? 0 : r.i32();
    if (version >= 132) d.Document.NotesSysUnite = r.text();
    if (!r.ok()) return false;
    if (markerPerUnit) {
        d.SysMonnaie = marked;
    } else {
        d.SysMonnaie = d.V_SystemeUnite.trouve(currency);
        if (!d.SysMonnaie && d.V_SystemeUnite.Nbelt > 0) d.SysMonnaie = d.V_SystemeUnite[0];
    }
    for (CL_SystemeUnite* s : d.V_SystemeUnite) s->Monnaie = 'N';
    if (d.SysMonnaie) d.SysMonnaie->Monnaie = 'O';
    return true;
}

bool readTva(BinaryReader& r, DataSet& d, int version) {
    // Before 104 each rate ends with a flag, 1 on the default rate, which is
    // also the rate of fixed assets.
    CL_Tva* flagged = readWithOldDefaultFlags<TvaLayout>(r, d.V_Tva, version, "taux de TVA",
                                                         [](BinaryReader& in, CL_Tva& t) {
                                                             t.Defaut = in.i32() == 1 ? 1 : 0;
                                                             return t.Defaut == 1;
                                                         });
    if (version < 104) {
        if (!r.ok()) return false;
        d.TvaDefaut = flagged;
        d.TvaImmo = d.TvaDefaut;
        return true;
    }
    int defaut = r.i32();
    int immo = r.i32();
    if (!r.ok()) return false;
    d.TvaDefaut = d.V_Tva.trouve(defaut);
    d.TvaImmo = d.V_Tva.trouve(immo);
    return true;
}

bool readCategories(BinaryReader& r, CL_Vecteur<CL_Categorie>& v, int version) {
    const bool hasNotes = version >= 132;
    size_t bytes = CategoryHeadLayout::kMinBytes + (hasNotes ? 5 : 0);
    bool ok = readVector(r, v, bytes, "catégories", [hasNotes](BinaryReader& in) {
        auto c = std::make_unique<CL_Categorie>();
        CategoryHeadLayout::read(in, *c);
        if (hasNotes) c->Notes = in.text();
        return c;
    });
    return ok && raiseNoX(r, v, "catégories");
}

// categories null: the dictionary shortcuts, kept as read.
bool readItems(BinaryReader& r, const DataSet& d, CL_Vecteur<CL_Item>& v, const CL_Vecteur<CL_Categorie>* categories) {
    return readVector(r, v, ItemLayout::kMinBytes, "éléments du dictionnaire", [&d, categories](BinaryReader& in) {
        auto i = std::make_unique<CL_Item>();
        ItemLayout::read(in, *i);
        if (!in.ok() || !categories) return i;

        i->Categorie = categories->trouve(i->NoCategorie);
        if (!i->Categorie) {
            if (categories->Nbelt == 0) return std::unique_ptr<CL_Item>();
            i->Categorie = (*categories)[0];
            i->NoCategorie = i->Categorie->No;
        }
        i->Systeme = d.V_SystemeUnite.trouve(i->NoSysteme);
        if (!i->Systeme && d.SysMonnaie) {
            i->Systeme = d.SysMonnaie;
            i->NoSysteme = d.SysMonnaie->No;
        }
        i->Tva = d.V_Tva.trouve(i->NoTva);
        i->Categorie->Supprimable = 0;
        if (i->Systeme) i->Systeme->Supprimable = 0;
        if (i->Tva) i->Tva->Supprimable = 0;
        return i;
    });
}

// A dictionary part: its categories, then its items linked to them (not the
// dictionary shortcuts: linkItems false keeps them as read).
bool readCategorisedItems(BinaryReader& r, const DataSet& d, CL_Vecteur<CL_Categorie>& categories,
                          CL_Vecteur<CL_Item>& items, int version, bool linkItems = true) {
    return readCategories(r, categories, version) && r.ok() &&
           readItems(r, d, items, linkItems ? &categories : nullptr);
}

bool readAnimals(BinaryReader& r, DataSet& d, int version) {
    // The inventory value is stored from 130 (before, the price stands for it),
    // the kinds given from 128.
    const bool hasValInv = version >= 130;
    const bool hasDonne = version >= 128;
    size_t bytes = AnimalHeadLayout::kMinBytes + (hasValInv ? 4 : 0) + (hasDonne ? AnimalGivesLayout::kMinBytes : 0);
    return readVector(r, d.V_Bestiaux, bytes, "animaux", [&](BinaryReader& in) {
        auto b = std::make_unique<CL_Bestiaux>();
        AnimalHeadLayout::read(in, *b);
        b->ValInv = hasValInv ? in.f32() : b->Prix;
        if (hasDonne) AnimalGivesLayout::read(in, *b);
        if (!in.ok()) return b;
        b->Categorie = d.V_CatBestiaux.trouve(b->NoCategorie);
        if (!b->Categorie) return std::unique_ptr<CL_Bestiaux>();
        b->Tva = d.V_Tva.trouve(b->NoTva);
        b->Categorie->Supprimable = 0;
        if (b->Tva) b->Tva->Supprimable = 0;
        return b;
    });
}

// A phase count the per-phase arrays cannot hold is damage; `failure` names the species
// or activity `name`.
bool checkPhases(BinaryReader& r, int nbPhase, const io::ReadText& failure, const std::string& name) {
    if (!r.ok()) return false;
    if (nbPhase < 0 || nbPhase > kMaxPhases) {
        r.fail(io::readText(failure, {shell::integerArg(nbPhase), shell::textArg(name),
                                      shell::integerArg(static_cast<long long>(r.offset()))}));
        return false;
    }
    return true;
}

bool readSpecies(BinaryReader& r, DataSet& d, int version) {
    if (version >= 132) d.Document.NotesEspece = r.text();
    // Fourteen phases before 131; the others stay 0.
    const int phases = version >= 131 ? CL_Espece::kMaxPhases : kOldSpeciesPhases;
    size_t bytes = kSpeciesBytes - 4 * static_cast<size_t>(CL_Espece::kMaxPhases - phases);
    bool ok = readVector(r, d.V_Espece, bytes, "espèces", [phases](BinaryReader& in) {
        auto e = std::make_unique<CL_Espece>();
        SpeciesHeadLayout::read(in, *e);
        e->NbPhase = in.i32();
        in.ints(e->Phase, phases);
        if (!checkPhases(in, e->NbPhase, io::read_text::kSpeciesPhases, e->Nom)) return e;
        if (e->Phase[0] == 0) e->Phase[0] = 1;
        return e;
    });
    return ok && raiseNoX(r, d.V_Espece, "espèces");
}

bool readLines(BinaryReader& r, CL_Vecteur<CL_ItemParAtelier>& v, int nbPhase) {
    size_t lineBytes = kLineBytes + 4 * static_cast<size_t>(nbPhase);
    return readVector(r, v, lineBytes, "lignes d'atelier", [nbPhase](BinaryReader& in) {
        auto l = std::make_unique<CL_ItemParAtelier>();
        l->No = in.i32();
        l->NoItem = in.i32();
        l->NoCharge = in.i32();
        l->NoProduit = in.i32();
        l->Valeurs.resize(static_cast<size_t>(nbPhase));
        in.floats(l->Valeurs.data(), nbPhase);
        return l;
    });
}

bool readAdvances(BinaryReader& r, CL_Vecteur<CL_EEF>& v) {
    v.purge();
    int32_t n = r.count(AdvanceLayout::kMinBytes, "avances");
    v.NoX = readNumberingStart(r, n);
    for (int32_t k = 0; k < n && r.ok(); ++k) {
        auto e = std::make_unique<CL_EEF>();
        AdvanceLayout::read(r, *e);
        // Numbered up to the stored NoX, which the vector keeps.
        if (r.ok()) v.insNouveau(e.release());
    }
    return r.ok();
}

bool readLabourNeeds(BinaryReader& r, CL_Vecteur<CL_BesTrav>& v, int nbPhase) {
    v.purge();
    int32_t n = r.count(kLabourBytes, "besoins en travail");
    int32_t noX = r.i32();
    for (int32_t k = 0; k < n && r.ok(); ++k) {
        auto b = std::make_unique<CL_BesTrav>();
        b->NbPhase = nbPhase;
        if (b->Lire(r)) v.ins(b.release());
    }
    v.NoX = noX;
    return r.ok();
}

bool readPhaseArray(BinaryReader& r, std::vector<float>& out, int nbPhase) {
    out.assign(static_cast<size_t>(nbPhase), 0.0f);
    r.floats(out.data(), nbPhase);
    return r.ok();
}

// Labour needs of files 123 to 125: a count, one number, then three numbers per
// need, in a form no longer known; the activity gets no labour need.
bool skipOldLabourNeeds(BinaryReader& r) {
    int32_t n = r.count(12, "besoins en travail anciens");
    r.i32();
    for (int32_t k = 0; k < n && r.ok(); ++k) {
        r.i32();
        r.i32();
        r.i32();
    }
    return r.ok();
}

// What both forms of activity begin with: number, name, nature, species, phases
// and category.
std::unique_ptr<CL_Atelier> readActivityHead(BinaryReader& r) {
    auto a = std::make_unique<CL_Atelier>();
    a->No = r.i32();
    a->Nom = r.text();
    a->Nature = r.i32();
    a->NoEspece = r.i32();
    a->NbPhase = r.i32();
    a->NoCategorie = r.i32();
    return a;
}

std::unique_ptr<CL_Atelier> readActivity(BinaryReader& r, const DataSet& d, int nature, int version) {
    auto a = readActivityHead(r);
    // The vector read says what the activity is, not the stored nature.
    a->Nature = nature;
    a->Derobe = r.i32() == 1 ? 1 : 0;
    a->Notes = r.text();
    if (!checkPhases(r, a->NbPhase, io::read_text::kActivityPhases, a->Nom)) return a;
    int n = a->NbPhase;
    // Perennials are grouped by species, not by category.
    if (nature == 16) a->NoCategorie = 0;

    readLines(r, a->V_Produit, n);
    readLines(r, a->V_Charge, n);
    readLines(r, a->V_ChargeVolume, n);
    readLines(r, a->V_Externalite, n);
    // Plant densities and per-plant lines from 131 (before: zero density, no lines).
    if (version >= 131) {
        r.floats(a->PiedHa, n);
        readLines(r, a->V_ProdPied, n);
        readLines(r, a->V_ChPied, n);
    }
    readAdvances(r, a->V_EEF);
    if (version >= 126)
        readLabourNeeds(r, a->V_BesTrav, n);
    else
        skipOldLabourNeeds(r);
    a->DebAmor = r.i32();
    a->DurAmor = r.i32();
    a->PImmoExiste = r.u8() == 1 ? 1 : 0;
    if (a->PImmoExiste == 1) readPhaseArray(r, a->PImmo, n);
    a->PImmoFamExiste = r.u8() == 1 ? 1 : 0;
    if (a->PImmoFamExiste == 1) readPhaseArray(r, a->PImmoFam, n);
    if (version >= 129) {
        a->ValInvRepro = r.f32();
        a->ValInvAutre = r.f32();
    }
    if (!r.ok()) return a;

    if ((a->DebAmor == 0 || a->DurAmor == 0) && nature == 16) {
        if (const CL_Espece* e = d.V_Espece.trouve(a->NoEspece)) {
            a->DebAmor = e->DebAmor;
            a->DurAmor = e->DurAmor;
        }
    }
    return a;
}

// Activities of files older than 123: number, name, nature, species, phases and
// category (from 120 the catch-crop flag, from 122 the notes), then the four
// kinds of lines, nothing else. Nature and category stay as stored.
std::unique_ptr<CL_Atelier> readOldActivity(BinaryReader& r, const DataSet& d, int version) {
    auto a = readActivityHead(r);
    if (version >= 120) a->Derobe = r.i32() == 1 ? 1 : 0;
    if (version >= 122) a->Notes = r.text();
    if (!checkPhases(r, a->NbPhase, io::read_text::kActivityPhases, a->Nom)) return a;
    int n = a->NbPhase;
    const std::array<CL_Vecteur<CL_ItemParAtelier>*, 4> lists = {
        &a->V_Produit, &a->V_Charge, &a->V_ChargeVolume, &a->V_Externalite};
    for (CL_Vecteur<CL_ItemParAtelier>* lines : lists) readLines(r, *lines, n);
    if (!r.ok() || a->Nature != kNaturePerennial) return a;

    // Perennials have since gained a first phase, the planting year: every line
    // gets a leading 0, and the depreciation comes from the species.
    if (n >= kMaxPhases) {
        r.fail(io::readText(io::read_text::kActivityPhases, {shell::integerArg(n), shell::textArg(a->Nom),
                                                             shell::integerArg(static_cast<long long>(r.offset()))}));
        return a;
    }
    for (CL_Vecteur<CL_ItemParAtelier>* lines : lists)
        for (CL_ItemParAtelier* l : *lines) l->Valeurs.insert(l->Valeurs.begin(), 0.0f);
    a->NbPhase = n + 1;
    if (const CL_Espece* e = d.V_Espece.trouve(a->NoEspece)) {
        a->DebAmor = e->DebAmor;
        a->DurAmor = e->DurAmor;
    }
    return a;
}

// Smallest activity record of a version, to bound the count.
size_t activityBytes(int version) {
    if (version < 123)
        return 4 + 5 + 16 + (version >= 120 ? 4 : 0) + (version >= 122 ? 5 : 0) + 4 * 8;
    size_t bytes = kActivityBytes;
    if (version < 131) bytes -= 2 * 8;  // no per-plant lines
    if (version < 129) bytes -= 8;      // no inventory values
    return bytes;
}

bool readActivities(BinaryReader& r, const DataSet& d, CL_Vecteur<CL_Atelier>& v, int nature, int version) {
    return readVector(r, v, activityBytes(version), "ateliers", [&d, nature, version](BinaryReader& in) {
        return version < 123 ? readOldActivity(in, d, version) : readActivity(in, d, nature, version);
    });
}

bool readChosenKinds(BinaryReader& r, DataSet& d, int version) {
    std::vector<int>& chosen = d.Document.ChosenClassificationKinds;
    chosen.clear();
    int32_t n = r.count(4, "classifications choisies");
    for (int32_t k = 0; k < n && r.ok(); ++k) {
        int no = r.i32();
        // Before 114 the numbers meant something else: no kind is chosen.
        if (!r.ok() || version < 114) continue;
        if (d.V_CatTypeZone.trouve(no) && std::find(chosen.begin(), chosen.end(), no) == chosen.end())
            chosen.push_back(no);
    }
    // The sorting keys list comes back with the stored ticks first.
    rebuildClassificationKeys(d);
    return r.ok();
}

bool readStates(BinaryReader& r, CL_Vecteur<CL_EtatSortie>& v, int version) {
    const bool hasNotes = version >= 132;
    const bool hasDisplay = version >= 134;  // precision and colour of each line
    size_t stateBytes = kStateBytes - (hasNotes ? 0 : 5);
    size_t eltBytes = kEltBytes - (hasDisplay ? 0 : 8);
    return readVector(r, v, stateBytes, "états de sortie", [&](BinaryReader& in) {
        auto s = std::make_unique<CL_EtatSortie>();
        s->Nom = in.text();
        if (hasNotes) s->Notes = in.text();
        s->No = in.i32();
        s->NoCategorie = in.i32();
        readVector(in, *s->LesElts, eltBytes, "lignes d'état", [&](BinaryReader& rd) {
            auto e = std::make_unique<CL_Elt>();
            EltHeadLayout::read(rd, *e);
            if (hasDisplay) EltDisplayLayout::read(rd, *e);
            if (e->NoItemElt == kLayoutTitle) e->Nom = rd.titleBytes();
            return e;
        });
        return s;
    });
}

bool readCategorisedStates(BinaryReader& r, CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_EtatSortie>& states,
                           int version) {
    return readCategories(r, categories, version) && r.ok() && readStates(r, states, version);
}

bool readIndicators(BinaryReader& r, DataSet& d, int version) {
    // Before 107 the formula's text followed the type; notes from 131, unit
    // system from 130.
    const bool oldRecord = version < 107;
    const bool hasNotes = version >= 131;
    const bool hasSystem = version >= 130;
    size_t bytes = kIndicatorBytes - (hasNotes ? 0 : 5) - (hasSystem ? 0 : 4) + (oldRecord ? 5 : 0);
    return readVector(r, d.V_Indicateur, bytes, "indicateurs", [&](BinaryReader& in) {
        auto i = std::make_unique<CL_Indicateur>();
        i->Nom = in.text();
        if (hasNotes) i->Notes = in.text();
        IndicatorNumbersLayout::read(in, *i);
        // A file without unit systems for indicators gives none, and -1 keeps it
        // none after the rewrite (0 would name the unit system 0).
        i->NoSysteme = hasSystem ? in.i32() : -1;
        std::string text = oldRecord ? in.text() : std::string();
        const CL_Indicateur& named = *i;
        std::unique_ptr<CL_Prog> prog = readProgram(in, [&named] {
            return io::readText(io::read_text::kIndicatorFormula, {shell::textArg(named.Nom)});
        });
        if (!prog) return i;  // the reader has failed: the vector read stops
        prog->Texte = std::move(text);
        delete i->Prog;
        i->Prog = prog.release();
        i->SystemeUnite = d.V_SystemeUnite.trouve(i->NoSysteme);
        i->Compile = 1;
        return i;
    });
}

bool readCalendars(BinaryReader& r, DataSet& d, int version) {
    const bool hasNotes = version >= 132;
    size_t bytes = kCalendarBytes - (hasNotes ? 0 : 5);
    return readVector(r, d.V_Calendrier, bytes, "calendriers", [hasNotes](BinaryReader& in) {
        auto c = std::make_unique<CL_Calendrier>();
        c->No = in.i32();
        c->Nom = in.text();
        if (hasNotes) c->Notes = in.text();
        readVector(in, c->V_Periode, PeriodLayout::kMinBytes, "périodes", [](BinaryReader& rd) {
            auto p = std::make_unique<CL_Periode>();
            PeriodLayout::read(rd, *p);
            p->CalculDuree();
            // The available days count in int: a share that passes it is damage.
            if (rd.ok() && !p->availableDaysHeld()) {
                rd.fail(io::readText(io::read_text::kAvailableShare,
                                     {shell::integerArg(p->PcentDispo), shell::textArg(p->Nom),
                                      shell::integerArg(static_cast<long long>(rd.offset()))}));
                return p;
            }
            p->CalculDispo();
            return p;
        });
        return c;
    });
}

bool readConversions(BinaryReader& r, DataSet& d, int version) {
    readVector(r, d.V_Conversion, kConversionBytes, "conversions", [&d](BinaryReader& in) {
        auto c = std::make_unique<CL_Conversion>();
        ConversionHeadLayout::read(in, *c);
        in.floats(c->FVE, 10);
        in.floats(c->EVF, 10);
        // The eleventh factor converts the closing value: the tenth year's.
        c->FVE[10] = c->FVE[9];
        c->EVF[10] = c->EVF[9];
        c->SysBase = d.V_SystemeUnite.trouve(c->NoBase);
        c->SysSortie = d.V_SystemeUnite.trouve(c->NoSortie);
        return c;
    });
    // Version 119 stored no current conversion.
    int current = version >= 120 ? r.i32() : -1;
    if (!r.ok()) return false;
    d.ConversionEnCours = current == -1 ? nullptr : d.V_Conversion.trouve(current);
    return true;
}

bool readKeys(BinaryReader& r, DataSet& d, const ReadContext& ctx) {
    return readVector(r, d.V_Repart, kRepartBytes, "clés de répartition", [&d, &ctx](BinaryReader& in) {
        auto k = std::make_unique<CL_Repart>();
        if (!k->Lire(in, d.V_CatRepart)) return k;
        for (const CL_IntFloat& pair : k->Detail)
            if (pair.Mois < 1 || pair.Mois > CL_Repart::kLastMonth)
                logOf(ctx).add(io::readText(io::read_text::kKeyMonthIgnored,
                                            {shell::textArg(k->Nom), shell::integerArg(pair.Mois)}));
        return k;
    });
}

// Externalities belong to the two fixed categories, which no file stores: they
// must be in place before the externalities are read, or every one would be dropped.
void ensureExternalityCategories(DataSet& d) {
    if (!d.V_CatExternalite.trouve(kCatExternaliteNegative))
        d.V_CatExternalite.ins(new CL_Categorie("Négative", kCatExternaliteNegative));
    if (!d.V_CatExternalite.trouve(kCatExternalitePositive))
        d.V_CatExternalite.ins(new CL_Categorie("Positive", kCatExternalitePositive));
}

// Family receipts and expenses always carry the default VAT rate.
void applyDefaultTvaToFamilyItems(DataSet& d) {
    if (!d.TvaDefaut) return;
    for (CL_Vecteur<CL_Item>* v : {&d.V_RecFam, &d.V_DepFam})
        for (CL_Item* i : *v) {
            i->Tva = d.TvaDefaut;
            i->NoTva = d.TvaDefaut->No;
            d.TvaDefaut->Supprimable = 0;
        }
}

}  // namespace

// ================================================================ sections

void writeGlobal(BinaryWriter& w, DataSet& d) {
    const DocumentTexts& doc = d.Document;
    w.text(doc.Notes);
    writeUnits(w, d);
    writeTva(w, d);
    writeCategorisedItems(w, d.V_CatProduit, d.V_Produit);
    writeCategorisedItems(w, d.V_CatCharge, d.V_Charge);
    writeItems(w, d.V_Externalite);
    writeCategories(w, d.V_CatBestiaux);
    writeAnimals(w, d);
    for (CL_Vecteur<CL_Categorie>* cats : {&d.V_CatCulture, &d.V_CatAnimaux, &d.V_CatVivrier})
        writeCategories(w, *cats);
    for (const SingleCategoryGroup& g : kSingleCategoryGroups) writeCategories(w, d.*g.categories);
    writeSpecies(w, d);
    for (CL_Vecteur<CL_Atelier>* activities : {&d.V_Culture, &d.V_Animaux, &d.V_Perenne, &d.V_Vivrier})
        writeActivities(w, *activities);
    for (const SingleCategoryGroup& g : kSingleCategoryGroups) writeItems(w, d.*g.items);
    writeCategorisedItems(w, d.V_CatTypeZone, d.V_TypeZone);
    writeChosenKinds(w, d);
    writeCategorisedStates(w, d.V_CatEtatSortie, d.V_EtatSortie);
    writeCategorisedStates(w, d.V_CatSerieComp, d.V_SerieComp);
    writeCategories(w, d.V_CatIndic);
    writeIndicators(w, d);
    writeCategorisedItems(w, d.V_CatVar, d.V_Variable);
    writeCategorisedItems(w, d.V_CatDico, d.V_Dico);
    for (const TrendSection& t : kTrendSections) writeTrendVector(w, d.*t.trends);
    writeCalendars(w, d);
    writeConversions(w, d);
    writeCategories(w, d.V_CatRepart);
    w.vector(d.V_Repart, [](BinaryWriter& out, const CL_Repart& k) { k.Ecrire(out); });
}

bool readGlobal(BinaryReader& r, ReadContext& ctx) {
    if (!requireKnownVersion(r, ctx)) return false;
    // Every test below is on the file's version: a section or field stored from
    // version n is read only from files of version n on.
    const int v = ctx.version;
    DataSet& d = ctx.data;
    DocumentTexts& doc = d.Document;

    // Each step runs only while the reader is sound: the first damage ends the read.
    bool ok = true;
    auto step = [&](bool stepOk) { ok = ok && stepOk && r.ok(); };

    if (v >= 132) doc.Notes = r.text();
    step(r.ok());
    if (ok) step(readUnits(r, d, v));
    if (ok) step(readTva(r, d, v));
    if (ok) step(readCategorisedItems(r, d, d.V_CatProduit, d.V_Produit, v));
    if (ok) step(readCategorisedItems(r, d, d.V_CatCharge, d.V_Charge, v));
    // The two externality categories are fixed and not stored.
    if (ok) ensureExternalityCategories(d);
    if (ok) step(readItems(r, d, d.V_Externalite, &d.V_CatExternalite));
    // Before 123 the animal kinds are made from the animal activities once the
    // file is read (CL_ES::creerBestiauxAncien).
    if (ok && v >= 123) step(readCategories(r, d.V_CatBestiaux, v));
    if (ok && v >= 123) step(readAnimals(r, d, v));
    for (CL_Vecteur<CL_Categorie>* cats : {&d.V_CatCulture, &d.V_CatAnimaux, &d.V_CatVivrier})
        if (ok) step(readCategories(r, *cats, v));
    if (v >= 108) {
        for (const SingleCategoryGroup& g : kSingleCategoryGroups)
            if (ok) step(readCategories(r, d.*g.categories, v));
    } else if (ok) {
        createSingleCategories(d);
    }
    if (ok) step(readSpecies(r, d, v));
    if (ok) step(readActivities(r, d, d.V_Culture, 15, v));
    if (ok) step(readActivities(r, d, d.V_Animaux, 14, v));
    // Before 123 the animal kinds take these numbers, and count on past the highest.
    if (ok && v < 123) step(requireNumbersBelowMax(r, d.V_Animaux, "ateliers animaux"));
    if (ok) step(readActivities(r, d, d.V_Perenne, 16, v));
    if (ok) step(readActivities(r, d, d.V_Vivrier, 17, v));
    for (const SingleCategoryGroup& g : kSingleCategoryGroups)
        if (ok && v >= g.itemsSince) step(readItems(r, d, d.*g.items, &(d.*g.categories)));
    // Items read from a file older than 108 had no category.
    if (ok && v < 108)
        for (const SingleCategoryGroup& g : kSingleCategoryGroups)
            if (v >= g.itemsSince) razCategorieItems(d.*g.items);
    if (ok && v < 110) {
        for (const SingleCategoryGroup& g : kSingleCategoryGroups) {
            // The renumbering counts one on from the stored next number.
            if (ok) step(requireNextNumber(r, int64_t{(d.*g.categories).NoX} + 1, "catégories"));
            if (ok) renumeroterCategories(d.*g.categories, d.*g.items);
        }
    }
    if (ok) applyDefaultTvaToFamilyItems(d);
    if (ok) step(readCategorisedItems(r, d, d.V_CatTypeZone, d.V_TypeZone, v));
    if (ok) step(readChosenKinds(r, d, v));
    if (ok) step(readCategorisedStates(r, d.V_CatEtatSortie, d.V_EtatSortie, v));
    if (ok && v >= 121) step(readCategorisedStates(r, d.V_CatSerieComp, d.V_SerieComp, v));
    if (ok) step(readCategories(r, d.V_CatIndic, v));
    if (ok) step(readIndicators(r, d, v));
    if (ok) step(readCategorisedItems(r, d, d.V_CatVar, d.V_Variable, v));
    if (ok) step(readCategorisedItems(r, d, d.V_CatDico, d.V_Dico, v, false));
    for (const TrendSection& t : kTrendSections)
        if (ok && v >= t.since) step(readTrendVector(r, d.*t.trends, d.*t.items, d, v));
    if (ok && v >= 118) step(readCalendars(r, d, v));
    if (ok && v >= 119) step(readConversions(r, d, v));
    if (ok && v >= 129) step(readCategories(r, d.V_CatRepart, v));
    if (ok && v >= 129) step(readKeys(r, d, ctx));
    // Files 111 to 115 hold a block of simulation definitions of their own here.
    if (ok && v >= 111 && v <= 115) step(lireAgriDefSimAncien(r, d));
    if (!ok && r.ok()) r.fail(io::readText(io::read_text::kGlobalData));
    return ok;
}

}  // namespace tarvel::datafile
