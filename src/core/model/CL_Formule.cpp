#include "model/CL_Formule.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>

#include "model/CL_Indicateur.h"

namespace {

constexpr int NatureIndicateur = 19;
constexpr int CodeIdent = 310;

// Node and link arrays are many and small (a plain value's program has one node):
// they come from the record pool, as the programs holding them do, sized by their
// capacity in elements.
template <class T>
T* newArray(int n) {
    const size_t count = static_cast<size_t>(std::max(n, 0));
    auto* items = static_cast<T*>(tarvel::model::PooledRecord::operator new(count * sizeof(T)));
    std::uninitialized_default_construct_n(items, count);
    return items;
}

template <class T>
void deleteArray(T* items, int n) noexcept {
    static_assert(std::is_trivially_destructible_v<T>);
    if (items) tarvel::model::PooledRecord::operator delete(items, static_cast<size_t>(std::max(n, 0)) * sizeof(T));
}

// The capacity after a full array of `capacity` grows: by its step, and at least
// doubled, so that an array filled a node at a time (a file's long formula) is
// copied a number of times that grows as the logarithm of its size, not as the size.
int grownCapacity(int capacity, int increment) {
    const int now = std::max(capacity, 0);
    const int step = std::max({increment, now, 1});
    return now > std::numeric_limits<int>::max() - step ? std::numeric_limits<int>::max() : now + step;
}

// Appends value to an array of `capacity` elements of which `used` are in use,
// growing it when full; gives the value's position.
template <class T>
int appendGrowing(T*& items, int& used, int& capacity, int increment, const T& value) {
    if (used >= capacity) {
        int grown = grownCapacity(capacity, increment);
        T* bigger = newArray<T>(grown);
        std::copy(items, items + used, bigger);
        deleteArray(items, capacity);
        items = bigger;
        capacity = grown;
    }
    items[used] = value;
    return used++;
}

}  // namespace

Branche* CL_Arbre::arrayOf(int capacity) { return capacity <= 1 ? &single_ : newArray<Branche>(capacity); }

void CL_Arbre::releaseNodes() noexcept {
    if (Nodes != &single_) deleteArray(Nodes, Nalloc);
}

CL_Arbre::CL_Arbre(int n, int s) : BrancheX(0), Nalloc(std::max(n, 0)), Increment(s) { Nodes = arrayOf(Nalloc); }

CL_Arbre::CL_Arbre(const CL_Arbre& other)
    : BrancheX(other.BrancheX),
      Nalloc(std::max(other.Nalloc, other.BrancheX)),
      Increment(other.Increment) {
    Nodes = arrayOf(Nalloc);
    std::copy(other.Nodes, other.Nodes + BrancheX, Nodes);
}

CL_Arbre::~CL_Arbre() { releaseNodes(); }

int CL_Arbre::addNode(const Branche& node) {
    if (BrancheX >= Nalloc) {
        const int grown = grownCapacity(Nalloc, Increment);
        Branche* bigger = arrayOf(grown);
        std::copy(Nodes, Nodes + BrancheX, bigger);
        releaseNodes();
        Nodes = bigger;
        Nalloc = grown;
    }
    Nodes[BrancheX] = node;
    return BrancheX++;
}

CL_Reseau::CL_Reseau(int n, int s)
    : Cells(newArray<Maille>(n)), MailleX(0), Nalloc(std::max(n, 0)), Increment(s) {}

CL_Reseau::CL_Reseau(const CL_Reseau& other)
    : MailleX(other.MailleX), Nalloc(other.MailleX), Increment(other.Increment) {
    Cells = newArray<Maille>(Nalloc);
    std::copy(other.Cells, other.Cells + MailleX, Cells);
}

CL_Reseau::~CL_Reseau() { deleteArray(Cells, Nalloc); }

int CL_Reseau::addCell(const Maille& cell) {
    return appendGrowing(Cells, MailleX, Nalloc, Increment, cell);
}

CL_Prog::CL_Prog(const CL_Prog& other)
    : Texte(other.Texte),
      Arbre(other.Arbre ? new CL_Arbre(*other.Arbre) : nullptr),
      Reseau(other.Reseau ? new CL_Reseau(*other.Reseau) : nullptr) {}

CL_Prog::~CL_Prog() {
    delete Arbre;
    delete Reseau;
}

void CL_Prog::markReferencedIndicators(const CL_Vecteur<CL_Indicateur>& indicators) const {
    if (!Arbre) return;
    for (int i = 0; i < Arbre->BrancheX; ++i) {
        const Branche& node = Arbre->Nodes[i];
        if (node.code != CodeIdent || node.arg[0] != NatureIndicateur) continue;
        if (CL_Indicateur* indicator = indicators.trouve(node.arg[2])) indicator->Supprimable = 0;
    }
}

CL_Formule::CL_Formule() { Supprimable = 1; }

CL_Formule::CL_Formule(const CL_Formule& other)
    : CL_0(), Nature(other.Nature), Item(other.Item), Origine(other.Origine), Present(0) {
    No = other.No;
    Supprimable = other.Supprimable;
    Flag = ' ';
    std::copy(other.Valeur, other.Valeur + NbAnnees, Valeur);
    bool done[NbAnnees] = {};
    try {
        for (int y = 0; y < NbAnnees; ++y) {
            if (done[y]) continue;
            const CL_Prog* source = other.Prog[y];
            CL_Prog* copy = source ? new CL_Prog(*source) : nullptr;
            for (int z = y; z < NbAnnees; ++z) {
                if (!done[z] && other.Prog[z] == source) {
                    Prog[z] = copy;
                    done[z] = true;
                }
            }
        }
    } catch (...) {
        deletePrograms();
        throw;
    }
}

CL_Formule::~CL_Formule() { deletePrograms(); }

void CL_Formule::deletePrograms() {
    for (int y = 0; y < NbAnnees; ++y) {
        CL_Prog* p = Prog[y];
        if (!p) continue;
        for (int z = y; z < NbAnnees; ++z)
            if (Prog[z] == p) Prog[z] = nullptr;
        delete p;
    }
}

bool CL_Formule::replaceProgram(int y, CL_Prog* p) {
    if (y < 0 || y >= NbAnnees) return false;
    CL_Prog* old = Prog[y];
    Prog[y] = p;
    if (!old || old == p) return true;
    for (CL_Prog* q : Prog)
        if (q == old) return true;
    delete old;
    return true;
}
