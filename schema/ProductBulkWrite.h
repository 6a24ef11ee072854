#pragma once

#include <QtGlobal>
#include <type_traits>

#include "schema/Database.h"

namespace morva::db {

// Holds back the product-name index while one transaction writes many
// products, and brings it up to date once at the end. Kept row by row, the
// SQLite index writes a segment of its trigram table for every statement;
// filled once, it costs about what reading the names costs. The server
// engine's index keeps itself in step at little cost and is left alone.
class DeferredNameIndex {
public:
    // Inside a transaction: on SQLite the triggers of the index give way to
    // temporary ones that only note which rows are renamed or deleted.
    // Inside another deferral, nothing.
    explicit DeferredNameIndex(Database& db);
    DeferredNameIndex(const DeferredNameIndex&) = delete;
    DeferredNameIndex& operator=(const DeferredNameIndex&) = delete;

    // Indexes the rows changed since the start and puts the triggers back.
    void complete();

private:
    void catchUp();

    Database& db_;
    bool deferred_;
    qint64 highestId_ = 0;  // the rows added above it are found by their Id
};

// Runs `work`, which writes many products, as one transaction (joining the
// caller's), with the name index filled once at its end. When `work` fails,
// the index is filled all the same with what it wrote, for a caller that
// goes on with its transaction; the failure goes on to the caller. (A
// savepoint would undo the work instead, but SQLite would then copy every
// page the work changes into a journal on disk.)
template <class Work>
auto writeManyProducts(Database& db, Work&& work) -> decltype(work()) {
    return db.transaction([&] {
        DeferredNameIndex names(db);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                names.complete();
            } else {
                auto result = work();
                names.complete();
                return result;
            }
        } catch (...) {
            try {
                names.complete();
            } catch (const DbError&) {
                // The transaction cannot go on: its rollback undoes the work.
            }
            throw;
        }
    });
}

// Deletes every product, with their names in the index, in one transaction
// (joining the caller's, within writeManyProducts too); SQLite empties the
// table whole instead of row by row.
void emptyProducts(Database& db);

}  // namespace morva::db
