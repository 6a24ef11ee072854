/*
 * Pins down how Document turns text into a libxml2 tree and back, which input it refuses, and how
 * elementXml and copyOf treat namespaces declared on an ancestor.
 */
#include <gtest/gtest.h>

#include "common/XmlDocument.h"

namespace morva::xml {
namespace {

TEST(XmlDocumentTest, ParsesAndSerializesUtf8) {
    const Document doc = Document::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"ñ\">\n  <b/>\n</a>");
    EXPECT_EQ(text(doc.root()->name), "a");
    // Blank text is kept: in mixed content it is part of the text.
    EXPECT_EQ(doc.serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"ñ\">\n  <b/>\n</a>\n");
    EXPECT_EQ(Document::parse("<p><b>a</b> <i>b</i></p>").serialize(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p><b>a</b> <i>b</i></p>\n");
}

TEST(XmlDocumentTest, RefusesBadTextAndExternalEntities) {
    EXPECT_THROW(Document::parse("<a><b></a>"), XmlError);
    // F1 opens a multi-byte sequence in UTF-8, but a plain "<" follows it, so the text is invalid
    // despite its declaration.
    EXPECT_THROW(Document::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xF1</a>"), XmlError);
    // The same bytes read as Windows-1252 when the caller says so.
    EXPECT_EQ(Document::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>A\xF1o</a>", "windows-1252").serialize(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Año</a>\n");
    // Parsing does not throw here; what counts is that the entity's file is not read into the
    // tree, where a "root:" entry would show.
    const Document doc = Document::parse("<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>");
    EXPECT_EQ(doc.serialize().find("root:"), std::string::npos);
}

TEST(XmlDocumentTest, ElementXmlCarriesInheritedNamespaces) {
    const Document doc = Document::parse("<c:r xmlns:c=\"urn:c\" xmlns:t=\"urn:t\"><c:x><t:s a=\"1\"/></c:x></c:r>");
    // The input has no blanks between tags, so the first child of the root is c:x and its first
    // child is t:s; a blank would be a text node in between.
    const xmlNode* stamp = doc.root()->children->children;
    EXPECT_EQ(elementXml(stamp), "<t:s xmlns:t=\"urn:t\" a=\"1\"/>");
    const Document copy = Document::copyOf(doc.root()->children);
    // The copied c:x also declares t, which only its child uses.
    EXPECT_EQ(elementXml(copy.root()), "<c:x xmlns:c=\"urn:c\" xmlns:t=\"urn:t\"><t:s a=\"1\"/></c:x>");
}

}  // namespace
}  // namespace morva::xml
