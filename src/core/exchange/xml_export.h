#pragma once

#include <string>

struct DataSet;

namespace tarvel::exchange {

// The "Fichier Xml" command's export: the data set written to path as one XML
// file. When the file cannot be written the user is told why and any older file
// at path stays whole; false then.
bool exportXml(DataSet& data, const std::string& path);

// The section and key of the message shown when the file cannot be written.
inline constexpr const char* kXmlSection = "Xml";
inline constexpr const char* kXmlNotWrittenKey = "L_XmlNonEcrit";

}  // namespace tarvel::exchange
