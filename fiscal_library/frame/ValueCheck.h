#pragma once

#include <string_view>

// What a job value must be before it goes into a document: XML text, and of
// the lexical type that the SAT's schema gives its attribute. Nothing stricter
// is checked (no digit counts, ranges or patterns): values are copied as text.
namespace fiscora {

enum class Lexical { Text, Decimal, DateTime, Date, Int, Integer };

// Valid UTF-8 made only of characters XML 1.0 allows.
bool IsXmlText(std::string_view text);
// Whether the text is a value of the XML Schema built-in type.
bool HasLexicalForm(std::string_view text, Lexical type);

}  // namespace fiscora
