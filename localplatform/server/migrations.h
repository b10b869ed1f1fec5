#pragma once

#include "localplatform/server/pg_connection.h"

#include <QString>
#include <QStringList>

namespace korvel::localplatform {

// Applies every NNNN_name.sql of the folder in name order, each once and in its own transaction; the
// applied names are kept in _korvel_migrations. The files themselves are written to be re-runnable.
void applyMigrations(PgConnection& connection, const QString& folder);
// Runs one SQL file in a transaction (the demo data set).
void applySqlFile(PgConnection& connection, const QString& path);
// Runs the demo files that are applied at every start, in the order given, each in its own transaction, with
// the linked profiles under the first ids the files name them by. A file that fails is tried once more after
// the others; one that still fails is logged and skipped, and the start goes on. Returns the skipped names.
QStringList applyDemoFiles(PgConnection& connection, const QStringList& paths);

// What the schema asks for at every start, after the seeds and demo files (rows they wrote without what the
// migrations would have filled, such as a customer's business of origin).
void applyStartSteps(PgConnection& connection);

} // namespace korvel::localplatform
