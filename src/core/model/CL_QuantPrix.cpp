#include "model/CL_QuantPrix.h"

#include "model/CL_Item.h"

CL_QuantPrix::CL_QuantPrix(CL_Item* produit, int anProd, int anVente, float quantite, float prix)
    : NoItem(produit ? produit->No : -1), Item(produit), AnProd(anProd), AnVente(anVente),
      Quantite(quantite), Prix(prix) {}

CL_QuantPrix::CL_QuantPrix(const CL_QuantPrix& o)
    : NoItem(o.Item ? o.Item->No : o.NoItem), Item(o.Item), AnProd(o.AnProd), AnVente(o.AnVente),
      Quantite(o.Quantite), Prix(o.Prix) {}

void CL_QuantPrix::Ecrire(tarvel::io::BinaryWriter& w) const {
    w.link(Item, NoItem);
    w.i32(AnProd);
    w.i32(AnVente);
    w.f32(Quantite);
    w.f32(Prix);
}

void CL_QuantPrix::Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits) {
    NoItem = r.i32();
    AnProd = r.i32();
    AnVente = r.i32();
    Quantite = r.f32();
    Prix = r.f32();
    Item = produits.trouve(NoItem);
}
