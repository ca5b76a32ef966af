#pragma once

#include <string>

#include "model/record_identity.h"

// Base of every numbered model element. Plain data, no virtual operations:
// each derived class's constructors set No, Supprimable and Flag.
struct CL_0 {
    int No = 0;              // unique within its vector; the key of links in the data file
    char Supprimable = 0;    // 1 when nothing refers to the element
    char Flag = ' ';         // status letter: ' ', 'O', 'N', 'M', 'S', or a window's marker
    std::string Nom;         // Windows-1252 bytes
    // Which record this is, for whoever holds it (model/held_records.h): new for
    // each element made or copied, kept through assignments, never in a file.
    tarvel::model::Identity Id;

protected:
    // What most kinds of element start as, made or copied: number 0, deletable, no status.
    void initBase() {
        No = 0;
        Supprimable = 1;
        Flag = ' ';
    }
};
