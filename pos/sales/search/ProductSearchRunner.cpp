/*
 * Runs product searches on a worker thread that owns its database connection, and hands rows and
 * counts back as signals on the thread of the runner. search() raises generation_ and posts a job
 * that reads the first page and, if more may follow, counts the rows. fetchPage() posts under the
 * current generation and reuses the query the worker kept. The generation is compared before a job
 * starts, before the count and again on delivery, so an overtaken search ends early.
 */
#include "pos/sales/search/ProductSearchRunner.h"

#include <optional>

namespace morva::sales {

namespace {

bool sameDatabase(const db::ConnectionSettings& a, const db::ConnectionSettings& b) {
    return a.engine == b.engine && a.path == b.path && a.host == b.host && a.port == b.port &&
           a.database == b.database && a.user == b.user && a.schema == b.schema;
}

}  // namespace

// Lives on the search's thread: its connection and the current search.
class ProductSearchRunner::Worker : public QObject {
public:
    ProductSearch& open(const db::ConnectionSettings& where) {
        if (!db_ || !sameDatabase(db_->settings(), where)) {
            // The search keeps a reference to the database, so it goes first. If opening the new
            // connection throws, both stay empty and the next search tries again.
            search_.reset();
            db_.reset();
            db_ = std::make_unique<db::Database>(where);
            search_.emplace(*db_);
        }
        return *search_;
    }
    ProductSearch* search() { return search_ ? &*search_ : nullptr; }
    void close() {
        search_.reset();
        db_.reset();
    }

    std::optional<ProductQuery> query;

private:
    std::unique_ptr<db::Database> db_;
    std::optional<ProductSearch> search_;
};

ProductSearchRunner::ProductSearchRunner(QObject* parent) : QObject(parent), worker_(std::make_unique<Worker>()) {
    worker_->moveToThread(&thread_);
    thread_.start();
}

ProductSearchRunner::~ProductSearchRunner() {
    // Jobs still queued see another generation and return at once, so the blocking close below
    // waits only for the one running.
    ++generation_;
    // The connection is closed on the thread that opened it.
    QMetaObject::invokeMethod(
        worker_.get(), [w = worker_.get()] { w->close(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void ProductSearchRunner::post(quint64 generation, Job job) {
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, generation, job = std::move(job)] {
            if (generation != generation_) return;  // a newer search came meanwhile
            try {
                job(*worker_);
            } catch (const db::DbError& error) {
                deliver(generation, [this, message = error.message()] { emit failed(message); });
            }
        },
        Qt::QueuedConnection);
}

void ProductSearchRunner::deliver(quint64 generation, std::function<void()> deliver) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            // Checked again here because a new search may start while the result waits in the
            // event queue.
            if (generation == generation_) deliver();
        },
        Qt::QueuedConnection);
}

void ProductSearchRunner::search(const db::ConnectionSettings& where, MakeQuery make) {
    const quint64 generation = ++generation_;
    post(generation, [this, generation, where, make = std::move(make)](Worker& w) {
        ProductSearch& search = w.open(where);
        // If make throws, fetchPage() finds no query rather than paging through the previous
        // search.
        w.query.reset();
        w.query = make(search);
        const QList<FoundProduct> rows = search.page(*w.query, 0, kPage);
        // Exactly 100 rows count as more; the next page may then come back empty, which ends the
        // paging.
        const bool more = w.query->indexed && rows.size() == kPage;
        deliver(generation, [this, rows, more] { emit pageReady(0, rows, more); });
        if (!more) {
            // 40 rows are the exact count; 100 rows of a search without an index are only a lower
            // bound.
            const bool atLeast = rows.size() == kPage;
            deliver(generation, [this, n = rows.size(), atLeast] { emit countReady(n, atLeast); });
            return;
        }
        if (generation != generation_) return;
        const qint64 count = search.count(*w.query);
        deliver(generation, [this, count] { emit countReady(count, false); });
    });
}

void ProductSearchRunner::fetchPage(int offset) {
    const quint64 generation = generation_;
    post(generation, [this, generation, offset](Worker& w) {
        if (!w.query || !w.search()) return;
        const QList<FoundProduct> rows = w.search()->page(*w.query, offset, kPage);
        const bool more = rows.size() == kPage;
        deliver(generation, [this, offset, rows, more] { emit pageReady(offset, rows, more); });
    });
}

}  // namespace morva::sales
