// The notaries complement from its INI sections: the estates, the deed, the
// notary, the sellers and the buyers. A key is required where the SAT's schema
// requires its attribute.
#include "fiscal_library/jobs/SectionKeys.h"

namespace fiscora {
namespace {

// A party of the deed (seller or buyer): its co-ownership flag, then either
// the single person of its section or the co-owners of the numbered sections.
void deedParty(JobContext& job, TXMLNode party, const std::string& side, const char* single, const char* owners,
               std::initializer_list<const char*> singleRequired) {
    const std::string s = "notariosDatos" + side;
    fill(job, s, party, {{"CoproSocConyugalE", "CoproSocConyugalE", true}});
    const std::initializer_list<const char*> person = {"Nombre", "ApellidoPaterno", "ApellidoMaterno", "RFC", "CURP"};
    const bool alone = present(job, "notariosDatosUn" + side);
    if (alone) fill(job, "notariosDatosUn" + side, party.child(single), sameNames(person, singleRequired));
    std::vector<Key> coOwner = sameNames(person, {"Nombre", "RFC"});
    coOwner.push_back({"Porcentaje", "Porcentaje", true, Lexical::Decimal});
    const std::string section = std::string("notarios") + owners;
    // The single person and the co-owners are a choice of the schema.
    if (alone && present(job, numbered(section, 1))) job.RefuseJobKey(numbered(section, 1), "Nombre");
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
                        "Municipio", "Estado", "Pais", "CodigoPostal"},
                       {"TipoInmueble", "Calle", "Municipio", "Estado", "Pais", "CodigoPostal"}));
    fill(job, "notariosDatosOperacion", root.child("DatosOperacion"),
         {{"NumInstrumentoNotarial", "NumInstrumentoNotarial", true, Lexical::Int},
          {"FechaInstNotarial", "FechaInstNotarial", true, Lexical::Date},
          {"MontoOperacion", "MontoOperacion", true, Lexical::Decimal},
          {"Subtotal", "Subtotal", true, Lexical::Decimal},
          {"IVA", "IVA", true, Lexical::Decimal}});
    fill(job, "notariosDatosNotario", root.child("DatosNotario"),
         {{"CURP", "CURP", true},
          {"NumNotaria", "NumNotaria", true, Lexical::Int},
          {"EntidadFederativa", "EntidadFederativa", true},
          {"Adscripcion", "Adscripcion"}});
    deedParty(job, root.child("DatosEnajenante"), "Enajenante", "DatosUnEnajenante", "DatosEnajenantesCopSC",
              {"Nombre", "ApellidoPaterno", "RFC", "CURP"});
    deedParty(job, root.child("DatosAdquiriente"), "Adquiriente", "DatosUnAdquiriente", "DatosAdquirientesCopSC",
              {"Nombre", "RFC"});
    document.AddNotariosPublicos();
}

}  // namespace fiscora
