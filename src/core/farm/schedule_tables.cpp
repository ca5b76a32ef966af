#include "farm/schedule_tables.h"

#include "common/CL_Trad.h"
#include "farm/depreciation.h"
#include "farm/schedules_loans.h"
#include "farm/schedules_subsidies.h"

namespace tarvel::farm {

namespace {

// The headings are texts of the output table's section; French where the tables have none.
std::string heading(const char* key, const char* french) { return messageOr("TForme01Frm", key, french); }

ScheduleTable makeTable(const char* kind, const std::string& title) {
    ScheduleTable t;
    t.kind = kind;
    t.title = title;
    t.headings = scheduleHeadings(kind);
    return t;
}

void addRow(ScheduleTable& t, const std::string& label, std::vector<float> values) {
    t.rows.push_back(ScheduleRow{label, std::move(values)});
}

// The opening row holds only the opening balance, in the given column.
void addOpening(ScheduleTable& t, int An0, std::size_t column, float balance) {
    std::vector<float> values(t.headings.size(), 0.0f);
    values[column] = balance;
    addRow(t, std::to_string(static_cast<long long>(An0) - 1), std::move(values));
}

// A schedule's table: the opening row (the opening balance in `column`), then a
// row per simulated year, whose values yearValues(y) gives.
template <class YearValues>
ScheduleTable yearTable(const char* kind, const std::string& title, int An0, std::size_t column, float opening,
                        YearValues yearValues) {
    ScheduleTable t = makeTable(kind, title);
    addOpening(t, An0, column, opening);
    for (int y = 0; y < kYears; ++y) addRow(t, std::to_string(static_cast<long long>(An0) + y), yearValues(y));
    return t;
}

}  // namespace

std::vector<std::string> scheduleHeadings(const std::string& kind) {
    if (kind == "lt")
        return {heading("L_Annuite", "Annuité"), heading("L_DontCapital", "dont Capital"),
                heading("L_DontInteret", "dont Intérêt"), heading("L_ResteDu", "reste Du")};
    if (kind == "ct")
        return {heading("L_Capital", "Capital"), heading("L_Remboursement", "Remboursement"),
                heading("L_Interet", "Intérêt"), heading("L_ResteDu", "reste Du")};
    if (kind == "plact")
        return {heading("L_Capital", "Capital"), heading("L_InteretPlact", "Interet"),
                heading("L_Disponible", "Disponible"), heading("L_Creance", "Créance")};
    return {heading("L_Amortissement", "Amortissement"), heading("L_ValResid", "Valeur Résiduelle")};
}

ScheduleTable AfficheEmpLT(CL_EmpLT& loan, int An0, int openingMonth, const std::string& totalLabel) {
    const LoanYears s = EcheancierEmpLT(loan, An0, openingMonth);
    ScheduleTable t = yearTable("lt", loan.Nom, An0, 3, s.debt[0], [&s](int y) {
        // Interest added to the debt is not part of what is paid.
        const float paid = s.capital[y] + s.interest[y] - s.capitalisedInterest[y];
        return std::vector<float>{paid, s.capital[y], s.interest[y], s.debt[y + 1]};
    });
    addRow(t, totalLabel, {loan.Montant + loan.TotInteret, loan.Montant, loan.TotInteret, 0.0f});
    return t;
}

ScheduleTable AfficheEmpCT(const CL_EmpCT& loan, int An0, int openingMonth) {
    const ShortLoanYears s = EcheancierEmpCT(loan, An0, openingMonth);
    return yearTable("ct", loan.Nom, An0, 3, s.debt[0], [&s](int y) {
        return std::vector<float>{s.received[y], s.repaid[y], s.interest[y], s.debt[y + 1]};
    });
}

ScheduleTable AfficheSub(CL_Sub& subsidy, int An0, int openingMonth) {
    const SubsidyYears s = EcheancierSub(subsidy, An0, openingMonth);
    return yearTable("sub", subsidy.Nom, An0, 1, s.remaining[0],
                     [&s](int y) { return std::vector<float>{s.writeBack[y], s.remaining[y + 1]}; });
}

ScheduleTable AffichePlact(const CL_Plact& placement, int An0, int openingMonth) {
    const PlacementYears s = EcheancierPlact(placement, An0, openingMonth);
    return yearTable("plact", placement.Nom, An0, 3, s.capital[0], [&s](int y) {
        return std::vector<float>{s.placed[y], s.interest[y], s.returned[y], s.capital[y + 1]};
    });
}

ScheduleTable AfficheImmo(CL_Immo& asset, int An0, int openingMonth) {
    const AssetYears s = AmortissementImmo(asset, An0, openingMonth);
    return yearTable("immo", asset.Nom, An0, 1, s.residual[0],
                     [&s](int y) { return std::vector<float>{s.depreciation[y], s.residual[y + 1]}; });
}

}  // namespace tarvel::farm
