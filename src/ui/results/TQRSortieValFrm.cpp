#include "results/TQRSortieValFrm.h"

#include "common/date_text.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "statement_layout.h"

TQRSortieValFrm::TQRSortieValFrm() : dateTime([] { return tarvel::nowText(false); }) {}

std::optional<tarvel::platform::PrintDocument> TQRSortieValFrm::document(int n, CL_Agriculteur& farm,
                                                                         const std::string& farmName, int decimals) {
    tarvel::Dialogs& dialogs = tarvel::dialogs();
    const tarvel::output::StatementRequest request{tarvel::ui::programEditorServices().data, farm, farmName, texts,
                                                   tarvel::errorLog()};
    auto statement = tarvel::output::buildStatement(n, request, dialogs);
    if (!statement) return std::nullopt;
    tarvel::platform::StatementLayoutOptions options;
    options.decimals = decimals;
    options.dateTime = now();
    return tarvel::platform::statementDocument(*statement, options, &dialogs);
}

bool TQRSortieValFrm::Affiche(int n, CL_Agriculteur& farm, const std::string& farmName, int decimals) {
    auto doc = document(n, farm, farmName, decimals);
    return doc && tarvel::platform::printService().preview(*doc);
}

bool TQRSortieValFrm::writePdf(int n, CL_Agriculteur& farm, const std::string& farmName, int decimals,
                               const std::string& path, std::string& error) {
    auto doc = document(n, farm, farmName, decimals);
    return doc && tarvel::platform::printService().writePdf(*doc, path, error);
}
