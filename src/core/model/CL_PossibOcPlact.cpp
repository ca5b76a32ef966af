#include "model/CL_PossibOcPlact.h"

void CL_PossibOcPlact::Ecrire(tarvel::io::BinaryWriter& w) const {
    for (int a = 0; a < 10; ++a) {
        w.f32(MaxOc1[a]);
        w.f32(TauxOc1[a]);
    }
    for (int a = 0; a < 10; ++a) {
        w.f32(MaxOc2[a]);
        w.f32(TauxOc2[a]);
    }
    for (int a = 0; a < 10; ++a) {
        w.f32(Plact[a]);
        w.f32(TauxPlact[a]);
    }
}

void CL_PossibOcPlact::Lire(tarvel::io::BinaryReader& r) {
    for (int a = 0; a < 10; ++a) {
        MaxOc1[a] = r.f32();
        TauxOc1[a] = r.f32();
    }
    for (int a = 0; a < 10; ++a) {
        MaxOc2[a] = r.f32();
        TauxOc2[a] = r.f32();
    }
    for (int a = 0; a < 10; ++a) {
        Plact[a] = r.f32();
        TauxPlact[a] = r.f32();
    }
}
