#include "activity/labour_legend.h"

#include <utility>

#include "activity/labour_calculation.h"
#include "model/CL_Atelier.h"

namespace tarvel::activity {

const std::array<std::uint32_t, LegendPalette::NbCouleur> kDefaultLabourColours = {
    0x0000FF, 0xFF0000, 0x008000, 0x800080, 0x000080, 0x800000, 0x008080, 0x00FF00, 0xFF00FF, 0x808000,
};

LegendPalette::LegendPalette() { reset(); }

void LegendPalette::reset() {
    Couleurs = kDefaultLabourColours;
    for (int i = 0; i < NbMotif; ++i) Motifs[static_cast<std::size_t>(i)] = i;
}

void assignLegendColours(const LabourLines& lines, const LegendPalette& palette) {
    int ci = 0, mi = 0;
    for (const auto& line : lines) {
        CL_Atelier* a = line ? line->Atelier : nullptr;
        if (!a) continue;
        if (a->Couleur == -1) {
            a->Couleur = static_cast<int>(palette.Couleurs[static_cast<std::size_t>(ci)]);
            ci = (ci + 1) % LegendPalette::NbCouleur;
            a->Motif = palette.Motifs[0];
            mi = 0;
        }
        if (a->Motif == -1) {
            a->Motif = palette.Motifs[static_cast<std::size_t>(mi)];
            mi = (mi + 1) % LegendPalette::NbMotif;
        }
    }
}

std::uint32_t barColour(CL_Atelier& activity, LegendPalette& palette) {
    if (activity.Couleur == -1) {
        if (palette.nextBarColour < 0 || palette.nextBarColour >= LegendPalette::NbCouleur)
            palette.nextBarColour = 0;
        activity.Couleur = static_cast<int>(palette.Couleurs[static_cast<std::size_t>(palette.nextBarColour)]);
        palette.nextBarColour = (palette.nextBarColour + 1) % LegendPalette::NbCouleur;
    }
    return static_cast<std::uint32_t>(activity.Couleur);
}

namespace {
int rankOf(const std::unique_ptr<CL_BesTravAtelier>& line) {
    return line && line->Atelier ? line->Atelier->RangAffichage : 0;
}
}  // namespace

void TrierOrdre(LabourLines& lines) {
    const std::size_t n = lines.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (rankOf(lines[j]) < rankOf(lines[i])) std::swap(lines[i], lines[j]);
}

bool moveInDisplayOrder(LabourLines& lines, std::vector<CL_BesTravAtelier*>& order, int& selected, int delta) {
    const int n = static_cast<int>(order.size());
    const int target = selected + delta;
    if (selected < 0 || selected >= n || target < 0 || target >= n) return false;
    std::swap(order[static_cast<std::size_t>(selected)], order[static_cast<std::size_t>(target)]);
    selected = target;
    // Lines the list does not show keep their places after the listed ones.
    LabourLines rewritten;
    rewritten.reserve(lines.size());
    for (CL_BesTravAtelier* wanted : order)
        for (auto& line : lines)
            if (line && line.get() == wanted) rewritten.push_back(std::move(line));
    for (auto& line : lines)
        if (line) rewritten.push_back(std::move(line));
    lines = std::move(rewritten);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->Atelier) lines[i]->Atelier->RangAffichage = static_cast<int>(i);
    return true;
}

}  // namespace tarvel::activity
