#pragma once

#include "app/data/datasources/local/isar_service.h"
#include "app/platform/local_store/fast_hash.h"
#include "app/platform/local_store/local_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvel::test {

// A fresh local object store in a temporary folder, removed after the test.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        _store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
    }

    platform::LocalStore& store() { return *_store; }
    // Reopens the same file, as a restart would.
    void reopen() {
        _store.reset();
        _store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
    }
    // Runs raw SQL (rows written by an older build, damaged values).
    void sql(const std::string& text) { _store->execute(text); }
    // A row as an older build or a damaged file left it: only the key and the given columns, which are
    // text (e.g. "'x'") or numbers.
    void rawRow(const std::string& table, const std::string& keyColumn, const QString& key,
                const std::vector<std::pair<std::string, std::string>>& columns = {}) {
        std::string names = "isarId, " + keyColumn;
        std::string values = std::to_string(platform::fastHash(key)) + ", '" + key.toStdString() + "'";
        for (const auto& [name, value] : columns) {
            names += ", " + name;
            values += ", " + value;
        }
        sql("INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")");
    }

    QTemporaryDir _dir;
    std::unique_ptr<platform::LocalStore> _store;
};

} // namespace korvel::test
