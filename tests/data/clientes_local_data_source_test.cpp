/*
 * Drives the local customer cache through its public calls and checks the rows it leaves in the
 * store. A customer row has to exist before addresses and vehicles can hang from it; lookups,
 * merges and purges then work on those same rows. Ids that start with OFF-CLI-, OFF-DIR- or
 * OFF-VEH- mark entries created on the device, and much of what is checked is how these survive
 * data from the backend. The clock stands still, so dates compare exactly, and the purge tests
 * write rows straight into the collection to choose counters and dates themselves.
 */
#include "local_store_fixture.h"

#include "app/core/utils/clock.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"

#include <limits>

namespace korvel::test {
namespace {

using data::ClienteFrecuenteCache;
using data::ClientesLocalDataSource;
using domain::Cliente;

// The phone is the spaced text whatever the caller passes, so a row or customer showing 5512345678
// must have got it from the separate key argument of upsertCliente.
Cliente cliente(const QString& id, const QString& nombre = QStringLiteral("Ana"),
                std::optional<QString> email = std::nullopt) {
    return {id, nombre, QStringLiteral("55 1234 5678"), email, false, 12.5};
}

// idCliente stays unset, so a check that reads the owner back proves that the cache filled it in.
domain::DireccionCliente direccion(const QString& id, bool predeterminada = false) {
    domain::DireccionCliente d;
    d.id = id;
    d.calleNumero = QStringLiteral("Reforma 1");
    d.colonia = QStringLiteral("Centro");
    d.esPredeterminada = predeterminada;
    return d;
}

// No creation date is set here; the test on addresses and vehicles expects to read the fixed
// clock's instant back.
domain::ClienteVehiculo vehiculo(const QString& id) {
    domain::ClienteVehiculo v;
    v.id = id;
    v.marcaModelo = QStringLiteral("Aveo");
    v.color = QStringLiteral("Rojo");
    v.tipoTamano = QStringLiteral("sedan");
    return v;
}

class ClientesLocalTest : public LocalStoreTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the data source is built on the store() it
        // provides.
        LocalStoreTest::SetUp();
        _clientes = std::make_unique<ClientesLocalDataSource>(store());
    }
    // value() throws when the row is missing, so a lost row stops the test here instead of passing
    // for an empty one.
    ClienteFrecuenteCache fila(const QString& id) { return _clientes->getCachePorId(id).value(); }

    // Being a member, the clock is fixed before SetUp runs and until the fixture is destroyed, so
    // every Clock::now() in a test gives the same instant.
    core::ScopedFixedClock _clock{QDateTime(QDate(2025, 3, 2), QTime(12, 0), Qt::UTC)};
    std::unique_ptr<ClientesLocalDataSource> _clientes;
};

TEST_F(ClientesLocalTest, UpsertCountsUsesAndRefreshesWithoutLosingData) {
    // A customer without an id is ignored, even with a usable phone: the search by that phone
    // finds nothing.
    _clientes->upsertCliente(cliente(""), false, "5512345678");
    EXPECT_FALSE(_clientes->buscarPorTelefono("5512345678"));

    // The first save creates the row with one use. An empty phone key is accepted and stored as
    // empty.
    _clientes->upsertCliente(cliente("c1", "Ana", QStringLiteral("ana@x.mx")), false, "");
    EXPECT_EQ(fila("c1").frecuenciaUso, 1);
    EXPECT_EQ(fila("c1").telefonoNormalizado, QString());
    _clientes->upsertCliente(cliente("c1", "  ", std::nullopt), false, "5512345678");
    const auto row = fila("c1");
    EXPECT_EQ(row.frecuenciaUso, 2);
    EXPECT_EQ(row.telefonoNormalizado, QStringLiteral("5512345678"));
    EXPECT_EQ(row.nombreCompleto, QStringLiteral("Ana"));
    EXPECT_EQ(row.email, QStringLiteral("ana@x.mx"));
    // The customer read back carries the phone key, not the typed text.
    EXPECT_EQ(_clientes->buscarPorTelefono("5512345678")->telefono, QStringLiteral("5512345678"));
    // Rows may be stored without a phone, so an empty key must match nothing instead of picking
    // one of them.
    EXPECT_FALSE(_clientes->buscarPorTelefono(""));
}

TEST_F(ClientesLocalTest, PhoneMatchesMoveOrRefreshRowsByWhoAsks) {
    // The boolean says whether the customer was created on the device. It decides which side keeps
    // its id when the phone already belongs to a row with another id.
    _clientes->upsertCliente(cliente("OFF-CLI-1", "Provisional"), true, "5511111111");
    _clientes->upsertDireccion("OFF-CLI-1", direccion("OFF-DIR-1"), true);

    // A provisional customer with that phone refreshes the row, which keeps its id and name.
    Cliente otro = cliente("OFF-CLI-2", "Otro nombre");
    // The blocked flag differs from the stored one, to show that the refresh does update this
    // field although it leaves the name alone.
    otro.bloqueado = true;
    _clientes->upsertCliente(otro, true, "5511111111");
    EXPECT_FALSE(_clientes->getCachePorId("OFF-CLI-2"));
    EXPECT_EQ(fila("OFF-CLI-1").nombreCompleto, QStringLiteral("Provisional"));
    EXPECT_TRUE(fila("OFF-CLI-1").bloqueado);

    // The backend's customer for that phone takes the row over.
    _clientes->upsertCliente(cliente("real"), false, "5511111111");
    EXPECT_FALSE(_clientes->getCachePorId("OFF-CLI-1"));
    const auto real = fila("real");
    // Three saves reached this row: the creation, the second provisional customer and the takeover
    // by the real one. The counter follows the row through the change of id, and adding an address
    // does not raise it.
    EXPECT_EQ(real.frecuenciaUso, 3);
    EXPECT_FALSE(real.esProvisionalOffline);
    ASSERT_EQ(real.direcciones.size(), 1u);
    EXPECT_EQ(real.direcciones[0].id, QStringLiteral("OFF-DIR-1"));
}

TEST_F(ClientesLocalTest, AddressesAndVehiclesKeepProvisionalEntries) {
    // An address for an unknown customer is dropped; it does not create a row for its owner.
    _clientes->upsertDireccion("sin-fila", direccion("d0"));
    EXPECT_TRUE(_clientes->getDirecciones("sin-fila").empty());

    _clientes->upsertCliente(cliente("c1"), false, "5512345678");
    _clientes->upsertDireccion("c1", direccion("d1", false));
    _clientes->upsertDireccion("c1", direccion("d2", false));
    _clientes->upsertDireccion("c1", direccion("OFF-DIR-9"), true);
    auto direcciones = _clientes->getDirecciones("c1");
    ASSERT_EQ(direcciones.size(), 3u);
    // All three addresses came in as not default. The first one is promoted so that the customer
    // has a default, and the second is left as it was.
    EXPECT_TRUE(direcciones[0].esPredeterminada);
    EXPECT_FALSE(direcciones[1].esPredeterminada);
    EXPECT_EQ(direcciones[2].idCliente, QStringLiteral("c1"));
    EXPECT_EQ(_clientes->getDireccionPorId("c1", "d2")->id, QStringLiteral("d2"));

    // The backend's list drops d1 and d2 but never the provisional address.
    _clientes->saveDirecciones("c1", {direccion("d3")});
    direcciones = _clientes->getDirecciones("c1");
    // The backend's entries come first and the provisional ones follow, which the index checks
    // below rely on.
    ASSERT_EQ(direcciones.size(), 2u);
    EXPECT_EQ(direcciones[0].id, QStringLiteral("d3"));
    EXPECT_EQ(direcciones[1].id, QStringLiteral("OFF-DIR-9"));
    // An empty list is a real answer, not a missing one: d3 goes and OFF-DIR-9 is the one address
    // left.
    _clientes->saveDirecciones("c1", {});
    EXPECT_EQ(_clientes->getDirecciones("c1").size(), 1u);

    auto v = vehiculo("OFF-VEH-1");
    v.clasificacionesPorNegocio = {{"n1", "suv"}};
    v.fotoUrl = QStringLiteral("https://foto");
    _clientes->upsertVehiculo("c1", v, true);
    // As with addresses, the backend's list replaces the ordinary vehicles and the provisional one
    // is put after them, at index 1.
    _clientes->saveVehiculos("c1", {vehiculo("real-1")});
    const auto vehiculos = _clientes->getVehiculos("c1");
    ASSERT_EQ(vehiculos.size(), 2u);
    EXPECT_EQ(vehiculos[1].id, QStringLiteral("OFF-VEH-1"));
    EXPECT_EQ(vehiculos[1].clasificacionesPorNegocio.value("n1"), QStringLiteral("suv"));
    // The classifications survive storage but the photo link does not: it was set above and reads
    // back as absent.
    EXPECT_FALSE(vehiculos[1].fotoUrl);
    EXPECT_EQ(vehiculos[1].creadoEn, core::Clock::now());
}

TEST_F(ClientesLocalTest, UnreadableClassificationsReadAsNone) {
    struct Case {
        QString stored;
        QMap<QString, QString> expected;
    };
    // Text that is not a JSON object gives an empty map and no error. In an object each value
    // becomes text, so null reads as "null" and the number 3 as "3".
    const Case cases[] = {
        {QStringLiteral("[1]"), {}},
        {QStringLiteral("no es json"), {}},
        {QStringLiteral(R"({"n1": null, "n2": 3})"), {{"n1", "null"}, {"n2", "3"}}},
    };
    for (const auto& c : cases) {
        ClienteFrecuenteCache row;
        row.idCliente = QStringLiteral("c");
        data::VehiculoClienteEmbebido v;
        v.id = QStringLiteral("v");
        v.clasificacionesJson = c.stored;
        row.vehiculos = {v};
        // The row goes straight into the collection, because upsertVehiculo takes a map and could
        // not store malformed text. The vehicle itself must still be returned when its
        // classifications are unreadable.
        platform::LocalCollection<ClienteFrecuenteCache>(store()).put(row);
        const auto vehiculos = _clientes->getVehiculos("c");
        ASSERT_EQ(vehiculos.size(), 1u) << c.stored.toStdString();
        EXPECT_EQ(vehiculos[0].clasificacionesPorNegocio, c.expected) << c.stored.toStdString();
    }
}

TEST_F(ClientesLocalTest, MergeCarriesTheProvisionalRowIntoTheRealOne) {
    _clientes->upsertCliente(cliente("OFF-CLI-1"), true, "5511111111");
    _clientes->upsertDireccion("OFF-CLI-1", direccion("OFF-DIR-1"), true);
    // This address is in both rows, provisional here and ordinary in the real one, so the merge
    // has to settle a duplicate.
    _clientes->upsertDireccion("OFF-CLI-1", direccion("d-compartida"), true);
    _clientes->upsertCliente(cliente("real", "Real", QStringLiteral("real@x.mx")), false, "");
    _clientes->upsertDireccion("real", direccion("d-compartida"));

    _clientes->reconciliarClienteProvisional(cliente("real", "Real", std::nullopt), "OFF-CLI-1", "");
    EXPECT_FALSE(_clientes->getCachePorId("OFF-CLI-1"));
    const auto row = fila("real");
    // Each row had been saved once, so the merged counter is 2.
    EXPECT_EQ(row.frecuenciaUso, 2);
    // When a real row exists its own phone stands: 5511111111 from the provisional row is not
    // copied over the empty key. The email also stays, although the merged customer came without
    // one.
    EXPECT_EQ(row.telefonoNormalizado, QString());
    EXPECT_EQ(row.email, QStringLiteral("real@x.mx"));
    // Two addresses and not three: the shared id appears once, in the real row's version, and the
    // provisional row adds just the one that was missing.
    ASSERT_EQ(row.direcciones.size(), 2u);
    EXPECT_FALSE(row.direcciones[0].esProvisionalOffline);
    EXPECT_EQ(row.direcciones[1].id, QStringLiteral("OFF-DIR-1"));
    EXPECT_TRUE(row.direcciones[1].esProvisionalOffline);

    // Only the provisional row: it moves under the real id with its phone and counter.
    _clientes->upsertCliente(cliente("OFF-CLI-2"), true, "5522222222");
    _clientes->reconciliarClienteProvisional(cliente("real-2"), "OFF-CLI-2", "");
    EXPECT_EQ(fila("real-2").telefonoNormalizado, QStringLiteral("5522222222"));
    EXPECT_EQ(fila("real-2").frecuenciaUso, 1);

    // No row at all.
    _clientes->reconciliarClienteProvisional(cliente("real-3"), "OFF-CLI-3", "5533333333");
    EXPECT_EQ(fila("real-3").frecuenciaUso, 1);

    // The real customer carries the provisional id itself.
    _clientes->upsertCliente(cliente("OFF-CLI-4"), true, "5544444444");
    // Both ids are the same here, so removing the provisional row after the merge would delete the
    // result. The row must stay, lose its provisional flag and count a second use.
    _clientes->reconciliarClienteProvisional(cliente("OFF-CLI-4"), "OFF-CLI-4", "");
    EXPECT_FALSE(fila("OFF-CLI-4").esProvisionalOffline);
    EXPECT_EQ(fila("OFF-CLI-4").frecuenciaUso, 2);
}

TEST_F(ClientesLocalTest, PrefixTestsAreExact) {
    struct Case {
        std::optional<QString> id;
        bool cliente, direccion, vehiculo;
    };
    // The final dash belongs to the prefix and case matters, so OFF-CLI and off-cli-x are ordinary
    // ids. An absent id is not provisional either.
    const Case cases[] = {
        {std::nullopt, false, false, false},
        {QStringLiteral("OFF-CLI-x"), true, false, false},
        {QStringLiteral("OFF-DIR-x"), false, true, false},
        {QStringLiteral("OFF-VEH-x"), false, false, true},
        {QStringLiteral("OFF-CLI"), false, false, false},
        {QStringLiteral("off-cli-x"), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientesLocalDataSource::esIdProvisional(c.id), c.cliente);
        EXPECT_EQ(ClientesLocalDataSource::esDireccionProvisional(c.id), c.direccion);
        EXPECT_EQ(ClientesLocalDataSource::esVehiculoProvisional(c.id), c.vehiculo);
    }
}

// Writes rows directly because upsertCliente starts each counter at one, while the purge order can
// be checked only with chosen counters and dates.
class PurgaClientesTest : public ClientesLocalTest {
protected:
    // `count` ordinary customers "c<i>" used i+1 times, the oldest first.
    void llenar(int count) {
        std::vector<ClienteFrecuenteCache> rows;
        for (int i = 0; i < count; ++i) {
            ClienteFrecuenteCache row;
            row.idCliente = QStringLiteral("c%1").arg(i);
            // Padding to eight digits gives each row its own ten-digit phone: row 0 gets
            // 5500000000 and row 799 gets 5500000799. The purge test names c0 by that first
            // number.
            row.telefonoNormalizado = QStringLiteral("55%1").arg(i, 8, 10, QLatin1Char('0'));
            row.frecuenciaUso = i + 1;
            row.ultimoUso = core::Clock::now().addSecs(i);
            rows.push_back(row);
        }
        platform::LocalCollection<ClienteFrecuenteCache>(store()).putAll(rows);
    }
    bool existe(const QString& id) { return _clientes->getCachePorId(id).has_value(); }
};

TEST_F(PurgaClientesTest, AtTheLimitNothingIsDeleted) {
    // 800 rows is the most the purge leaves untouched; with 801, as in the last test, one row
    // goes.
    llenar(800);
    EXPECT_EQ(_clientes->purgarExcedentesLruLfu(), 0);
}

TEST_F(PurgaClientesTest, DeletesTheLeastUsedButNeverWhatOnlyThisDeviceHolds) {
    llenar(800);
    // Five more rows, least used of all; each protected for another reason except two.
    auto mas = [&](const QString& id, const QString& telefono) {
        ClienteFrecuenteCache row;
        row.idCliente = id;
        row.telefonoNormalizado = telefono;
        row.frecuenciaUso = 0;
        row.ultimoUso = core::Clock::now().addDays(-10);
        return row;
    };
    platform::LocalCollection<ClienteFrecuenteCache> rows(store());
    auto provisional = mas("OFF-CLI-p", "5599999991");
    provisional.esProvisionalOffline = true;
    auto conDireccion = mas("con-direccion", "5599999992");
    conDireccion.direcciones.push_back(data::DireccionClienteEmbebida::fromEntity(direccion("OFF-DIR-7")));
    auto conVehiculo = mas("con-vehiculo", "5599999993");
    // The vehicle's id has no provisional prefix; the second argument marks it, and that mark
    // alone has to protect the customer.
    conVehiculo.vehiculos.push_back(data::VehiculoClienteEmbebido::fromEntity(vehiculo("v-cambiado"), true));
    rows.putAll(std::vector<ClienteFrecuenteCache>{provisional, conDireccion, conVehiculo, mas("viejo-1", ""),
                                                   mas("viejo-2", "")});
    // c0 is named by phone in an unsynchronised queued draft; c1 only in a synchronised one.
    data::VentasLocalDataSource ventas(store());
    ventas.queueVentaNueva(QStringLiteral(R"({"telefonoCliente":"5500000000"})"), "n1", "pendiente");
    ventas.queueVentaNueva(QStringLiteral(R"({"idCliente":"c1"})"), "n1", "enviada");
    // Once synchronised, a draft stops protecting its customer, so c1 can be purged although the
    // queue named it by id.
    ventas.marcarComoSincronizada("enviada");

    // 805 rows: 5 go, least used first.
    EXPECT_EQ(_clientes->purgarExcedentesLruLfu(), 5);
    for (const char* kept : {"OFF-CLI-p", "con-direccion", "con-vehiculo", "c0"}) {
        EXPECT_TRUE(existe(kept)) << kept;
    }
    // The order is viejo-1 and viejo-2 with no uses, then c1, c2 and c3 with 2, 3 and 4. c0 has
    // one use but is skipped for its pending draft, which moves the cut up to c3 and leaves c4 in
    // place.
    for (const char* gone : {"viejo-1", "viejo-2", "c1", "c2", "c3"}) {
        EXPECT_FALSE(existe(gone)) << gone;
    }
    EXPECT_TRUE(existe("c4"));
}

TEST_F(PurgaClientesTest, RowsWithoutCountersGoFirst) {
    llenar(800);
    // The row is written with its id alone, as a record lacking the other fields.
    rawRow("ClienteFrecuenteCache", "idCliente", "sin-contador");
    // A missing counter reads as the lowest 64-bit value, below any real count, and a missing date
    // as the epoch. That puts the row first in line when 801 rows have to become 800.
    EXPECT_EQ(fila("sin-contador").frecuenciaUso, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(fila("sin-contador").ultimoUso.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(_clientes->purgarExcedentesLruLfu(), 1);
    EXPECT_FALSE(existe("sin-contador"));
}

} // namespace
} // namespace korvel::test
