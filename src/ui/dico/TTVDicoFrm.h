#pragma once

#include <QWidget>
#include <string>

#include "common/translation_participants.h"
#include "dico/dictionary_pick_editor.h"

class QFrame;
class QPushButton;

namespace tarvel::qt {
class TreeView;
}

// The "Dictionnaire" window: the element dictionary as a tree; a double click on an
// element hands it to the window that opened it, as its mode says.
class TTVDicoFrm : public QWidget,
                   public tarvel::ui::DictionaryPickEditor,
                   public tarvel::shell::TranslationParticipant {
    Q_OBJECT
public:
    explicit TTVDicoFrm(QWidget* parent = nullptr);
    ~TTVDicoFrm() override;

    tarvel::qt::TreeView* TVView = nullptr;
    QFrame* PanBas = nullptr;
    QPushButton* BtBnRafraichir = nullptr;

    std::string TitreFenetre = "Dictionnaire", TitreRafraichir = "Rafraichir";

    // Binds the targets of the mode; false (after its message) for a mode without one,
    // and an unknown mode closes the window.
    bool FormActivate();
    void TexteChaine(CL_Trad& trad) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A change of language, once the tables and the dictionary are loaded in it.
    void changeEvent(QEvent* event) override;
};
