// The foreign trade complement from its INI sections: the operation, the
// parties, the addressee and the goods. Every key is optional.
#include "fiscal_library/jobs/SectionKeys.h"

namespace fiscora {

void FillForeignTrade(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento de Comercio Exterior");
    ComplementWrapper& trade = document.ComercioExterior();
    trade.Reset();
    TXMLNode root = trade.Root();
    const std::string s = "ComercioExterior";
    fill(job, s, root,
         {{"TipoOperacion", "TipoOperacion"},
          {"ClaveDePedimento", "ClaveDePedimento"},
          {"CertificadoOrigen", "CertificadoOrigen", false, Lexical::Int},
          {"NumCertificadoOrigen", "NumCertificadoOrigen"},
          {"NumeroExportadorConfiable", "NumeroExportadorConfiable"},
          {"Incoterm", "Incoterm"},
          {"Subdivision", "Subdivision", false, Lexical::Int},
          {"Observaciones", "Observaciones"},
          {"TipoCambioUSD", "TipoCambioUSD", false, Lexical::Decimal},
          {"TotalUSD", "TotalUSD", false, Lexical::Decimal}});
    // The issuer's element only with its CURP; the receiver's and the
    // addressee's with its address always.
    if (const std::string curp = job.ReadJobKey(s, "EmisorCurp", false); !curp.empty())
        root.child("Emisor").set("Curp", curp);
    fill(job, s, root.child("Receptor"), {{"ReceptorCurp", "Curp"}, {"ReceptorNumRegIdTrib", "NumRegIdTrib"}});
    TXMLNode addressee = root.child("Destinatario");
    fill(job, s, addressee,
         {{"DestinatarioNumRegIdTrib", "NumRegIdTrib"},
          {"DestinatarioRfc", "Rfc"},
          {"DestinatarioCurp", "Curp"},
          {"DestinatarioNombre", "Nombre"}});
    std::vector<Key> address;
    for (const char* attribute : {"Calle", "NumeroExterior", "NumeroInterior", "Colonia", "Localidad", "Referencia",
                                  "Municipio", "Estado", "Pais", "CodigoPostal"})
        address.push_back({std::string("DestinatarioDomicilio") + attribute, attribute});
    fill(job, s, addressee.child("Domicilio"), address);
    for (int n = 1; present(job, numbered("ComercioExteriorMercancias", n)); ++n) {
        const std::string goods = numbered("ComercioExteriorMercancias", n);
        TXMLNode item = root.child("Mercancias").items().Add();
        fill(job, goods, item,
             {{"NoIdentificacion", "NoIdentificacion"},
              {"FraccionArancelaria", "FraccionArancelaria"},
              {"CantidadAduana", "CantidadAduana", false, Lexical::Decimal},
              {"UnidadAduana", "UnidadAduana"},
              {"ValorUnitarioAduana", "ValorUnitarioAduana", false, Lexical::Decimal},
              {"ValorDolares", "ValorDolares", false, Lexical::Decimal}});
        if (!job.ReadJobKey(goods, "DescripcionesEspecificasMarca", false).empty())
            fill(job, goods, item.items().Add(),
                 {{"DescripcionesEspecificasMarca", "Marca"},
                  {"DescripcionesEspecificasModelo", "Modelo"},
                  {"DescripcionesEspecificasSubModelo", "SubModelo"},
                  {"DescripcionesEspecificasNumeroSerie", "NumeroSerie"}});
    }
    document.AddComercioExterior();
}

}  // namespace fiscora
