// The INI generation job behind GeneraCFD and GeneraCFDExt: certificate and
// key, the document filled section by section with its complements, sealed,
// saved, and its original string and seal left for the caller.
#include <initializer_list>

#include "fiscal_library/document/CFD.h"
#include "fiscal_library/jobs/ComplementSections.h"
#include "fiscal_library/jobs/GenerationSteps.h"
#include "fiscal_library/jobs/Jobs.h"

namespace fiscora {
namespace {

// Holds what the filling of one document shares: the job that supplies values and takes log lines,
// the document, and its kind. The kind both creates the document and decides which keys are
// required, so the two uses must agree. The job is held by reference and must outlive this object.
class IniGeneration {
public:
    IniGeneration(JobContext& job, std::uint8_t kind) : job_(job), kind_(kind), document_(kind) {}

    void fill() {
        // The two lambdas fit the job's own read and refuse calls to the signatures the shared
        // header code expects, so that code need not know that the values come from an INI file.
        FillHeader(
            job_, document_,
            [this](const std::string& section, const std::string& key, bool required, Lexical type) {
                return job_.ReadJobKey(section, key, required, type);
            },
            [this](const std::string& section, const std::string& key) { job_.RefuseJobKey(section, key); });
        job_.WriteProcessLog("Insertando conceptos");
        conceptos();
        job_.WriteProcessLog("Insertando impuestos");
        impuestos();
        // Comes after the concepts, whose own complements were filled one by one in conceptos().
        FillDocumentComplements(job_, document_);
    }

    TCFD& document() { return document_; }

private:
    // Lets a call make a key required for certain versions only: the result is passed straight on
    // as the `required` argument of read().
    bool is(std::initializer_list<std::uint8_t> kinds) const {
        for (const std::uint8_t kind : kinds)
            if (kind == kind_) return true;
        return false;
    }
    // Values are checked against the lexical type the SAT's schemas give
    // their attribute (the same in the four versions).
    std::string read(const std::string& section, const std::string& key, bool required = false,
                     Lexical type = Lexical::Text) {
        return job_.ReadJobKey(section, key, required, type);
    }
    std::string amount(const std::string& section, const std::string& key, bool required = false) {
        return read(section, key, required, Lexical::Decimal);
    }
    bool hasSection(const std::string& section) { return job_.jobFile().sectionExists(section); }
    bool hasKey(const std::string& section, const std::string& key) { return job_.jobFile().hasKey(section, key); }

    // Adds one customs entry from the three keys that share a suffix. With suffix "2" these are
    // AduanaNumero2, AduanaFecha2 and Aduana2. Number and date are required in each entry, the
    // customs office in CFD 2.0 and CFDI 3.0.
    void customs(TXMLNode item, const std::string& section, const std::string& suffix) {
        TXMLNode data = item.list("InformacionAduanera").Add();
        data.set("numero", read(section, "AduanaNumero" + suffix, true));
        data.set("fecha", read(section, "AduanaFecha" + suffix, true, Lexical::Date));
        data.set("aduana", read(section, "Aduana" + suffix, is({KindCFD20, KindCFDI30})));
    }

    void conceptos() {
        TXMLNode concepts = document_.Comprobante().child("Conceptos");
        // The schema wants at least one concept.
        if (!hasSection("Concepto1")) job_.RefuseJobKey("Concepto1", "Cantidad");
        // Sections count up from 1 and the first missing number ends the loop, so with Concepto1,
        // Concepto2 and Concepto4 the last one is not read.
        for (int n = 1; hasSection("Concepto" + std::to_string(n)); ++n) {
            const std::string s = "Concepto" + std::to_string(n);
            TXMLNode item = concepts.items().Add();
            item.set("cantidad", amount(s, "Cantidad", true));
            item.set("unidad", read(s, "Unidad", is({KindCFD22, KindCFDI32})));
            item.set("noIdentificacion", read(s, "NoIdentificacion"));
            item.set("descripcion", read(s, "Descripcion", true));
            item.set("valorUnitario", amount(s, "ValorUnitario", true));
            item.set("importe", amount(s, "Importe", true));
            // Customs data, a property account and complements are a choice:
            // a concept holds one of them, the second asked for is refused.
            bool chosen = !read(s, "AduanaNumero").empty();
            // The unsuffixed entry comes first and the numbered ones follow, all in the same
            // concept. AduanaNumero together with AduanaNumero1 gives two entries, which count as
            // one choice.
            if (chosen) customs(item, s, "");
            // The loop goes by the key's presence, and customs() then requires its value.
            // Numbering starts at 1 and stops at the first gap.
            for (int m = 1; hasKey(s, "AduanaNumero" + std::to_string(m)); ++m) {
                customs(item, s, std::to_string(m));
                chosen = true;
            }
            if (const std::string account = read(s, "Predial"); !account.empty()) {
                // The refusal must come before CuentaPredial is touched, and it names Predial
                // because customs data was read first.
                if (chosen) job_.RefuseJobKey(s, "Predial");
                item.child("CuentaPredial").set("numero", account);
                chosen = true;
            }
            // `chosen` now covers both customs data and the property account, so the complements
            // can refuse a further choice.
            FillConceptComplements(job_, document_, item, s, chosen);
        }
    }

    // Totals and tax amounts are copied as the INI gives them; nothing is added up or compared
    // here. A tax gets an entry when its amount has a value, so an empty key leaves no line
    // behind.
    void impuestos() {
        const std::string s = "Impuestos";
        TXMLNode taxes = document_.Comprobante().child("Impuestos");
        taxes.set("totalImpuestosRetenidos", amount(s, "TotalImpuestosRetenidos"));
        taxes.set("totalImpuestosTrasladados", amount(s, "TotalImpuestosTrasladados"));
        // The tax name serves twice: it forms the key, as in IVARetenido, and is the value of the
        // impuesto attribute.
        for (const char* tax : {"IVA", "ISR"}) {
            if (const std::string value = amount(s, std::string(tax) + "Retenido"); !value.empty()) {
                TXMLNode withheld = taxes.child("Retenciones").items().Add();
                withheld.set("impuesto", tax);
                withheld.set("importe", value);
            }
        }
        // Shared by IVA and IEPS so that both write the same three attributes. The caller reads
        // the values and has checked the rate by the time this runs.
        const auto transfer = [&](const char* tax, const std::string& rate, const std::string& value) {
            TXMLNode transferred = taxes.child("Traslados").items().Add();
            transferred.set("impuesto", tax);
            transferred.set("tasa", rate);
            transferred.set("importe", value);
        };
        // A transfer's rate is required by the schema.
        for (const std::string suffix : {"", "2"})
            if (const std::string value = amount(s, "IVATrasladado" + suffix); !value.empty())
                transfer("IVA", amount(s, "IVATasa" + suffix, true), value);
        if (const std::string value = amount(s, "IEPSTrasladado"); !value.empty())
            transfer("IEPS", amount(s, "IEPSTasa", true), value);
        // Unlike the unsuffixed key above, these go by presence: IEPSTrasladado2 is looked for
        // first, and once found, both it and IEPSTasa2 must have a value. The count stops at the
        // first missing number.
        for (int n = 2; hasKey(s, "IEPSTrasladado" + std::to_string(n)); ++n) {
            // The rate is read in a statement of its own because C++ leaves the order of argument
            // evaluation open. When both rate and amount are empty, the rate is the one refused.
            const std::string rate = amount(s, "IEPSTasa" + std::to_string(n), true);
            transfer("IEPS", rate, amount(s, "IEPSTrasladado" + std::to_string(n), true));
        }
    }

    JobContext& job_;
    std::uint8_t kind_;
    TCFD document_;
};

}  // namespace

// The signing files are opened before the version is read, so a bad certificate or key is reported
// ahead of mistakes in the document's data.
void GenerateFromIniJob(JobContext& job, const std::string& keyPassword) {
    const std::string certificatePath = job.ReadJobKey("Parametros", "Certificado", true);
    const SigningFiles signing = OpenSigningFiles(
        job, certificatePath, [&] { return job.ReadJobKey("Parametros", "LlavePrivada", true); }, keyPassword);
    job.WriteProcessLog("Iniciando creacion de CFDI");
    const auto kind = KindOfVersion(job.ReadJobKey("Comprobante", "Version", true));
    // An unknown version ends the job with code 6. The dereference of `kind` below relies on this
    // call not returning.
    if (!kind) job.RaiseLibraryError(6, "");
    IniGeneration generation(job, *kind);
    generation.fill();
    // The destination is passed as a function so that XMLDestino is read after sealing; a job
    // without it fails at the save step, not at the start.
    SealSaveAndExport(
        job, generation.document(), signing, [&] { return job.ReadJobKey("Parametros", "XMLDestino", true); },
        "---FIN CFD/CFDI---");
}

}  // namespace fiscora
