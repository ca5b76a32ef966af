#include "datafile/datafile_program.h"

#include "model/CL_Formule.h"

namespace tarvel::datafile {

namespace {

constexpr size_t kNodeBytes = 7 * 4;
constexpr size_t kCellBytes = 4 * 4;
constexpr int kGrowthStep = 10;

}  // namespace

void writeProgram(io::BinaryWriter& w, const CL_Prog* p) {
    const CL_Arbre* tree = p ? p->Arbre : nullptr;
    int nodes = tree ? tree->BrancheX : 0;
    w.i32(nodes);
    for (int i = 0; i < nodes; ++i) {
        const Branche& b = tree->Nodes[i];
        w.i32(b.code);
        w.i32(b.arg[0]);
        w.i32(b.arg[1]);
        w.i32(b.arg[2]);
        w.f32(b.valeur);
        w.i32(b.type);
        w.i32(b.date);
    }
    const CL_Reseau* network = p ? p->Reseau : nullptr;
    int cells = network ? network->MailleX : 0;
    w.i32(cells);
    for (int i = 0; i < cells; ++i) {
        const Maille& m = network->Cells[i];
        w.i32(m.code);
        w.i32(m.branche);
        w.i32(m.apG);
        w.i32(m.apD);
    }
}

std::unique_ptr<CL_Prog> readProgram(io::BinaryReader& r) {
    auto p = std::make_unique<CL_Prog>();
    int32_t nodes = r.count(kNodeBytes, "noeuds de formule");
    if (!r.ok()) return nullptr;
    if (nodes > 0) {
        p->Arbre = new CL_Arbre(nodes, kGrowthStep);
        for (int32_t i = 0; i < nodes; ++i) {
            Branche b;
            b.code = r.i32();
            b.arg[0] = r.i32();
            b.arg[1] = r.i32();
            b.arg[2] = r.i32();
            b.valeur = r.f32();
            b.type = r.i32();
            b.date = r.i32();
            // Herd element nodes (nature 40) below sub-code 160 come from an older
            // numbering of the herd elements: they stand for sub-code 161.
            if (b.code == kNodeElement && b.arg[0] == kNatureHerd &&
                b.arg[1] < kFirstHerdSubCode)
                b.arg[1] = kRepairedHerdSubCode;
            p->Arbre->addNode(b);
        }
    }
    int32_t cells = r.count(kCellBytes, "mailles de formule");
    if (!r.ok()) return nullptr;
    if (cells > 0) {
        p->Reseau = new CL_Reseau(cells, kGrowthStep);
        for (int32_t i = 0; i < cells; ++i) {
            Maille m;
            m.code = r.i32();
            m.branche = r.i32();
            m.apG = r.i32();
            m.apD = r.i32();
            p->Reseau->addCell(m);
        }
    }
    if (!r.ok()) return nullptr;
    return p;
}

std::unique_ptr<CL_Prog> readOptionalProgram(io::BinaryReader& r) {
    auto p = readProgram(r);
    if (p && !p->Arbre && !p->Reseau) return nullptr;
    return p;
}

}  // namespace tarvel::datafile
