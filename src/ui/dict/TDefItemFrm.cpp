#include "dict/TDefItemFrm.h"

#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::platform::GridModel;
using tarvel::platform::Payload;
using tarvel::qt::toQString;
using tarvel::shell::formatTableText;
using tarvel::shell::integerArg;
using tarvel::shell::textArg;

TDefZoneFrm* DefZoneFrm = nullptr;
TDefChStructFrm* DefChStructFrm = nullptr;
TDefVariableFrm* DefVariableFrm = nullptr;
TDefProduitFrm* DefProduitFrm = nullptr;

// Column titles of a grid: from the tables, or the French ones without them.
std::vector<std::string> TDefItemFrm::titres(const char* section, const char* frenchUtf8) {
    std::string t = Trad ? Trad->Message(section, "L_Titre") : std::string();
    if (t.empty()) t = tarvel::qt::fromQString(QString::fromUtf8(frenchUtf8)).text;
    return tarvel::text::splitList(t, ',');
}

std::string TDefItemFrm::texte(const char* section, const char* key) {
    return messageOrKey(section, key);
}

TDefItemFrm::TDefItemFrm(QWidget* parent) : TForme00Frm(parent) {
    addCaptions("DefItem");
    LabCatVar = new QLabel(QString::fromUtf8("Catégorie"), PanHaut);
    LabCatVar->setObjectName("LabCatVar");
    static_cast<QHBoxLayout*>(PanHaut->layout())->insertWidget(0, LabCatVar);
    BtSup = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtSup", QString::fromUtf8("Supprimer Ligne"));
    BtRepBas = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtRepBas", QString::fromUtf8("Recopier Cellule"));
    BtRecopBas = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtRecopBas", QString::fromUtf8("Recopie la Ligne"));
    BtBnVideTout = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnVideTout", QString::fromUtf8("Supprime les éléments inutilisés"));
    BtBnUnite = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnUnite", QString::fromUtf8("Unités"));
    BtBnTva = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnTva", QString::fromUtf8("Tva"));
    BtBnNote = tarvel::qt::addButton(PanHaut, PanHaut->layout(), "BtBnNote", QString::fromUtf8("Notes"));
    // The notes editor is not part of this program yet.
    BtBnNote->setEnabled(false);
    connect(BtBnUnite, &QPushButton::clicked, this, [this] {
        if (LBSysUnitFrm) LBSysUnitFrm->ouvrirPour(objectName().toStdString());
    });
    connect(BtBnTva, &QPushButton::clicked, this, [this] {
        if (LBTvaFrm) LBTvaFrm->ouvrirPour(objectName().toStdString());
    });
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtRepBas, &QPushButton::clicked, this, [this] { BtRepBasClick(); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { BtRecopBasClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    // The moves carry the unit and VAT links of the rows too.
    QObject::disconnect(BtClHaut, nullptr, this, nullptr);
    QObject::disconnect(BtClBas, nullptr, this, nullptr);
    connect(BtClHaut, &QPushButton::clicked, this, [this] { MonterLigne(); });
    connect(BtClBas, &QPushButton::clicked, this, [this] { DescendreLigne(); });
    BtBnAide = tarvel::qt::addButton(Panell, Panell->layout(), "BtBnAide", "?");
    tarvel::qt::bindHelpButton(BtBnAide);
}

void TDefItemFrm::ouvrirSur(CL_Categorie* cat, const tarvel::dict::ItemKind& kind, const QString& caption) {
    Categorie = cat;
    kind_ = kind;
    if (kind.helpContext) tarvel::qt::setHelpContext(this, kind.helpContext);
    if (!caption.isEmpty()) setWindowTitle(caption);
    Initialise = 0;
    show();
    raise();
    FormActivate();
}

void TDefItemFrm::FormActivate() {
    if (Initialise != 0) return;
    Initialise = 1;
    Erreur = false;
    EstInitialise = false;
    TForme00Frm::FormActivate();
}

void TDefItemFrm::DefinirLesGrilles() {
    Grille0.setTag(0);
    DeclareGrille(Grille0);
    GrilleCourante = &Grille0;
}

void TDefItemFrm::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[7] = {20, 10, 128, 64, 64, 64, 96};
    for (int c = 0; c < g.ColCount(); ++c) g.setColWidth(c, c < 7 ? widths[c] : 64);
    AjoutAuto = true;
}

CL_Item* TDefItemFrm::itemDeLigne(int row) const { return Grille0.Objects<CL_Item>(0, row); }

CL_Item* TDefItemFrm::creerItem(int row) {
    Grille0.setPayload(0, row, Payload::adopt(std::make_unique<CL_Item>()));
    return itemDeLigne(row);
}

void TDefItemFrm::insererItem(int row, CL_Item* item) {
    Grille0.payload(0, row).release();
    Grille0.setObject(0, row, item);
    if (kind_.items) kind_.items->insNouveau(item);
}

void TDefItemFrm::supprimerItem(CL_Item* item) {
    if (kind_.items) kind_.items->sup(item);
}

std::vector<CL_Item*> TDefItemFrm::elements() const {
    if (!kind_.items) return {};
    return std::vector<CL_Item*>(kind_.items->begin(), kind_.items->begin() + kind_.items->Nbelt);
}

void TDefItemFrm::ordonner(const std::vector<CL_Item*>& order) {
    if (kind_.items) tarvel::dict::orderCategorySlots(*kind_.items, Categorie, order);
}
CL_Tva* TDefItemFrm::tvaDeLigne(int row) const { return ColTva ? Grille0.Objects<CL_Tva>(ColTva, row) : nullptr; }
CL_SystemeUnite* TDefItemFrm::uniteDeLigne(int row) const {
    return ColUnite ? Grille0.Objects<CL_SystemeUnite>(ColUnite, row) : nullptr;
}

void TDefItemFrm::VersGrille(GridModel& g) {
    OrdreModifie = false;
    const std::vector<CL_Item*> all = elements();
    int n = 0;
    for (CL_Item* it : all)
        if (it->Categorie == Categorie) ++n;
    g.setRowCount(n + 3);
    GrilleCourante = &g;
    int r = 0;
    for (CL_Item* it : all) {
        it->Flag = 'O';
        if (it->Categorie != Categorie) continue;
        ++r;
        g.setObject(0, r, it);
        g.setCell(0, r, std::to_string(r));
        AffItem(r, it);
        if (!it->Supprimable) g.setCell(1, r, "*");
    }
    CellInitiale(2, 1);
}

void TDefItemFrm::afficherUnite(int row, CL_SystemeUnite* s) {
    if (!ColUnite) return;
    if (s) {
        Grille0.setObject(ColUnite, row, s);
    } else {
        Grille0.clearObject(ColUnite, row);
    }
    Grille0.setCell(ColUnite, row, s ? s->UUt : std::string());
    Grille0.setCell(ColUnite + 1, row, s ? s->UTrans : std::string());
    Grille0.setCell(ColUnite + 2, row, s ? s->UGlobal : std::string());
}

void TDefItemFrm::afficherTva(int row, CL_Tva* tva) {
    if (!ColTva) return;
    if (tva) {
        Grille0.setObject(ColTva, row, tva);
    } else {
        Grille0.clearObject(ColTva, row);
    }
    Grille0.setCell(ColTva, row, tva ? tva->Nom : std::string());
}

bool TDefItemFrm::NomValide(int row) {
    const std::string name = tarvel::text::trimmed(Grille0.Cells(ColNom, row));
    if (name.empty() || name == "??????") {
        std::string msg = formatTableText(texte("CL_Trad", "L_PasDeNom"),
                                          {textArg(objectName().toStdString()), integerArg(row)});
        tarvel::dialogs().message(msg, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
        Grille0.setRow(row);
        Grille0.setCol(ColNom);
        Grille0.setCell(ColNom, row, "??????");
        return false;
    }
    return !NomDejaDonne(Grille0, ColNom, row);
}

bool TDefItemFrm::ControleCell(int col, int row) {
    GrilleCourante = &Grille0;
    if (LigneVide(row, 1)) return true;
    if (col == ColNom && !NomValide(row)) return false;
    CL_Item* it = itemDeLigne(row);
    if (!it) {
        // Owned by the row until a store puts it into the vector.
        it = creerItem(row);
        it->Flag = 'N';
        it->Categorie = Categorie;
        it->NoCategorie = Categorie ? Categorie->No : -1;
        Grille0.setCell(0, row, std::to_string(row));
    } else if (it->Flag != 'N') {
        it->Flag = 'M';
    }
    it->Nom = tarvel::text::trimmed(Grille0.Cells(ColNom, row));
    MontrerModifie(true);
    return true;
}

void TDefItemFrm::ControleNom(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        if (tarvel::text::trimmed(g.Cells(ColNom, r)).empty()) {
            tarvel::errorLog().add(formatTableText(texte("CL_Trad", "L_PasDeNom"),
                                                   {textArg(tarvel::qt::fromQString(windowTitle()).text), integerArg(r)}));
            Erreur = true;
        }
    }
}

bool TDefItemFrm::VerifItems(GridModel& g) {
    // Each check shows its own lines, never those of the checks before.
    tarvel::errorLog().clear();
    Erreur = false;
    std::vector<tarvel::dict::ItemRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        // An empty VAT cell takes the default rate without complaint.
        if (ColTva && !tvaDeLigne(r) && TvaDefaut) afficherTva(r, TvaDefaut);
        CL_SystemeUnite* s = uniteDeLigne(r);
        rows.push_back({r, g.Cells(ColNom, r), s != nullptr, s && s == SysMonnaie,
                        ColPrix ? GrilleFloat(ColPrix, r) : 0.0f});
    }
    auto problems = tarvel::dict::checkItemRows(rows, Regles, texte("CL_Trad", "L_PasUnite"),
                                                texte("DefProduitFrm", "L_PrixEg1"));
    for (int r : problems.priceReset) g.setCell(ColPrix, r, "1");
    for (const auto& l : problems.lines) tarvel::errorLog().add(l);
    Erreur = !problems.lines.empty();
    if (Erreur) tarvel::errorLog().show();
    return !Erreur;
}

void TDefItemFrm::DeGrille(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_Item* it = itemDeLigne(r);
        if (!it) continue;
        it->Nom = tarvel::text::trimmed(g.Cells(ColNom, r));
        if (it->Flag == 'N') {
            it->Categorie = Categorie;
            it->NoCategorie = Categorie ? Categorie->No : -1;
            insererItem(r, it);
        }
        LireItem(it, r);
        it->Flag = 'O';
    }
    for (CL_Item* it : elements())
        if (it->Flag == 'S') supprimerItem(it);
}

void TDefItemFrm::fermerSelecteurs() {
    if (LBSysUnitFrm && LBSysUnitFrm->isVisible()) LBSysUnitFrm->hide();
    if (LBTvaFrm && LBTvaFrm->isVisible()) LBTvaFrm->hide();
}

bool TDefItemFrm::Stocker() {
    fermerSelecteurs();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!VerifItems(Grille0)) return false;
    DeGrille(Grille0);
    if (OrdreModifie) OrdreDepuisGrille();
    if (ES) ES->ecrireFichier();
    MontrerModifie(false);
    return true;
}

void TDefItemFrm::OrdreDepuisGrille() {
    std::vector<CL_Item*> order;
    for (int r = 1; r < Grille0.RowCount(); ++r)
        if (CL_Item* it = itemDeLigne(r)) order.push_back(it);
    ordonner(order);
    OrdreModifie = false;
}

void TDefItemFrm::echangerLiens(int a, int b) {
    for (int c : {ColTva, ColUnite}) {
        if (!c) continue;
        Payload pa = Grille0.payload(c, a), pb = Grille0.payload(c, b);
        Grille0.setPayload(c, a, pb);
        Grille0.setPayload(c, b, pa);
    }
}

void TDefItemFrm::MonterLigne() {
    GrilleCourante = &Grille0;
    const int r = Grille0.Row();
    if (r >= 2) echangerLiens(r - 1, r);
    BtClHautClick();
}

void TDefItemFrm::DescendreLigne() {
    GrilleCourante = &Grille0;
    const int r = Grille0.Row();
    if (r >= 1 && r < Grille0.RowCount() - 1) echangerLiens(r, r + 1);
    BtClBasClick();
}

void TDefItemFrm::decalerLiens(int row) {
    for (int c : {ColTva, ColUnite}) {
        if (!c) continue;
        for (int r = row; r < Grille0.RowCount(); ++r) Grille0.setPayload(c, r, Grille0.payload(c, r + 1));
    }
}

void TDefItemFrm::BtSupClick() {
    GrilleCourante = &Grille0;
    const int row = Grille0.Row();
    CL_Item* it = itemDeLigne(row);
    if (!it) return;
    SelectLigne();
    if (!it->Supprimable) {
        tarvel::dialogs().message(texte("CL_Trad", "L_Utilise"), "", tarvel::Dialogs::Buttons::Ok,
                                  tarvel::Dialogs::Icon::Stop);
    } else {
        const std::string q = formatTableText(texte("CL_Trad", "L_SupQ"), {textArg(it->Nom)});
        if (tarvel::dialogs().message(q, texte("CL_Trad", "L_SupT"), tarvel::Dialogs::Buttons::YesNo,
                                      tarvel::Dialogs::Icon::Question) == tarvel::Dialogs::Answer::Yes) {
            it->Flag = 'S';
            decalerLiens(row);
            SupprimeLignes(1);
            MontrerModifie(true);
        }
    }
    DeselectLigne();
}

void TDefItemFrm::BtBnVideToutClick() {
    if (tarvel::dialogs().message(texte("CL_Trad", "L_SupInutQ"), texte("CL_Trad", "L_SupInutT"),
                                  tarvel::Dialogs::Buttons::YesNo,
                                  tarvel::Dialogs::Icon::Question) != tarvel::Dialogs::Answer::Yes)
        return;
    bool any = false;
    for (int r = 1; r < Grille0.RowCount(); ++r) {
        CL_Item* it = itemDeLigne(r);
        if (!it) continue;
        any = true;
        if (!it->Supprimable) continue;
        const bool inVector = it->Flag != 'N';
        Grille0.clearObject(0, r);  // frees a row-owned new item
        if (inVector) supprimerItem(it);
    }
    if (!any) return;
    VideGrille(Grille0);
    VersGrille(Grille0);
    MontrerModifie(true);
}

void TDefItemFrm::fillItemRows(int col, const std::function<void(int row)>& write) {
    GrilleCourante = &Grille0;
    fillDown(Grille0, col, Grille0.RowCount() - 1, [this](int r) { return LigneVide(r, 1); }, write);
}

void TDefItemFrm::ReporterTexte(const std::string& text, int col) {
    fillItemRows(col, [&](int r) { Grille0.setCell(col, r, text); });
}

void TDefItemFrm::ReporterTva(CL_Tva* tva) {
    if (tva && ColTva) fillItemRows(ColTva, [&](int r) { afficherTva(r, tva); });
}

void TDefItemFrm::ReporterUnite(CL_SystemeUnite* s) {
    if (s && ColUnite) fillItemRows(ColUnite, [&](int r) { afficherUnite(r, s); });
}

void TDefItemFrm::refuserSansItem() {
    tarvel::dialogs().message(texte("CL_Trad", "L_NonDef"), "", tarvel::Dialogs::Buttons::Ok,
                              tarvel::Dialogs::Icon::Warning);
}

// A choice alone marks the grid as changed, so the store does not skip it.
void TDefItemFrm::MettreTva(CL_Tva* tva) {
    if (!ColTva || !tva) return;
    if (!itemDeLigne(Grille0.Row())) return refuserSansItem();
    afficherTva(Grille0.Row(), tva);
    MontrerModifie(true);
}

// The item takes the unit system at read-back, so a discarded grid leaves it as it was.
void TDefItemFrm::MettreUnite(CL_SystemeUnite* s) {
    if (!ColUnite || !s) return;
    if (!itemDeLigne(Grille0.Row())) return refuserSansItem();
    afficherUnite(Grille0.Row(), s);
    MontrerModifie(true);
}

// ----- classification values

TDefZoneFrm::TDefZoneFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefZoneFrm");
    addCaptions("DefZone");
    tarvel::qt::setHelpContext(this, 880);
    BtBnTva->hide();
    BtBnUnite->hide();
    BtRepBas->hide();
    BtRecopBas->hide();
    ChBRepTout->hide();
}

void TDefZoneFrm::Personnaliser() {
    if (Categorie) LabCatVar->setText(toQString(Categorie->Nom));
    Grille0.setColCount(3);
    TypeCol = "00T";
    ColNom = 2;
    ColTva = ColUnite = ColPrix = 0;
    Regles = {};
    TitrerGrilles();
}

void TDefZoneFrm::TitrerGrilles() { Grille0.setCell(2, 0, texte("CL_Trad", "L_Nom")); }

void TDefZoneFrm::AffItem(int row, CL_Item* item) { Grille0.setCell(2, row, item->Nom); }
void TDefZoneFrm::LireItem(CL_Item* item, int row) { item->Nom = tarvel::text::trimmed(Grille0.Cells(2, row)); }

// ----- items with a VAT rate

TDefChStructFrm::TDefChStructFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefChStructFrm");
    BtBnUnite->hide();
    BtRecopBas->hide();
}

void TDefChStructFrm::Personnaliser() {
    if (Categorie) LabCatVar->setText(toQString(Categorie->Nom));
    Grille0.setColCount(4);
    TypeCol = "00TT";
    ColNom = 2;
    ColTva = 3;
    ColUnite = ColPrix = 0;
    Regles = {};
    TitrerGrilles();
}

void TDefChStructFrm::TitrerGrilles() {
    Grille0.setCell(2, 0, texte("CL_Trad", "L_Nom"));
    Grille0.setCell(3, 0, texte("CL_Trad", "L_Tva"));
}

void TDefChStructFrm::AffItem(int row, CL_Item* item) {
    Grille0.setCell(2, row, item->Nom);
    afficherTva(row, item->Tva);
}

void TDefChStructFrm::LireItem(CL_Item* item, int row) {
    item->Nom = tarvel::text::trimmed(Grille0.Cells(2, row));
    item->Tva = tvaDeLigne(row);
    item->NoTva = item->Tva ? item->Tva->No : -1;
}

void TDefChStructFrm::BtRepBasClick() {
    const int row = Grille0.Row();
    if (itemDeLigne(row) && Grille0.Col() == ColTva) ReporterTva(tvaDeLigne(row));
}

// ----- items with a unit system

TDefVariableFrm::TDefVariableFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefVariableFrm");
    addCaptions("DefVariable");
    BtBnTva->hide();
}

void TDefVariableFrm::Personnaliser() {
    if (Categorie) LabCatVar->setText(toQString(Categorie->Nom));
    Grille0.setColCount(6);
    TypeCol = "00T000";
    ColNom = 2;
    ColUnite = 3;
    ColTva = ColPrix = 0;
    Regles = {true, false};
    // Externalities measured in units have the topic of the variables, not that of the VAT items.
    if (kind_.items == &V_Externalite) tarvel::qt::setHelpContext(this, 400);
    TitrerGrilles();
}

void TDefVariableFrm::TitrerGrilles() {
    const auto titles = titres("DefVariableFrm", "Nom,Atelier,Entreprise,Région");
    for (int c = 2; c < 6 && c - 2 < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c - 2]);
}

void TDefVariableFrm::AffItem(int row, CL_Item* item) {
    Grille0.setCell(2, row, item->Nom);
    if (item->Systeme) afficherUnite(row, item->Systeme);
}

void TDefVariableFrm::LireItem(CL_Item* item, int row) {
    item->Nom = tarvel::text::trimmed(Grille0.Cells(2, row));
    item->Systeme = uniteDeLigne(row);
    item->NoSysteme = item->Systeme ? item->Systeme->No : -1;
}

void TDefVariableFrm::BtRepBasClick() {
    const int row = Grille0.Row(), col = Grille0.Col();
    if (itemDeLigne(row) && col >= ColUnite && col <= ColUnite + 2) ReporterUnite(uniteDeLigne(row));
}

// ----- products and charges

TDefProduitFrm::TDefProduitFrm(QWidget* parent) : TDefItemFrm(parent) { setObjectName("DefProduitFrm"); }

void TDefProduitFrm::Personnaliser() {
    if (Categorie) LabCatVar->setText(toQString(Categorie->Nom));
    Grille0.setColCount(8);
    TypeCol = "00T000N0";
    DecimalesCol = "      2";
    ColNom = 2;
    ColUnite = 3;
    ColPrix = 6;
    ColTva = 7;
    Regles = {true, true};
    TitreGrille = tarvel::qt::fromQString(windowTitle()).text + " ; " + (Categorie ? Categorie->Nom : std::string());
    TitrerGrilles();
}

void TDefProduitFrm::TitrerGrilles() {
    const auto titles = titres("DefProduitFrm", ",,Nom,Atelier,Entreprise,Région,Prix,Tva");
    for (int c = 0; c < 8 && c < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c]);
}

void TDefProduitFrm::AffItem(int row, CL_Item* item) {
    Grille0.setCell(2, row, item->Nom);
    if (item->Systeme) afficherUnite(row, item->Systeme);
    Grille0.setCell(6, row, item->Prix == 0.0f ? std::string() : Aff(item->Prix, 2));
    if (item->Tva) afficherTva(row, item->Tva);
}

void TDefProduitFrm::LireItem(CL_Item* item, int row) {
    item->Nom = tarvel::text::trimmed(Grille0.Cells(2, row));
    item->Tva = tvaDeLigne(row);
    item->NoTva = item->Tva ? item->Tva->No : -1;
    item->Systeme = uniteDeLigne(row);
    item->NoSysteme = item->Systeme ? item->Systeme->No : -1;
    item->Prix = GrilleFloat(6, row);
}

bool TDefProduitFrm::ControleCell(int col, int row) {
    GrilleCourante = &Grille0;
    if (LigneVide(row, 1)) return true;
    if (col == ColPrix && itemDeLigne(row) && SysMonnaie && uniteDeLigne(row) == SysMonnaie &&
        GrilleFloat(ColPrix, row) != 1.0f) {
        tarvel::dialogs().message(texte("DefProduitFrm", "L_UnParDef"), texte("CL_Trad", "L_Erreur"),
                                  tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
        Grille0.setCell(ColPrix, row, "1");
        return false;
    }
    return TDefItemFrm::ControleCell(col, row);
}

void TDefProduitFrm::MettreUnite(CL_SystemeUnite* s) {
    TDefItemFrm::MettreUnite(s);
    if (s && s == SysMonnaie && itemDeLigne(Grille0.Row())) Grille0.setCell(ColPrix, Grille0.Row(), "1");
}

void TDefProduitFrm::BtRepBasClick() {
    const int row = Grille0.Row(), col = Grille0.Col();
    if (!itemDeLigne(row)) return;
    if (col >= ColUnite && col <= ColUnite + 2) {
        ReporterUnite(uniteDeLigne(row));
    } else if (col == ColPrix) {
        ReporterTexte(Grille0.Cells(ColPrix, row), ColPrix);
    } else if (col == ColTva) {
        ReporterTva(tvaDeLigne(row));
    }
}

void TDefProduitFrm::BtRecopBasClick() {
    const int row = Grille0.Row();
    if (!itemDeLigne(row)) return;
    ReporterUnite(uniteDeLigne(row));
    ReporterTexte(Grille0.Cells(ColPrix, row), ColPrix);
    ReporterTva(tvaDeLigne(row));
}
