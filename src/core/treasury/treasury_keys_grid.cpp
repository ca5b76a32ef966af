#include "treasury/treasury_keys_grid.h"

#include "common/dialogs.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"

namespace tarvel::treasury {

namespace {
constexpr int kYears = CL_ItemRepart::kYears;

// The record's key of a year (0 to 9) under the switch.
CL_Repart* keyOfRecord(const CL_ItemRepart* record, int year, int valQuant) {
    if (!record || year < 0 || year >= kYears) return nullptr;
    return valQuant == kQuantite ? record->RepartQ[year] : record->RepartV[year];
}

std::string nameOf(const CL_QuanVal& line) { return line.Item ? line.Item->Nom : std::string("?"); }

bool inCategory(const CL_QuanVal& line, const CL_Categorie* category) {
    return line.Item && line.Item->Categorie == category;
}
}  // namespace

TreasuryKeysGrid::Texts TreasuryKeysGrid::Texts::fromTables(const Lookup& lookup) {
    Texts t;
    takeTableTexts(lookup, "TresoRepartFrm",
                   {{"L_TitreProduits", &t.produits}, {"L_TitreCharges", &t.charges}, {"L_TitreRecDiv", &t.recDiv},
                    {"L_TitreDepDiv", &t.depDiv}, {"L_TitreChStruct", &t.chStruct}, {"L_TitreRecFam", &t.recFam},
                    {"L_TitreDepFam", &t.depFam}, {"L_TitreExter", &t.externalites},
                    {"L_TitreVenteAniV", &t.ventesAniValeur}, {"L_TitreVenteAniQ", &t.ventesAniQuantite},
                    {"L_TitrePetit", &t.petitMateriel}, {"L_LignePetit", &t.petitMaterielLigne},
                    {"L_TitreFinancement", &t.financement}, {"L_AucunElt", &t.aucunElement},
                    {"L_PasRepart", &t.pasRepartition}, {"L_RienARep", &t.rienAReporter},
                    {"L_OubliNature", &t.oubliNature}, {"L_EnCours", &t.enCours}});
    takeTableTexts(lookup, "CL_Trad", {{"L_SupQ", &t.supQ}, {"L_SupT", &t.supT}});
    return t;
}

TreasuryKeysGrid::TreasuryKeysGrid(Dialogs& dialogs) : dialogs_(dialogs) {}

void TreasuryKeysGrid::chooseList(int code, KeysGridLines lines) {
    code_ = code;
    lines_ = std::move(lines);
    activated_ = false;
}

void TreasuryKeysGrid::tell(const std::string& text) const {
    dialogs_.message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

bool TreasuryKeysGrid::ask() const {
    // The one placeholder takes the list's title; the table's text is never handed to printf.
    std::string q = texts.supQ;
    if (auto at = q.find("%s"); at != std::string::npos) q.replace(at, 2, title);
    return dialogs_.message(q, texts.supT, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes;
}

bool TreasuryKeysGrid::FormActivate(int An0) {
    if (activated_) return true;
    modified_ = false;
    activated_ = true;
    an0_ = An0;
    return fill();
}

bool TreasuryKeysGrid::fill() {
    using namespace list;
    bool ok = false;
    switch (code_) {
        case Produits: title = texts.produits; ok = RemplirParCategorie(); break;
        case Charges: title = texts.charges; ok = RemplirParCategorie(); break;
        case RecDiv: title = texts.recDiv; ok = RemplirParCategorie(); break;
        case DepDiv: title = texts.depDiv; ok = RemplirParCategorie(); break;
        case ChStruct: title = texts.chStruct; ok = RemplirParCategorie(); break;
        case RecFam: title = texts.recFam; ok = RemplirParCategorie(); break;
        case DepFam: title = texts.depFam; ok = RemplirParCategorie(); break;
        case Externalites:
            title = texts.externalites;
            ValQuant = kQuantite;
            ok = RemplirExternalite();
            break;
        case VentesAnimaux:
        case AchatsAnimaux:
            title = ValQuant == kQuantite ? texts.ventesAniQuantite : texts.ventesAniValeur;
            ok = RemplirTroupeau();
            break;
        case PetitMateriel:
            title = texts.petitMateriel;
            ValQuant = kValeur;
            ok = RemplirPetitMateriel();
            break;
        case Financement:
            title = texts.financement;
            clearRows(2);
            if (showResults) showResults();
            tell(texts.enCours);
            Col = 1;
            Row = 1;
            return false;
        default:
            clearRows(2);
            tell(texts.oubliNature);
            return false;
    }
    if (ok) {
        Col = 1;
        Row = 1;
    }
    return ok;
}

void TreasuryKeysGrid::clearRows(int rowCount) {
    SG = CellTable(kCols, rowCount < 2 ? 2 : rowCount);
    for (int c = 1; c < kCols; ++c) SG.setCell(c, 0, "  " + std::to_string(an0_ + c - 1));
    rowLines_.assign(static_cast<size_t>(SG.RowCount), nullptr);
    rowKeys_.assign(static_cast<size_t>(SG.RowCount), {});
}

void TreasuryKeysGrid::fillRow(int row, CL_QuanVal* line, const std::string& name) {
    SG.setCell(0, row, name);
    rowLines_[static_cast<size_t>(row)] = line;
    for (int c = 1; c < kCols; ++c) {
        CL_Repart* key = keyOfRecord(line ? line->Repart : nullptr, c - 1, ValQuant);
        rowKeys_[static_cast<size_t>(row)][static_cast<size_t>(c - 1)] = key;
        SG.setCell(c, row, key ? key->Nom : std::string());
    }
}

bool TreasuryKeysGrid::rowsFor(size_t lines) {
    clearRows(static_cast<int>(lines) + 1);
    if (lines > 0) return true;
    tell(texts.aucunElement);
    return false;
}

bool TreasuryKeysGrid::RemplirParCategorie() {
    if (!rowsFor(lines_.lines.size())) return false;
    int row = 1;
    for (const CL_Categorie* category : lines_.categories)
        for (CL_QuanVal* line : lines_.lines)
            if (line && inCategory(*line, category)) fillRow(row++, line, nameOf(*line));
    return true;
}

bool TreasuryKeysGrid::RemplirTroupeau() {
    if (!rowsFor(lines_.lines.size())) return false;
    int row = 1;
    for (CL_QuanVal* line : lines_.lines)
        if (line) fillRow(row++, line, nameOf(*line));
    return true;
}

bool TreasuryKeysGrid::RemplirExternalite() {
    if (!rowsFor(lines_.lines.size() + lines_.positive.size())) return false;
    int row = 1;
    bool first = true;
    for (const CL_Categorie* category : lines_.categories) {
        for (CL_QuanVal* line : first ? lines_.lines : lines_.positive)
            if (line && inCategory(*line, category)) fillRow(row++, line, nameOf(*line));
        first = false;
    }
    // The rows left over go.
    CellTable written(kCols, row < 2 ? 2 : row);
    for (int r = 0; r < written.RowCount; ++r)
        for (int c = 0; c < kCols; ++c) written.setCell(c, r, SG.cell(c, r));
    SG = std::move(written);
    rowLines_.resize(static_cast<size_t>(SG.RowCount));
    rowKeys_.resize(static_cast<size_t>(SG.RowCount));
    return true;
}

bool TreasuryKeysGrid::RemplirPetitMateriel() {
    clearRows(2);
    SG.setCell(0, 1, texts.petitMaterielLigne);
    if (!lines_.hasSmallEquipment || !lines_.smallEquipment) {
        tell(texts.aucunElement);
        return false;
    }
    fillRow(1, lines_.smallEquipment, texts.petitMaterielLigne);
    return true;
}

CL_QuanVal* TreasuryKeysGrid::lineOf(int row) const {
    return row >= 0 && row < static_cast<int>(rowLines_.size()) ? rowLines_[static_cast<size_t>(row)] : nullptr;
}

CL_Repart* TreasuryKeysGrid::keyOf(int col, int row) const {
    if (!lineOf(row) || col < 1 || col >= kCols) return nullptr;
    return rowKeys_[static_cast<size_t>(row)][static_cast<size_t>(col - 1)];
}

void TreasuryKeysGrid::changed() {
    modified_ = true;
    if (treasuryChanged) treasuryChanged();
}

bool TreasuryKeysGrid::linesShown() {
    if (!currentLines) return true;
    std::optional<KeysGridLines> now = currentLines();
    if (!now) return true;
    // The rows point at lines the results no longer hold: never read again.
    lines_ = std::move(*now);
    clearRows(2);
    if (activated_) fill();
    return false;
}

bool TreasuryKeysGrid::setKey(int col, int row, CL_Repart* key) { return linesShown() && giveKey(col, row, key); }

bool TreasuryKeysGrid::giveKey(int col, int row, CL_Repart* key) {
    CL_QuanVal* line = lineOf(row);
    if (!line || !key || col < 1 || col >= kCols) return false;
    if (!line->Repart && recordFor) line->Repart = recordFor(*line);
    CL_ItemRepart* record = line->Repart;
    if (!record) return false;
    const int year = col - 1;
    if (ValQuant == kQuantite) {
        record->RepartQ[year] = key;
        record->NoRepartQ[year] = key->No;
    } else {
        record->RepartV[year] = key;
        record->NoRepartV[year] = key->No;
    }
    rowKeys_[static_cast<size_t>(row)][static_cast<size_t>(year)] = key;
    SG.setCell(col, row, key->Nom);
    changed();
    return true;
}

bool TreasuryKeysGrid::BtRepBasClick() {
    if (!linesShown()) return false;
    const CL_QuanVal* line = lineOf(Row);
    CL_Repart* key = keyOfRecord(line ? line->Repart : nullptr, Col - 1, ValQuant);
    if (!key) {
        tell(texts.pasRepartition);
        return false;
    }
    for (int r = Row; r < SG.RowCount; ++r)
        if (lineOf(r) && (!keyOf(Col, r) || ReportTout)) giveKey(Col, r, key);
    return true;
}

// A cell counts as empty here by its text: a key named with one letter is overwritten.
bool TreasuryKeysGrid::copyRightOnRow(int row, int fromCol, CL_Repart* key) {
    if (!lineOf(row)) return false;
    for (int c = fromCol; c < kCols; ++c)
        if (SG.cell(c, row).size() < 2 || ReportTout) giveKey(c, row, key);
    return true;
}

bool TreasuryKeysGrid::BtReportDroitClick() {
    if (!linesShown()) return false;
    CL_Repart* key = keyOf(Col, Row);
    if (!key) {
        tell(texts.rienAReporter);
        return false;
    }
    return copyRightOnRow(Row, Col, key);
}

bool TreasuryKeysGrid::BtRepToutDroitClick() {
    if (!linesShown()) return false;
    CL_Repart* key = keyOf(Col, Row);
    if (!key) {
        tell(texts.rienAReporter);
        return false;
    }
    for (int r = Row; r < SG.RowCount; ++r) copyRightOnRow(r, Col, key);
    return true;
}

namespace {
void removeBoth(CL_ItemRepart* record, int year) {
    if (!record) return;
    record->RepartV[year] = nullptr;
    record->NoRepartV[year] = -1;
    record->RepartQ[year] = nullptr;
    record->NoRepartQ[year] = -1;
}
}  // namespace

bool TreasuryKeysGrid::BtBnSupClick() {
    // Before the question, and after it: the farm may have been computed meanwhile.
    if (!linesShown() || !ask() || !linesShown()) return false;
    CL_QuanVal* line = lineOf(Row);
    if (!line || Col < 1 || Col >= kCols) return false;
    removeBoth(line->Repart, Col - 1);
    rowKeys_[static_cast<size_t>(Row)][static_cast<size_t>(Col - 1)] = nullptr;
    SG.setCell(Col, Row, "");
    changed();
    return true;
}

bool TreasuryKeysGrid::BtBnVideToutClick() {
    if (!linesShown() || !ask() || !linesShown()) return false;
    bool any = false;
    for (int r = 1; r < SG.RowCount; ++r) {
        CL_QuanVal* line = lineOf(r);
        if (!line) continue;
        for (int c = 1; c < kCols; ++c) {
            removeBoth(line->Repart, c - 1);
            rowKeys_[static_cast<size_t>(r)][static_cast<size_t>(c - 1)] = nullptr;
            SG.setCell(c, r, "");
        }
        any = true;
    }
    if (any) changed();
    return any;
}

void TreasuryKeysGrid::RGRepartClick(int item) {
    ValQuant = item == 1 ? kQuantite : kValeur;
    if (activated_) fill();
}

void TreasuryKeysGrid::BtBnCalculValClick(int item) {
    ValQuant = item == 1 ? kQuantite : kValeur;
    if (showResults) showResults();
}

bool TreasuryKeysGrid::FormCloseQuery() {
    if (modified_ && writeDataFile && writeDataFile()) modified_ = false;
    return true;
}

}  // namespace tarvel::treasury
