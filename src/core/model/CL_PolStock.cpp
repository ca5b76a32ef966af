#include "model/CL_PolStock.h"

#include "common/error_log.h"
#include "model/CL_Item.h"
#include "model/record_layout.h"

namespace {

using StockPolicyLayout =
    tarvel::io::RecordLayout<CL_PolStock, tarvel::io::Link{&CL_PolStock::Item, &CL_PolStock::NoItem},
                             &CL_PolStock::PcentStock, &CL_PolStock::MaxiStockable, &CL_PolStock::Prix,
                             &CL_PolStock::PcentDecote>;

}  // namespace

CL_PolStock::CL_PolStock(const CL_PolStock& o)
    : CL_0(o), NoItem(o.Item ? o.Item->No : o.NoItem), Item(o.Item), PcentStock(o.PcentStock),
      MaxiStockable(o.MaxiStockable), Prix(o.Prix), PcentDecote(o.PcentDecote) {}

void CL_PolStock::Raz() {
    NoItem = -1;
    Item = nullptr;
    PcentStock = MaxiStockable = Prix = PcentDecote = 0;
}

bool CL_PolStock::Controle(float pcentStock, tarvel::ErrorLog& log) const {
    if (pcentStock <= 100.0f) return true;
    log.add((Item ? Item->Nom : std::string()) + " % Stocké > 100");
    return false;
}

void CL_PolStock::Ecrire(tarvel::io::BinaryWriter& w) const { StockPolicyLayout::write(w, *this); }

void CL_PolStock::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits) {
    StockPolicyLayout::read(r, *this);
    Item = produits.trouve(NoItem);
}
