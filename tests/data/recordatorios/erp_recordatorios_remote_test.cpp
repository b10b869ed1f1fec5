// Reminders against the stand-in over real HTTP, through the holder, its repository and its data source: a new
// reminder stored with its links and read back with their names, an edit that clears the links set to "Ninguno"
// and keeps the customer and the state, a postpone that writes only the date and the state, a completion, a
// deletion, and an edit of a reminder deleted meanwhile that fails and leaves the list alone.

#include "app/data/datasources/remote/erp_recordatorios_remote_data_source.h"
#include "app/data/repositories/erp/erp_recordatorios_repository_impl.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::ErpRecordatorio;
using namespace std::chrono_literals;

std::string s(const QString& texto) {
    return texto.toStdString();
}

QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Each test starts with a new business that has one group, supplier, recurring payment and
// customer to link to. Tests act through the holder and use direct SQL to check the rows or to
// change them behind its back.
class ErpRecordatoriosRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        negocio = test::createTestBusiness(QStringLiteral("Recordatorios Prueba"));
        grupo =
            insertar("insert into grupos_negocio (id_grupo, id_negocio, nombre) values ($1, $2, 'Sucursal Centro')");
        proveedor =
            insertar("insert into proveedores (id_proveedor, id_negocio, nombre) values ($1, $2, 'Hielo Polar')");
        pago = insertar(
            "insert into erp_pagos_habituales (id_pago_habitual, id_negocio, nombre) values ($1, $2, 'Renta local')");
        cliente = nuevoId();
        // The customer's row holds no business id; a second row ties the two together. That is why
        // insertar, which always binds the business as $2, is not used here.
        pg().exec("insert into clientes (id, nombre_completo) values ($1, 'Ana López')", {s(cliente)});
        pg().exec("insert into clientes_negocio (id_cliente, id_negocio) values ($1, $2)", {s(cliente), s(negocio.id)});
    }
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    // The statement must take the new id as $1 and the business id as $2; the id is returned for
    // linking.
    QString insertar(const std::string& sql) {
        const QString id = nuevoId();
        pg().exec(sql, {s(id), s(negocio.id)});
        return id;
    }
    // A column of the reminder's row as text ("" when null).
    std::string columna(const QString& id, const std::string& nombre) {
        // The name is pasted into the SQL, so it can also be an expression, as the postpone test
        // uses. A missing row gives "" just like a null, so an empty result alone does not prove
        // the row exists.
        const auto r =
            pg().exec("select " + nombre + "::text from erp_recordatorios where id_recordatorio = $1", {s(id)});
        return r.rows() == 0 || r.isNull(0, 0) ? std::string() : r.text(0, 0);
    }
    int filas(const QString& id) {
        return std::stoi(
            pg().exec("select count(*) from erp_recordatorios where id_recordatorio = $1", {s(id)}).text(0, 0));
    }
    // Builds the whole chain, from HTTP client to data source, repository and holder. Each call
    // gives a holder with its own list.
    std::unique_ptr<ErpRecordatoriosProvider> holder() const {
        auto remote = std::make_shared<data::ErpRecordatoriosRemoteDataSource>(
            test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s));
        return std::make_unique<ErpRecordatoriosProvider>(
            std::make_shared<data::ErpRecordatoriosRepositoryImpl>(std::move(remote)));
    }
    // Waits for the future to finish before taking the result, because result() blocks the thread.
    // EXPECT is used since ASSERT cannot appear in a function that returns a value; after a
    // timeout, result() still waits.
    template <typename T>
    static T esperar(const QFuture<T>& f) {
        EXPECT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
        return f.result();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    static void cargar(ErpRecordatoriosProvider& h, const QString& idNegocio) {
        const auto f = h.cargarRecordatorios(idNegocio);
        ASSERT_TRUE(test::waitUntil([&] { return f.isFinished(); }));
    }
    ErpRecordatorio nuevo(const QString& titulo, const QDate& fecha) const {
        ErpRecordatorio r;
        r.idNegocio = negocio.id;
        r.idUsuario = negocio.owner;
        r.titulo = titulo;
        // The time of day is there to be dropped: the column must hold just the date.
        r.fechaLimite = QDateTime(fecha, QTime(15, 45));
        return r;
    }

    test::TestBusiness negocio;
    QString grupo;
    QString proveedor;
    QString pago;
    QString cliente;
};

TEST_F(ErpRecordatoriosRemoteTest, GuardaUnoNuevoConSusEnlacesYUnaEdicionLimpiaLosQueQuedanEnNinguno) {
    auto h = holder();
    ErpRecordatorio r = nuevo(QStringLiteral("Declaración mensual"), QDate(2026, 4, 17));
    r.descripcion = QStringLiteral("IVA de marzo");
    r.tipo = QStringLiteral("impuesto");
    r.prioridad = QStringLiteral("alta");
    r.horaLimite = QStringLiteral("09:30");
    r.montoSugerido = 10.50;
    r.idGrupo = grupo;
    r.idProveedor = proveedor;
    r.idCliente = cliente;
    r.idPagoHabitual = pago;
    // No value means success; a failure comes back as a message for the user.
    ASSERT_EQ(esperar(h->guardarRecordatorio(r)), std::nullopt);
    // The list already has the reminder, without a call to cargarRecordatorios.
    ASSERT_EQ(h->recordatorios().size(), 1u);
    const ErpRecordatorio guardado = h->recordatorios()[0];
    EXPECT_FALSE(guardado.idRecordatorio.isEmpty());
    // The reminder was saved with ids only, so these four names can only come from the joined
    // rows.
    EXPECT_EQ(guardado.nombreGrupo, QStringLiteral("Sucursal Centro"));
    EXPECT_EQ(guardado.nombreProveedor, QStringLiteral("Hielo Polar"));
    EXPECT_EQ(guardado.nombreCliente, QStringLiteral("Ana López"));
    EXPECT_EQ(guardado.nombrePagoHabitual, QStringLiteral("Renta local"));
    EXPECT_EQ(guardado.horaLimite, QStringLiteral("09:30"));
    EXPECT_EQ(guardado.montoSugerido, 10.50);
    EXPECT_EQ(guardado.fechaLimite.date(), QDate(2026, 4, 17));
    EXPECT_EQ(guardado.estado, QStringLiteral("pendiente"));
    EXPECT_TRUE(guardado.notificarLocal);
    EXPECT_EQ(columna(guardado.idRecordatorio, "fecha_limite"), "2026-04-17");
    // Shown as "10.5" because the amount passes through a double, which keeps no trailing zero.
    EXPECT_EQ(columna(guardado.idRecordatorio, "monto_sugerido"), "10.5");

    // Completed, then edited with group, supplier and payment set to "Ninguno" and no notes.
    ASSERT_EQ(esperar(h->marcarCompletado(guardado.idRecordatorio, negocio.id)), std::nullopt);
    // Reloaded so the copy edited next carries "completado"; the earlier copy still says
    // "pendiente" and saving it would send the old state.
    cargar(*h, negocio.id);
    ErpRecordatorio editado = h->recordatorios()[0];
    // The customer is left alone on purpose: only the links reset here may be cleared.
    editado.idGrupo.reset();
    editado.idProveedor.reset();
    editado.idPagoHabitual.reset();
    editado.descripcion.reset();
    editado.horaLimite.reset();
    editado.montoSugerido = 0.01;
    ASSERT_EQ(esperar(h->guardarRecordatorio(editado)), std::nullopt);
    const ErpRecordatorio& tras = h->recordatorios()[0];
    EXPECT_EQ(tras.idGrupo, std::nullopt);
    // The names have to go with their ids, or the list would show a group or supplier that is no
    // longer linked.
    EXPECT_EQ(tras.nombreGrupo, std::nullopt);
    EXPECT_EQ(tras.nombreProveedor, std::nullopt);
    EXPECT_EQ(tras.nombrePagoHabitual, std::nullopt);
    EXPECT_EQ(tras.descripcion, std::nullopt);
    EXPECT_EQ(tras.horaLimite, std::nullopt);
    EXPECT_EQ(tras.idCliente, cliente);
    EXPECT_EQ(tras.nombreCliente, QStringLiteral("Ana López"));
    EXPECT_EQ(tras.estado, QStringLiteral("completado"));
    EXPECT_EQ(columna(tras.idRecordatorio, "id_proveedor"), "");
    EXPECT_EQ(columna(tras.idRecordatorio, "id_pago_habitual"), "");
    EXPECT_EQ(columna(tras.idRecordatorio, "monto_sugerido"), "0.01");
    // The edit must not wipe the date set by marcarCompletado.
    EXPECT_NE(columna(tras.idRecordatorio, "fecha_completado"), "");
}

TEST_F(ErpRecordatoriosRemoteTest, PosponerEscribeSoloLaFechaYElEstado) {
    auto h = holder();
    ErpRecordatorio r = nuevo(QStringLiteral("Pagar agua"), QDate(2026, 3, 20));
    r.horaLimite = QStringLiteral("18:00");
    r.idGrupo = grupo;
    r.descripcion = QStringLiteral("Recibo bimestral");
    ASSERT_EQ(esperar(h->guardarRecordatorio(r)), std::nullopt);
    const QString id = h->recordatorios()[0].idRecordatorio;
    // Sets the update time far back, so the check at the end can tell that the postpone renewed
    // it.
    pg().exec("update erp_recordatorios set actualizado_en = '2026-01-01T00:00:00Z' where id_recordatorio = $1",
              {s(id)});
    // The whole row as JSON without the three columns that may change. The parentheses matter
    // because columna appends a cast to text, which would otherwise bind to the last key alone.
    const std::string resto = "(to_jsonb(erp_recordatorios) - 'fecha_limite' - 'estado' - 'actualizado_en')";
    const std::string antes = columna(id, resto);

    // 23:30 is late enough that in a zone an hour or more behind UTC a conversion would store
    // April 3.
    ASSERT_EQ(esperar(h->posponerRecordatorio(id, QDateTime(QDate(2026, 4, 2), QTime(23, 30)), negocio.id)),
              std::nullopt);
    EXPECT_EQ(columna(id, "fecha_limite"), "2026-04-02");
    EXPECT_EQ(columna(id, "estado"), "pospuesto");
    EXPECT_EQ(columna(id, "hora_limite"), "18:00:00");
    // Equal text means no other column was touched, including any added to the table later.
    EXPECT_EQ(columna(id, resto), antes);
    // The text no longer starts with the old date, so the update time was written.
    EXPECT_NE(columna(id, "actualizado_en").rfind("2026-01-01", 0), 0u);
    EXPECT_EQ(h->recordatorios()[0].estado, QStringLiteral("pospuesto"));
    // The column reads "18:00:00", but the holder gives the time without seconds.
    EXPECT_EQ(h->recordatorios()[0].horaLimite, QStringLiteral("18:00"));
}

TEST_F(ErpRecordatoriosRemoteTest, ResolverYEliminarYOtroNegocioNoLosVe) {
    auto h = holder();
    // The later date is saved first, so finding "Temprano" at index 0 shows the list is ordered by
    // due date and not by insertion.
    ASSERT_EQ(esperar(h->guardarRecordatorio(nuevo(QStringLiteral("Tarde"), QDate(2026, 5, 1)))), std::nullopt);
    ASSERT_EQ(esperar(h->guardarRecordatorio(nuevo(QStringLiteral("Temprano"), QDate(2026, 3, 1)))), std::nullopt);
    cargar(*h, negocio.id);
    ASSERT_EQ(h->recordatorios().size(), 2u);
    EXPECT_EQ(h->recordatorios()[0].titulo, QStringLiteral("Temprano"));
    const QString temprano = h->recordatorios()[0].idRecordatorio;
    const QString tarde = h->recordatorios()[1].idRecordatorio;

    ASSERT_EQ(esperar(h->marcarCompletado(temprano, negocio.id)), std::nullopt);
    EXPECT_EQ(columna(temprano, "estado"), "completado");
    EXPECT_NE(columna(temprano, "fecha_completado"), "");
    EXPECT_EQ(h->recordatorios()[0].estado, QStringLiteral("completado"));

    // Another business's token neither sees nor deletes them.
    const auto otro = test::createTestBusiness(QStringLiteral("Otro negocio"));
    auto ajeno = std::make_unique<ErpRecordatoriosProvider>(
        std::make_shared<data::ErpRecordatoriosRepositoryImpl>(std::make_shared<data::ErpRecordatoriosRemoteDataSource>(
            test::backendClientFor(test::localPlatform().supabaseUrl.toStdString(), otro.token, 5s))));
    // Passes the first business's id with the other one's token, so a filter on the business alone
    // would let the rows through.
    cargar(*ajeno, negocio.id);
    EXPECT_TRUE(ajeno->recordatorios().empty());
    (void)esperar(ajeno->eliminarRecordatorio(tarde, negocio.id));
    // What the call reported is ignored; what counts is that the row is still there.
    EXPECT_EQ(filas(tarde), 1);

    ASSERT_EQ(esperar(h->eliminarRecordatorio(tarde, negocio.id)), std::nullopt);
    EXPECT_EQ(filas(tarde), 0);
    ASSERT_EQ(h->recordatorios().size(), 1u);
    EXPECT_EQ(h->recordatorios()[0].idRecordatorio, temprano);
}

TEST_F(ErpRecordatoriosRemoteTest, EditarUnoEliminadoEnOtraTerminalFallaYNoTocaLaLista) {
    auto h = holder();
    ASSERT_EQ(esperar(h->guardarRecordatorio(nuevo(QStringLiteral("Licencia"), QDate(2026, 6, 1)))), std::nullopt);
    ErpRecordatorio editado = h->recordatorios()[0];
    // Deleted directly in the database, so the holder still lists the reminder as if another
    // terminal had removed it.
    pg().exec("delete from erp_recordatorios where id_recordatorio = $1", {s(editado.idRecordatorio)});
    editado.titulo = QStringLiteral("Licencia de funcionamiento");
    // An update that matches no row has to be reported as a failure, not taken for a success.
    EXPECT_EQ(esperar(h->guardarRecordatorio(editado)),
              QStringLiteral("El recordatorio ya no existe; pudo haberse eliminado en otra terminal."));
    // The failed edit must not bring the reminder back as a new row.
    EXPECT_EQ(filas(editado.idRecordatorio), 0);
    ASSERT_EQ(h->recordatorios().size(), 1u);
    // The list keeps the old title, so the change was not shown before the save succeeded.
    EXPECT_EQ(h->recordatorios()[0].titulo, QStringLiteral("Licencia"));
}

} // namespace
} // namespace korvel::ui
