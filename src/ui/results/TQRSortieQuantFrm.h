#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "output/quantity_printout.h"
#include "results/TQRSortieValFrm.h"

struct CL_Elt;
struct CL_EtatSortie;

// The printouts whose rows carry a unit, in the statements' layout with a unit column,
// ten year columns and each row's decimals: a farm's quantities (122) or externalities
// (21), an output state, a comparison series. Previewed, or written as a PDF file.
class TQRSortieQuantFrm : public TQRSortieValFrm {
public:
    tarvel::output::QuantityPrintoutTexts quantityTexts;
    // Closes the output-state picker when a state is printed.
    std::function<void()> closePicker;

    // The pages of printout 21 or 122 of the farm's last results; none for another
    // number or a farm not computed (told).
    std::optional<tarvel::platform::PrintDocument> quantitiesDocument(int n, const CL_Agriculteur& farm,
                                                                      const std::string& farmName, int decimals);
    bool ImpQuantites(int n, const CL_Agriculteur& farm, const std::string& farmName, int decimals);

    // The state's lines, each element bound to the farm's current values first.
    tarvel::platform::PrintDocument stateDocument(const CL_EtatSortie& state, CL_Agriculteur& farm,
                                                  const std::string& farmName, int decimals);
    bool ImpEtat(const CL_EtatSortie& state, CL_Agriculteur& farm, const std::string& farmName, int decimals);

    // The elements the caller prepared for the series, headed "Comparaison".
    tarvel::platform::PrintDocument comparisonDocument(const CL_EtatSortie& series, std::span<CL_Elt* const> elements,
                                                       const CL_Agriculteur& farm, int decimals);
    bool ImpComparaison(const CL_EtatSortie& series, std::span<CL_Elt* const> elements, const CL_Agriculteur& farm,
                        int decimals);

    // Any of these pages as a PDF file; false with the reason when it could not be written.
    static bool savePdf(const tarvel::platform::PrintDocument& doc, const std::string& path, std::string& error);

    void TexteChaine(CL_Trad& trad) override;
    void TexteCaption(CL_Trad& trad) override;

private:
    tarvel::output::PrintoutFarm source(const CL_Agriculteur& farm, const std::string& farmName, int decimals) const;
    tarvel::platform::PrintDocument layout(const tarvel::output::QuantityPrintout& printout) const;
};
