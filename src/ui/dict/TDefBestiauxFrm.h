#pragma once

#include "dict/TDefItemFrm.h"

struct CL_Bestiaux;

// The animal kinds of one herd category: inventory value, price, VAT rate, the
// kind the animals come from and the kinds they give birth to, as row links
// that follow the rows when they move or go.
class TDefBestiauxFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefBestiauxFrm(QWidget* parent = nullptr);

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void TitrerGrilles() override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    bool VerifItems(tarvel::platform::GridModel& grid) override;
    CL_Item* itemOfRow(int row) const override;
    CL_Bestiaux* kindOfRow(int row) const;

    void moveRowUp() override;
    void moveRowDown() override;
    void BtRepBasClick() override;

    static std::string texteBestiaux(const char* key);

protected:
    std::string removalQuestion(const CL_Item& item) const override;
    void rowRemoved(int row) override;
    void putItemOnRow(int row, CL_Item* item) override;
    CL_Item* createRowItem(int row) override;
    void insertItem(int row, CL_Item* item) override;
    void removeItem(CL_Item* item) override;
    std::vector<CL_Item*> elements() const override;
    void applyOrder(const std::vector<CL_Item*>& order) override;

private:
    template <class F>
    void renumberLinks(F change);
};
