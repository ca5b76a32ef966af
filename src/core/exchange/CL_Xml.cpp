#include "exchange/CL_Xml.h"

#include <charconv>
#include <ctime>
#include <utility>

#include "common/files.h"
#include "exchange/xml_blocks.h"
#include "exchange/xml_dictionary.h"
#include "exchange/xml_text.h"

namespace xml_frame {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> ";

// "dd/mm/yyyy hh:mm:ss", local time.
std::string dateTimeText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
    return std::string(buffer, n);
}

}  // namespace xml_frame

std::string CL_Xml::dateTimeText(std::time_t when) { return xml_frame::dateTimeText(when); }

CL_Xml::CL_Xml(std::string fileName, const DataSet& data) : FileName(std::move(fileName)), Data(data) {}

bool CL_Xml::EcrireFichier(std::string& error) {
    tarvel::files::SafeWrite file;
    if (!file.open(FileName, error)) return false;
    file_ = &file;
    build();
    file_ = nullptr;
    file.write(out_);
    out_.clear();
    return file.commit(error);
}

void CL_Xml::flushPiece() {
    constexpr size_t kPiece = size_t{256} << 10;
    if (!file_ || out_.size() < kPiece) return;
    file_->write(out_);  // a failure is kept and told by commit
    out_.clear();
}

std::string CL_Xml::document() {
    build();
    return out_;
}

void CL_Xml::build() {
    out_.clear();
    Texte(xml_frame::kDeclaration);
    FinLigne();
    Ouvre("Tarvel");
    Texte("<!--");
    Texte(xml_frame::dateTimeText(now ? now() : std::time(nullptr)));
    Texte("-->");
    FinLigne();
    tarvel::exchange::writeDictionaryBlocks(*this);
    flushPiece();
    tarvel::exchange::writeActivityBlocks(*this);
    flushPiece();
    tarvel::exchange::writeClassificationBlock(*this);
    tarvel::exchange::writeFarmBlocks(*this);
    Ferme("Tarvel");
}

void CL_Xml::Texte(std::string_view bytes) { out_.append(bytes); }

void CL_Xml::FinLigne() { out_.append(xml_frame::kLineEnd); }

void CL_Xml::TexteEchappe(std::string_view text) { tarvel::exchange::appendEscaped(out_, text); }

void CL_Xml::TexteCdata(std::string_view text) { tarvel::exchange::appendCdataContent(out_, text); }

void CL_Xml::Ouvre(std::string_view element) {
    out_ += '<';
    out_ += element;
    out_ += '>';
    FinLigne();
}

void CL_Xml::Debut(std::string_view element) {
    out_ += '<';
    out_ += element;
    out_ += ' ';
}

void CL_Xml::FinVide() {
    Texte("/>");
    FinLigne();
}

void CL_Xml::Ferme(std::string_view element) {
    out_ += "</";
    out_ += element;
    out_ += '>';
    FinLigne();
}

void CL_Xml::elementWithAttribute(std::string_view element, std::string_view attribute, std::string_view value,
                                  std::string_view end) {
    out_ += '<';
    out_ += element;
    out_ += ' ';
    out_ += attribute;
    out_ += "=\"";
    TexteEchappe(value);
    out_ += end;
    FinLigne();
}

void CL_Xml::OuvreAtt(std::string_view element, std::string_view attribute, std::string_view value) {
    elementWithAttribute(element, attribute, value, "\">");
}

void CL_Xml::EltVide(std::string_view element, std::string_view attribute, std::string_view value) {
    elementWithAttribute(element, attribute, value, "\"/>");
}

void CL_Xml::openAttribute(std::string_view attribute) {
    out_ += ' ';
    out_ += attribute;
    out_ += "=\"";
}

void CL_Xml::AttChaine(std::string_view attribute, const std::string& value) {
    openAttribute(attribute);
    TexteEchappe(value);
    out_ += '"';
}

void CL_Xml::AttChaine(std::string_view attribute, const char* value) {
    openAttribute(attribute);
    if (value) TexteEchappe(value);
    out_ += "\"  ";
}

void CL_Xml::AttCar(std::string_view attribute, char value) {
    openAttribute(attribute);
    TexteEchappe(std::string_view(&value, 1));
    out_ += "\"  ";
}

void CL_Xml::AttReel(std::string_view attribute, double value) {
    openAttribute(attribute);
    Reel(value);
    out_ += '"';
}

void CL_Xml::AttEntier(std::string_view attribute, int value) {
    openAttribute(attribute);
    Entier(value);
    out_ += '"';
}

void CL_Xml::AttEntier(std::string_view attribute, int first, int second) {
    openAttribute(attribute);
    Entier(first);
    out_ += ' ';
    Entier(second);
    out_ += '"';
}

template <class T, class Put>
void CL_Xml::attributeList(std::string_view attribute, const T* values, int count, Put put) {
    openAttribute(attribute);
    for (int i = 0; i < count; ++i) {
        put(values[i]);
        out_ += ' ';
    }
    out_ += '"';
}

void CL_Xml::AttTableau(std::string_view attribute, const float* values, int count) {
    attributeList(attribute, values, count, [this](float v) { Reel(v); });
}

void CL_Xml::AttTableau(std::string_view attribute, const int* values, int count) {
    attributeList(attribute, values, count, [this](int v) { Entier(v); });
}

void CL_Xml::AttTableau(std::string_view attribute, const char* values, int count) {
    attributeList(attribute, values, count, [this](const char& c) { TexteEchappe(std::string_view(&c, 1)); });
}

void CL_Xml::EcrireNotes(std::string_view element, std::string_view notes) {
    if (notes.empty()) return;
    Ouvre(element);
    Texte("<![CDATA[");
    FinLigne();
    TexteCdata(notes);
    FinLigne();
    Texte("]]>");
    FinLigne();
    Ferme(element);
}

void CL_Xml::EcrireValeurs(std::string_view element, const float* values, int count) {
    bool any = false;
    for (int i = 0; i < count && !any; ++i) any = values[i] != 0.0f && values[i] != 999999.0f;
    if (!any) return;
    out_ += '<';
    out_ += element;
    out_ += '>';
    for (int i = 0; i < count; ++i) {
        Reel(values[i]);
        out_ += ' ';
    }
    out_ += "</";
    out_ += element;
    out_ += '>';
    FinLigne();
}

void CL_Xml::Reel(double value) { tarvel::exchange::appendReal(out_, value); }

void CL_Xml::Entier(int value) {
    char buffer[16];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
