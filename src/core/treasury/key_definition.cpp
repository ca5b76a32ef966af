#include "treasury/key_definition.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/numbers.h"
#include "common/text.h"
#include "farm/farm_checks.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "treasury/treasury_keys_grid.h"

using tarvel::numbers::formatNumber;

namespace tarvel::treasury {

namespace {
constexpr int kKeyYears = CL_Repart::kYears;
constexpr int kKeyMonths = CL_Repart::kMonths;
constexpr float kTotalLow = 95.0f, kTotalHigh = 105.0f;

void layOutKeyGrid(CellTable& grid, const KeyWindowTexts& texts, int valueColumns) {
    const std::string headings[kKeyYears] = {texts.avant, "   1", "   2"};
    for (int c = 0; c < kKeyYears; ++c) {
        grid.setCell(1 + c, 0, headings[c]);
        if (valueColumns > 0) grid.setCell(1 + kKeyYears + c, 0, headings[c]);
    }
    for (int r = 1; r <= kKeyMonths; ++r) grid.setCell(0, r, texts.months[static_cast<size_t>(r - 1)]);
}
}  // namespace

namespace {

// The month names of the key grid: the shared captions "LC_Val0" to "LC_Val11".
std::string CL_Trad::* const kMonthCaptions[12] = {
    &CL_Trad::LC_Val0, &CL_Trad::LC_Val1, &CL_Trad::LC_Val2, &CL_Trad::LC_Val3, &CL_Trad::LC_Val4,  &CL_Trad::LC_Val5,
    &CL_Trad::LC_Val6, &CL_Trad::LC_Val7, &CL_Trad::LC_Val8, &CL_Trad::LC_Val9, &CL_Trad::LC_Val10, &CL_Trad::LC_Val11};

}  // namespace

KeyWindowTexts KeyWindowTexts::fromTables(const Lookup& lookup) {
    KeyWindowTexts t;
    if (Trad)
        for (size_t m = 0; m < t.months.size(); ++m)
            if (const std::string& name = Trad->*kMonthCaptions[m]; !name.empty()) t.months[m] = name;
    takeTableTexts(lookup, "CL_Trad",
                   {{"L_DonModifQ", &t.modifQ}, {"L_Avt1", &t.avant}, {"L_PartiEntreTemps", &t.partiEntreTemps}});
    takeTableTexts(lookup, "FenRepartDefFrm",
                   {{"L_ModifT", &t.modifT}, {"L_Corriger", &t.corriger}, {"L_TotalEgal", &t.totalT},
                    {"L_PasCode", &t.pasDeCode}, {"L_CodeDonne", &t.codeDonne}});
    takeTableTexts(lookup, "TVChoixRepartFrm",
                   {{"L_NouvCateg", &t.nouvelleCategorie}, {"L_OubliMode", &t.oubliMode}});
    return t;
}

// ---- KeyDefinition

KeyDefinition::KeyDefinition(Dialogs& dialogs, DataSet& data)
    : dialogs_(dialogs), data_(data), keys_(data.V_Repart) {
    layOut();
}

KeyDefinition::~KeyDefinition() = default;

void KeyDefinition::layOut() { layOutKeyGrid(Grid, texts, 0); }

void KeyDefinition::titles() { layOut(); }

bool KeyDefinition::AffRepart(CL_Categorie* category, CL_Repart* edited) {
    if (!edited && !category) return false;
    layOut();
    modified_ = false;
    category_.hold(category, data_);
    edited_.hold(edited, data_);
    if (edited) {
        mode_ = kModification;
        working_ = std::make_unique<CL_Repart>(*edited);
        code = edited->Nom;
    } else {
        mode_ = kNew;
        working_ = std::make_unique<CL_Repart>();
        code.clear();
    }
    working_->VersGrille(Grid, 0.0f);
    refreshTotal();
    Col = 1;
    Row = 1;
    return true;
}

bool KeyDefinition::inYearColumns() const { return Col >= 1 && Col <= kKeyYears && Row >= 1 && Row <= kKeyMonths; }

void KeyDefinition::markChanged() { modified_ = true; }

void KeyDefinition::refreshTotal() { totalText_ = formatNumber(CL_Repart::Total(Grid), 0); }

bool KeyDefinition::LaGrilleKeyPress(char key) {
    bool accepted = text::isAsciiDigit(key) || key == '-' || key == '.' || key == '\b';
    if (accepted) markChanged();
    return accepted;
}

bool KeyDefinition::LaGrilleSetEditText(int col, int row, std::string text) {
    if (col < 1 || col > kKeyYears || row < 1 || row > kKeyMonths) return false;
    const forms::CellNumber n = forms::readCellNumber(text, kKeyCellField);
    if (!n.ok()) {
        dialogs_.message(forms::numberRefusalMessage(n.error, kKeyCellField), "", Dialogs::Buttons::Ok,
                         Dialogs::Icon::Warning);
        return false;
    }
    Grid.setCell(col, row, std::move(text));
    markChanged();
    return true;
}

void KeyDefinition::EdCodeChanged(std::string text) {
    code = std::move(text);
    markChanged();
}

void KeyDefinition::LaGrilleSelectCell(int col, int row) {
    Col = col;
    Row = row;
    refreshTotal();
}

bool KeyDefinition::editCells(const std::function<void()>& fill) {
    if (!inYearColumns()) return false;
    fill();
    markChanged();
    refreshTotal();
    return true;
}

bool KeyDefinition::BtBn100Click() {
    return editCells([this] { Grid.setCell(Col, Row, "100"); });
}

bool KeyDefinition::BtBn0Click() {
    return editCells([this] { Grid.setCell(Col, Row, ""); });
}

// The clear is a change like any other: unmarked, it would never be stored.
bool KeyDefinition::BtBnMazClick() {
    return editCells([this] {
        for (int c = 1; c <= kKeyYears; ++c)
            for (int r = 1; r <= kKeyMonths; ++r) Grid.setCell(c, r, "");
    });
}

// Twelve cells from the current one, down the column and on at the top of the next:
// four of 8.34 then eight of 8.33, 100 in all; the last column ends the fill.
bool KeyDefinition::BtBnEgalClick() {
    return editCells([this] {
        int c = Col, r = Row;
        for (int k = 0; k < 12 && c <= kKeyYears; ++k) {
            Grid.setCell(c, r, formatNumber(k < 4 ? 8.34 : 8.33, 2));
            if (++r > kKeyMonths) {
                r = 1;
                ++c;
            }
        }
    });
}

bool KeyDefinition::BtBnACopierClick() {
    if (!inYearColumns()) return false;
    buffer_ = Grid.cell(Col, Row);
    return true;
}

// A pasted share changes the key as much as a typed one, so it shows "M" too.
bool KeyDefinition::BtBnCopierClick() {
    if (!inYearColumns()) return false;
    if (Grid.cell(Col, Row) != buffer_) {
        Grid.setCell(Col, Row, buffer_);
        markChanged();
    }
    refreshTotal();
    return true;
}

// The current cell takes what brings the total to 100: what it held is not counted.
bool KeyDefinition::BtBnResteClick() {
    return editCells([this] {
        const float others = CL_Repart::Total(Grid) - CL_Repart::LireCellule(Grid.cell(Col, Row));
        Grid.setCell(Col, Row, farm::generalNumberText(100.0f - others));
    });
}

void KeyDefinition::BtBnCopieRepartClick() {
    if (copyOtherKey) copyOtherKey();
}

void KeyDefinition::copyFrom(const CL_Repart& key) {
    key.VersGrille(Grid, 0.0f);
    totalText_ = formatNumber(key.TotalValeurs(), 0);
    markChanged();
    if (copied) copied();
}

bool KeyDefinition::VerifTotal() {
    const float total = CL_Repart::Total(Grid);
    if (total >= kTotalLow && total <= kTotalHigh) return true;
    // Only No goes on: Cancel keeps the window open, like Yes.
    return dialogs_.message(texts.corriger, texts.totalT + farm::generalNumberText(total), Dialogs::Buttons::YesNoCancel,
                            Dialogs::Icon::Warning) == Dialogs::Answer::No;
}

CL_Repart* KeyDefinition::CodeExiste(std::string_view name) const {
    const CL_Categorie* c = category();
    if (!c) return nullptr;
    for (CL_Repart* key : keys_)
        if (key && key->NoCategorie == c->No && key->Nom == name) return key;
    return nullptr;
}

bool KeyDefinition::VerifCode() {
    if (working_) working_->Nom = code;
    if (code.empty()) {
        dialogs_.message(texts.pasDeCode, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    const CL_Repart* found = CodeExiste(code);
    if (!found) return true;
    const CL_Categorie* c = category();
    if (mode_ == kModification && found == edited() && c && found->NoCategorie == c->No) return true;
    // A rename onto another key of the category is told as plainly as a new key's.
    dialogs_.message(texts.codeDonne, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
}

bool KeyDefinition::FormCloseQuery() {
    if (closing) closing();
    if (!working_) return true;  // nothing open
    // The key or its category went since the opening (the data read again): there is
    // nothing to store into, nor to ask.
    if ((mode_ == kModification && !edited()) || (mode_ == kNew && !category())) {
        working_.reset();
        modified_ = false;
        return true;
    }
    if (mode_ == kNew) markChanged();
    if (!modified_) {
        working_.reset();
        return true;
    }
    switch (dialogs_.message(texts.modifQ, texts.modifT, Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning)) {
        case Dialogs::Answer::No:
            working_.reset();
            modified_ = false;
            return true;
        case Dialogs::Answer::Yes:
            break;
        default:
            return false;  // Cancel: back to the grid, nothing stored
    }
    if (!VerifTotal()) return false;
    if (!VerifCode()) return false;
    // The key or its category may have gone while a question stood open.
    if ((mode_ == kModification && !edited()) || (mode_ == kNew && !category())) {
        dialogs_.message(texts.partiEntreTemps, texts.modifT, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        working_.reset();
        modified_ = false;
        return true;
    }
    store();
    return true;
}

void KeyDefinition::store() {
    CL_Categorie* category = this->category();
    if (CL_Repart* edited = this->edited(); mode_ == kModification && edited) {
        edited->DeGrille(Grid);
        // A key keeps its category; only a key of the category shown takes the new name.
        if (code != edited->Nom && category && edited->NoCategorie == category->No) {
            edited->Nom = code;
            if (MajArbre) MajArbre();
        }
        working_.reset();
    } else {
        working_->Categorie = category;
        working_->NoCategorie = category->No;
        working_->DeGrille(Grid);
        keys_.insNouveau(working_.release());
        if (MajArbre) MajArbre();
    }
    modified_ = false;
}

// ---- ItemKeyWindow

ItemKeyWindow::ItemKeyWindow(TreasuryKeysGrid& keys, DataSet& data) : keys_(keys), data_(data) { layOut(); }

void ItemKeyWindow::layOut() { layOutKeyGrid(Grid, texts, kKeyYears); }

bool ItemKeyWindow::Affiche() {
    const CL_Repart* key = this->key();
    if (!key) return false;
    // The line shown is read: the keys grid is built again first if the farm was computed since.
    keys_.linesShown();
    layOut();
    const int c = keys_.Col, r = keys_.Row;
    EdCode = key->Nom;
    const CL_QuanVal* line = keys_.lineOf(r);
    EdProduit = line && line->Item ? line->Item->Nom : std::string();
    float amount = 0.0f;
    if (line && c >= 1 && c <= CL_ItemRepart::kYears)
        amount = keys_.ValQuant == kValeur ? line->Val[c - 1] : line->Qte[c - 1];
    EdValeur = formatNumber(amount, 0);
    key->VersGrille(Grid, amount, twoDecimals);
    EdAn = std::to_string(An0 + c - 1);
    const float total = key->TotalValeurs();
    EdTotPcent = formatNumber(total, 0);
    EdTotValeur = formatNumber(amount * total / 100, 0);
    Col = 1;
    Row = 1;
    return true;
}

void ItemKeyWindow::RGPrecisionClick(int item) {
    twoDecimals = item == 1;
    Affiche();
}

bool ItemKeyWindow::Affecter() {
    CL_Repart* key = this->key();
    if (!key || !keys_.linesShown()) return false;
    const int from = keys_.Col;
    const int to = keys_.ReportTout ? CL_ItemRepart::kYears : from;
    bool any = false;
    for (int c = from; c <= to; ++c) any = keys_.setKey(c, keys_.Row, key) || any;
    return any;
}

// ---- KeyTree

KeyTree::KeyTree(Dialogs& dialogs, DataSet& data, KeyDefinition& definition, ItemKeyWindow& itemKey)
    : dialogs_(dialogs),
      data_(data),
      categories_(data.V_CatRepart),
      keys_(data.V_Repart),
      definition_(definition),
      itemKey_(itemKey) {
    definition_.closing = [this] {
        if (Mode == "Copier") setMode("Definir");
    };
    definition_.copyOtherKey = [this] { setMode("Copier"); };
    definition_.MajArbre = [this] { RemplirTVRepart(true); };
    RemplirTVRepart();
}

void KeyTree::setMode(std::string mode) {
    Mode = std::move(mode);
    if (modeChanged) modeChanged();
}

void KeyTree::RemplirTVRepart(bool expandAll) {
    nodes.clear();
    for (CL_Categorie* category : categories_) {
        if (!category) continue;
        const int root = static_cast<int>(nodes.size());
        nodes.push_back({-1, category, nullptr, false, category->Nom, category->Id, 0});
        for (CL_Repart* key : keys_)
            if (key && key->NoCategorie == category->No)
                nodes.push_back({root, category, key, false, key->Nom, category->Id, key->Id});
        nodes.push_back({root, category, nullptr, true, "[...]", category->Id, 0});
    }
    nodes.push_back({-1, nullptr, nullptr, true, "[...]", 0, 0});
    if (refilled) refilled(expandAll);
}

const KeyTree::Node* KeyTree::at(int node) {
    if (node < 0 || node >= static_cast<int>(nodes.size())) return nullptr;
    const Node& n = nodes[static_cast<size_t>(node)];
    const bool there = (!n.category || model::foundAgain(data_, n.category, n.categoryId)) &&
                       (!n.key || model::foundAgain(data_, n.key, n.keyId));
    if (there) return &n;
    RemplirTVRepart();
    return nullptr;
}

void KeyTree::TVExpanded(int node) {
    const Node* n = at(node);
    if (!n || !n->category) return;
    current_.hold(n->category, data_);
    definition_.setCategory(n->category);
}

void KeyTree::TVDblClick(int node) {
    if (keysModified) keysModified();
    if (Mode == "Definir")
        Definir(node);
    else if (Mode == "Copier")
        Copier(node);
    else if (Mode == "Choisir")
        Choisir(node);
    else
        dialogs_.message(definition_.texts.oubliMode, "", Dialogs::Buttons::Ok, Dialogs::Icon::Error);
}

void KeyTree::openDefinition(CL_Categorie* category, CL_Repart* key) {
    current_.hold(category, data_);
    definition_.setCategory(category);
    if (!definition_.AffRepart(category, key)) return;
    if (showDefinition) showDefinition();
}

void KeyTree::Definir(int node) {
    const Node* n = at(node);
    if (!n) return;
    if (n->parent < 0) {
        if (n->isNew) NouvelleCategorie();
        return;
    }
    openDefinition(n->category, n->key);
}

void KeyTree::Copier(int node) {
    const Node* n = at(node);
    if (!n || n->parent < 0 || !n->key) return;
    definition_.copyFrom(*n->key);
}

void KeyTree::Choisir(int node) {
    const Node* n = at(node);
    if (!n) return;
    if (n->isNew) {
        // With no category opened yet, the new key goes into the first one.
        CL_Categorie* category = currentCategory();
        if (!category && categories_.Nbelt > 0) category = categories_[0];
        if (!category) return;
        if (hideItemKey) hideItemKey();
        openDefinition(category, nullptr);
        return;
    }
    if (!n->key) return;
    itemKey_.setKey(n->key);
    if (treasuryChanged) treasuryChanged();
    if (showItemKey) showItemKey();
    itemKey_.Affiche();
}

void KeyTree::NouvelleCategorie() {
    std::string name;
    if (!dialogs_.inputText(definition_.texts.nouvelleCategorie, "", name)) return;
    name = text::trimmed(name);
    if (name.empty()) return;
    auto* category = new CL_Categorie();
    category->Nom = std::move(name);
    categories_.insNouveau(category);
    RemplirTVRepart();
}

}  // namespace tarvel::treasury
