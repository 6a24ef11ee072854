#!/usr/bin/python3
"""Writes sheets.xls, the workbook the import tests read (run once; the file is kept)."""
import os
import xlwt

book = xlwt.Workbook(encoding="utf-8")
productos = book.add_sheet("Productos")
rows = [
    ["Nombre", "Precio", "Costo", "Codigo", "Tipo", "Gravable", "Proveedor", "Familia", "Unidad"],
    ["Jabón de tocador", 12.5, 8.25, "750100", "F", "Si", "Acme", "Higiene", "KGM"],
    ["Cloro", 20, "", "12%", "u", "SI", "Acme", "", "ZZZ"],
    ["", 5, 1, "999", "U", "Si", "", "", ""],
]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value != "":
            productos.write(r, c, value)
clientes = book.add_sheet("Clientes")
for c, name in enumerate(["Id", "Nombre", "Descuento"]):
    clientes.write(0, c, name)
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sheets.xls"))
