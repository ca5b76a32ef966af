#include "datafile/datafile_records.h"

#include <algorithm>
#include <climits>
#include <string>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "datafile/CL_ES.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/read_texts.h"
#include "datafile/datafile_sections.h"

namespace tarvel::datafile {

namespace {

constexpr int kOldDeltaValues = 10;
constexpr size_t kTrendMinBytes = 4 + 5 + 5 + 8;

const CL_Vecteur<CL_Atelier>* activitiesOfNature(const DataSet& data, int nature) {
    switch (nature) {
        case 14: return &data.V_Animaux;
        case 15: return &data.V_Culture;
        case 16: return &data.V_Perenne;
        case 17: return &data.V_Vivrier;
        default: return nullptr;
    }
}

}  // namespace

ErrorLog& logOf(const ReadContext& ctx) { return ctx.log ? *ctx.log : errorLog(); }

Dialogs& dialogsOf(const ReadContext& ctx) { return ctx.dialogs ? *ctx.dialogs : dialogs(); }

bool requireKnownVersion(io::BinaryReader& r, const ReadContext& ctx) {
    if (ctx.version >= CL_ES::kVersionMin && ctx.version <= CL_ES::kCurrentVersion) return true;
    r.fail(io::readText(io::read_text::kVersion, {shell::integerArg(ctx.version)}));
    return false;
}

bool requireNextNumber(io::BinaryReader& r, int64_t next, const char* what) {
    if (next <= INT_MAX) return true;
    r.fail(io::readText(io::read_text::kNextNumber, {shell::textArg(io::readPartName(what)),
                                                      shell::integerArg(static_cast<long long>(r.offset()))}));
    return false;
}

void takeFixedAssetRateOf(const DataSet& data, CL_Agriculteur& farm) { farm.setSmallEquipmentRate(data.TvaImmo); }

int32_t readNumberingStart(io::BinaryReader& r, int32_t n) {
    const int32_t noX = r.i32();
    return r.ok() && n >= 0 && noX >= n ? noX - n : 0;
}

// ---- trends and scenarios

void writeTrend(io::BinaryWriter& w, const CL_Tendance& t) {
    w.i32(t.No);
    w.text(t.Nom);
    w.text(t.Notes);
    static const CL_Vecteur<CL_Delta> kNoLines;
    const CL_Vecteur<CL_Delta>& lines = t.Lines ? *t.Lines : kNoLines;
    w.vector(lines, [](io::BinaryWriter& out, const CL_Delta& d) {
        out.i32(d.No);
        out.i32(d.NoItem);
        out.i32(d.NoAtelier);
        out.i32(d.Nature);
        out.floats(d.Pcent, CL_Delta::NbPcent);
    });
}

void writeTrendVector(io::BinaryWriter& w, const CL_Vecteur<CL_Tendance>& v) {
    w.vector(v, [](io::BinaryWriter& out, const CL_Tendance& t) { writeTrend(out, t); });
}

bool readTrendVector(io::BinaryReader& r, CL_Vecteur<CL_Tendance>& v,
                     const CL_Vecteur<CL_Item>& items, const DataSet& data, int version) {
    const bool hasNotes = version >= 132;
    const int values = version >= 133 ? CL_Delta::NbPcent : kOldDeltaValues;
    const size_t deltaBytes = 16 + 4 * static_cast<size_t>(values);
    const size_t trendBytes = kTrendMinBytes - (hasNotes ? 0 : 5);
    return readVector(r, v, trendBytes, "tendances", [&](io::BinaryReader& in) {
        auto t = std::make_unique<CL_Tendance>();
        t->No = in.i32();
        t->Nom = in.text();
        if (hasNotes) t->Notes = in.text();
        readVector(in, *t->Lines, deltaBytes, "lignes de tendance", [&](io::BinaryReader& rd) {
            auto d = std::make_unique<CL_Delta>();
            d->No = rd.i32();
            d->NoItem = rd.i32();
            d->NoAtelier = rd.i32();
            d->Nature = rd.i32();
            rd.floats(d->Pcent, values);
            d->Item = items.trouve(d->NoItem);
            if (!d->Item) return std::unique_ptr<CL_Delta>();
            const CL_Vecteur<CL_Atelier>* ateliers = activitiesOfNature(data, d->Nature);
            d->Atelier = ateliers ? ateliers->trouve(d->NoAtelier) : nullptr;
            return d;
        });
        return t;
    });
}

}  // namespace tarvel::datafile
