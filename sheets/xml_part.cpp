#include "sheets/xml_part.h"

#include <cstring>

namespace orva::sheets {

bool XmlPart::load(ZipArchive& zip, std::string_view name, Refusal& refusal) {
    if (!zip.read(name, bytes, refusal)) return false;
    // Blanks between elements are kept: in a text they are part of it.
    const pugi::xml_parse_result r =
        document.load_buffer_inplace(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r) {
        refusal.problem = Problem::BadXml;
        refusal.where = partKey(name);
        refusal.text = r.description();
        refusal.number = static_cast<std::int64_t>(r.offset);
        return false;
    }
    return true;
}

std::string_view localName(const char* qualified) {
    const char* colon = std::strchr(qualified, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(qualified);
}

pugi::xml_node childNamed(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
    return {};
}

pugi::xml_attribute attributeNamed(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (localName(a.name()) == local) return a;
    return {};
}

std::string partFolder(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

}  // namespace orva::sheets
