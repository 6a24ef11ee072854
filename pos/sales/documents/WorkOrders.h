#pragma once

#include <QList>

#include "pos/sales/documents/DocumentLine.h"
#include "pos/sales/save/SaleSave.h"

namespace morva::sales {

// A work order's concepts as sale lines, and its customer (0: none).
struct LoadedOrder {
    int Cliente = 0;
    QList<SaleRow> rows;
};

// The sales screen's side of work orders: charging a finished order and
// assigning the sale's lines to an open one.
class WorkOrders {
public:
    explicit WorkOrders(DocumentContext context) : ctx_(context) {}

    LoadedOrder load(int orden);
    // Appends the lines as concepts of the order, as one transaction; with
    // ConfDescontarOrden "1" the stock leaves now (the later sale keeps it).
    void assign(int orden, const SaleInput& sale);

private:
    DocumentContext ctx_;
};

}  // namespace morva::sales
