// A part of a workbook's or spreadsheet's archive read as XML with pugixml.
//
// Elements and attributes are found by their local names, whatever prefix
// the writing program gave their namespace ("x:row" is a row as "row" is).
// pugixml reads no document type and expands no entity but the five of XML
// and character references, so a part cannot make the reader fetch or
// expand anything.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "sheets/refusal.h"
#include "sheets/zip_archive.h"

namespace orva::sheets {

struct XmlPart {
    std::string bytes;  // parsed in place: the document points into them
    pugi::xml_document document;

    // Reads and parses the part `name`; false with `refusal` set.
    bool load(ZipArchive& zip, std::string_view name, Refusal& refusal);
};

// "row" for "x:row" and for "row".
std::string_view localName(const char* qualified);

// The first child element of that local name.
pugi::xml_node childNamed(pugi::xml_node node, std::string_view local);

// The attribute of that local name, or an empty attribute.
pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view local);

// The folder of a part's name, with its "/" ("xl/" for "xl/workbook.xml").
std::string partFolder(std::string_view part);

}  // namespace orva::sheets
