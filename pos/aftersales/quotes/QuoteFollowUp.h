/*
 * Offers the follow-up of saved quotations as plain row structs and a class that fills them from
 * the database and writes changes back by id.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::aftersales {

struct FollowedQuote {
    int Id = 0;
    QString Tipo, Nombre;
    QDateTime Fecha;
    // Names already looked up for display, empty when the quotation has none.
    QString NomVendedor, NomCliente;
};

struct QuoteComment {
    // The id that updateComment and removeComment expect.
    int Id = 0;
    QString Comentario;
    QDateTime Fecha;
    QString Nomusuario;
};

// The quotations' states and comments.
class QuoteFollowUp {
public:
    explicit QuoteFollowUp(db::Database& db) : db_(db) {}

    // By name; `vendedor` 0: all.
    QList<FollowedQuote> quotes(int vendedor = 0) const;
    void setState(int cotizacion, const QString& tipo);
    // Newest first.
    QList<QuoteComment> comments(int cotizacion) const;
    void addComment(int cotizacion, const QString& comentario, int usuario, const QDateTime& now);
    void updateComment(int id, const QString& comentario);
    void removeComment(int id);

private:
    // Held by reference, so the database must outlive this object.
    db::Database& db_;
};

}  // namespace morva::aftersales
