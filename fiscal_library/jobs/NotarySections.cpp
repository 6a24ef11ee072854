// The notaries complement from its INI sections: the estates, the deed, the
// notary, the sellers and the buyers. Every key is optional.
#include "fiscal_library/jobs/SectionKeys.h"

namespace fiscora {
namespace {

// A party of the deed (seller or buyer): its co-ownership flag, the single
// person when that section is there, and the co-owners of the numbered sections.
void deedParty(JobContext& job, TXMLNode party, const std::string& side, const char* single, const char* owners) {
    const std::string s = "notariosDatos" + side;
    fill(job, s, party, {{"CoproSocConyugalE", "CoproSocConyugalE"}});
    const std::vector<Key> person = sameNames({"Nombre", "ApellidoPaterno", "ApellidoMaterno", "RFC", "CURP"});
    if (present(job, "notariosDatosUn" + side)) fill(job, "notariosDatosUn" + side, party.child(single), person);
    std::vector<Key> coOwner = person;
    coOwner.push_back({"Porcentaje", "Porcentaje", false, Lexical::Decimal});
    const std::string section = std::string("notarios") + owners;
    for (int n = 1; present(job, numbered(section, n)); ++n)
        fill(job, numbered(section, n), party.child(owners).items().Add(), coOwner);
}

}  // namespace

void FillNotaries(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Notarios Publicos");
    ComplementWrapper& notaries = document.Notarios();
    notaries.Reset();
    TXMLNode root = notaries.Root();
    TXMLNode estates = root.list("DescInmuebles").Add();
    for (int n = 1; present(job, numbered("notariosDescInmuebles", n)); ++n)
        fill(job, numbered("notariosDescInmuebles", n), estates.items().Add(),
             sameNames({"TipoInmueble", "Calle", "NoExterior", "NoInterior", "Colonia", "Localidad", "Referencia",
                        "Municipio", "Estado", "Pais", "CodigoPostal"}));
    fill(job, "notariosDatosOperacion", root.child("DatosOperacion"),
         {{"NumInstrumentoNotarial", "NumInstrumentoNotarial", false, Lexical::Int},
          {"FechaInstNotarial", "FechaInstNotarial", false, Lexical::Date},
          {"MontoOperacion", "MontoOperacion", false, Lexical::Decimal},
          {"Subtotal", "Subtotal", false, Lexical::Decimal},
          {"IVA", "IVA", false, Lexical::Decimal}});
    fill(job, "notariosDatosNotario", root.child("DatosNotario"),
         {{"CURP", "CURP"},
          {"NumNotaria", "NumNotaria", false, Lexical::Int},
          {"EntidadFederativa", "EntidadFederativa"},
          {"Adscripcion", "Adscripcion"}});
    deedParty(job, root.child("DatosEnajenante"), "Enajenante", "DatosUnEnajenante", "DatosEnajenantesCopSC");
    deedParty(job, root.child("DatosAdquiriente"), "Adquiriente", "DatosUnAdquiriente", "DatosAdquirientesCopSC");
    document.AddNotariosPublicos();
}

}  // namespace fiscora
