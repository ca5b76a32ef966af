#include "treasury/treasury_session_editor.h"

#include "calc/calculation_context.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/CL_Vecteur.h"

namespace tarvel::ui {

using namespace tarvel::treasury;

namespace {
// The switch taken from the keys window's radio group.
constexpr int kFromRadioGroup = 0;
}  // namespace

TreasurySession::TreasurySession(EditorServices services)
    : keys(services.dialogs),
      definition(services.dialogs, services.data),
      itemKey(keys, services.data),
      tree(services.dialogs, services.data, definition, itemKey),
      services_(std::move(services)) {
    keys.treasuryChanged = [this] { distribution.markChanged(); };
    keys.recordFor = [this](CL_QuanVal& line) { return linked() ? distribution.recordFor(line) : nullptr; };
    keys.writeDataFile = [this] { return services_.writeFile(); };
    // The keys window shows the lines of a list of one opening's results: the farm
    // computed again elsewhere (or its results put aside) renews them, a new opening
    // takes another farm. The list is linked and shown anew before it acts on a line.
    keys.currentLines = [this]() -> std::optional<KeysGridLines> {
        if (keysOpening_ == openings_ && distribution.built() && !distribution.needsLinking()) return std::nullopt;
        keysOpening_ = openings_;
        if (!linked() || !farm() || !distribution.LierItemRepart()) return KeysGridLines{};
        return distribution.linesFor(keys.listCode());
    };
    keys.showResults = [this] {
        table.request(keys.listCode(), kDetailed, keys.ValQuant == kQuantite ? kQuantities : kValues);
        if (windows.showTable) windows.showTable();
    };
    settings.showResults = [this] {
        table.request(kShortList, kShortList, kValues);
        if (windows.showTable) windows.showTable();
    };
    tree.treasuryChanged = [this] { distribution.markChanged(); };
    tree.keysModified = [this] {
        if (windows.keysModified) windows.keysModified();
    };
    tree.showDefinition = [this] {
        if (windows.showDefinition) windows.showDefinition();
    };
    tree.showItemKey = [this] {
        if (windows.showItemKey) windows.showItemKey();
    };
    tree.hideItemKey = [this] {
        if (windows.hideItemKey) windows.hideItemKey();
    };
    readTexts();
}

void TreasurySession::readTexts() {
    if (!services_.texts) return;
    distribution.texts = ItemDistribution::Texts::fromTables(services_.texts);
    keys.texts = TreasuryKeysGrid::Texts::fromTables(services_.texts);
    settings.texts = TreasurySettingsGrid::Texts::fromTables(services_.texts);
    const KeyWindowTexts keyTexts = KeyWindowTexts::fromTables(services_.texts);
    definition.texts = keyTexts;
    itemKey.texts = keyTexts;
}

void TreasurySession::openFrom(CL_Agriculteur& farm) {
    ++openings_;
    farm_.hold(&farm, services_.data);
    distribution.clearOpening();
}

CL_Agriculteur* TreasurySession::farm() const {
    // The farm may have been deleted since, or the data replaced; only a farm of the list has a treasury.
    const DataSet& d = services_.data;
    CL_Agriculteur* farm = farm_.find(d);
    return farm && d.V_Agriculteur.indexOf(farm) >= 0 ? farm : nullptr;
}

std::string TreasurySession::currencyUnit() const {
    return services_.data.SysMonnaie ? services_.data.SysMonnaie->UTrans : std::string();
}

void TreasurySession::forget() {
    farm_.letGo();
    distribution.clearOpening();
    keys.chooseList(-1, {});
    chart.close();
    listCode_ = -1;
}

bool TreasurySession::linked() const { return distribution.built() && farm() == distribution.farm(); }

bool TreasurySession::FormActivate() {
    readTexts();
    CL_Agriculteur* f = farm();
    if (!distribution.activate(services_.data, f, services_.dialogs)) return false;
    itemKey.An0 = f->firstYear();
    tree.RemplirTVRepart();
    return true;
}

int TreasurySession::switchOfRadioGroup() const {
    return windows.repartItem && windows.repartItem() == 1 ? kQuantite : kValeur;
}

void TreasurySession::chooseList(int code, bool switchShown, int valQuant) {
    listCode_ = code;
    keysOpening_ = openings_;
    keys.chooseList(code, linked() ? distribution.linesFor(code) : KeysGridLines{});
    if (windows.showRepartSwitch) windows.showRepartSwitch(switchShown);
    keys.ValQuant = valQuant == kFromRadioGroup ? switchOfRadioGroup() : valQuant;
}

void TreasurySession::resultsOf(int code) {
    chooseList(code, false, kValeur);
    // As "Résultats" of the keys window: the switch is the radio group's.
    keys.BtBnCalculValClick(windows.repartItem ? windows.repartItem() : 0);
}

void TreasurySession::fullTable(int mode, int valQuant) {
    keys.ValQuant = valQuant == kQuantities ? kQuantite : kValeur;
    if (windows.showRepartSwitch) windows.showRepartSwitch(false);
    table.request(kFullTreasury, mode, valQuant);
    if (windows.showTable) windows.showTable();
}

void TreasurySession::MenuClick(Entry entry) {
    // Without results nothing is linked: the lists would show nothing.
    const bool ready = linked();
    auto showList = [&](int code, bool switchShown, int valQuant) {
        if (!ready) return;
        chooseList(code, switchShown, valQuant);
        if (windows.showKeys) windows.showKeys();
    };
    auto results = [&](int code) {
        if (ready) resultsOf(code);
    };
    auto full = [&](int mode, int valQuant) {
        if (ready) fullTable(mode, valQuant);
    };
    switch (entry) {
        case Entry::Definition:
            tree.setMode("Definir");
            if (windows.showTree) windows.showTree();
            break;
        case Entry::Produits: showList(list::Produits, true, kFromRadioGroup); break;
        case Entry::Operationnelles: showList(list::Charges, true, kFromRadioGroup); break;
        case Entry::Structure: showList(list::ChStruct, false, kValeur); break;
        case Entry::Troupeaux: break;
        case Entry::BestiauxVente:
        case Entry::BestiauxAchat:
            // The herd entries leave the radio group as it is.
            if (!ready) break;
            listCode_ = entry == Entry::BestiauxVente ? list::VentesAnimaux : list::AchatsAnimaux;
            keysOpening_ = openings_;
            keys.chooseList(listCode_, distribution.linesFor(listCode_));
            keys.ValQuant = kValeur;
            if (windows.showKeys) windows.showKeys();
            break;
        case Entry::DivRecettes: showList(list::RecDiv, false, kValeur); break;
        case Entry::DivDepenses: showList(list::DepDiv, false, kValeur); break;
        case Entry::Externalites: showList(list::Externalites, false, kQuantite); break;
        case Entry::Investissement: results(list::Investissements); break;
        case Entry::PetitMateriel:
            if (!ready) break;
            chooseList(list::PetitMateriel, false, kValeur);
            if (distribution.smallEquipmentShown(services_.dialogs) && windows.showKeys) windows.showKeys();
            break;
        case Entry::Finance: results(list::Financement); break;
        case Entry::PrivRecettes: showList(list::RecFam, false, kValeur); break;
        case Entry::PrivDepenses: showList(list::DepFam, false, kValeur); break;
        case Entry::EnCours: results(list::EnCours); break;
        case Entry::Occc:
            if (CL_Agriculteur* f = farm(); f && windows.showSettings) windows.showSettings(*f);
            break;
        case Entry::TresoDetail: full(kDetailed, kValues); break;
        case Entry::TresoSemiDetail: full(kSemiDetailed, kValues); break;
        case Entry::TresoSynthese: full(kSynthesis, kValues); break;
        case Entry::Quantite: full(kDetailed, kQuantities); break;
    }
}

bool TreasurySession::buildTable(TreasuryTable& t) {
    CL_Agriculteur* f = farm();
    if (!f || !f->Resultat) return false;
    const calc::CalculationContext context = services_.calculation(*f);
    return t.build(context);
}

bool TreasurySession::FormClose() {
    const bool written = farm() ? distribution.close() : true;
    if (windows.closeTree) windows.closeTree();
    return written;
}

}  // namespace tarvel::ui
