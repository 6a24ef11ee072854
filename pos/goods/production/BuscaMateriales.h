#pragma once

#include <QList>
#include <QSqlQuery>
#include <QWidget>
#include <functional>

#include "pos/goods/production/Materials.h"
#include "pos/goods/production/ui_BuscaMateriales.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Buscar Materiales": a window of its own, not modal, that hands the
// material chosen to the screen that opened it and closes.
class TFrmBuscaMateriales : public QWidget, public Ui::TFrmBuscaMateriales {
    Q_OBJECT
public:
    using PickHandler = std::function<void(qint64 material)>;
    TFrmBuscaMateriales(core::AppContext& ctx, QWidget* caller, PickHandler onPick);

    QList<qint64> IndiceFAmilias;  // category Id of each entry of LstFamilias; 0 for "--"

    void buscarPorNombre();
    void buscarPorCodigo();
    // Hands the selected material back and closes.
    void elegir();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fill(QSqlQuery rows);

    MaterialCatalogue catalogue_;
    PickHandler onPick_;
};

}  // namespace morva::goods
