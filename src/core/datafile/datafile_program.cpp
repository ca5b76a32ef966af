#include "datafile/datafile_program.h"

#include <cstdint>

#include "model/CL_Formule.h"
#include "model/record_layout.h"

namespace tarvel::datafile {

namespace {

using NodeLayout =
    io::RecordLayout<Branche, &Branche::code, &Branche::arg, &Branche::valeur, &Branche::type, &Branche::date>;
using CellLayout = io::RecordLayout<Maille, &Maille::code, &Maille::branche, &Maille::apG, &Maille::apD>;

// The node table and the network are each a count, then the records.
template <class Layout>
void writePart(io::BinaryWriter& w, const typename Layout::Record* records, int count) {
    w.i32(count);
    for (int i = 0; i < count; ++i) Layout::write(w, records[i]);
}

const char* const kNodesName = "noeuds de formule";
const char* const kCellsName = "mailles de formule";

}  // namespace

void writeProgram(io::BinaryWriter& w, const CL_Prog* p) {
    const CL_Arbre* tree = p ? p->Arbre : nullptr;
    writePart<NodeLayout>(w, tree ? tree->Nodes : nullptr, tree ? tree->BrancheX : 0);
    const CL_Reseau* network = p ? p->Reseau : nullptr;
    writePart<CellLayout>(w, network ? network->Cells : nullptr, network ? network->MailleX : 0);
}

std::unique_ptr<CL_Prog> readProgram(io::BinaryReader& r, const FormulaName& name) {
    // A number of the formula that is no number is told by the formula's name.
    const io::BinaryReader::Place place(r, name, 0);
    model::ProgramParts parts;
    const int32_t nodes = r.count(NodeLayout::kMinBytes, kNodesName);
    parts.announceNodes(nodes);
    for (int32_t i = 0; r.ok() && i < nodes && !parts.tooLarge(); ++i) {
        Branche b;
        NodeLayout::read(r, b);
        parts.node(b);
    }
    const int32_t cells = parts.tooLarge() ? 0 : r.count(CellLayout::kMinBytes, kCellsName);
    parts.announceCells(cells);
    for (int32_t i = 0; r.ok() && i < cells && !parts.tooLarge(); ++i) {
        Maille m;
        CellLayout::read(r, m);
        parts.cell(m);
    }
    if (!r.ok()) return nullptr;
    std::string damage;
    std::unique_ptr<CL_Prog> p = parts.make(name, damage);
    if (!p) r.fail(damage);
    return p;
}

std::unique_ptr<CL_Prog> readOptionalProgram(io::BinaryReader& r, const FormulaName& name) {
    auto p = readProgram(r, name);
    if (p && !p->Arbre && !p->Reseau) return nullptr;
    return p;
}

}  // namespace tarvel::datafile
