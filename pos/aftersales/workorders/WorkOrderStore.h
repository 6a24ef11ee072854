#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::aftersales {

inline constexpr int kOrderFields = 13;  // Dato1 … Dato13, Campo1 … Campo13

struct WorkOrder {
    int Id = 0;
    QDateTime Fecha, FechaVencimiento;
    int Cliente = 0;
    QString ClienteNombre;
    QString Status;
    QStringList Dato;  // kOrderFields texts
    int Nota = 0;      // the sale note that charged it, 0 = not charged
};

struct OrderComment {
    QString Comentario;
    QDateTime Fecha;
    QString Nombre;  // author
};

struct OrderConcept {
    int Id = 0;
    QString Codigo, Nombre;
    double Cantidad = 0, Precio = 0, Subtotal = 0;
    int Almacen = 0;
};

struct OrderFields {
    QStringList Campo;  // kOrderFields captions
    int CamposAMostrar = kOrderFields;
};

// A row of the order search.
struct FoundOrder {
    int Id = 0;
    QString Nombre;  // customer
    QDateTime Fecha, FechaVencimiento;
    QString Status;
    int Nota = 0;
};

// The work orders, their comments, concepts and field captions.
class WorkOrderStore {
public:
    explicit WorkOrderStore(db::Database& db) : db_(db) {}

    QStringList statuses() const;  // by Id
    OrderFields fields() const;
    // Into the first row, made when the table is empty.
    void saveFields(const OrderFields& fields);

    // A new order in the first state; its Id.
    int create(int usuario, const QDateTime& now);
    WorkOrder load(int id) const;
    void save(const WorkOrder& order);

    QList<OrderComment> comments(int orden) const;  // newest first
    void addComment(int orden, const QString& comentario, int usuario, const QDateTime& now);
    QList<OrderConcept> concepts(int orden) const;
    // Deletes a concept, giving its stock back to where it came from when
    // `giveBackStock`; one transaction.
    void deleteConcept(const OrderConcept& line, bool giveBackStock);

    // What the order's template reads: the order with its customer, its
    // concepts, its comments (newest first) and the field captions.
    report::ReportData printData(int orden, const OrderFields& fields) const;

    QList<FoundOrder> byNumber(int id) const;
    QList<FoundOrder> byCustomer(const QString& text) const;

private:
    QList<FoundOrder> search(const QString& where, const QVariantMap& params) const;

    db::Database& db_;
};

// The comment log as the order window shows it, newest first.
QString commentLog(const QList<OrderComment>& comments);

}  // namespace morva::aftersales
