#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "model/CL_Vecteur.h"

struct DataSet;

namespace tarvel::files {
class SafeWrite;
}

// Writes the data set as one XML file. Other programs read these files: the
// element and attribute names, the extra blanks and the shared lines are kept
// as they are. The document goes to a temporary file in pieces as it is built
// and takes the target's place only once whole, so a target that cannot be
// written leaves any older file whole.
class CL_Xml {
public:
    CL_Xml(std::string fileName, const DataSet& data);

    std::string FileName;
    // Every year attribute is this offset plus a year index.
    int YearOffset = 0;
    const DataSet& Data;
    // The time of the date comment; the clock's when unset (tests fix it).
    std::function<std::time_t()> now;

    // Builds the whole document and writes it to FileName. False, with the
    // message in `error`, when the file cannot be written.
    bool EcrireFichier(std::string& error);
    // The whole document as EcrireFichier writes it.
    std::string document();
    // What has been written so far (while EcrireFichier runs, what is not yet in the file).
    const std::string& text() const { return out_; }

    // Writing primitives (each line ends with CR LF).
    void Ouvre(std::string_view element);
    void Ferme(std::string_view element);
    void OuvreAtt(std::string_view element, std::string_view attribute, std::string_view value);
    void EltVide(std::string_view element, std::string_view attribute, std::string_view value);
    // The start of an element written attribute by attribute: "<", its name and a blank
    // (the first attribute's own blank follows).
    void Debut(std::string_view element);
    // The end of an empty element written attribute by attribute: "/>" and the line end.
    void FinVide();
    // The value as held.
    void AttChaine(std::string_view attribute, const std::string& value);
    // The plain string form: two blanks after the closing quotation mark.
    void AttChaine(std::string_view attribute, const char* value);
    void AttCar(std::string_view attribute, char value);
    void AttReel(std::string_view attribute, double value);
    void AttEntier(std::string_view attribute, int value);
    void AttEntier(std::string_view attribute, int first, int second);
    void AttTableau(std::string_view attribute, const float* values, int count);
    void AttTableau(std::string_view attribute, const int* values, int count);
    void AttTableau(std::string_view attribute, const char* values, int count);
    void EcrireNotes(std::string_view element, std::string_view notes);
    void EcrireValeurs(std::string_view element, const float* values, int count);
    // The list element around the vector's elements in vector order, empty
    // slots skipped; nothing for an empty vector. `write` writes one element
    // under the element name.
    template <class T, class Writer>
    void EcrireListe(const CL_Vecteur<T>& vector, std::string_view list, std::string_view element, Writer&& write) {
        if (vector.Nbelt == 0) return;
        Ouvre(list);
        for (T* e : vector)
            if (e) write(*e, element);
        Ferme(list);
    }

    // The date comment's text: "dd/mm/yyyy hh:mm:ss", local time.
    static std::string dateTimeText(std::time_t when);

    // Raw bytes as they stand, for the lines built whole and the element heads.
    void Texte(std::string_view bytes);
    void FinLigne();
    // A model text as an attribute value or element content: the characters XML
    // reserves, tab and line breaks as references, 0x80-0x9F (Windows-1252's
    // own characters) as numeric references, other control bytes left out.
    void TexteEchappe(std::string_view text);
    // A model text inside an open CDATA section: "]]>" splits the section, and
    // 0x80-0x9F go as numeric references between two sections; line ends CR LF.
    void TexteCdata(std::string_view text);
    // A real as %g with six digits, "." as decimal point; an integer in decimal.
    void Reel(double value);
    void Entier(int value);

    // While EcrireFichier runs: hands what is built to the file once it makes a
    // piece, so that the text stays small (and in the processor's cache). The
    // blocks call it after each large part.
    void flushPiece();

private:
    void openAttribute(std::string_view attribute);
    // "<element attribute="value"" and its end.
    void elementWithAttribute(std::string_view element, std::string_view attribute, std::string_view value,
                              std::string_view end);
    // The attribute holding each value followed by a blank.
    template <class T, class Put>
    void attributeList(std::string_view attribute, const T* values, int count, Put put);
    void build();

    std::string out_;
    tarvel::files::SafeWrite* file_ = nullptr;
};
