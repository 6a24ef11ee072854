#pragma once

#include <QWidget>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace morva::core {

class AppContext;

// The dialogs that live for the whole run, one instance each, made the first
// time they are asked for (a dialog may read the database while it is built,
// so none is made before `cnn` is open). A dialog type takes the context in
// its constructor.
class LongLivedDialogs {
public:
    explicit LongLivedDialogs(AppContext& ctx) : ctx_(ctx) {}
    ~LongLivedDialogs();
    LongLivedDialogs(const LongLivedDialogs&) = delete;
    LongLivedDialogs& operator=(const LongLivedDialogs&) = delete;

    template <class Dialog>
    Dialog& get() {
        const std::type_index type(typeid(Dialog));
        for (auto& [made, widget] : made_)
            if (made == type) return static_cast<Dialog&>(*widget);
        requireConnection();
        auto dialog = std::make_unique<Dialog>(ctx_);
        Dialog& result = *dialog;
        made_.emplace_back(type, std::move(dialog));
        return result;
    }

    template <class Dialog>
    bool exists() const {
        for (const auto& entry : made_)
            if (entry.first == std::type_index(typeid(Dialog))) return true;
        return false;
    }

private:
    // Throws std::logic_error while `cnn` is not open.
    void requireConnection() const;

    AppContext& ctx_;
    std::vector<std::pair<std::type_index, std::unique_ptr<QWidget>>> made_;
};

}  // namespace morva::core
