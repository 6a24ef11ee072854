// The text generation job behind GeneraCFD2: the same document as the INI
// job, from value lines, fixed-column blocks of concepts and taxes, and an
// optional used vehicle complement.
#include <map>

#include "fiscal_library/jobs/GenerationSteps.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/TextJobFile.h"

namespace fiscora {
namespace {

// Keyed by INI section name. textName reads it with at(), so a section not listed here throws
// std::out_of_range instead of giving a name without prefix.
const std::map<std::string, std::string> Prefixes = {{"Parametros", "par:"}, {"Comprobante", "com:"},
                                                     {"Emisor", "em:"},      {"EmisorExpedidoEn", "ex:"},
                                                     {"Receptor", "re:"},    {"Impuestos", "imp:"}};

// The text job's name of an INI key: the section's prefix and the key with
// a lower-case first letter, but for the keys spelt otherwise.
std::string textName(const std::string& section, const std::string& key) {
    // Looked up by key alone, whatever the section: RFC becomes em:rfc for Emisor and re:rfc for
    // Receptor. TextJobFile ignores letter case when it looks up a name, so most entries only
    // settle the spelling shown in a refusal; MetodoDePago needs its entry to be found at all,
    // since metodoPago is a different word.
    static const std::map<std::string, std::string> spelt = {{"MetodoDePago", "metodoPago"},
                                                             {"RFC", "rfc"},
                                                             {"Version", "Version"},
                                                             {"TipoCambio", "TipoCambio"},
                                                             {"Moneda", "Moneda"},
                                                             {"LugarExpedicion", "LugarExpedicion"},
                                                             {"NumCtaPago", "NumCtaPago"},
                                                             {"FolioFiscalOrig", "FolioFiscalOrig"},
                                                             {"SerieFolioFiscalOrig", "SerieFolioFiscalOrig"},
                                                             {"FechaFolioFiscalOrig", "FechaFolioFiscalOrig"},
                                                             {"MontoFolioFiscalOrig", "MontoFolioFiscalOrig"},
                                                             {"Regimen", "Regimen"}};
    // A key without an entry only has its first letter lowered: FormaDePago in Comprobante gives
    // com:formaDePago.
    const auto found = spelt.find(key);
    std::string name = found != spelt.end() ? found->second : key;
    if (found == spelt.end() && !name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = char(name[0] - 'A' + 'a');
    return Prefixes.at(section) + name;
}

// One field of a fixed-column row and the attribute it fills. The start is 1-based and both
// numbers count characters, so start 55 with length 12 covers columns 55 to 66.
struct Column {
    const char* attribute;
    std::size_t start, length;
    Lexical type = Lexical::Text;
    bool required = false;  // the schema requires the attribute
};

// Fills a document from one text job file. Value lines are read through value() and block rows
// through columns(); both apply the same checks and end the job through refuse(). Only references
// are kept, so the job and the file must outlive the object.
class TextGeneration {
public:
    TextGeneration(JobContext& job, const TextJobFile& file) : job_(job), file_(file) {}

    // A value line; required and empty, or not XML text of its type, ends the job with code 2.
    std::string value(const std::string& name, bool required = false, Lexical type = Lexical::Text) const {
        std::string text = file_.value(name);
        // The conditional splits the two cases: empty text is judged by `required` alone, other
        // text by its characters and type. An optional decimal may therefore be absent but not
        // malformed.
        const bool refused = text.empty() ? required : !IsXmlText(text) || !HasLexicalForm(text, type);
        if (refused) refuse(name);
        return text;
    }
    // Ends the job with code 2 naming a value line or a column.
    [[noreturn]] void refuse(const std::string& name) const { job_.RaiseLibraryError(2, "\r\n" + name + "= ?"); }

    void fill(TCFD& document) {
        // FillHeader asks for values by INI section and key. Both callbacks translate these with
        // textName, so a refusal names the line as the text file spells it.
        FillHeader(
            job_, document,
            [this](const std::string& section, const std::string& key, bool required, Lexical type) {
                return value(textName(section, key), required, type);
            },
            [this](const std::string& section, const std::string& key) { refuse(textName(section, key)); });
        job_.WriteProcessLog("Insertando conceptos");
        conceptos(document.Comprobante().child("Conceptos"), document.Kind());
        job_.WriteProcessLog("Insertando impuestos");
        impuestos(document.Comprobante().child("Impuestos"));
        // Compared with 0 because a marker on the first line has number 0 and a missing one gives
        // -1. The marker only switches the complement on: its values are found by name anywhere in
        // the file.
        if (file_.marker("#ComplementoVehiculoUsado") >= 0) usedVehicle(document);
    }

private:
    // The fields of a row into the attributes; an empty field leaves its
    // attribute out, or ends the job with code 2 when the schema requires it.
    void columns(int row, TXMLNode node, std::initializer_list<Column> columns) const {
        for (const Column& column : columns) {
            const std::string text = file_.field(row, column.start, column.length);
            if (text.empty() ? column.required : !IsXmlText(text) || !HasLexicalForm(text, column.type))
                refuse(column.attribute);
            node.set(column.attribute, text);
        }
    }

    void conceptos(TXMLNode concepts, std::uint8_t kind) const {
        // A block without its end marker also gives no rows, so it is refused below like an empty
        // one.
        const std::vector<int> rows = file_.rows("#DetalleImpreso", "#FinDetalleImpreso");
        // The schema wants at least one concept.
        if (rows.empty()) refuse("cantidad");
        // Which attributes are required depends on the document kind, chosen earlier from
        // com:Version: the unit in two kinds, the customs office in two others.
        const bool unitRequired = kind == KindCFD22 || kind == KindCFDI32;
        const bool officeRequired = kind == KindCFD20 || kind == KindCFDI30;
        for (const int row : rows) {
            TXMLNode item = concepts.items().Add();
            // The fields of a row adjoin without gaps: 1-10, 11-18, 19-38, 39-54, 55-66, then the
            // property account at 67-91, the customs data at 92-130 and the description at
            // 131-630. Changing one length shifts all the columns after it.
            columns(row, item,
                    {{"cantidad", 1, 10, Lexical::Decimal, true},
                     {"unidad", 11, 8, Lexical::Text, unitRequired},
                     {"noIdentificacion", 19, 20},
                     {"descripcion", 131, 500, Lexical::Text, true},
                     {"valorUnitario", 39, 16, Lexical::Decimal, true},
                     {"importe", 55, 12, Lexical::Decimal, true}});
            // The customs number alone decides whether the row has customs data; once it is there,
            // the date becomes required too.
            const bool customs = !file_.field(row, 108, 11).empty();
            if (customs)
                columns(row, item.list("InformacionAduanera").Add(),
                        {{"numero", 108, 11},
                         {"fecha", 119, 12, Lexical::Date, true},
                         {"aduana", 92, 16, Lexical::Text, officeRequired}});
            if (!file_.field(row, 67, 25).empty()) {
                // Customs data and a property account are a choice of the schema.
                if (customs) refuse("CuentaPredial");
                columns(row, item.child("CuentaPredial"), {{"numero", 67, 25}});
            }
        }
    }

    void impuestos(TXMLNode taxes) const {
        // Both totals are copied from their value lines, not added up from the rows below, and
        // either may be absent.
        taxes.set("totalImpuestosRetenidos", value("imp:totalDeImpuestosRetenidos", false, Lexical::Decimal));
        taxes.set("totalImpuestosTrasladados", value("imp:totalDeImpuestosTraslados", false, Lexical::Decimal));
        // Retenciones and Traslados are asked for only inside the loops, so a file without such
        // rows never touches them. Both blocks keep the amount in columns 34 to 43; only the
        // second reads a rate, from columns 18 to 27.
        for (const int row : file_.rows("#IniImpuestosRetenidos", "#FinImpuestosRetenidos"))
            columns(row, taxes.child("Retenciones").items().Add(),
                    {{"impuesto", 1, 10, Lexical::Text, true}, {"importe", 34, 10, Lexical::Decimal, true}});
        for (const int row : file_.rows("#IniImpuestosTraslados", "#FinImpuestosTraslados"))
            columns(row, taxes.child("Traslados").items().Add(),
                    {{"impuesto", 1, 10, Lexical::Text, true},
                     {"tasa", 18, 10, Lexical::Decimal, true},
                     {"importe", 34, 10, Lexical::Decimal, true}});
    }

    void usedVehicle(TCFD& document) const {
        job_.WriteProcessLog("Insertando Complemento Vehiculo Usado");
        ComplementWrapper& vehicle = document.VehiculoUsado();
        vehicle.Reset();
        TXMLNode root = vehicle.Root();
        root.set("montoAdquisicion", value("cvu:MontoAdquisicion", true, Lexical::Decimal));
        root.set("montoEnajenacion", value("cvu:MontoEnajenacion", true, Lexical::Decimal));
        for (const auto& [name, attribute] :
             {std::pair{"cvu:ClaveVehicular", "claveVehicular"}, std::pair{"cvu:Marca", "marca"},
              std::pair{"cvu:Tipo", "tipo"}, std::pair{"cvu:Modelo", "modelo"}})
            root.set(attribute, value(name, true));
        // Read without the required flag, unlike the group above, so the engine number, serial
        // number and NIV may be missing.
        for (const auto& [name, attribute] : {std::pair{"cvu:NumeroMotor", "numeroMotor"},
                                              std::pair{"cvu:NumeroSerie", "numeroSerie"}, std::pair{"cvu:NIV", "NIV"}})
            root.set(attribute, value(name));
        root.set("valor", value("cvu:Valor", true, Lexical::Decimal));
        // Added last, so a refused value ends the job before the complement joins the document.
        document.AddVehiculoUsado();
    }

    JobContext& job_;
    const TextJobFile& file_;
};

}  // namespace

// Runs the job in order: open the signing files, choose the document kind, fill the document, then
// seal and save it. Sealing comes after filling because the seal has to cover the finished
// content.
void GenerateFromTextJob(JobContext& job, const std::string& keyPassword) {
    const TextJobFile file(job.jobPath(), job.settings().textEncoding);
    TextGeneration generation(job, file);
    const std::string certificatePath = generation.value("par:Certificado", true);
    // The key path is passed as a callback, so a missing par:LlavePrivada ends the job only when
    // OpenSigningFiles asks for it.
    const SigningFiles signing = OpenSigningFiles(
        job, certificatePath, [&] { return generation.value("par:LlavePrivada", true); }, keyPassword);
    job.WriteProcessLog("Iniciando creacion de CFD");
    const auto kind = KindOfVersion(generation.value("com:Version", true));
    // A version with no matching kind ends the job with code 6 here, before kind is dereferenced.
    if (!kind) job.RaiseLibraryError(6, "");
    TCFD document(*kind);
    generation.fill(document);
    SealSaveAndExport(
        job, document, signing, [&] { return generation.value("par:XMLDestino", true); }, "---FIN CFDI---");
}

}  // namespace fiscora
