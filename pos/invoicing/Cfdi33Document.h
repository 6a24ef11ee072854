#pragma once

#include <string>
#include <vector>

#include "pos/invoicing/InvoiceRequest.h"

namespace morva::invoicing {

// One tax entry of a concept or of the document, as texts.
struct TaxEntry {
    std::string base, impuesto, tipoFactor, tasaOCuota, importe;
};

struct Concept {
    std::string cantidad, unidad, descripcion, valorUnitario, importe, noIdentificacion, claveUnidad, claveProdServ;
    std::vector<TaxEntry> traslados, retenciones;
};

// A stored line of the printed invoice (tbl_app_kardexCFDI).
struct PrintedLine {
    double cantidad = 0, pUnitario = 0, importe = 0;
    std::string descripcion, unidad, claveUnidad, claveSat, noIdentificacion, ieps, iva;
    qint64 codigo = 0;
};

// The values of one CFDI 3.3 and the sums its rows are stored from.
struct Cfdi33Document {
    // Header.
    std::string serie, folio, fecha, formaPago, condicionesDePago, subTotal, total, metodoPago, lugarExpedicion;
    std::string noCertificado, certificado, sello;
    Issuer emisor;  // rfc, razonSocial as Nombre, regimen as RegimenFiscal (three characters)
    std::string receptorRfc, receptorNombre, usoCfdi;
    std::vector<Concept> conceptos;
    std::vector<TaxEntry> retenciones;             // impuesto, importe
    std::vector<TaxEntry> traslados;               // impuesto, tipoFactor, tasaOCuota, importe
    std::string totalRetenidos, totalTrasladados;  // empty when their list is
    bool localTaxes = false;
    std::string ishTotal, ishRate;
    IneComplement ine;

    // Sums kept for storage.
    double subTotalValue = 0, totalValue = 0;
    double lineIva = 0, lineIeps = 0, ishSum = 0, ishRateValue = 0;
    double transferredIva = 0, transferredIeps = 0, retainedIva = 0, retainedIsr = 0;
    std::vector<PrintedLine> printedLines;

    // The finished original string and the document's XML text (UTF-8).
    std::string originalString;
    std::string xml;
};

}  // namespace morva::invoicing
