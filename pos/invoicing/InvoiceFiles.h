#pragma once

#include <filesystem>
#include <string>

#include "pos/invoicing/InvoiceStore.h"

namespace morva::invoicing {

// The SAT's CFDI 3.3 QR text: verification address, UUID, both RFCs, the
// total and the last eight characters of the seal.
std::string qrText33(const StoredInvoice& invoice);
// The CFDI 3.2 QR text: both RFCs, the total and the UUID.
std::string qrText32(const StoredInvoice& invoice);

// "XML/<serie><folio>_<UUID>.xml" with the provider's bytes and
// "CBBs/<UUID>.bmp" with the QR image, under the server folder. Names are
// checked before they become paths.
// Both are read by the server folder's group too, which every workstation
// reads, and replace an older copy whole.
void writeInvoiceFiles(const std::filesystem::path& serverFolder, const StoredInvoice& invoice);
// Only the XML file; its path.
std::filesystem::path writeInvoiceXml(const std::filesystem::path& serverFolder, const StoredInvoice& invoice);

// A QR image of `text` (BMP) in the server folder, its folder made when missing.
void writeQrImage(const std::filesystem::path& file, const std::string& text);

std::filesystem::path invoiceXmlPath(const std::filesystem::path& serverFolder, const StoredInvoice& invoice);
std::filesystem::path invoiceQrPath(const std::filesystem::path& serverFolder, const StoredInvoice& invoice);

}  // namespace morva::invoicing
