#include "datafile/datafile_program.h"

#include "model/CL_Formule.h"
#include "model/record_layout.h"

namespace tarvel::datafile {

namespace {

constexpr int kGrowthStep = 10;

using NodeLayout =
    io::RecordLayout<Branche, &Branche::code, &Branche::arg, &Branche::valeur, &Branche::type, &Branche::date>;
using CellLayout = io::RecordLayout<Maille, &Maille::code, &Maille::branche, &Maille::apG, &Maille::apD>;

// The node table and the network are each a count, then the records.
template <class Layout>
void writePart(io::BinaryWriter& w, const typename Layout::Record* records, int count) {
    w.i32(count);
    for (int i = 0; i < count; ++i) Layout::write(w, records[i]);
}

// Reads a count, then that many records, each handed to add(holder, record); the
// holder is made for the count, and stays null when it is 0. False when the count
// is damaged.
template <class Layout, class Holder, class Add>
bool readPart(io::BinaryReader& r, const char* what, Holder*& holder, Add add) {
    int32_t count = r.count(Layout::kMinBytes, what);
    if (!r.ok()) return false;
    if (count > 0) holder = new Holder(count, kGrowthStep);
    for (int32_t i = 0; i < count; ++i) {
        typename Layout::Record record;
        Layout::read(r, record);
        add(*holder, record);
    }
    return true;
}

}  // namespace

void writeProgram(io::BinaryWriter& w, const CL_Prog* p) {
    const CL_Arbre* tree = p ? p->Arbre : nullptr;
    writePart<NodeLayout>(w, tree ? tree->Nodes : nullptr, tree ? tree->BrancheX : 0);
    const CL_Reseau* network = p ? p->Reseau : nullptr;
    writePart<CellLayout>(w, network ? network->Cells : nullptr, network ? network->MailleX : 0);
}

std::unique_ptr<CL_Prog> readProgram(io::BinaryReader& r) {
    auto p = std::make_unique<CL_Prog>();
    auto addNode = [](CL_Arbre& tree, Branche& b) {
        // Herd element nodes (nature 40) below sub-code 160 come from an older
        // numbering of the herd elements: they stand for sub-code 161.
        if (b.code == kNodeElement && b.arg[0] == kNatureHerd && b.arg[1] < kFirstHerdSubCode)
            b.arg[1] = kRepairedHerdSubCode;
        tree.addNode(b);
    };
    auto addCell = [](CL_Reseau& network, const Maille& m) { network.addCell(m); };
    if (!readPart<NodeLayout>(r, "noeuds de formule", p->Arbre, addNode)) return nullptr;
    if (!readPart<CellLayout>(r, "mailles de formule", p->Reseau, addCell)) return nullptr;
    if (!r.ok()) return nullptr;
    return p;
}

std::unique_ptr<CL_Prog> readOptionalProgram(io::BinaryReader& r) {
    auto p = readProgram(r);
    if (p && !p->Arbre && !p->Reseau) return nullptr;
    return p;
}

}  // namespace tarvel::datafile
