#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include "pos/core/FieldKind.h"

namespace morva::goods {

using core::FieldKind;

struct ProductField {
    QString column;
    FieldKind kind;
};

// The columns of tbl_app_productos that the product master reads and writes
// (Categoria is left alone), keyed by their column name in a record.
const QList<ProductField>& productFields();
QString productColumnList();

// One product as stored: column name -> value.
using ProductRecord = QVariantMap;

}  // namespace morva::goods
