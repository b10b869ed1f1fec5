// The meta and vehicle cards against the stand-in over HTTP: the delivery contact completed from the customer
// and address records (a missing record changes nothing), the photo stored with the order and the customer's
// vehicle, an errand link saved alone, and the corrections' dialogs on the real repository: the payment method
// changed on another terminal meanwhile, and a full appointment slot refused inside the dialog.

#include "app/data/datasources/remote/meta_pedido_remote_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/pedidos/widgets/meta/dialogo_cambiar_cita.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_dialogs.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/ventas_stand_in_fixture.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QPromise>
#include <QPushButton>
#include <QTest>

using namespace korvel;
using Json = core::json::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class RedFija : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return true; }
    bool lanActiva() const override { return false; }
    bool conexionEnVivo() const override { return true; }
    void actualizarPendientes() override {}
    void avisarCaidaDeRed(const QString&) override {}
    void reintentoRapido(std::chrono::milliseconds) override {}
};

class MetaPedidoTest : public test::VentasStandInTest {
protected:
    void SetUp() override {
        VentasStandInTest::SetUp();
        auto cliente = std::make_shared<platform::BackendClient>(http, platform().supabaseUrl.toStdString(),
                                                                 platform().supabaseAnonKey.toStdString(),
                                                                 [token = tokenDelDuenio()] { return token; });
        meta = std::make_shared<data::MetaPedidoRemoteDataSource>(cliente);
        data::VentasRepositoryImpl::Colaboradores c;
        c.remoto = remoto;
        c.local = ventasLocal;
        c.red = std::make_shared<RedFija>();
        c.preferences = preferencias;
        repo = std::make_shared<data::VentasRepositoryImpl>(c);
    }

    QString venta(Json extra) {
        const QString id = test::nuevoId();
        extra["id_venta"] = id.toStdString();
        extra["id_negocio"] = idNegocio.toStdString();
        extra["folio"] = "M-1";
        extra["creado_en"] = data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString();
        if (!extra.contains("total")) {
            extra["total"] = 120.50;
        }
        admin->from("ventas").insert(extra).execute();
        return id;
    }
    // A customer this business has served.
    void cliente(const QString& id, const std::string& telefono) {
        admin->from("clientes")
            .insert({{"id", id.toStdString()}, {"nombre_completo", "Carlos Méndez"}, {"telefono", telefono}})
            .execute();
        admin->from("clientes_negocio")
            .insert({{"id_cliente", id.toStdString()}, {"id_negocio", idNegocio.toStdString()}})
            .execute();
    }
    domain::Venta leer(const QString& id) { return repo->getVentaParaEditar(id).venta; }
    Json fila(const QString& id) { return admin->from("ventas").select("*").eq("id_venta", id.toStdString()).single(); }

    std::shared_ptr<data::MetaPedidoRemoteDataSource> meta;
    std::shared_ptr<data::VentasRepositoryImpl> repo;
};

TEST_F(MetaPedidoTest, TheContactIsCompletedFromTheCustomerAndTheAddressAndMissingRecordsChangeNothing) {
    const QString id = test::nuevoId();
    cliente(id, " 33 1234 5678 ");
    const QString& cliente = id;
    const QString direccion = test::nuevoId();
    admin->from("direcciones_cliente")
        .insert({{"id_direccion", direccion.toStdString()},
                 {"id_cliente", cliente.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"calle_numero", "Av. Juárez 10"},
                 {"nombre_destinatario", " Ana López "},
                 {"telefono_destinatario", "3311112222"}})
        .execute();

    domain::Venta v;
    v.idVenta = test::nuevoId();
    v.idCliente = cliente;
    auto c = meta->resolverContactoEntrega(v);
    EXPECT_EQ(c.telCliente, u"33 1234 5678"_s);
    EXPECT_EQ(c.nomRecibe, std::nullopt);

    v.idCliente.reset();
    v.idDireccion = direccion;
    v.nombreDestinatario = u"Pedro"_s;
    c = meta->resolverContactoEntrega(v);
    EXPECT_EQ(c.telCliente, u"33 1234 5678"_s) << "through the address's customer";
    EXPECT_EQ(c.nomRecibe, u"Pedro"_s) << "the order's own receiver stays";
    EXPECT_EQ(c.telRecibe, u"3311112222"_s);

    // Records that do not exist: what the order carries.
    domain::Venta sinRegistros;
    sinRegistros.idCliente = test::nuevoId();
    sinRegistros.idDireccion = test::nuevoId();
    sinRegistros.telefonoDestinatario = u" 3399 "_s;
    c = meta->resolverContactoEntrega(sinRegistros);
    EXPECT_EQ(c, (domain::ContactoEntrega{std::nullopt, std::nullopt, u"3399"_s}));
}

TEST_F(MetaPedidoTest, APhotoLandsInTheOrdersSnapshotAndTheCustomersVehicle) {
    const QString cliente = test::nuevoId();
    this->cliente(cliente, "3312345678");
    const QString vehiculo = test::nuevoId();
    admin->from("cliente_vehiculos")
        .insert({{"id", vehiculo.toStdString()},
                 {"id_cliente", cliente.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"marca_modelo", "X-Trail"}})
        .execute();
    const QString sinSnapshot = venta(Json::object());
    meta->guardarFotoEnVenta(leer(sinSnapshot), u"http://127.0.0.1/f1.jpg"_s);
    EXPECT_EQ(fila(sinSnapshot)["vehiculo_snapshot"], (Json{{"foto_url", "http://127.0.0.1/f1.jpg"}}));

    const QString conSnapshot = venta(
        {{"vehiculo_snapshot", {{"marca_modelo", "Nissan X-Trail"}, {"foto_url", "http://127.0.0.1/vieja.jpg"}}}});
    meta->guardarFotoEnVenta(leer(conSnapshot), u"http://127.0.0.1/f2.jpg"_s);
    const Json guardado = fila(conSnapshot)["vehiculo_snapshot"];
    EXPECT_EQ(guardado.size(), 2u) << guardado.dump();
    EXPECT_EQ(guardado["marca_modelo"], "Nissan X-Trail") << "the other keys stay";
    EXPECT_EQ(guardado["foto_url"], "http://127.0.0.1/f2.jpg");
    meta->guardarFotoEnVehiculo(vehiculo, u"http://127.0.0.1/f2.jpg"_s);
    EXPECT_EQ(admin->from("cliente_vehiculos").select("foto_url").eq("id", vehiculo.toStdString()).single()["foto_url"],
              "http://127.0.0.1/f2.jpg");
}

TEST_F(MetaPedidoTest, AnErrandLinkIsSavedAloneAndAnEmptyOneClearsIt) {
    const QString id = venta({{"origen_venta", "mandado"}, {"link_destino", "https://maps.app.goo.gl/d"}});
    repo->actualizarLinksMandado(id, std::nullopt, u"https://maps.app.goo.gl/o"_s);
    EXPECT_EQ(fila(id)["link_origen"], "https://maps.app.goo.gl/o");
    EXPECT_EQ(fila(id)["link_destino"], "https://maps.app.goo.gl/d");
    repo->actualizarLinksMandado(id, QString(), std::nullopt);
    EXPECT_EQ(fila(id)["link_destino"], "");
    EXPECT_EQ(fila(id)["link_origen"], "https://maps.app.goo.gl/o");
}

// The dialogs over the real repository.
class MetaDialogosTest : public MetaPedidoTest {
protected:
    void SetUp() override {
        MetaPedidoTest::SetUp();
        ventana.resize(800, 600);
        ventana.show();
        s.rol = [] { return domain::UserRole::cajero; };
        s.cambiarMetodoPago = [this](const domain::Venta& v, domain::MetodoPago m) {
            auto promesa = std::make_shared<QPromise<std::optional<QString>>>();
            promesa->start();
            ui::enSegundoPlano(
                qApp, [r = repo, v, m] { r->actualizarMetodoPagoVenta(v.idVenta, m, v.metodoPago); },
                [promesa](const ui::Resultado<std::monostate>& r) {
                    promesa->addResult(r.ok() ? std::optional<QString>() : std::optional(r.error));
                    promesa->finish();
                });
            return promesa->future();
        };
        s.reprogramarCita = [this](const QString& negocio, const QString& id, const QDateTime& cuando) {
            repo->reprogramarCita(negocio, id, cuando);
        };
        s.registrarEvento = [this](const ui::RegistroActividadProvider::Evento& e) { eventos.push_back(e); };
    }
    QStringList avisos() const {
        QStringList t;
        for (auto* b : ventana.findChildren<ui::SnackBar*>()) {
            t << b->text();
        }
        return t;
    }
    static void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    QWidget ventana;
    ui::MetaDialogosServicios s;
    std::vector<ui::RegistroActividadProvider::Evento> eventos;
};

TEST_F(MetaDialogosTest, AMethodChangedOnAnotherTerminalIsNotOverwritten) {
    const QString id = venta({{"metodo_pago", "efectivo"}, {"estado_venta", "Pagada"}, {"monto_pagado", 120.50}});
    const domain::Venta mostrada = leer(id);
    // Another terminal corrects it first.
    repo->actualizarMetodoPagoVenta(id, domain::MetodoPago::transferencia, domain::MetodoPago::efectivo);
    int recargas = 0;
    auto* d = ui::MetaDialogs::cambiarMetodoPago(
        &ventana, [&] { ++recargas; }, mostrada, s);
    ASSERT_NE(d, nullptr);
    clic(d->tile(domain::MetodoPago::tarjeta));
    clic(d->confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return avisos().contains(ui::MetaDialogs::kOtraTerminal); }, 10s));
    EXPECT_EQ(fila(id)["metodo_pago"], "transferencia");
    EXPECT_EQ(recargas, 0);
    EXPECT_TRUE(eventos.empty());

    // Opened again from the current order: it changes, once, with its trace.
    auto* otra = ui::MetaDialogs::cambiarMetodoPago(
        &ventana, [&] { ++recargas; }, leer(id), s);
    clic(otra->tile(domain::MetodoPago::tarjeta));
    clic(otra->confirmar());
    ASSERT_TRUE(test::waitUntil([&] { return recargas == 1; }, 10s));
    EXPECT_EQ(fila(id)["metodo_pago"], "tarjeta");
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].detallesJson["metodo_anterior"], "transferencia");
}

TEST_F(MetaDialogosTest, AFullSlotIsRefusedInsideTheDialogAndAnotherTimeIsTaken) {
    admin->from("negocios").update({{"capacidad_simultanea_reserva", 1}}).eq("id", idNegocio.toStdString()).execute();
    const QDate dia = QDate::currentDate().addDays(3);
    const QString ocupada = venta({{"tipo_entrega", "agendar"}});
    admin->from("citas_agenda")
        .insert({{"id_venta", ocupada.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"fecha_servicio", dia.toString(Qt::ISODate).toStdString()},
                 {"hora_servicio", "09:00:00"}})
        .execute();
    const QString id = venta({{"tipo_entrega", "agendar"}});
    admin->from("citas_agenda")
        .insert({{"id_venta", id.toStdString()},
                 {"id_negocio", idNegocio.toStdString()},
                 {"fecha_servicio", dia.toString(Qt::ISODate).toStdString()},
                 {"hora_servicio", "11:00:00"}})
        .execute();
    std::optional<std::optional<bool>> resultado;
    auto* d = ui::DialogoCambiarCita::mostrar(&ventana, leer(id), s, [&](std::optional<bool> r) { resultado = r; });
    d->setFecha(dia);
    d->setHora(QTime(9, 0));
    clic(d->guardar());
    ASSERT_TRUE(test::waitUntil([&] { return !d->guardando() && !d->error().isEmpty(); }, 10s));
    EXPECT_EQ(d->error(), ui::DialogoCambiarCita::kSinCupo);
    EXPECT_EQ(
        admin->from("citas_agenda").select("hora_servicio").eq("id_venta", id.toStdString()).single()["hora_servicio"],
        "11:00:00")
        << "the refused change left the appointment";
    d->setHora(QTime(10, 15));
    clic(d->guardar());
    ASSERT_TRUE(test::waitUntil([&] { return resultado.has_value(); }, 10s));
    EXPECT_EQ(*resultado, true);
    EXPECT_EQ(
        admin->from("citas_agenda").select("hora_servicio").eq("id_venta", id.toStdString()).single()["hora_servicio"],
        "10:15:00");
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].tipoEvento, u"modificacion_pedido"_s);
}

} // namespace
