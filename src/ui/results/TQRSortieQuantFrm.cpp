#include "results/TQRSortieQuantFrm.h"

#include "calc/element_binding.h"
#include "common/dialogs.h"
#include "forms/editor_services.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "results/results_print_editor.h"
#include "statement_layout.h"

using tarvel::platform::PrintDocument;

tarvel::output::PrintoutFarm TQRSortieQuantFrm::source(const CL_Agriculteur& farm, const std::string& farmName,
                                                       int decimals) const {
    DataSet& data = tarvel::ui::programEditorServices().data;
    return {data, farm, tarvel::model::resultModeOf(data.ModeResultat), farmName, decimals};
}

PrintDocument TQRSortieQuantFrm::layout(const tarvel::output::QuantityPrintout& printout) const {
    tarvel::platform::StatementLayoutOptions options;
    options.decimals = printout.decimals;
    options.quantities = true;
    options.unitHeader = quantityTexts.unitHeader;
    options.dateTime = now();
    return tarvel::platform::statementDocument(tarvel::ui::quantityStatement(printout), options,
                                               &tarvel::dialogs());
}

std::optional<PrintDocument> TQRSortieQuantFrm::quantitiesDocument(int n, const CL_Agriculteur& farm,
                                                                   const std::string& farmName, int decimals) {
    if (!farm.Resultat) {
        // Headings over nothing would pass for a farm without quantities.
        tarvel::dialogs().message(texts["L_PasCalcul"], "", tarvel::Dialogs::Buttons::Ok,
                                  tarvel::Dialogs::Icon::Warning);
        return std::nullopt;
    }
    auto printout = tarvel::output::ImpQuantites(n, source(farm, farmName, decimals), quantityTexts);
    if (!printout) return std::nullopt;
    return layout(*printout);
}

bool TQRSortieQuantFrm::ImpQuantites(int n, const CL_Agriculteur& farm, const std::string& farmName, int decimals) {
    auto doc = quantitiesDocument(n, farm, farmName, decimals);
    return doc && tarvel::platform::printService().preview(*doc);
}

PrintDocument TQRSortieQuantFrm::stateDocument(const CL_EtatSortie& state, CL_Agriculteur& farm,
                                               const std::string& farmName, int decimals) {
    const auto bind = [&farm](CL_Elt& e) {
        tarvel::calc::CompleteElt(tarvel::ui::programEditorServices().data, e, &farm);
    };
    return layout(tarvel::output::ImpEtat(state, source(farm, farmName, decimals), bind, quantityTexts));
}

bool TQRSortieQuantFrm::ImpEtat(const CL_EtatSortie& state, CL_Agriculteur& farm, const std::string& farmName,
                                int decimals) {
    if (closePicker) closePicker();
    return tarvel::platform::printService().preview(stateDocument(state, farm, farmName, decimals));
}

PrintDocument TQRSortieQuantFrm::comparisonDocument(const CL_EtatSortie& series, std::span<CL_Elt* const> elements,
                                                    const CL_Agriculteur& farm, int decimals) {
    return layout(tarvel::output::ImpComparaison(series, elements, source(farm, {}, decimals), quantityTexts));
}

bool TQRSortieQuantFrm::ImpComparaison(const CL_EtatSortie& series, std::span<CL_Elt* const> elements,
                                       const CL_Agriculteur& farm, int decimals) {
    return tarvel::platform::printService().preview(comparisonDocument(series, elements, farm, decimals));
}

bool TQRSortieQuantFrm::savePdf(const PrintDocument& doc, const std::string& path, std::string& error) {
    return tarvel::platform::printService().writePdf(doc, path, error);
}

void TQRSortieQuantFrm::TexteChaine(CL_Trad& trad) {
    TQRSortieValFrm::TexteChaine(trad);
    quantityTexts.TexteChaine(trad);
}

void TQRSortieQuantFrm::TexteCaption(CL_Trad& trad) {
    TQRSortieValFrm::TexteCaption(trad);
    quantityTexts.TexteCaption(trad);
}
