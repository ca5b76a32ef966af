// The end of the farm data file: sets of farms, the file's text, the tagged
// blocks (population scenarios, Monte Carlo elements and frequencies, trends and
// scenarios of variables) and the closing 0.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/read_texts.h"
#include "datafile/datafile_records.h"
#include "datafile/datafile_sections.h"

namespace tarvel::datafile {

namespace {

constexpr int32_t kTagEnd = 0;
constexpr int32_t kTagPopulation = 500;
constexpr int32_t kTagFrequencies = 4;
constexpr int32_t kTagVariableTrends = 119;
// Our own addition: the letter probabilities of scenario lines, which the blocks
// above do not hold. Written last, so a reader that does not know it loses nothing.
constexpr int32_t kTagScenarioProbabilities = 600;
constexpr size_t kProbaLineBytes = 4 + 4 * CL_Delta::NbLettres;

constexpr size_t kSetBytes = 4 + 5 + 5 + 8 + 4;
constexpr size_t kFarmLineBytes = 4 + 40;
constexpr size_t kSetBlockBytes = 5 + 4 + 4;
constexpr size_t kScenarioBytes = 5 + 4 + 4;
constexpr size_t kFarmTypeBytes = 4 + 4 + 4 + 4;
constexpr size_t kTransitionBytes = 12;
constexpr size_t kFrequencyBytes = 5 + 40;

// ---------------------------------------------------------------- writing

// Count, then each element of an owned list.
template <class T, class WriteElement>
void writeList(BinaryWriter& w, const OwnedList<T>& list, WriteElement writeElement) {
    w.i32(list.Count());
    for (const T* e : list) writeElement(w, e);
}

void writeSets(BinaryWriter& w, const DataSet& d) {
    w.vector(d.V_Ensemble, [](BinaryWriter& out, const CL_Ensemble& s) {
        out.i32(s.No);
        out.text(s.Nom);
        out.text(s.Notes);
        out.vector(s.LesAgriEff, [](BinaryWriter& o, const CL_AgriEff& line) {
            o.link(line.Agri, line.NoAgri);
            o.ints(line.N_X, 10);
        });
        writeList(out, s.LstVariante, [](BinaryWriter& o, const EntreeEnsemble* v) {
            o.link(v->Ensemble, v->No);
        });
    });
    // A new set not stored yet is no set of the file: reading would take another for it.
    w.link(d.V_Ensemble.indexOf(d.EnsembleEnCours) >= 0 ? d.EnsembleEnCours : nullptr, -1);
}

void writePopulation(BinaryWriter& w, const DataSet& d) {
    int sets = 0;
    for (CL_Ensemble* s : d.V_Ensemble)
        if (!s->LesNewPop.empty()) ++sets;
    if (sets == 0) return;
    w.i32(kTagPopulation);
    w.i32(sets);
    for (CL_Ensemble* s : d.V_Ensemble) {
        if (s->LesNewPop.empty()) continue;
        w.text(s->Nom);
        w.i32(s->No);
        w.i32(s->LesNewPop.Count());
        for (const CL_NewPop* pop : s->LesNewPop) {
            w.text(pop->Nom);
            w.link(pop->Ensemble, s->No);
            w.i32(pop->LstAgri.Count());
            for (int k = 0; k < pop->LstAgri.Count(); ++k) {
                const CL_Agri* type = pop->LstAgri[k];
                w.i32(k);
                w.f32(type->Effectif[0]);
                w.f32(type->SurfUnitaire[0]);
                writeList(w, type->LstSuite, [](BinaryWriter& o, const CL_Suite* t) {
                    o.i32(t->NoDest);
                    o.f32(t->PcentEff);
                    o.f32(t->PcentSurf);
                });
            }
        }
    }
}

void writeFrequencies(BinaryWriter& w, const DataSet& d) {
    const DocumentTexts& doc = d.Document;
    // Without a frequency table the chosen elements are not stored either.
    if (doc.Frequences.empty()) return;
    w.i32(kTagFrequencies);
    w.list(doc.SimulatedElements, [](BinaryWriter& o, int no) { o.i32(no); });
    writeList(w, doc.Frequences, [](BinaryWriter& o, const CL_Frequence* f) {
        o.text(f->Nom);
        o.floats(f->Pcent, CL_Frequence::NbLettres);
    });
}

void writeVariableTrends(BinaryWriter& w, const DataSet& d) {
    if (d.V_TendVar.Nbelt == 0 && d.V_ScenVar.Nbelt == 0) return;
    w.i32(kTagVariableTrends);
    writeTrendVector(w, d.V_TendVar);
    writeTrendVector(w, d.V_ScenVar);
}

// The scenario vectors whose lines carry letter probabilities, in file order.
std::array<const CL_Vecteur<CL_Tendance>*, 6> scenarioVectors(const DataSet& d) {
    return {&d.V_ScenPrixProd, &d.V_ScenPrixCharge, &d.V_ScenQProd,
            &d.V_ScenQCharge,  &d.V_ScenQExt,       &d.V_ScenVar};
}

bool hasProbabilities(const CL_Delta& d) {
    for (float p : d.Proba)
        if (p != 0) return true;
    return false;
}

bool hasProbabilities(const CL_Tendance& t) {
    if (!t.Lines) return false;
    for (const CL_Delta* d : *t.Lines)
        if (hasProbabilities(*d)) return true;
    return false;
}

void writeScenarioProbabilities(BinaryWriter& w, const DataSet& d) {
    bool any = false;
    for (auto* v : scenarioVectors(d))
        for (const CL_Tendance* t : *v) any = any || hasProbabilities(*t);
    if (!any) return;
    w.i32(kTagScenarioProbabilities);
    for (auto* v : scenarioVectors(d)) {
        std::vector<const CL_Tendance*> kept;
        for (const CL_Tendance* t : *v)
            if (hasProbabilities(*t)) kept.push_back(t);
        w.i32(static_cast<int32_t>(kept.size()));
        for (const CL_Tendance* t : kept) {
            w.i32(t->No);
            w.i32(t->Lines->Nbelt);
            for (const CL_Delta* d : *t->Lines) {
                w.i32(d->No);
                w.floats(d->Proba, CL_Delta::NbLettres);
            }
        }
    }
}

// ---------------------------------------------------------------- reading

// Probabilities of a scenario or line that is no longer there are read and dropped.
bool readScenarioProbabilities(BinaryReader& r, DataSet& d) {
    for (auto* v : scenarioVectors(d)) {
        int32_t scenarios = r.count(8, "scénarios");
        for (int32_t k = 0; k < scenarios && r.ok(); ++k) {
            CL_Tendance* t = v->trouve(r.i32());
            int32_t lines = r.count(kProbaLineBytes, "lignes de scénario");
            for (int32_t l = 0; l < lines && r.ok(); ++l) {
                int32_t no = r.i32();
                float proba[CL_Delta::NbLettres];
                r.floats(proba, CL_Delta::NbLettres);
                CL_Delta* d = t && t->Lines ? t->Lines->trouve(no) : nullptr;
                if (d && r.ok()) std::copy(proba, proba + CL_Delta::NbLettres, d->Proba);
            }
        }
    }
    return r.ok();
}

bool readSets(BinaryReader& r, DataSet& d, int version) {
    // Variants of a set from 104, the current set from 117.
    const bool hasVariants = version >= 104;
    size_t setBytes = kSetBytes - (hasVariants ? 0 : 4);
    readVector(r, d.V_Ensemble, setBytes, "ensembles", [&](BinaryReader& in) {
        auto s = std::make_unique<CL_Ensemble>();
        takeFixedAssetRateOf(d, *s->AgriTotal);
        s->No = in.i32();
        s->Nom = in.text();
        s->Notes = in.text();
        int32_t lines = in.count(kFarmLineBytes, "exploitations d'un ensemble");
        s->LesAgriEff.NoX = readNumberingStart(in, lines);
        for (int32_t k = 0; k < lines && in.ok(); ++k) {
            auto line = std::make_unique<CL_AgriEff>();
            line->NoAgri = in.i32();
            in.ints(line->N_X, 10);
            // Numbered up to the stored NoX; the farm is linked once all is read.
            if (in.ok()) s->LesAgriEff.insNouveau(line.release());
        }
        int32_t variants = hasVariants ? in.count(4, "variantes d'un ensemble") : 0;
        for (int32_t k = 0; k < variants && in.ok(); ++k) {
            int no = in.i32();
            if (in.ok()) s->LstVariante.add(new EntreeEnsemble(no, nullptr));
        }
        return s;
    });
    int32_t current = version >= 117 ? r.i32() : -1;
    if (!r.ok()) return false;
    d.EnsembleEnCours = current >= 0 ? d.V_Ensemble.trouve(current) : nullptr;
    return true;
}

// The farm of the line at position k of the set, none when the set has no such line.
CL_Agriculteur* farmAt(const DataSet& d, const CL_Ensemble& s, int k) {
    if (k < 0 || k >= s.LesAgriEff.Nbelt) return nullptr;
    const CL_AgriEff* line = s.LesAgriEff[k];
    return line->Agri ? line->Agri : d.V_Agriculteur.trouve(line->NoAgri);
}

// One population scenario, appended to its own set (by the number it holds), else
// to the set of its block. Without a block set (a block of a set no longer there)
// it is read whole and discarded. Its types follow the set's lines in order, up to
// the smaller of the two counts (the set may have lost lines since it was stored);
// the transitions towards a type no longer there are dropped with one log line.
void readScenario(BinaryReader& r, ReadContext& ctx, CL_Ensemble* blockSet) {
    DataSet& d = ctx.data;
    auto pop = std::make_unique<CL_NewPop>(r.text());
    int32_t ownNo = r.i32();
    CL_Ensemble* set = blockSet && r.ok() ? d.V_Ensemble.trouve(ownNo) : nullptr;
    if (!set) set = blockSet;
    pop->Ensemble = set;
    int32_t types = r.count(kFarmTypeBytes, "types d'exploitation");
    const int32_t kept = set ? std::min<int32_t>(types, set->LesAgriEff.Nbelt) : types;
    std::vector<std::unique_ptr<CL_Agri>> read;
    for (int32_t k = 0; k < types && r.ok(); ++k) {
        r.i32();  // its position: the farm types follow the set's lines in order
        auto type = std::make_unique<CL_Agri>(set ? farmAt(d, *set, k) : nullptr);
        type->Effectif[0] = r.f32();
        type->SurfUnitaire[0] = r.f32();
        int32_t transitions = r.count(kTransitionBytes, "transitions");
        for (int32_t t = 0; t < transitions && r.ok(); ++t) {
            int dest = r.i32();
            float pcentEff = r.f32();
            float pcentSurf = r.f32();
            type->LstSuite.add(new CL_Suite(dest, pcentEff, pcentSurf));
        }
        read.push_back(std::move(type));
    }
    if (!r.ok() || !set) return;
    int dropped = 0;
    for (int32_t k = 0; k < kept; ++k) {
        OwnedList<CL_Suite>& list = read[static_cast<size_t>(k)]->LstSuite;
        for (int t = list.Count() - 1; t >= 0; --t) {
            const int dest = list[t]->NoDest;
            if (dest == CL_Suite::Disparu || (dest >= 0 && dest < kept)) continue;
            list.removeAt(t);
            ++dropped;
        }
        pop->LstAgri.add(read[static_cast<size_t>(k)].release());
    }
    if (types != kept || dropped > 0) {
        logOf(ctx).add(io::readText(io::read_text::kScenarioTypesDropped,
                                    {shell::textArg(pop->Nom), shell::textArg(set->Nom), shell::integerArg(types - kept),
                                     shell::integerArg(dropped)}));
        ctx.showLog = true;
    }
    set->LesNewPop.add(pop.release());
}

// The scenarios of one set: its name, its number, then the scenarios.
bool readPopulationBlock(BinaryReader& r, ReadContext& ctx) {
    DataSet& d = ctx.data;
    std::string nom = r.text();
    int32_t no = r.i32();
    int32_t scenarios = r.count(kScenarioBytes, "scénarios de population");
    if (!r.ok()) return false;
    // By name first, then by number.
    CL_Ensemble* blockSet = d.V_Ensemble.trouveNom(nom);
    if (!blockSet) blockSet = d.V_Ensemble.trouve(no);
    for (int32_t k = 0; k < scenarios && r.ok(); ++k) readScenario(r, ctx, blockSet);
    if (r.ok() && !blockSet) {
        logOf(ctx).add(io::readText(io::read_text::kScenariosIgnored, {shell::textArg(nom), shell::integerArg(no)}));
        ctx.showLog = true;
    }
    return r.ok();
}

bool readPopulation(BinaryReader& r, ReadContext& ctx) {
    int32_t blocks = r.count(kSetBlockBytes, "ensembles à scénarios");
    for (int32_t b = 0; b < blocks && r.ok(); ++b) readPopulationBlock(r, ctx);
    return r.ok();
}

bool readFrequencies(BinaryReader& r, DataSet& d) {
    DocumentTexts& doc = d.Document;
    doc.SimulatedElements.clear();
    doc.Frequences.clear();
    int32_t elements = r.count(4, "éléments simulés");
    for (int32_t k = 0; k < elements && r.ok(); ++k) {
        int no = r.i32();
        if (r.ok()) doc.SimulatedElements.push_back(no);
    }
    int32_t tables = r.count(kFrequencyBytes, "tables de fréquences");
    for (int32_t k = 0; k < tables && r.ok(); ++k) {
        auto f = std::make_unique<CL_Frequence>();
        f->Nom = r.text();
        r.floats(f->Pcent, CL_Frequence::NbLettres);
        if (r.ok()) doc.Frequences.add(f.release());
    }
    return r.ok();
}

}  // namespace

void writeSetsAndClosing(BinaryWriter& w, DataSet& d) {
    writeSets(w, d);
    w.text(d.Document.TexteFichier);
    writePopulation(w, d);
    writeFrequencies(w, d);
    writeVariableTrends(w, d);
    writeScenarioProbabilities(w, d);
    w.i32(kTagEnd);
}

bool readSetsAndClosing(BinaryReader& r, ReadContext& ctx) {
    if (!requireKnownVersion(r, ctx)) return false;
    const int v = ctx.version;
    DataSet& d = ctx.data;
    if (!readSets(r, d, v)) return false;
    // The file's text from 111; before 135 nothing follows, not even the closing 0.
    if (v >= 111) d.Document.TexteFichier = r.text();
    if (!r.ok()) return false;
    if (v < 135) return true;
    if (v == 135) {
        // One set's scenarios, with neither tag nor count, end the file. A file
        // ending right after the text is read as having none (no set had any).
        return r.atEnd() || readPopulationBlock(r, ctx);
    }
    while (r.ok()) {
        int32_t tag = r.i32();
        if (!r.ok()) break;
        switch (tag) {
            case kTagPopulation:
                // Read even without sets: its blocks are then parsed and discarded,
                // so the file is never read from the wrong place.
                readPopulation(r, ctx);
                break;
            case kTagFrequencies:
                readFrequencies(r, d);
                break;
            case kTagVariableTrends:
                if (readTrendVector(r, d.V_TendVar, d.V_Variable, d))
                    readTrendVector(r, d.V_ScenVar, d.V_Variable, d);
                break;
            case kTagScenarioProbabilities:
                readScenarioProbabilities(r, d);
                break;
            default:
                // 0 closes the blocks; an unknown tag ends them too, the rest ignored.
                return true;
        }
    }
    return false;
}

}  // namespace tarvel::datafile
