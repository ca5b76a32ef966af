#include "indicator/TGereIndicFrm.h"

#include <QGroupBox>
#include <QPushButton>

#include "qt/help_viewer.h"
#include "shell/help_book.h"

TGereIndicFrm::TGereIndicFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::IndicatorManagerEditor>(), parent),
      computeSet(indicators().computeSet) {
    setUpWindow("GereIndicFrm", "GereIndic", QString::fromUtf8("Indicateurs"));
    GBAtelier->setTitle(QString::fromUtf8("Indicateurs"));
    GBCategorie->setStyleSheet("QGroupBox { color: navy; }");
    tarvel::qt::setHelpContext(this, tarvel::shell::kIndicatorsHelpContext);
}

void TGereIndicFrm::FormActivate() {
    if (Initialise) return;
    TGereAtelierFrm::FormActivate();
    indicators().computeResults();
    if (serveIndicators) serveIndicators();
}

bool TGereIndicFrm::FormCloseQuery() {
    if (hideDictionary) hideDictionary();
    return TGereAtelierFrm::FormCloseQuery();
}
