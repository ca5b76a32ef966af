#include "model/CL_QuantPrix.h"

#include "model/CL_Item.h"
#include "model/record_layout.h"

namespace {

using SaleLayout = tarvel::io::RecordLayout<CL_QuantPrix, tarvel::io::Link{&CL_QuantPrix::Item, &CL_QuantPrix::NoItem},
                                            &CL_QuantPrix::AnProd, &CL_QuantPrix::AnVente, &CL_QuantPrix::Quantite,
                                            &CL_QuantPrix::Prix>;

}  // namespace

CL_QuantPrix::CL_QuantPrix(CL_Item* produit, int anProd, int anVente, float quantite, float prix)
    : NoItem(produit ? produit->No : -1), Item(produit), AnProd(anProd), AnVente(anVente),
      Quantite(quantite), Prix(prix) {}

CL_QuantPrix::CL_QuantPrix(const CL_QuantPrix& o)
    : NoItem(o.Item ? o.Item->No : o.NoItem), Item(o.Item), AnProd(o.AnProd), AnVente(o.AnVente),
      Quantite(o.Quantite), Prix(o.Prix) {}

void CL_QuantPrix::Ecrire(tarvel::io::BinaryWriter& w) const { SaleLayout::write(w, *this); }

void CL_QuantPrix::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits) {
    SaleLayout::read(r, *this);
    Item = produits.trouve(NoItem);
}
