#!/usr/bin/env python3
"""Writes catCFDI.xsd, the tests' stand-in for the SAT's CFDI 3.3 catalogue schema.

The small catalogues are enumerated with every key of the SAT's catalogue
files beside this script (c_*.tsv: tab-separated, one header line, the key in
the first column); the three catalogues too large to carry (units, product
keys, postal codes) are checked by the shape of their keys only.

Run it from anywhere after replacing a c_*.tsv: python3 make_catCFDI.py
"""

import csv
from pathlib import Path
from xml.sax.saxutils import quoteattr

HERE = Path(__file__).resolve().parent

# Schema type and the catalogue file of its keys, in the schema's order.
ENUMERATED = [
    ("c_FormaPago", "c_formas_pago.tsv"),
    ("c_Impuesto", "c_impuestos.tsv"),
    ("c_MetodoPago", "c_metodos_pago.tsv"),
    ("c_Moneda", "c_monedas.tsv"),
    ("c_Pais", "c_paises.tsv"),
    ("c_RegimenFiscal", "c_regimenes_fiscales.tsv"),
    ("c_TipoDeComprobante", "c_tipos_comprobantes.tsv"),
    ("c_TipoFactor", "c_tipos_factores.tsv"),
    ("c_TipoRelacion", "c_tipos_relaciones.tsv"),
    ("c_UsoCFDI", "c_usos_cfdi.tsv"),
]

BY_SHAPE = [
    ("c_ClaveProdServ", "[0-9]{8}"),
    ("c_ClaveUnidad", "[A-Z0-9]{2,3}"),
    ("c_CodigoPostal", "[0-9]{5}"),
]

HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Stand-in for the SAT's CFDI 3.3 catalogue schema, written for tests by make_catCFDI.py
     from the SAT's catalogue files beside it (do not edit by hand). The SAT's own file lists
     every postal code, product key and unit and is too large to keep here: those three are
     checked by the shape of their keys; the other catalogues of the CFDI 3.3 schema are
     enumerated in full. -->
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" \
targetNamespace="http://www.sat.gob.mx/sitio_internet/cfd/catalogos" \
elementFormDefault="qualified" attributeFormDefault="unqualified">
"""


def keys(file_name):
    with open(HERE / file_name, encoding="utf-8", newline="") as table:
        rows = csv.reader(table, delimiter="\t")
        next(rows)
        return [row[0] for row in rows if row and row[0]]


def main():
    lines = [HEADER]
    for type_name, file_name in ENUMERATED:
        lines.append(f'  <xs:simpleType name="{type_name}"><xs:restriction base="xs:string">\n')
        lines += [f"    <xs:enumeration value={quoteattr(key)}/>\n" for key in keys(file_name)]
        lines.append("  </xs:restriction></xs:simpleType>\n")
    for type_name, pattern in BY_SHAPE:
        lines.append(
            f'  <xs:simpleType name="{type_name}"><xs:restriction base="xs:string">'
            f'<xs:pattern value="{pattern}"/></xs:restriction></xs:simpleType>\n'
        )
    lines.append("</xs:schema>\n")
    (HERE / "catCFDI.xsd").write_text("".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
