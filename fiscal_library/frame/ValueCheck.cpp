/*
 * Checks job values before they enter a document, in two independent steps: one decodes the bytes
 * as UTF-8 and tests each character against XML's allowed set, the other lets libxml2 judge the
 * text against a built-in schema type. Both answer with a bool and leave the error report to the
 * caller.
 */
#include "fiscal_library/frame/ValueCheck.h"

#include <libxml/xmlschemastypes.h>

#include <cstdint>
#include <string>

namespace fiscora {
namespace {

bool isXmlCharacter(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

xmlSchemaValType builtIn(Lexical type) {
    switch (type) {
    case Lexical::Decimal:
        return XML_SCHEMAS_DECIMAL;
    case Lexical::DateTime:
        return XML_SCHEMAS_DATETIME;
    case Lexical::Date:
        return XML_SCHEMAS_DATE;
    case Lexical::Int:
        return XML_SCHEMAS_INT;
    case Lexical::Integer:
        return XML_SCHEMAS_INTEGER;
    case Lexical::Text:
        break;
    }
    return XML_SCHEMAS_STRING;
}

}  // namespace

bool IsXmlText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Drops the length bits and keeps the payload: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        std::uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // `smallest` is indexed by length: C0 80 decodes to 0, which is below 0x80 for two bytes,
        // and is refused.
        if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || !isXmlCharacter(c)) return false;
        i += length;
    }
    return true;
}

bool HasLexicalForm(std::string_view text, Lexical type) {
    if (type == Lexical::Text) return true;
    // libxml2 must have its built-in types set up before one can be looked up.
    xmlSchemaInitTypes();
    const std::string value(text);
    xmlSchemaValPtr parsed = nullptr;
    const int rc = xmlSchemaValPredefTypeNode(xmlSchemaGetBuiltInType(builtIn(type)),
                                              reinterpret_cast<const xmlChar*>(value.c_str()), &parsed, nullptr);
    if (parsed) xmlSchemaFreeValue(parsed);
    // A positive code means the value does not fit and a negative one an internal failure; both
    // read as false.
    return rc == 0;
}

}  // namespace fiscora
