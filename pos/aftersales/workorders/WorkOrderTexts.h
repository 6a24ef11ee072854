/*
 * Fixed Spanish wording, one shared object per text for the whole program, since inline constants
 * are not duplicated in each source that includes them.
 */
#pragma once

#include <QString>

// The messages and fixed texts of the work-order screens.
namespace morva::aftersales::order_text {

// kNoAsignar and kNoCobrar quote this word inside their own text, so a change here has to be made
// in both of them too.
inline const QString kTerminada = QStringLiteral("Terminada");
inline const QString kNoAsignar = QStringLiteral(
    "No puedes asignar conceptos a una orden que ya ha sido marcada como \"Terminada\", gracias!");
inline const QString kYaCobrada = QStringLiteral("La orden ya esta cobrada!, gracias!");
inline const QString kNoCobrar = QStringLiteral(
    "No puedes cobrar una orden que no esta marcada como \"Terminada\", gracias!");
inline const QString kEliminarConcepto = QStringLiteral("Estas seguro de querer eliminar el concepto?");
inline const QString kCamposGuardados = QStringLiteral("Campos guardados!");
inline const QString kPagada = QStringLiteral("PAGADA... Nota: ");
// Ours: a store error, and the tab bar full.
inline const QString kErrorBase = QStringLiteral(
    "Error al leer o escribir las órdenes de trabajo, intentalo de nuevo, gracias");
// The 100 is plain text and follows no constant, so it has to be kept equal to the real limit by
// hand.
inline const QString kMaximoPestanas = QStringLiteral(
    "Ya tienes abiertas 100 órdenes, por favor cierra alguna antes de abrir otra, gracias");

}  // namespace morva::aftersales::order_text
