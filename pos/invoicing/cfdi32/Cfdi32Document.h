#pragma once

#include <string>
#include <vector>

#include "pos/invoicing/Cfdi33Document.h"
#include "pos/invoicing/cfdi32/FiscalAddresses.h"
#include "pos/invoicing/ine/IneComplement.h"

namespace morva::invoicing {

struct Concept32 {
    std::string cantidad, unidad, descripcion, valorUnitario, importe;
};

// A document-level tax; `tasa` is empty for a retention.
struct Tax32 {
    std::string impuesto, tasa, importe;
};

// The values of one CFDI 3.2 and the sums its rows are stored from.
struct Cfdi32Document {
    std::string serie, folio, fecha, formaDePago, condicionesDePago, subTotal, total, metodoDePago, lugarExpedicion,
        numCtaPago;
    std::string noCertificado, certificado, sello;
    std::string emisorRfc, emisorNombre, regimen, receptorRfc, receptorNombre;
    Address domicilioFiscal, expedidoEn, receptorDomicilio;
    bool hasBranch = false;
    std::vector<Concept32> conceptos;
    std::vector<Tax32> retenciones, traslados;
    std::string totalRetenidos, totalTrasladados;
    bool localTaxes = false;
    std::string ishTotal, ishRate;
    IneComplement ine;

    // Sums kept for storage.
    double subTotalValue = 0, totalValue = 0, ivaSum = 0, iepsSum = 0, ishSum = 0, ishRateValue = 0;
    double retainedIva = 0, retainedIsr = 0;
    std::vector<std::string> noteChunks;  // the note summary, trimmed, none blank
    std::vector<PrintedLine> printedLines;

    std::string originalString, xml;
};

}  // namespace morva::invoicing
