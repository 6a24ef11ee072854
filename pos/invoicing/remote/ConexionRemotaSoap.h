#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pos/invoicing/Soap.h"
#include "pos/invoicing/remote/ConexionRemotaRecords.h"

namespace morva::invoicing::remote {

// Where the remote-generation service is, from Instalacion.ini, section
// [ConexionRemota]: URL, Namespace, CA, TiempoEspera (seconds), and the
// SAT's portal address shown when an invoice must be cancelled there
// (PortalSAT).
struct RemoteSettings {
    soap::Endpoint endpoint;
    std::string serviceNamespace = "http://tempuri.org/";
    std::string portalSat = "https://portalcfdi.facturaelectronica.sat.gob.mx/";

    static RemoteSettings fromInstallation(const std::filesystem::path& iniFile);
};

// The operations of ConexionRemotaSoap the program calls. Transport errors,
// HTTP errors and faults throw StampingError.
class ConexionRemotaSoap {
public:
    explicit ConexionRemotaSoap(RemoteSettings settings) : settings_(std::move(settings)) {}

    RespuestaOperacion GenerarCFDIv32(const Credenciales& credenciales, const ComprobanteRemota& comprobante) const;
    RespuestaOperacion EnviarCFDI(const Credenciales& credenciales, const std::string& uuid,
                                  const std::string& email) const;
    RespuestaCancelacionR CancelarCFDIs(const Credenciales& credenciales, const std::vector<std::string>& uuids) const;
    RespuestaOperacion ObtenerXMLPorReferencia(const Credenciales& credenciales, const std::string& referencia) const;

    const RemoteSettings& settings() const { return settings_; }

private:
    // The result element's answer of one operation whose arguments follow the credentials.
    std::string call(const std::string& operation, const Credenciales& credenciales,
                     const std::string& arguments) const;
    RespuestaOperacion operationReply(const std::string& operation, const Credenciales& credenciales,
                                      const std::string& arguments) const;

    RemoteSettings settings_;
};

}  // namespace morva::invoicing::remote
