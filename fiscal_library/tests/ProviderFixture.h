/*
 * Gives provider tests a complete local setup: two fake servers, settings whose addresses and CA
 * lead to them, and an invoice to send. The servers exist as members before SetUp runs, so their
 * addresses can be copied into the settings there. Tests then change the fakes or the settings
 * before they create a client or run a job.
 */
#pragma once

#include <string>

#include "fiscal_library/frame/Library.h"
#include "fiscal_library/frame/ProcessLog.h"
#include "fiscal_library/tests/FakeProviders.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora::test {

// Both fake providers, and library settings that point at them and trust
// the test CA.
class ProviderTest : public TempFolderTest {
protected:
    void SetUp() override {
        // The base goes first because file() below needs the temporary folder. A derived SetUp has
        // to call this one before using any of it.
        TempFolderTest::SetUp();
        ProviderSettings& p = settings.providers;
        // Both services share one address, so a test that must tell them apart has to change one
        // of the two.
        p.EcodexTestURL = p.EcodexProductionURL = ecodex.service.url();
        p.EcodexModelNamespace = TestNamespace;
        p.EcodexTestIntegratorId = p.EcodexProductionIntegratorId = TestIntegratorId;
        p.BackupTestURL = p.BackupProductionURL = backup.service.url();
        p.BackupNamespace = "https://respaldo.test/Timbrar/";
        p.BackupTestPassword = "T3P";
        p.BackupPasswordSuffix = "sufx";
        p.ReceiptFolder = file("acuses").string();
        p.CAFile = TestPki::get().caFile.string();
        std::filesystem::create_directories(p.ReceiptFolder);
    }

    std::string logText() const { return read(ProcessLog::path()); }

    FakeEcodex ecodex;
    FakeBackup backup;
    LibrarySettings settings;
};

// A CFDI 3.2 of the test issuer, sealed with "SELLO-CFD==".
inline std::string Invoice(const std::string& description = "Producto", const std::string& tail = "") {
    // description and tail are inserted as they are, so the caller escapes them. The tail lands
    // after Impuestos as the last child of the root, which is where an addenda goes.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://www.sat.gob.mx/cfd/3 "
           "http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd\" version=\"3.2\" fecha=\"2026-12-16T09:00:00\" "
           "sello=\"SELLO-CFD==\" noCertificado=\"30001000000500003416\" formaDePago=\"Pago en una sola exhibicion\" "
           "subTotal=\"100.00\" total=\"116.00\" tipoDeComprobante=\"ingreso\" metodoDePago=\"Efectivo\" "
           "LugarExpedicion=\"Ciudad de Mexico\"><cfdi:Emisor rfc=\"AAA010101AAA\" nombre=\"Empresa de prueba\"/>"
           "<cfdi:Receptor rfc=\"XAXX010101000\"/><cfdi:Conceptos><cfdi:Concepto cantidad=\"1\" unidad=\"pieza\" "
           "descripcion=\"" +
           description +
           "\" valorUnitario=\"100.00\" importe=\"100.00\"/></cfdi:Conceptos>"
           "<cfdi:Impuestos/>" +
           tail + "</cfdi:Comprobante>\n";
}

}  // namespace fiscora::test
