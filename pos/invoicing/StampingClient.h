#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morva::invoicing {

// Where the provider's two stamping services are, from the installation's
// Instalacion.ini, section [Timbrado].
struct StampingEndpoints {
    std::string url32;                                     // URL32: the IWSTFD service (WSTFD.svc)
    std::string url33;                                     // URL33: the IWSCFDI33 service (WSTimbrado33/WSCFDI33.svc)
    std::string serviceNamespace = "http://tempuri.org/";  // Namespace
    std::string caFile;                                    // CA: PEM bundle; empty: the system's store
    std::chrono::seconds timeout{90};                      // TiempoEspera, seconds

    static StampingEndpoints fromInstallation(const std::filesystem::path& iniFile);
};

enum class StampingService { Cfdi32, Cfdi33 };  // IWSTFD, IWSCFDI33

// A transport error, an HTTP error, a SOAP fault or an unreadable answer.
class StampingError : public std::runtime_error {
public:
    StampingError(std::string className, const std::string& message)
        : std::runtime_error(message), className_(std::move(className)) {}
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

// RespuestaTFD / RespuestaTFD33, the fields the program reads.
struct StampReply {
    bool operacionExitosa = false;
    std::string mensajeError, mensajeErrorDetallado, xmlResultado;
};

struct CreditPackage {
    std::string paquete;
    long timbresUsados = 0, timbresRestantes = 0;
    bool enUso = false;
    std::string fechaVencimiento;  // xsd:dateTime text; empty when the answer has none
};

struct CreditsReply {
    bool operacionExitosa = false;
    std::string mensajeError;
    std::vector<CreditPackage> paquetes;
};

// SOAP 1.1 client of the provider's stamping services, one call per operation.
class StampingClient {
public:
    explicit StampingClient(StampingEndpoints endpoints) : endpoints_(std::move(endpoints)) {}

    StampReply TimbrarCFDI(const std::string& usuario, const std::string& password, const std::string& cadenaXML,
                           const std::string& referencia, StampingService service = StampingService::Cfdi33) const;
    StampReply ConsultarTimbrePorReferencia(const std::string& usuario, const std::string& password,
                                            const std::string& referencia,
                                            StampingService service = StampingService::Cfdi33) const;
    CreditsReply ConsultarCreditos(StampingService service, const std::string& usuario,
                                   const std::string& password) const;

    const StampingEndpoints& endpoints() const { return endpoints_; }

private:
    std::string call(StampingService service, const std::string& operation,
                     const std::vector<std::pair<std::string, std::string>>& parameters) const;

    StampingEndpoints endpoints_;
};

}  // namespace morva::invoicing
