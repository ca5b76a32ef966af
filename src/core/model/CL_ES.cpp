#include "model/CL_ES.h"

void CL_ES::clearState() {
    fileVersion = 0;
    dataFileName.clear();
    dataFilePath.clear();
    spreadsheetFileName.clear();
    showLog = false;
    globalDataOnly = false;
}
