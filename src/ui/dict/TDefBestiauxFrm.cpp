#include "dict/TDefBestiauxFrm.h"

#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "common/CL_Trad.h"
#include "model/CL_Categorie.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"

TDefBestiauxFrm::TDefBestiauxFrm(QWidget* parent) : TDefBestiauxFrm(tarvel::ui::programEditorServices(), parent) {}

TDefBestiauxFrm::TDefBestiauxFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : TDefItemFrm(services, parent) {
    setObjectName("DefBestiauxFrm");
    addCaptions("DefBestiaux");
    tarvel::qt::setHelpContext(this, 410);
    BtBnUnite->hide();
    BtRecopBas->hide();
}

void TDefBestiauxFrm::Personnaliser() {
    if (Categorie()) LabCatVar->setText(tarvel::qt::toQString(Categorie()->Nom));
    HerdKindEditor::Personnaliser();
    titleGrids();
}

void TDefBestiauxFrm::titleGrids() {
    const std::string caption = Trad ? Trad->Message("DefBestiauxFrm", "L_MvtTroupeau") : std::string();
    if (!caption.empty()) setWindowTitle(tarvel::qt::toQString(caption));
    const auto titles = columnTitles("DefBestiauxFrm", ",,Nom,Val Inv,Prix,Tva,Origine,Donne,%,Donne,%,Donne,%,Donne,%");
    for (int c = 0; c < 15 && c < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c]);
}
