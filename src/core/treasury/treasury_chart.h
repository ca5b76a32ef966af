#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/chart.h"
#include "output/output_table.h"
#include "treasury/CL_TresoMens.h"

class CL_Trad;

namespace tarvel::treasury {

// The texts of the treasury chart window: its captions (section "TresoGraph"), the
// year label it shares, the month names of its month box and the total row of its
// table. Each starts with its French text.
struct TreasuryChartTexts {
    static constexpr std::string_view kSection = "TresoGraph";

    std::string display = "Affichage";            // LC_GBAff
    std::string firstMonth = "Mois de Début";      // LC_LabMois
    std::string numberOfYears = "Nombre d'années";  // LC_RGNbAnnee
    std::string window = "Graphique Trésorerie";   // LC_TresoGraphFrm
    std::string oneYear = "Une Année";              // LC_UneAnnee
    std::string allYears = "Toutes";                // LC_Toutes
    std::string year = "Année";                     // shared LC_GBAn
    std::string total = "Total";                    // L_Total
    std::array<std::string, 12> monthNames = {"Janv", "Févr", "Mars", "Avr",  "Mai", "Juin",
                                              "Juil", "Août", "Sept", "Oct", "Nov", "Déc"};

    void TexteCaption(CL_Trad& trad);
    void TexteChaine(CL_Trad& trad);

    static std::span<const std::string_view> captionKeys();
    static std::span<const std::string_view> messageKeys();
};

// Period modes of the chart.
inline constexpr int kOneYear = 1;
inline constexpr int kAllYears = 10;

// The chart of the lines marked in the monthly treasury table, month by month, as
// curves or bars on the left axis, computed as drawing commands on the chart page
// (400 x 276 logical units, plot from x 40 to 340 and y 30 to 230). The lines belong
// to the table; the chart only refers to them while it is shown.
class TreasuryChart {
public:
    // Set by the treasury table when it opens the chart.
    int An0 = 0;
    int ValQuant = kValues;
    std::string currencyUnit;  // the unit of the currency system, for values

    // The window's boxes: period mode (0 counts as all years), positions in the year
    // box (0..9) and the month box (0..11). A choice changes nothing until applyPeriod.
    int periodMode = 0;
    int yearPosition = 0;
    int monthPosition = 0;

    // The period drawn, months first <= m < end (indices 0..119; past 119 nothing shows).
    int firstMonth = 0;
    int endMonth = kMonths;

    output::ChartKind leftMode = output::ChartKind::Curves;
    output::ChartKind rightMode = output::ChartKind::Curves;  // the right axis carries no line
    output::AxisScale left;  // bounds, step and the texts of the scale boxes

    std::vector<const CL_TresoMens*> leftLines;
    std::string unitText;  // the unit of the first marked item line

    // Opening from the table: the boxes take the year and month of its leftmost
    // visible month (0..119); the period drawn follows at activation.
    void open(int leftmostMonth);
    // The period of the boxes becomes the period drawn (activation and OK).
    void applyPeriod();

    // The marked lines of the table's rows, in row order (titles never), with their
    // least and greatest value over the period.
    void LignesCochees(const std::vector<CL_TresoMens*>& rows, float& minimum, float& maximum);
    // The marked lines and the automatic scale of the left axis.
    void Echelle(const std::vector<CL_TresoMens*>& rows);

    // The scroll bars of the left scale: a line up or down moves a bound by the step,
    // the maximum staying above the minimum; the box shows the bound as a plain number.
    void ScrollBarMaxG(bool lineUp);
    void ScrollBarMinG(bool lineUp);

    // Month step and bar group width over the period, in logical units.
    float monthStep() const;
    float groupWidth() const;
    // Width of one line's bar.
    float barWidth() const;
    // Logical height of a value on the left scale; the bottom when the scale is flat.
    float yOf(float value) const;

    // Everything drawn, in order: background, frame, axis title and graduations,
    // year or month labels, curves or bars, legend.
    std::vector<output::ChartCommand> Dessiner(const output::ChartGeometry& g) const;

    // Drawing steps, each appending to out.
    void AxeAnnees(std::vector<output::ChartCommand>& out, const output::ChartGeometry& g) const;
    void AxeMois(std::vector<output::ChartCommand>& out, const output::ChartGeometry& g) const;
    void Courbes(std::vector<output::ChartCommand>& out, const output::ChartGeometry& g) const;
    void Histogrammes(std::vector<output::ChartCommand>& out, const output::ChartGeometry& g) const;
    void Legende(std::vector<output::ChartCommand>& out, const output::ChartGeometry& g, float x) const;

    // Colour and fill style of the i-th line drawn as bars, as the cycling gives them.
    static std::uint32_t colorOf(size_t line);
    static output::ChartPattern patternOf(size_t line);

    // The 12-month table of the marked lines from the month box's month of year
    // `year`, with a total row; "+12" and "- 12" move it by a year within the ten.
    int yearShown = 0;
    void Tableau(int year, output::OutputTable& table, const TreasuryChartTexts& texts);
    void AnneeSuivante(output::OutputTable& table, const TreasuryChartTexts& texts);
    void AnneePrecedente(output::OutputTable& table, const TreasuryChartTexts& texts);

    // Frees the lists when the window closes; the lines stay with the table.
    void close();

private:
    // The year and month of the period drawn, for the month labels.
    int shownYearPosition_ = 0;
    int shownMonthPosition_ = 0;
};

}  // namespace tarvel::treasury
