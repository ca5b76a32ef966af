#include "herd/TLBChoixBestiauxFrm.h"

#include "herd/herd_window_editor.h"

TLBChoixBestiauxFrm::TLBChoixBestiauxFrm(QWidget* parent) : TLBChoixFrm(parent) {
    setUpDerivedWindow("LBChoixBestiauxFrm", "LBChoix", "LBChoixBestiaux", QString::fromUtf8("Choix des animaux"));
}

void TLBChoixBestiauxFrm::FormActivate() {
    if (editor) editor->fillCategoryList(LB);
}

void TLBChoixBestiauxFrm::LBClick() {
    if (editor && editor->categoryChosen(LB)) hide();
}
