#pragma once

#include "localplatform/server/pg_connection.h"

#include <QString>

namespace korvel::localplatform {

// Applies every NNNN_name.sql of the folder in name order, each once and in its own transaction; the
// applied names are kept in _korvel_migrations. The files themselves are written to be re-runnable.
void applyMigrations(PgConnection& connection, const QString& folder);
// Runs one SQL file in a transaction (the demo data set).
void applySqlFile(PgConnection& connection, const QString& path);

} // namespace korvel::localplatform
