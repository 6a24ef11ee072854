#pragma once

#include <QList>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "pos/sales/search/ProductSearch.h"
#include "schema/Database.h"

namespace morva::sales {

// Runs the product search on a thread and a connection of its own, so that
// typing never waits for the database. A new search makes the results of the
// earlier ones stale: they are dropped, never shown.
class ProductSearchRunner : public QObject {
    Q_OBJECT
public:
    // Which search to run; called on the search's thread with its connection.
    using MakeQuery = std::function<ProductQuery(ProductSearch&)>;

    explicit ProductSearchRunner(QObject* parent = nullptr);
    ~ProductSearchRunner() override;

    // A new search on the database `where`: its first page, then, when it
    // is read through an index, its number of rows.
    void search(const db::ConnectionSettings& where, MakeQuery make);
    // The page of the current search that starts at row `offset`.
    void fetchPage(int offset);

    static constexpr int kPage = 100;

signals:
    // `more`: further pages may be fetched.
    void pageReady(int offset, const QList<FoundProduct>& rows, bool more);
    // `atLeast`: the search was not read through an index and stopped at its
    // first page, so there may be more rows than `count`.
    void countReady(qint64 count, bool atLeast);
    void failed(const QString& message);

private:
    class Worker;
    using Job = std::function<void(Worker&)>;
    void post(quint64 generation, Job job);
    // Runs `deliver` on this object's thread if `generation` is still the current one.
    void deliver(quint64 generation, std::function<void()> deliver);

    QThread thread_;
    std::unique_ptr<Worker> worker_;
    std::atomic<quint64> generation_{0};
};

}  // namespace morva::sales
