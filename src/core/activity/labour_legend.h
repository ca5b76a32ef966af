#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct CL_Atelier;
struct CL_BesTravAtelier;

namespace tarvel::activity {

// Brush patterns of the labour graph, in the order they are handed out; an
// activity's Motif holds one of these values.
enum class LabourPattern { Solid, Horizontal, Vertical, Cross, DiagCross, BDiagonal, FDiagonal };

// The colours and patterns given to activities that have none yet. Colours are
// platform values 0x00BBGGRR. The bar counter lives as long as the labour
// window, so the colours handed out by the graph continue over the whole run.
struct LegendPalette {
    static constexpr int NbCouleur = 10;
    static constexpr int NbMotif = 7;
    std::array<std::uint32_t, NbCouleur> Couleurs;
    std::array<int, NbMotif> Motifs;
    int nextBarColour = 0;

    LegendPalette();
    // Back to the default colours and patterns (the bar counter is kept).
    void reset();
};

// The default colours: red, blue, green, purple, maroon, navy, olive, lime, fuchsia, teal.
extern const std::array<std::uint32_t, LegendPalette::NbCouleur> kDefaultLabourColours;

using LabourLines = std::vector<std::unique_ptr<CL_BesTravAtelier>>;

// The colour and pattern step of the legend rebuild: every activity of the lines
// without a colour takes the next colour (pattern solid, pattern counter back to
// the start); one still without a pattern takes the next pattern. An activity in
// several lines keeps what its first line gave it.
void assignLegendColours(const LabourLines& lines, const LegendPalette& palette);

// The colour a bar of this activity is filled with; an activity without one takes
// the next colour of the palette's bar counter.
std::uint32_t barColour(CL_Atelier& activity, LegendPalette& palette);

// The lines in display order: each later line whose activity ranks before the
// activity of the line at a position is exchanged with it.
void TrierOrdre(LabourLines& lines);

// The display list `order` (the same lines as `lines`, as the window lists them)
// with its entry `selected` moved one place up (delta -1) or down (+1); then the
// lines are rewritten in that order and each line's activity takes its position
// as RangAffichage. False, nothing changed, when no entry is selected or the move
// would leave the list; `selected` follows the entry.
bool moveInDisplayOrder(LabourLines& lines, std::vector<CL_BesTravAtelier*>& order, int& selected, int delta);

}  // namespace tarvel::activity
