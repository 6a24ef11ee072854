#!/usr/bin/env python3
"""Writes the company-database layouts of the versions the updater knows.

A layout is schema/manifest (and its seed rows) less what the upgrade steps
from its version on add, with the keys those versions still had. It is written
here from the history of the releases, apart from the steps' code, so that the
updater's test can check the steps against it.

Run from anywhere: python3 updater/tests/data/layouts/make_layouts.py
Each layout file holds, in the manifest's columns, what is taken out:
  drop    table                           the table is missing
  drop    table  column  type  [key]      the column is missing
  as      table  column  type  [key]      the column is as written here
  unique  table  column                   a unique index on the column
  row     table  id                       the seed row is missing (a module
                                          takes its grants with it)
index.tsv names the layout of each version.
"""

import pathlib

HERE = pathlib.Path(__file__).resolve().parent
MANIFEST = HERE.parents[3] / "schema" / "manifest" / "tables.tsv"

ORDER = ["2", "5.1", "5.1.1", "0", "5.2", "5.3", "5.3.1", "5.3.2", "5.3.3", "5.3.4", "5.4", "5.4.1", "5.4.2",
         "5.5", "5.5.1", "5.5.2", "5.6", "5.6.1", "5.6.2", "5.7", "5.8", "5.8.1", "5.8.2", "5.8.3", "5.9", "5.10",
         "5.10.1", "5.11", "5.11.1", "5.11.2", "5.11.3", "5.12", "5.13"] + \
        [f"5.13.{n}" for n in range(1, 16)] + ["5.14", "5.14.1"]

LINE_TAXES = ["IEPS", "TotalIEPS", "ISH", "TotalISH", "SubTotalIVA"]
SALE_TAXES = ["ISH", "TotalISH", "SubTotalIVA"]
HEADER_TOTALS = ["SubTotal", "TotalIVA", "TotalIEPS", "TotalISH"]
LINE_DISCOUNT = ["Descuento", "PrecioEspecialSIVA"]
WITHHOLDINGS = ["ISRRetenido", "TasaISRRetenido", "TasaIVARetenido"]
INE = ["TipoProceso", "TipoComite", "IdContabilidadNacional", "ClaveEntidad", "Ambito", "IdContabilidadEstatal"]
IMPORT_CUSTOMERS = ["TxtCReferencia", "TxtCId", "TxtCColonia", "TxtCCP", "TxtCEstado", "TxtCRazonSocial",
                    "TxtCTelefono", "TxtCNombre", "TxtCRFC", "TxtCCalle", "TxtCNumeroExt", "TxtCNumeroInt",
                    "TxtCMunicipio", "TxtCLocalidad", "TxtCLimiteCredito", "TxtCCredito", "TxtCDescuento",
                    "TxtCPrecio", "TxtCDiasCredito", "TxtCTipoPagoPlazos", "TxtCCategoria", "TxtCCorreo2",
                    "TxtCCorreo", "TxtCVendedor"]
CFDI_LINE_KEYS = ["ClaveUnidad", "ClaveSAT", "NoIdentificacion", "IVA", "IEPS"]


def ids(first, last):
    return list(range(first, last + 1))


# What each release added, by the version its upgrade starts from.
RELEASES = {
    "2": dict(tables=["Tbl_Web_Acciones"],
              columns={"tbl_app_movimientosfinanzas": ["IVA", "SubTotal"], "tbl_app_credito": ["FechaLiquidacion"]},
              settings=[166, 167], modules=ids(201, 308)),
    "5.1": dict(settings=[168, 169]),
    "5.1.1": dict(tables=["Tbl_App_CorreosCorreoMasivo"], modules=ids(309, 313)),
    "5.2": dict(columns={"tbl_app_productos": ["Inactivo"], "tbl_app_saldosapartados": ["FechaVencimiento"]},
                settings=ids(170, 173), modules=[314]),
    "5.3": dict(columns={"tbl_app_saldoscanceladas": ["Motivo"]}),
    "5.3.1": dict(columns={"tbl_app_clientes": ["Precio"]}),
    "5.3.4": dict(tables=["tbl_app_EAN13"], columns={"tbl_app_clientes": ["Correo2"]}, settings=[174, 175],
                  modules=[315]),
    "5.4": dict(columns={"tbl_app_consecutivos": ["Vales"]}, settings=[176]),
    "5.4.1": dict(columns={"tbl_app_saldos": ["SaldoMonedero"], "tbl_app_saldoscanceladas": ["SaldoMonedero"]},
                  settings=[177]),
    "5.4.2": dict(tables=["tbl_App_Avisos"], columns={"tbl_app_usuarios": ["AnchoPAvisos", "AutoEAvisos"]},
                  settings=[178], modules=ids(316, 318)),
    "5.5": dict(columns={
        "tbl_app_kardex": SALE_TAXES, "tbl_app_kardexapartados": LINE_TAXES,
        "tbl_app_kardexApartadosCancelados": LINE_TAXES, "tbl_app_kardexcanceladas": SALE_TAXES,
        "tbl_app_kardexCanceladasInv": ["Almacen", "IEPS", "TotalIEPS", "Monedero", "MonederoId"] + SALE_TAXES,
        "tbl_app_kardexcotizaciones": ["Descuento"], "tbl_app_kardexremisiones": LINE_TAXES + ["Descuento"],
        "tbl_app_kardexRemisionesCanceladas": LINE_TAXES + ["Descuento"], "tbl_app_productos": ["ISH"],
        "tbl_app_saldos": HEADER_TOTALS, "tbl_app_saldoscanceladas": HEADER_TOTALS,
        "tbl_app_saldosCFDI": ["ISH", "TasaISH"], "Tbl_App_SaldosDatosExtras": ["ProductoNom", "ProductoCant"],
        "tbl_app_saldosfacturascanceladas": ["SaldoMonedero"] + HEADER_TOTALS, "tbl_tmp_Ticket": LINE_TAXES,
        "tbl_app_kardexdevoluciones": SALE_TAXES}),
    "5.5.1": dict(columns={"tbl_app_PRE_saldosCFDI": ["ISH", "TasaISH"], "tbl_app_productos": ["Marca"]}),
    "5.5.2": dict(columns={"tbl_app_consecutivos": ["Clientes"]}, settings=[179, 180],
                  numbered={"tbl_app_clientes": "Id"}),
    "5.6": dict(tables=["Tbl_Rec_Carriers", "Tbl_Rec_Movimientos", "Tbl_Rec_Productos"], settings=[181, 182]),
    "5.6.1": dict(tables=["Tbl_Rec_HistorialPagos", "Tbl_Rec_Respuestas"],
                  columns={"Tbl_Rec_Movimientos": ["Status"], "Tbl_Rec_Productos": ["Info1", "Info2", "Info3"],
                           "tbl_app_productos": [f"MayoreoP{n}" for n in range(2, 6)] +
                                                [f"MayoreoP{n}Cantidad" for n in range(2, 6)]},
                  settings=ids(183, 207), modules=[319], unique={"tbl_app_saldosfacturascanceladas": "Id"}),
    "5.6.2": dict(columns={"Tbl_Rec_Movimientos": ["Usuario"], "tbl_app_kardex": ["Movimiento"],
                           "tbl_app_kardexcanceladas": ["Movimiento"], "tbl_app_kardexdevoluciones": ["Movimiento"]},
                  modules=ids(320, 334)),
    "5.8": dict(tables=["Tbl_App_SaldosEntregaMercancia", "Tbl_App_KardexEntregaMercancia"],
                columns={t: ["PendientesEntrega"] for t in
                         ["tbl_app_kardex", "tbl_app_kardexcanceladas", "tbl_app_kardexdevoluciones"]}),
    "5.8.1": dict(tables=["Tbl_Hist_ImportacionExcel"]),
    "5.9": dict(tables=["Tbl_App_ComprasGuardadas", "tbl_app_ComprasGuardadasDetalle",
                        "tbl_app_kardexentregamercanciaInv"],
                columns={"tbl_app_kardexentregamercancia": ["Usuario", "IdProd"], "Tbl_App_CFDIs": ["Comentario"],
                         "Tbl_App_PRE_CFDIs": ["Comentario"]},
                settings=[208, 209], modules=ids(335, 339)),
    "5.10": dict(tables=["tbl_app_OrdenesDeTrabajo", "tbl_app_OrdenesDeTrabajo_Campos",
                         "tbl_App_OrdenesDeTrabajo_Comentarios", "tbl_app_OrdenesDeTrabajo_Conceptos",
                         "Tbl_App_OrdenesDeTrabajo_Status"], modules=ids(340, 350)),
    "5.10.1": dict(columns={"Tbl_App_CFDIs": ["CondicionesDePago"], "Tbl_App_PRE_CFDIs": ["CondicionesDePago"],
                            "tbl_app_kardex": LINE_DISCOUNT, "tbl_app_kardexcanceladas": LINE_DISCOUNT,
                            "tbl_app_kardexdevoluciones": LINE_DISCOUNT, "tbl_tmp_Ticket": LINE_DISCOUNT,
                            "tbl_app_PRE_saldosCFDI": WITHHOLDINGS, "tbl_app_saldosCFDI": WITHHOLDINGS},
                   settings=ids(210, 212)),
    "5.11": dict(columns={"Tbl_Hist_ImportacionExcel": IMPORT_CUSTOMERS}),
    "5.11.1": dict(columns={"tbl_app_OrdenesDeTrabajo_Conceptos": ["Almacen"]}, settings=ids(213, 215)),
    "5.11.2": dict(columns={"tbl_app_productos": ["BasculaCompras"]}, modules=[351, 352]),
    "5.11.3": dict(columns={"tbl_app_saldosapartados": ["Almacen"],
                            "tbl_app_clientes": ["CodigoContable", "IdNomina", "CodigoSegmentoNegocio"],
                            "tbl_app_productos": ["Dolares"]}, modules=[353, 354]),
    "5.12": dict(modules=[355]),
    "5.13.9": dict(key={"tbl_app_saldosfacturascanceladas": "Id"}),
    "5.13.12": dict(columns={"Tbl_App_SaldosEntregaMercancia": ["Cliente"],
                             "tbl_app_kardexentregamercancia": ["Cliente"], "tbl_tmp_Ticket": ["Vendedor"]}),
    "5.13.14": dict(columns={"Tbl_App_CFDIs": INE, "Tbl_App_PRE_CFDIs": INE}),
    "5.13.15": dict(tables=["Tbl_SAT_Unidades", "Tbl_SAT_ClavesProductosYServicios",
                            "Tbl_SAT_Clasif_ClavesProductosYServicios"],
                    columns={"tbl_app_productos": ["UnidadSAT", "ClaveSAT"], "Tbl_App_Unidades": ["ClaveSAT"],
                             "Tbl_App_CFDIs": ["UsoCFDI"], "Tbl_App_PRE_CFDIs": ["UsoCFDI"],
                             "tbl_app_saldosCFDI": ["RFCCliente"], "tbl_app_PRE_saldosCFDI": ["RFCCliente"],
                             "tbl_app_kardexCFDI": CFDI_LINE_KEYS, "tbl_app_PRE_kardexCFDI": CFDI_LINE_KEYS}),
    # Rows a new 5.14.1 database has that no release's upgrade wrote.
    "5.14": dict(modules=[356], rows={"Tbl_Hist_ImportacionExcel": [1], "tbl_app_OrdenesDeTrabajo_Campos": [1]}),
}


def rank(version):
    order = [v for v in ORDER if v != "0"]
    return order.index("5.1.1" if version == "0" else version)


def read_manifest():
    tables = {}
    for line in MANIFEST.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        tables.setdefault(fields[0].lower(), (fields[0], []))[1].append(fields[1:])
    return tables


def column_line(tables, table, column, key=None):
    name, columns = tables[table.lower()]
    for fields in columns:
        if fields[0].lower() == column.lower():
            out = [name] + fields[:2]
            if key is not None:
                out.append(key)
            elif len(fields) > 2 and fields[2]:
                out.append(fields[2])
            return out
    raise SystemExit(f"{table} no tiene la columna {column}")


def layout(version, tables):
    """The lines of the layout at `version`, sorted so that a file reads alike every time."""
    dropped_tables, lines = set(), []
    later = [release for start, release in RELEASES.items() if rank(start) >= rank(version)]
    for release in later:
        for table in release.get("tables", []):
            dropped_tables.add(tables[table.lower()][0])
    for release in later:
        for table, columns in release.get("columns", {}).items():
            name = tables[table.lower()][0]
            if name in dropped_tables:
                continue
            lines += [["drop"] + column_line(tables, table, column) for column in columns]
        for table, column in release.get("numbered", {}).items():
            if tables[table.lower()][0] not in dropped_tables:
                line = column_line(tables, table, column, "key")
                lines.append(["as", line[0], line[1], "AUTOINCREMENT", "key"])
        for table, column in release.get("key", {}).items():
            lines.append(["as"] + column_line(tables, table, column, "key"))
        for table, column in release.get("unique", {}).items():
            lines.append(["unique", tables[table.lower()][0], column])
        for setting in release.get("settings", []):
            lines.append(["row", "tbl_app_configuracion", str(setting)])
        for module in release.get("modules", []):
            lines.append(["row", "Tbl_App_Modulos", str(module)])
        for table, rows in release.get("rows", {}).items():
            if tables[table.lower()][0] not in dropped_tables:
                lines += [["row", tables[table.lower()][0], str(row)] for row in rows]
    lines += [["drop", table] for table in dropped_tables]
    return sorted(lines, key=lambda l: (["drop", "as", "unique", "row"].index(l[0]), l[1].lower(),
                                        int(l[2]) if l[0] == "row" else (l[2].lower() if len(l) > 2 else "")))


def main():
    tables = read_manifest()
    for old in HERE.glob("*.tsv"):
        old.unlink()
    files, index = {}, []
    for version in ORDER:
        text = "\n".join("\t".join(line) for line in layout(version, tables)) + "\n"
        if text not in files:
            files[text] = f"layout_{version.replace('.', '_')}.tsv"
            header = f"# Company database at {version}: schema/manifest less what later upgrades add.\n"
            (HERE / files[text]).write_text(header + text, encoding="utf-8")
        index.append(f"{version}\t{files[text]}")
    (HERE / "index.tsv").write_text("\n".join(index) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
