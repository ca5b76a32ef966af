#include "exchange/xml_export.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "exchange/CL_Xml.h"
#include "model/DataSet.h"

namespace tarvel::exchange {

bool exportXml(DataSet& data, const std::string& path) {
    // The writer is handed to every block: nothing points at it once it is gone.
    CL_Xml xml(path, data);
    std::string error;
    if (xml.EcrireFichier(error)) return true;
    dialogs().message(messageOr(kXmlSection, kXmlNotWrittenKey, "Le fichier Xml n'a pas été écrit :") + "\n" + error,
                      sharedOr(&CL_Trad::L_Impo, "Impossible"), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return false;
}

}  // namespace tarvel::exchange
