/*
 * Writes the files that go with a stored invoice: the XML as it was stamped and a QR image whose
 * text depends on the CFDI version. Paths are built from the invoice's reference and UUID only
 * after both pass checkedName(), so a stored value cannot lead out of the server folder. File
 * system errors are turned into runtime errors that name the file and the reason, which the caller
 * can show as they are.
 */
#include "pos/invoicing/InvoiceFiles.h"

#include <zint.h>

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "common/Decimal.h"
#include "common/PrivateFiles.h"
#include "pos/invoicing/InvoiceTexts.h"

namespace morva::invoicing {
namespace fs = std::filesystem;
namespace {

// A UUID or a series-and-folio reference: letters, digits and hyphens only.
const std::string& checkedName(const std::string& name) {
    // "A12" passes, while an empty name, "A/12" or "..") throws. The character is taken as
    // unsigned because isalnum() is undefined for negative values, which the bytes of accented
    // letters can be.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(),
                                                    [](unsigned char c) { return std::isalnum(c) || c == '-'; });
    if (!plain) throw std::runtime_error("Nombre de archivo no válido: " + name);
    return name;
}

// Both arguments are filled in by one arg() call, so a percent sign followed by a digit in the
// file name is not mistaken for a placeholder.
[[noreturn]] void notWritten(const char* message, const fs::path& file, const std::string& reason) {
    throw std::runtime_error(QString::fromUtf8(message)
                                 .arg(QString::fromStdString(file.string()), QString::fromStdString(reason))
                                 .toStdString());
}

[[noreturn]] void qrNotWritten(const fs::path& file, const std::string& reason) {
    notWritten(texts::kQrNotWritten, file, reason);
}

}  // namespace

// zint writes the image under a name of the same extension, which takes the
// file's place once it is whole.
void writeQrImage(const fs::path& file, const std::string& text) {
    // The deleter frees the symbol on every way out, including the throws below.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) qrNotWritten(file, "sin memoria");
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 1;  // error correction level L
    symbol->scale = 1.5f;  // three pixels per module
    symbol->whitespace_width = symbol->whitespace_height = 4;
    try {
        privatefiles::createFolder(file.parent_path(), privatefiles::Readers::Group);
        privatefiles::Replacement image(file, privatefiles::Readers::Group);
        // The name must be shorter than the buffer to leave room for the closing zero; snprintf
        // would otherwise cut it and zint would write to a different path.
        const std::string name = image.path().string();
        // zint takes a path of up to 255 bytes.
        if (name.size() >= sizeof symbol->outfile)
            qrNotWritten(file, std::make_error_code(std::errc::filename_too_long).message());
        std::snprintf(symbol->outfile, sizeof symbol->outfile, "%s", name.c_str());
        // zint's warnings have codes below ZINT_ERROR and still produce an image, so they are
        // accepted. The runtime error thrown here passes the catch below, which takes only file
        // system errors, and skips the commit.
        if (ZBarcode_Encode_and_Print(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()), 0) >= ZINT_ERROR)
            qrNotWritten(file, symbol->errtxt);
        image.commit();
    } catch (const fs::filesystem_error& error) {
        qrNotWritten(file, error.code().message());
    }
}

std::string qrText33(const StoredInvoice& invoice) {
    double total = 0;
    parseNumber(invoice.total, total);
    const std::string& sello = invoice.sello;
    // The length is tested first because substr() would throw if the subtraction wrapped around. A
    // seal ending in "abcdefgh12345w==" gives "12345w==", and one of eight characters or fewer is
    // used whole.
    return "https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?id=" + invoice.uuid +
           "&re=" + invoice.emisorRfc + "&rr=" + invoice.receptorRfc + "&tt=" + plainText(total) +
           "&fe=" + (sello.size() > 8 ? sello.substr(sello.size() - 8) : sello);
}

std::string qrText32(const StoredInvoice& invoice) {
    double total = 0;
    parseNumber(invoice.total, total);
    return "?re=" + invoice.emisorRfc + "&rr=" + invoice.receptorRfc + "&tt=" + plainText(total) +
           "&id=" + invoice.uuid;
}

fs::path invoiceXmlPath(const fs::path& serverFolder, const StoredInvoice& invoice) {
    // Reference A12 gives "A12_<UUID>.xml". An invalid name throws here, before a folder or file
    // is touched.
    return serverFolder / "XML" / (checkedName(invoice.referencia()) + "_" + checkedName(invoice.uuid) + ".xml");
}

fs::path invoiceQrPath(const fs::path& serverFolder, const StoredInvoice& invoice) {
    return serverFolder / "CBBs" / (checkedName(invoice.uuid) + ".bmp");
}

fs::path writeInvoiceXml(const fs::path& serverFolder, const StoredInvoice& invoice) {
    fs::path xmlFile = invoiceXmlPath(serverFolder, invoice);
    try {
        privatefiles::createFolder(xmlFile.parent_path(), privatefiles::Readers::Group);
        privatefiles::writeFile(xmlFile, invoice.xml, privatefiles::Readers::Group);
    } catch (const fs::filesystem_error& error) {
        notWritten(texts::kXmlNotWritten, xmlFile, error.code().message());
    }
    return xmlFile;
}

void writeInvoiceFiles(const fs::path& serverFolder, const StoredInvoice& invoice) {
    // The XML goes first, so it is already in place if the QR image fails.
    writeInvoiceXml(serverFolder, invoice);
    writeQrImage(invoiceQrPath(serverFolder, invoice), invoice.version32 ? qrText32(invoice) : qrText33(invoice));
}

}  // namespace morva::invoicing
