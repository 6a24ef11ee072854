#pragma once

#include <optional>
#include <string>
#include <vector>

// The records of the provider's remote-generation service that the program
// fills or reads. An optional member left unassigned is not sent; assigned,
// even empty, it is sent. Decimals are decimal text with ".".
namespace morva::invoicing::remote {

using Text = std::optional<std::string>;
// A decimal that is sent as nil while unassigned.
using NillableDecimal = std::optional<std::string>;
template <class Item>
using List = std::optional<std::vector<Item>>;

struct Credenciales {
    Text Usuario, Cuenta, Password;
};

struct ReceptorR {
    Text NombreCliente, Contacto, emailContacto, TelefonoContacto, RFC, Nombre, calle, noExterior, noInterior, colonia,
        localidad, referencia, municipio, estado, pais, codigoPostal;
};

enum class TipoCalculoPartida { PARTIDA, IEPS_GASOLINA, IEPS_TABACO };

struct DetallesConcepto {
    TipoCalculoPartida TipoCalculo = TipoCalculoPartida::PARTIDA;
    std::string Descuento = "0";
};

// cantidad to importe are attributes of the concept's element.
struct ConceptoR {
    std::string cantidad;
    Text unidad, noIdentificacion, descripcion;
    std::string valorUnitario, importe;
    std::optional<DetallesConcepto> DetalleConcepto;
};

struct TrasladoR {
    Text Impuesto;
    std::string Tasa, Importe;
    Text NombreImpuesto;
};

struct RetencionR {
    Text Impuesto;
    std::string Importe;
    Text NombreImpuesto;
};

struct ImpuestosR {
    std::string totalImpuestosRetenidos, totalImpuestosTrasladados;
    List<RetencionR> Retenciones;
    List<TrasladoR> Traslados;
};

struct RegimenFiscalR {
    Text Regimen;
};

struct RetencionLocalR {
    Text ImpLocRetenido;
    std::string TasadeRetencion, Importe;
    Text NombreImpuesto;
};

struct TrasladoLocalR {
    Text ImpLocTrasladado;
    std::string TasadeTraslado, Importe;
    Text NombreImpuesto;
};

struct ImpuestosLocalesR {
    std::string TotaldeRetenciones, TotaldeTraslados;
    List<RetencionLocalR> RetencionesLocales;
    List<TrasladoLocalR> TrasladosLocales;
};

struct ComprobanteRemota {
    Text formaDePago, condicionesDePago;
    std::string subTotal;
    NillableDecimal descuento;
    Text motivoDescuento, TipoCambio, Moneda;
    std::string total;
    Text tipoDeComprobante, metodoDePago, LugarExpedicion, NumCtaPago, FolioFiscalOrig, SerieFolioFiscalOrig;
    NillableDecimal FechaFolioFiscalOrig, MontoFolioFiscalOrig;
    std::optional<ReceptorR> Receptor;
    List<ConceptoR> Conceptos;
    std::optional<ImpuestosR> Impuestos;
    List<RegimenFiscalR> RegimenesFiscales;
    std::optional<ImpuestosLocalesR> ComplementoImpuestosLocales;
    Text Referencia, ClaveCFDI;
    std::string PorcentajeDescuento = "0";
    NillableDecimal FechaTipoCambio;
    Text ImporteConLetra;
};

struct RespuestaOperacion {
    bool OperacionExitosa = false;
    std::string ErrorGeneral, ErrorDetallado, XML, CBB, PDF;
};

struct RespuestaCancelacionR {
    bool OperacionExitosa = false;
    std::string ErrorGeneral, ErrorDetallado, Acuse;
};

// The request element of GenerarCFDIv32's comprobante, in `ns`.
std::string writeComprobante(const ComprobanteRemota& c);
std::string writeCredenciales(const Credenciales& c);

}  // namespace morva::invoicing::remote
