// The foreign trade complement from its INI sections: the operation, the
// parties, the addressee and the goods. A key is required where the SAT's
// schema requires its attribute.
#include <algorithm>
#include <string_view>

#include "fiscal_library/jobs/SectionKeys.h"

namespace fiscora {

// The flat INI section becomes a small tree: the root's own attributes first, then the issuer,
// receiver and addressee as child elements, then one item for each numbered goods section. The
// three parties share the one section, so their keys carry a prefix that is dropped in the
// attribute name, as in ReceptorCurp to Curp.
void FillForeignTrade(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento de Comercio Exterior");
    ComplementWrapper& trade = document.ComercioExterior();
    // The wrapper is reset before its root is taken, so the values below go into the tree as it
    // stands after the reset.
    trade.Reset();
    TXMLNode root = trade.Root();
    const std::string s = "ComercioExterior";
    // Each row holds the INI key, the attribute it fills, whether a value is required, and the
    // lexical type the value must have. Rows that stop early are optional text.
    fill(job, s, root,
         {{"TipoOperacion", "TipoOperacion", true},
          {"ClaveDePedimento", "ClaveDePedimento"},
          {"CertificadoOrigen", "CertificadoOrigen", false, Lexical::Int},
          {"NumCertificadoOrigen", "NumCertificadoOrigen"},
          {"NumeroExportadorConfiable", "NumeroExportadorConfiable"},
          {"Incoterm", "Incoterm"},
          {"Subdivision", "Subdivision", false, Lexical::Int},
          {"Observaciones", "Observaciones"},
          {"TipoCambioUSD", "TipoCambioUSD", false, Lexical::Decimal},
          {"TotalUSD", "TotalUSD", false, Lexical::Decimal}});
    // The issuer's element only with its CURP; the receiver's always; the
    // addressee's, with the address the schema then requires, when a key of
    // it has a value.
    if (const std::string curp = job.ReadJobKey(s, "EmisorCurp", false); !curp.empty())
        root.child("Emisor").set("Curp", curp);
    fill(job, s, root.child("Receptor"), {{"ReceptorCurp", "Curp"}, {"ReceptorNumRegIdTrib", "NumRegIdTrib", true}});
    std::vector<Key> addressee = {{"DestinatarioNumRegIdTrib", "NumRegIdTrib"},
                                  {"DestinatarioRfc", "Rfc"},
                                  {"DestinatarioCurp", "Curp"},
                                  {"DestinatarioNombre", "Nombre"}};
    // The address rows are built in a loop because key and attribute differ by a fixed prefix:
    // DestinatarioDomicilioCalle fills Calle.
    std::vector<Key> address;
    for (const char* attribute : {"Calle", "NumeroExterior", "NumeroInterior", "Colonia", "Localidad", "Referencia",
                                  "Municipio", "Estado", "Pais", "CodigoPostal"}) {
        // The view makes the comparisons below compare text; two const char pointers would compare
        // addresses.
        const std::string_view name = attribute;
        const bool required = name == "Calle" || name == "Estado" || name == "Pais" || name == "CodigoPostal";
        address.push_back({std::string("DestinatarioDomicilio") + attribute, attribute, required});
    }
    // Probes the keys without requiring them, stopping at the first value found. Filling the
    // address straight away would refuse a document that simply has no addressee, since four of
    // its keys are required.
    const auto given = [&](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const Key& key) { return !job.ReadJobKey(s, key.key, false).empty(); });
    };
    // One value in either list brings in both: with DestinatarioNombre alone, the address is
    // filled too, and its missing Calle is refused.
    if (given(addressee) || given(address)) {
        TXMLNode element = root.child("Destinatario");
        fill(job, s, element, addressee);
        fill(job, s, element.child("Domicilio"), address);
    }
    // Numbering starts at 1 and must have no gaps: with goods 1, 2 and 4, the loop ends at 3 and
    // the fourth is not read.
    for (int n = 1; present(job, numbered("ComercioExteriorMercancias", n)); ++n) {
        const std::string goods = numbered("ComercioExteriorMercancias", n);
        TXMLNode item = root.child("Mercancias").items().Add();
        fill(job, goods, item,
             {{"NoIdentificacion", "NoIdentificacion", true},
              {"FraccionArancelaria", "FraccionArancelaria"},
              {"CantidadAduana", "CantidadAduana", false, Lexical::Decimal},
              {"UnidadAduana", "UnidadAduana"},
              {"ValorUnitarioAduana", "ValorUnitarioAduana", false, Lexical::Decimal},
              {"ValorDolares", "ValorDolares", true, Lexical::Decimal}});
        // The brand decides whether the description item is added; model, submodel and serial
        // number are read for the document when it has a value.
        if (!job.ReadJobKey(goods, "DescripcionesEspecificasMarca", false).empty())
            fill(job, goods, item.items().Add(),
                 {{"DescripcionesEspecificasMarca", "Marca"},
                  {"DescripcionesEspecificasModelo", "Modelo"},
                  {"DescripcionesEspecificasSubModelo", "SubModelo"},
                  {"DescripcionesEspecificasNumeroSerie", "NumeroSerie"}});
    }
    // Added last, once all the reads that can refuse a key are done.
    document.AddComercioExterior();
}

}  // namespace fiscora
