#include "dict/herd_kinds.h"

#include <cstdlib>

#include "common/text.h"
#include "common/safe_format.h"

namespace tarvel::dict {

namespace {

bool readInt(const std::string& cell, int& out) {
    const std::string t = text::trimmed(cell);
    if (t.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

HerdCheck checkHerdRows(const std::vector<HerdRow>& rows, int rowCount, const std::vector<bool>& filledRow,
                        const TextLookup& text) {
    using shell::formatTableText;
    using shell::integerArg;
    HerdCheck c;
    for (const HerdRow& r : rows) {
        if (text::trimmed(r.inventoryValue).empty())
            c.lines.push_back(formatTableText(text("L_PasValInv"), {integerArg(r.row)}));
        if (text::trimmed(r.price).empty())
            c.lines.push_back(formatTableText(text("L_PasPrix"), {integerArg(r.row)}));
        int d = 0;
        if (!readInt(r.origin, d)) {
            c.origins.push_back({r.row, -1});
            continue;
        }
        const bool filled = d >= 1 && d < rowCount && d < static_cast<int>(filledRow.size()) && filledRow[d];
        if (!filled) {
            c.lines.push_back(formatTableText(text("L_PasOrigine"), {integerArg(r.row)}));
            break;
        }
        if (d == r.row) {
            c.lines.push_back(formatTableText(text("L_OretDest"), {integerArg(r.row)}));
            break;
        }
        for (const HerdRow& o : rows) {
            int od = 0;
            if (o.row != r.row && readInt(o.origin, od) && od == d) {
                c.lines.push_back(formatTableText(text("L_MemeOrig"), {integerArg(r.row), integerArg(o.row)}));
                break;
            }
        }
        c.origins.push_back({r.row, d});
    }
    return c;
}

int linkAfterSwap(int link, int a, int b) {
    if (link == a) return b;
    if (link == b) return a;
    return link;
}

int linkAfterRemoval(int link, int removed) {
    if (link == removed) return 0;
    return link > removed ? link - 1 : link;
}

bool herdHoldsKinds(const CL_Vecteur<CL_Bestiaux>& kinds, const CL_Categorie* cat) {
    for (const CL_Bestiaux* b : kinds)
        if (b->Categorie == cat) return true;
    return false;
}

int copyHerdKinds(DataSet& data, const CL_Categorie* source, CL_Categorie* target) {
    CL_Vecteur<CL_Bestiaux>& kinds = data.V_Bestiaux;
    int copied = 0;
    for (int i = 0; i < kinds.Nbelt; ++i) {
        if (kinds[i]->Categorie != source) continue;
        auto* copy = new CL_Bestiaux(*kinds[i]);
        copy->Categorie = target;
        copy->NoCategorie = target->No;
        copy->Supprimable = 1;
        kinds.insNouveau(copy);
        ++copied;
    }
    if (copied > 0) data.announceStore(model::StoreKind::DictionaryRecord);
    return copied;
}

void storeHerdKind(DataSet& data, CL_Bestiaux& kind, const HerdKindFields& fields) {
    kind.ValInv = fields.inventoryValue;
    for (int i = 0; i < 4; ++i) {
        kind.Donne[i] = fields.gives[i];
        kind.DonnePcent[i] = fields.givesPercent[i];
    }
    storeItem(data, kind, fields.item);
}

}  // namespace tarvel::dict
