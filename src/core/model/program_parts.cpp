#include "model/program_parts.h"

#include <algorithm>
#include <tuple>

#include "model/read_texts.h"

namespace tarvel::model {

namespace {

constexpr int kGrowthStep = 10;
constexpr int kCellCompute = 302, kCellTest = 322, kCellJoin = 308;
constexpr int kNodeNumber = 301, kTypeNumber = 302;

long long saturatedSum(long long a, long long b) { return std::min(a + b, kMaxProgramTerms + 1); }

const char* const kNodesName = "noeuds de formule";
const char* const kCellsName = "mailles de formule";

// Sorts the parts by their numbers and tells the first number out of place: 0, 1,
// 2... without a gap or a number twice; -1 when none is.
template <class Part>
long long misnumbered(std::vector<std::pair<long long, Part>>& parts) {
    auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Readers give the parts in order: nothing to sort then.
    if (!std::is_sorted(parts.begin(), parts.end(), before)) std::stable_sort(parts.begin(), parts.end(), before);
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].first != static_cast<long long>(i)) return static_cast<long long>(i);
    return -1;
}

}  // namespace

void ProgramParts::node(const Branche& b, long long number) {
    nodes_.emplace_back(number < 0 ? static_cast<long long>(nodes_.size()) : number, b);
}

void ProgramParts::cell(const Maille& m, long long number) {
    cells_.emplace_back(number < 0 ? static_cast<long long>(cells_.size()) : number, m);
}

bool ProgramParts::tooLarge() const {
    return nodes_.size() > static_cast<size_t>(kMaxProgramNodes) || cells_.size() > static_cast<size_t>(kMaxProgramNodes) ||
           announcedNodes_ > kMaxProgramNodes || announcedCells_ > kMaxProgramNodes;
}

std::unique_ptr<CL_Prog> ProgramParts::make(const FormulaName& name, std::string& damage) {
    using shell::integerArg;
    using shell::textArg;
    // The formula is named only when it is refused.
    auto formula = [&] { return name ? name() : std::string(); };
    auto refuse = [&](std::string message) {
        damage = std::move(message);
        return std::unique_ptr<CL_Prog>();
    };
    // Counts first: nothing is looked at beyond the bound.
    for (const auto& [given, announced, part] :
         {std::tuple{nodes_.size(), announcedNodes_, kNodesName}, std::tuple{cells_.size(), announcedCells_, kCellsName}}) {
        if (given > static_cast<size_t>(kMaxProgramNodes) || announced > kMaxProgramNodes)
            return refuse(io::readText(io::read_text::kProgramTooLarge,
                                       {textArg(formula()), integerArg(kMaxProgramNodes), textArg(io::readPartName(part))}));
        if (announced >= 0 && announced != static_cast<long long>(given))
            return refuse(io::readText(io::read_text::kProgramCount,
                                       {textArg(formula()), integerArg(announced), textArg(io::readPartName(part)),
                                        integerArg(static_cast<long long>(given))}));
    }
    if (const long long at = misnumbered(nodes_); at >= 0)
        return refuse(io::readText(io::read_text::kProgramNumbers,
                                   {textArg(formula()), textArg(io::readPartName(kNodesName)), integerArg(at)}));
    if (const long long at = misnumbered(cells_); at >= 0)
        return refuse(io::readText(io::read_text::kProgramNumbers,
                                   {textArg(formula()), textArg(io::readPartName(kCellsName)), integerArg(at)}));

    const int n = static_cast<int>(nodes_.size());
    // The terms each node prints: itself and its operands', each time read.
    std::vector<long long> terms(static_cast<size_t>(n), 1);
    for (int i = 0; i < n; ++i) {
        const Branche& b = nodes_[static_cast<size_t>(i)].second;
        for (int k = 0; k < nodeOperandCount(b.code); ++k) {
            const int operand = b.arg[k];
            if (operand < 0 || operand >= i)
                return refuse(io::readText(io::read_text::kProgramOperand,
                                           {textArg(formula()), integerArg(i), integerArg(operand)}));
            terms[static_cast<size_t>(i)] = saturatedSum(terms[static_cast<size_t>(i)], terms[static_cast<size_t>(operand)]);
        }
    }
    const int m = static_cast<int>(cells_.size());
    // What the network prints from each cell on, from the last cell back. A cell of a
    // code the compiler never makes is kept: the walk that meets it ends there and
    // tells it (neither its node nor what follows it is read).
    std::vector<long long> printed(static_cast<size_t>(m), 0);
    for (int c = m - 1; c >= 0; --c) {
        const Maille& cell = cells_[static_cast<size_t>(c)].second;
        const bool reads = cell.code == kCellCompute || cell.code == kCellTest;
        if (reads && (cell.branche < 0 || cell.branche >= n))
            return refuse(io::readText(io::read_text::kProgramCellNode,
                                       {textArg(formula()), integerArg(c), integerArg(cell.branche)}));
        for (const int next : {cell.apG, cell.apD}) {
            if (next == -1 || (next > c && next < m)) continue;
            // Links lead forward, so that a walk ends: one back is a loop.
            if (next >= 0 && next <= c)
                return refuse(io::readText(io::read_text::kProgramLoop,
                                           {textArg(formula()), integerArg(c), integerArg(next)}));
            return refuse(io::readText(io::read_text::kProgramLink, {textArg(formula()), integerArg(c)}));
        }
        long long total = reads ? terms[static_cast<size_t>(cell.branche)] : 0;
        if (reads) {
            if (cell.apG != -1) total = saturatedSum(total, printed[static_cast<size_t>(cell.apG)]);
            if (cell.code == kCellTest && cell.apD != -1) total = saturatedSum(total, printed[static_cast<size_t>(cell.apD)]);
        }
        printed[static_cast<size_t>(c)] = total;
    }
    const long long written = m > 0 ? printed[0] : n > 0 ? terms[static_cast<size_t>(n - 1)] : 0;
    if (written > kMaxProgramTerms)
        return refuse(io::readText(io::read_text::kProgramTerms, {textArg(formula()), integerArg(kMaxProgramTerms)}));

    auto p = std::make_unique<CL_Prog>();
    if (n > 0) {
        p->Arbre = new CL_Arbre(n, kGrowthStep);
        for (auto& [number, b] : nodes_) {
            // Herd element nodes (nature 40) below sub-code 160 come from an older
            // numbering of the herd elements: they stand for sub-code 161.
            if (b.code == kNodeElement && b.arg[0] == kNatureHerd && b.arg[1] < kFirstHerdSubCode)
                b.arg[1] = kRepairedHerdSubCode;
            p->Arbre->addNode(b);
        }
    }
    if (m > 0) {
        p->Reseau = new CL_Reseau(m, kGrowthStep);
        for (const auto& [number, cell] : cells_) p->Reseau->addCell(cell);
    }
    return p;
}

std::unique_ptr<CL_Prog> numberProgram(float v) {
    ProgramParts parts;
    parts.node(Branche{.code = kNodeNumber, .valeur = v, .type = kTypeNumber});
    std::string damage;
    return parts.make({}, damage);
}

}  // namespace tarvel::model
