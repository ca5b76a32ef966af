#include "model/CL_PolStock.h"

#include "common/error_log.h"
#include "model/CL_Item.h"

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

void CL_PolStock::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.link(Item, NoItem);
    w.f32(PcentStock);
    w.f32(MaxiStockable);
    w.f32(Prix);
    w.f32(PcentDecote);
}

void CL_PolStock::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits) {
    NoItem = r.i32();
    PcentStock = r.f32();
    MaxiStockable = r.f32();
    Prix = r.f32();
    PcentDecote = r.f32();
    Item = produits.trouve(NoItem);
}
