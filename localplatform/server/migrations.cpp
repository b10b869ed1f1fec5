/*
 * Brings a database up to date from SQL files and runs the optional steps of a start. The file
 * runners share one helper that wraps a file and its accompanying statements in a single
 * transaction, so a file takes effect whole or not at all. Migrations stop at the first failure,
 * while demo files are allowed to fail.
 */
#include "localplatform/server/migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace korvel::localplatform {

namespace {
std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll().toStdString();
}

void runInTransaction(PgConnection& connection, const QString& path, const std::string& after = {},
                      const std::string& before = {}) {
    try {
        // The file is read before anything is sent, so an unreadable one throws with no
        // transaction open. The newline ends a trailing "--" comment and the ";" closes a last
        // statement left open; without them the text in `after` could be swallowed. A file must
        // not commit by itself, or the rest would run outside this transaction.
        connection.execScript("begin;\n" + before + "\n" + readFile(path) + "\n;" + after + "\ncommit;");
    } catch (const PgError& error) {
        // After an error the session stays in the aborted transaction and would refuse the next
        // statements.
        connection.execScript("rollback");
        throw std::runtime_error(QFileInfo(path).fileName().toStdString() + ": " + error.what() +
                                 (error.detail().empty() ? "" : " (" + error.detail() + ")"));
    }
}
} // namespace

void applyMigrations(PgConnection& connection, const QString& folder) {
    connection.execScript("create table if not exists _korvel_migrations (name text primary key, "
                          "applied_at timestamptz not null default now())");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        throw std::runtime_error("no migrations in " + folder.toStdString());
    }
    for (const QString& name : files) {
        // The name alone decides: an edit to an applied file has no effect, and a renamed file
        // runs again.
        const PgResult done = connection.exec("select 1 from _korvel_migrations where name = $1", {name.toStdString()});
        if (done.rows() > 0) {
            continue;
        }
        // The file name is a file of our own tree, but it still travels as a literal, never as SQL text.
        std::string literal = "'";
        for (const QChar c : name) {
            literal += c == u'\'' ? std::string("''") : QString(c).toStdString();
        }
        literal += "'";
        // The record commits together with the file, so a failed migration is not marked as
        // applied and is tried again next time.
        runInTransaction(connection, folder + u'/' + name,
                         "insert into _korvel_migrations (name) values (" + literal + ");");
    }
}

void applySqlFile(PgConnection& connection, const QString& path) {
    runInTransaction(connection, path);
}

QStringList applyDemoFiles(PgConnection& connection, const QStringList& paths) {
    // Without the record of linked profiles (a database without the migrations) the files run as they are.
    const bool follows =
        connection.exec("select to_regprocedure('korvel_private.fn_lp_perfiles_demo(boolean)') is not null")
            .text(0, 0) == "t";
    const std::string before = follows ? "select korvel_private.fn_lp_perfiles_demo(true);" : "";
    const std::string after = follows ? "select korvel_private.fn_lp_perfiles_demo(false);" : "";
    QStringList failed;
    for (const QString& path : paths) {
        try {
            runInTransaction(connection, path, after, before);
        } catch (const std::exception&) {
            failed.append(path);
        }
    }
    // A later file may have prepared what an earlier one needs: each failed file gets one more try.
    QStringList skipped;
    // One more round only, in the original order. If a needs b and b needs c, the first round
    // applies c and the second applies b, but a came before b again and is skipped.
    for (const QString& path : failed) {
        try {
            runInTransaction(connection, path, after, before);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "korvel_localplatform: demo file skipped, the start goes on: %s\n", error.what());
            skipped.append(QFileInfo(path).fileName());
        }
    }
    return skipped;
}

void applyStartSteps(PgConnection& connection) {
    if (connection.exec("select to_regprocedure('korvel_private.fn_lp_al_arrancar()') is not null").text(0, 0) == "t") {
        connection.exec("select korvel_private.fn_lp_al_arrancar()");
    }
}

} // namespace korvel::localplatform
