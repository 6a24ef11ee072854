#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace morva::core {

// What a search screen hands back to the screen that opened it.
struct Pick {
    enum class Kind { Product, Customer, Salesperson, Discount };
    Kind kind = Kind::Product;
    QStringList ids;                // the picked rows' Id, in selection order
    int option = 0;                 // the caller's `Opcion`: which of its boxes the pick is for
    bool selectedLineOnly = false;  // a discount for the caller's selected line only
};

// A screen that opens searches: it takes their picks.
class PickCaller {
public:
    virtual ~PickCaller() = default;
    virtual void takePick(const Pick& pick) = 0;
};

// Who opened a search, for which of its boxes, and the caller's code (the
// search's `ventana`: which rows it lists depends on who asks). The search
// keeps it and hands its pick back through it; a caller closed in the meantime
// gets nothing.
class PickRequest {
public:
    PickRequest() = default;
    template <class Screen>
    explicit PickRequest(Screen* caller, int option = 0, int callerCode = 0)
        : caller_(caller), target_(caller), option_(option), callerCode_(callerCode) {}

    int option() const { return option_; }
    int callerCode() const { return callerCode_; }
    QWidget* caller() const { return caller_; }
    // False when the caller is gone.
    bool handBack(Pick pick) const {
        if (!caller_) return false;
        pick.option = option_;
        target_->takePick(pick);
        return true;
    }

private:
    QPointer<QWidget> caller_;
    PickCaller* target_ = nullptr;
    int option_ = 0;
    int callerCode_ = 0;
};

}  // namespace morva::core
