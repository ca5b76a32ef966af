#pragma once

#include <memory>

#include "forms/TForme0Frm.h"
#include "treasury/TQRTresoValFrm.h"
#include "treasury/treasury_session_editor.h"

class QAction;
class QMenuBar;
struct CL_Agriculteur;

// "Tresorerie": the entry of the monthly treasury of the farm of the data-entry window.
// Its menu opens the keys of one list, the key tree, the overdraft settings and the
// monthly table; closing after a key change stores the records and writes the file.
class TTresoFrm : public TForme0Frm {
    Q_OBJECT
public:
    using Entry = tarvel::ui::TreasurySession::Entry;
    static constexpr int kHelpContext = tarvel::ui::kTreasuryHelpContext;

    explicit TTresoFrm(QWidget* parent = nullptr);
    TTresoFrm(tarvel::ui::EditorServices services, QWidget* parent = nullptr);
    ~TTresoFrm() override;

    QMenuBar* MainMenu1 = nullptr;

    tarvel::ui::TreasurySession& session() { return *session_; }
    // The printouts of the monthly table, in values and in quantities.
    TQRTresoValFrm valuePrintout;
    TQRTresoQuantFrm quantityPrintout;
    // The menu entry of a control name ("Produits1", "TresoDetail"...); null for none.
    QAction* menuItem(const char* name) const;

    // The farm window's "TRESORERIE": this farm, a new opening, shown.
    void openOn(CL_Agriculteur& farm);
    void FormActivate() override;
    void MenuClick(Entry entry) { session_->MenuClick(entry); }
    // The texts of the table and printouts this window's session serves follow the language.
    void TexteCaption(CL_Trad& trad) override;
    void IniCaption() override;
    void TexteChaine(CL_Trad& trad) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // As wide as its menu, every entry in sight.
    void widenToMenu();
    std::unique_ptr<tarvel::ui::TreasurySession> session_;
};
