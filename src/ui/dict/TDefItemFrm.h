#pragma once

#include <functional>
#include <string>

#include "dict/item_kinds.h"
#include "forms/TForme00Frm.h"

class QLabel;
struct CL_Categorie;
struct CL_Item;
struct CL_SystemeUnite;
struct CL_Tva;

// The items of one category, one row per item: created on the first cell,
// named, deleted, ordered and cleaned, then stored into the item vector of the
// kind the grid was opened for and written to the data file.
class TDefItemFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TDefItemFrm(QWidget* parent = nullptr);

    QPushButton* BtSup = nullptr;
    QPushButton* BtRepBas = nullptr;
    QPushButton* BtRecopBas = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNote = nullptr;
    QPushButton* BtBnUnite = nullptr;
    QPushButton* BtBnTva = nullptr;
    QPushButton* BtBnAide = nullptr;
    QLabel* LabCatVar = nullptr;

    int ColNom = 2, ColTva = 0, ColUnite = 0, ColPrix = 0;
    bool Erreur = false;
    int Initialise = 0;
    CL_Categorie* Categorie = nullptr;
    // The row checks of this grid at store time.
    tarvel::dict::ItemRowRules Regles;

    // Opens the grid on a category of a kind; the vectors stay those of this
    // kind until the grid is opened again, whatever manager comes forward.
    void ouvrirSur(CL_Categorie* cat, const tarvel::dict::ItemKind& kind, const QString& caption);
    CL_Vecteur<CL_Item>* items() const { return kind_.items; }

    void FormActivate() override;
    bool Stocker() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;

    virtual void AffItem(int row, CL_Item* item) = 0;
    virtual void LireItem(CL_Item* item, int row) = 0;
    virtual bool VerifItems(tarvel::platform::GridModel& grid);

    bool NomValide(int row);
    void ControleNom(tarvel::platform::GridModel& grid);
    void OrdreDepuisGrille();
    // The fill-down command over the rows that hold an item.
    void fillItemRows(int col, const std::function<void(int row)>& write);
    void ReporterTexte(const std::string& text, int col);
    void ReporterTva(CL_Tva* tva);
    void ReporterUnite(CL_SystemeUnite* s);

    virtual void BtSupClick();
    void BtBnVideToutClick();
    virtual void MonterLigne();
    virtual void DescendreLigne();
    virtual void BtRepBasClick() {}
    virtual void BtRecopBasClick() {}

    // Picker choices for the current row; a row without an item is refused (L_NonDef).
    virtual void MettreTva(CL_Tva* tva);
    virtual void MettreUnite(CL_SystemeUnite* s);

    // The item of a row, whatever kind of item the grid holds.
    virtual CL_Item* itemDeLigne(int row) const;
    CL_Tva* tvaDeLigne(int row) const;
    CL_SystemeUnite* uniteDeLigne(int row) const;

protected:
    // The vector the grid works on, seen through these steps.
    virtual CL_Item* creerItem(int row);
    virtual void insererItem(int row, CL_Item* item);
    virtual void supprimerItem(CL_Item* item);
    virtual std::vector<CL_Item*> elements() const;
    virtual void ordonner(const std::vector<CL_Item*>& order);
    void afficherUnite(int row, CL_SystemeUnite* s);
    void afficherTva(int row, CL_Tva* tva);
    void refuserSansItem();
    // The unit and VAT pickers go when the grid stores or closes.
    void fermerSelecteurs();
    void closeFloatingLists() override { fermerSelecteurs(); }
    static std::string texte(const char* section, const char* key);
    static std::vector<std::string> titres(const char* section, const char* frenchUtf8);
    void decalerLiens(int row);
    void echangerLiens(int a, int b);
    tarvel::dict::ItemKind kind_;
};

// Classification values: a name per row.
class TDefZoneFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefZoneFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    void TitrerGrilles() override;
};

// Items with a name and a VAT rate (structure charges, miscellaneous and family
// items, externalities opened by nature code).
class TDefChStructFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefChStructFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    void TitrerGrilles() override;
    void BtRepBasClick() override;
};

// Items with a name and a unit system: variables and externalities.
class TDefVariableFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefVariableFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    void TitrerGrilles() override;
    void BtRepBasClick() override;
    void BtRecopBasClick() override { BtRepBasClick(); }
};

// Products and operational charges: name, unit system, price and VAT rate.
class TDefProduitFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefProduitFrm(QWidget* parent = nullptr);
    void Personnaliser() override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    void TitrerGrilles() override;
    bool ControleCell(int col, int row) override;
    void MettreUnite(CL_SystemeUnite* s) override;
    void BtRepBasClick() override;
    void BtRecopBasClick() override;
};

extern TDefZoneFrm* DefZoneFrm;
extern TDefChStructFrm* DefChStructFrm;
extern TDefVariableFrm* DefVariableFrm;
extern TDefProduitFrm* DefProduitFrm;
