#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "forms/editor_services.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

// A data set beside the program's, as a batch or an import would edit one: a
// currency, a default VAT rate and a data-file object without a file (so nothing
// is written), with services of its own over it; the message boxes are given.
struct ScratchData {
    DataSet data;
    tarvel::ErrorLog log, trace;
    tarvel::calc::FarmCalculationHooks hooks;
    tarvel::Random random;
    CL_SystemeUnite* currency = nullptr;
    CL_Tva* defaultRate = nullptr;

    ScratchData() {
        attachDataFileObject(data);
        currency = new CL_SystemeUnite("USD", "kUSD", "MUSD", 1000, 1000);
        data.V_SystemeUnite.insNouveau(currency);
        data.SysMonnaie = currency;
        defaultRate = new CL_Tva;
        defaultRate->Nom = "Standard";
        defaultRate->Taux = 19;
        data.V_Tva.insNouveau(defaultRate);
        data.TvaDefaut = defaultRate;
    }

    tarvel::ui::EditorServices services(tarvel::Dialogs& dialogs) {
        return {data, dialogs, log, hooks, trace, random};
    }
};

// What the program's data set holds and its data file on disk, to tell that
// nothing reached them.
struct ProgramDataPrint {
    std::vector<int> counts;
    std::vector<const void*> current;
    int resultMode = 0;
    unsigned long generation = 0;
    std::string fileBytes;

    static ProgramDataPrint take() {
        const DataSet& d = programDataSet();
        ProgramDataPrint p;
#define TARVEL_COUNT_VECTOR(T, N) p.counts.push_back(d.N.Nbelt);
        TARVEL_OWNING_VECTORS(TARVEL_COUNT_VECTOR)
#undef TARVEL_COUNT_VECTOR
        p.current = {d.AgriEnCours, d.EnsembleEnCours, d.SysMonnaie, d.TvaDefaut, d.TvaImmo, d.ConversionEnCours};
        p.resultMode = d.ModeResultat;
        p.generation = d.Generation;
        if (d.Es && !d.Es->dataFilePath.empty()) {
            std::ifstream in(std::filesystem::path(d.Es->dataFilePath), std::ios::binary);
            p.fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return p;
    }
    bool operator==(const ProgramDataPrint& o) const {
        return counts == o.counts && current == o.current && resultMode == o.resultMode &&
               generation == o.generation && fileBytes == o.fileBytes;
    }
};
