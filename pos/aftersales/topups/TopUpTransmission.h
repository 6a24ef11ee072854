#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "pos/aftersales/topups/ServiceSoap.h"
#include "pos/core/Neighbours.h"

class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales::topups {

// Sends a captured movement to the provider and keeps the provider's last
// answer for it in Tbl_Rec_Respuestas. The calls run off the screen's thread
// behind the wait window over `parent`; the caller waits.
class TopUpTransmission {
public:
    TopUpTransmission(core::AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {}

    // One DoTransaction, then up to seven checks while none answers.
    void AplicaRecargasServicios(int Id);
    // Up to seven checks; true when the movement is approved.
    bool ChecaRecargasServicios(int Id);
    // The answer stored for the movement; not answered when there is none.
    core::TopUpAnswer storedAnswer(int Id);

private:
    struct Movement {
        int servicio = 0;
        TransactionRequest request;
    };
    Movement movement(int Id);
    // The first answer of `tries`; none when every try failed, which movement
    // `Id`'s connection message says, with the last failure.
    std::optional<TransactionResponse> firstAnswer(int Id, const QString& wait,
                                                   const std::function<TransactionResponse()>& first,
                                                   const std::function<TransactionResponse()>& check);
    void store(int Id, const TransactionResponse& answer, bool localTime);

    core::AppContext& ctx_;
    QWidget* parent_;
};

}  // namespace morva::aftersales::topups
