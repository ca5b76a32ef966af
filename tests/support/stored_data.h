#pragma once

#include <string>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "datafile/datafile_sections.h"
#include "model/DataSet.h"
#include "model/binary_io.h"
#include "support/temp_folder.h"

// Whether what the store would write of a data set now is a file the data file's
// reader takes back: "" when it is, else why not. The bytes are those the store
// writes, read back by the reader into a data set of their own; the data set given
// is not changed beyond what every write does to it.
inline std::string storedFileRefusal(DataSet& data) {
    tarvel::io::BinaryWriter w;
    w.i32(CL_ES::kCurrentVersion);
    tarvel::datafile::writeGlobal(w, data);
    tarvel::datafile::writeFarms(w, data);
    tarvel::datafile::writeSetsAndClosing(w, data);
    TempFolder folder;
    folder.write("stored.tvl", w.bytes());

    // The reader says why it refuses a file in a message.
    struct Told : tarvel::Dialogs {
        std::string text;
        Answer message(const std::string& t, const std::string&, Buttons, Icon) override {
            text += t;
            return Answer::Ok;
        }
        bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    } told;
    tarvel::ErrorLog log;
    DataSet back;
    CL_ES& reader = attachDataFileObject(back);
    reader.messageDialogs = &told;
    reader.messageLog = &log;
    if (reader.lireFichier((folder.path() / "stored.tvl").string(), true) != CL_ES::Read)
        return "the reader refuses what the store writes: " + told.text;
    return {};
}
