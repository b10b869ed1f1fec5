/*
 * Reads customer and staff credit portfolios from the backend and records payments, vouchers and
 * payroll deductions against them. A payment first becomes a Plan built from a fresh read;
 * ejecutar then runs its steps in a fixed order: debt rows, inserted rows such as the cash
 * movement and ledger entry, and group balances last. Unfinished plans live in _planes and, when
 * there is a _diario, in a journal on the device, so a repeated call resumes the steps not yet
 * confirmed. Step keys and row ids come from the operation id, which is how a repeat recognises
 * its own earlier writes. _mutex guards _planes, while the mutex inside a plan lets one thread at
 * a time run it.
 */
#include "app/data/datasources/remote/creditos_remote_data_source.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/lectura_aparte.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/creditos_cartera.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/data/models/nominas/credito_empleado_model.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/preferences/preferences.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCreditos, "korvel.creditos", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using domain::AbonoCreditoException;
using domain::CreditoCliente;
using json::Json;

namespace {

using Alcance = AbonoCreditoException::Alcance;

// Shared by the whole-portfolio read and the by-phone read, so both hand ventaCreditoAbierta the
// same columns. A field that the ticket mapping starts to need has to be added here to reach both.
const char* const kColumnasVentas = "id_venta, folio, total, monto_pagado, estado_venta, id_cliente, "
                                    "nombre_cliente_mostrador, telefono_cliente, creado_en, metodo_pago, "
                                    "detalles_venta(*, productos(nombre))";
// Total runs of the debt rows that ejecutar allows when other payments keep changing the account:
// the first plan plus three replans. aplicarGrupo doubles it to 8, since a business balance is
// shared by many payments and is contested more often.
constexpr int kIntentos = 4;

std::string s(const QString& text) {
    return text.toStdString();
}

// 23505 is PostgreSQL's unique violation. In the guarded updates it means the step's key is
// already recorded, so callers treat it as an earlier success and not as a failure;
// crearValeCliente also meets it on a taken folio.
bool esConflicto(const std::exception& error) {
    return conCodigo(error, "23505");
}

// Amounts arrive as doubles from different reads, so equality goes through compararMontos and not
// through ==.
bool mismoMonto(double a, double b) {
    return core::compararMontos(a, b) == 0;
}

// A filter value exactly as the backend sent it, so the guard compares with the stored number.
std::string comoLeido(const Json& valor) {
    if (valor.is_null()) {
        return "0";
    }
    // A string value is taken without the quotes that a JSON dump would add, since the filter
    // needs the bare number; a numeric value such as 120.5 is dumped as its text.
    return valor.is_string() ? valor.get<std::string>() : json::dump(valor);
}

QString ahoraLocal() {
    return json::localIso(core::Clock::now());
}

} // namespace

// One payment or voucher, planned once from a fresh read and kept under its operation id until it completes.
struct CreditosRemoteDataSource::Plan {
    // One debt that the payment changes: a ticket in ventas or a voucher in vales_clientes, chosen
    // by esVenta. Everything needed to write it is fixed at planning time, so a retry sends the
    // same values.
    struct Fila {
        bool esVenta = true;
        QString id;
        QString folio;
        double total = 0.0;
        // Paid amount the plan was built on. aplicarFila sends it back as the update's guard, so
        // it must stay the value that was read and not be refreshed on its own.
        Json leido;
        // The resulting paid amount, not an increment. With 100 paid and 50 applied it holds 150,
        // so sending the same update twice cannot add the 50 twice.
        double nuevo = 0.0;
        // The share of the payment that falls on this row, for the result shown to the caller; the
        // update itself writes nuevo.
        double aplicado = 0.0;
        bool liquidado = false;
        bool hecha = false;
        // The write was sent without a known answer, or the row came undone from the journal.
        // aplicarFila has to settle this through the recorded key before it writes again, and
        // algoAplicado counts it as possibly applied.
        bool incierta = false;
        // A ticket paid in part keeps this state.
        QString estadoParcial = QStringLiteral("Pagada");
    };
    // One signed move of a group's balance. A payment of 150 into a chosen group gives two of
    // these: +150 for that group and -150 for the receivables group.
    struct Grupo {
        // Empty: the receivables group of the business, found when the step runs.
        QString idGrupo;
        double cambio = 0.0;
        bool hecho = false;
        bool incierto = false;
        // Stays null until the guarded write in aplicarGrupo has read the balance. That null
        // carries meaning in the journal: an undone step with a value here is loaded as uncertain.
        Json leido;
        double nuevo = 0.0;
    };
    // A row whose id is fixed when planning. It needs no uncertain flag, because inserting it
    // again either creates it or meets its own id as a duplicate, and insertar takes both as done.
    struct Insercion {
        QString tabla;
        Json fila;
        bool hecha = false;
        // Columns dropped on a backend that lacks them (PGRST204 naming one).
        QStringList opcionales;
    };

    // Held by ejecutar while the steps run. A second call for the same payment waits here and then
    // finds terminado set or continues with the steps left over.
    std::mutex ejecutando;
    std::vector<Fila> filas;
    // Voucher first (when lending), then the cash movement, then the ledger entry.
    std::vector<Insercion> inserciones;
    // The voucher row to delete when its cash movement is refused.
    std::optional<QString> valeARevertir;
    // Category the ledger entry needs, looked up when it runs: "ingreso" or "gasto".
    QString categoriaLedger;
    // Kept in the plan because the category and receivables group lookups happen when their step
    // runs, possibly in a later run of the program.
    QString idNegocio;
    // The position in this vector is part of each step's key (id/grupo/0, id/grupo/1). Reordering,
    // inserting or dropping entries between runs would make a resumed step look for the wrong key.
    std::vector<Grupo> grupos;
    domain::AbonoGeneralResultado resultado;
    // Filled just for voucher creation, so that crearValeCliente can return the stored voucher
    // both after a normal run and after a resumed one.
    std::optional<domain::ValeCliente> vale;
    // The voucher row as stored (kept in the journal to give the voucher back on a resumed run).
    Json valeFila;
    // Kind, account or ticket, amount and method: the same payment sent again with a new id.
    QString firma;
    // Not written to the journal: a finished plan is removed from there. It stays in _planes, so a
    // repeat of the call in the same run gets this plan and its result back without touching the
    // backend.
    bool terminado = false;

    // Tells whether a failure may be reported as nothing applied. Uncertain rows and groups count
    // as applied, since a lost answer can hide a successful write. An insertion with an unknown
    // outcome is not visible here; ejecutar handles that case apart, through enParte.
    bool algoAplicado() const {
        for (const auto& fila : filas) {
            if (fila.hecha || fila.incierta) {
                return true;
            }
        }
        for (const auto& insercion : inserciones) {
            if (insercion.hecha) {
                return true;
            }
        }
        for (const auto& grupo : grupos) {
            if (grupo.hecho || grupo.incierto) {
                return true;
            }
        }
        return false;
    }
};

namespace {

using Plan = CreditosRemoteDataSource::Plan;

// The guard of a debt row met a value that is neither what was read nor what this payment writes.
struct OtroEscritor {};

// Whether the step `clave` of a payment already wrote row `idFila` of `tabla`: the backend records the key in
// the same transaction as the new amount, so an equal amount written by another payment never counts.
bool pasoRegistrado(const platform::BackendClient& backend, const char* tabla, const QString& idFila,
                    const QString& clave) {
    // The debt rows of one payment share a single key, so the table and the row id are needed to
    // tell which of them was written.
    const Json filas = backend.from("abonos_credito_aplicados")
                           .select("id_fila")
                           .eq("id_operacion", clave)
                           .eq("tabla", tabla)
                           .eq("id_fila", idFila)
                           .limit(1)
                           .execute();
    return filas.is_array() && !filas.empty();
}

// Writes the planned paid amount of one debt as a compare-and-set. It ends with hecha set, throws
// OtroEscritor when the stored amount is no longer the one the plan was built on, or passes on a
// backend failure after noting in incierta whether the write may have landed.
void aplicarFila(const platform::BackendClient& backend, const QString& clave, Plan::Fila& fila) {
    const char* tabla = fila.esVenta ? "ventas" : "vales_clientes";
    const std::string columna = fila.esVenta ? "id_venta" : "id_vale";
    if (fila.incierta) {
        if (pasoRegistrado(backend, tabla, fila.id, clave)) {
            fila.hecha = true;
            fila.incierta = false;
            return;
        }
        // No key recorded means the earlier try did not land. The write may go ahead only if the
        // amount is still the one read; otherwise another payment came in between and the planned
        // total is stale.
        const Json actual = backend.from(tabla).select("monto_pagado").eq(columna, fila.id).single();
        if (!mismoMonto(json::tolerantNumberOr(actual, "monto_pagado", 0.0),
                        json::tolerantNumber(&fila.leido).value_or(0.0))) {
            throw OtroEscritor{};
        }
        fila.incierta = false;
    }
    Json cambios = Json::object();
    cambios["monto_pagado"] = fila.nuevo;
    // Has to travel in the same update as the amount. pasoRegistrado relies on the key being
    // stored together with the change, so sending it separately would open a gap in which a retry
    // could not recognise its own write.
    cambios["id_operacion_credito"] = s(clave);
    if (fila.esVenta) {
        // A ticket that is not settled takes the state its plan chose: "Pagada" for payments at
        // the till, "pendiente_pago" when the money comes from a payroll deduction.
        cambios["estado_venta"] = fila.liquidado ? "Pagada" : s(fila.estadoParcial);
        cambios["metodo_pago"] = "credito";
        // A settled ticket is closed with the received amount equal to its total and with no
        // change or rounding, so those figures agree with each other whatever number of payments
        // it took.
        if (fila.liquidado) {
            cambios["monto_recibido"] = fila.total;
            cambios["cambio"] = 0.0;
            cambios["redondeo"] = 0.0;
        }
    } else {
        cambios["estado"] = fila.liquidado ? "pagado" : "pendiente";
        cambios["actualizado_en"] = s(ahoraLocal());
    }
    Json cambiadas;
    try {
        // The filter on monto_pagado makes this atomic. If the plan read 100 and another terminal
        // has since written 120, no row matches and the planned 150 cannot overwrite it. Without
        // the filter the other payment would be lost.
        cambiadas = backend.from(tabla)
                        .update(cambios)
                        .eq(columna, fila.id)
                        .eq("monto_pagado", comoLeido(fila.leido))
                        .select(columna)
                        .execute();
    } catch (const std::exception& error) {
        if (esConflicto(error)) {
            fila.hecha = true; // this step's key is already recorded: an earlier try wrote it
            return;
        }
        // Remembered in the plan before the error goes up, so that ejecutar reports a partial
        // payment and the next try looks for the key before writing.
        fila.incierta = resultadoIncierto(error);
        throw;
    }
    // The update asks for the changed rows back, so a non-empty array is the proof that the guard
    // matched and the amount was written.
    if (cambiadas.is_array() && !cambiadas.empty()) {
        fila.hecha = true;
        return;
    }
    // No row changed: the amount moved since it was read, by an earlier try of ours whose answer was lost
    // or by another payment.
    if (pasoRegistrado(backend, tabla, fila.id, clave)) {
        fila.hecha = true;
        return;
    }
    throw OtroEscritor{};
}

// Finds the receivables group by its name, ignoring case: a name containing "cobrar" or "credito"
// qualifies and the first row returned is used. An empty result or an empty id gives nullopt,
// which aplicarGrupo takes as a step with nothing to do.
std::optional<QString> grupoCuentasPorCobrar(const platform::BackendClient& backend, const QString& idNegocio) {
    const auto fila = backend.from("grupos_negocio")
                          .select("id_grupo")
                          .eq("id_negocio", idNegocio)
                          .orFilter("nombre.ilike.*cobrar*,nombre.ilike.*credito*")
                          .limit(1)
                          .execute();
    if (!fila.is_array() || fila.empty()) {
        return std::nullopt;
    }
    const QString id = json::textOr(fila.front(), "id_grupo");
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

// Moves one balance by grupo.cambio under the step's key. The backend procedure is tried first;
// where it does not exist, a read followed by a guarded write is repeated until it wins.
// antesDeEscribir stores the plan in the journal and must run before each write, so that a stop in
// the middle leaves enough behind to resume.
void aplicarGrupo(const platform::BackendClient& backend, const QString& idNegocio, const QString& clave,
                  Plan::Grupo& grupo, const std::function<void()>& antesDeEscribir) {
    if (grupo.idGrupo.isEmpty()) {
        const auto id = grupoCuentasPorCobrar(backend, idNegocio);
        if (!id) {
            grupo.hecho = true; // a business without a receivables group keeps no such balance
            return;
        }
        // Kept in the plan and so in the journal: a retry must address the same group, since its
        // key is looked up together with this row id.
        grupo.idGrupo = *id;
    }
    // An earlier try may have reached the backend before its answer was lost. If the key is
    // recorded the balance already includes this step, and running it again would count the money
    // twice.
    if (grupo.incierto && pasoRegistrado(backend, "grupos_negocio", grupo.idGrupo, clave)) {
        grupo.hecho = true;
        return;
    }
    // The backend moves the balance by the step under its key, bound to the money the operation registered.
    try {
        antesDeEscribir();
        backend.rpc("fn_mover_balance_credito", Json{{"p_id_negocio", s(idNegocio)},
                                                     {"p_id_grupo", s(grupo.idGrupo)},
                                                     {"p_cambio", grupo.cambio},
                                                     {"p_clave", s(clave)}});
        grupo.incierto = false;
        grupo.hecho = true;
        return;
    } catch (const platform::BackendException& error) {
        // PGRST202 is PostgREST's answer for a function it cannot find, so nothing ran and the
        // guarded write below may take over. Other codes come from a call that was attempted and
        // are passed on.
        if (error.code() != u"PGRST202") {
            grupo.incierto = resultadoIncierto(error);
            throw;
        }
    } catch (const std::exception& error) {
        grupo.incierto = resultadoIncierto(error);
        throw;
    }
    // A backend without the procedure: a guarded write of the new balance.
    for (int intento = 0; intento < kIntentos * 2; ++intento) {
        // The balance is a running sum: the key says whether this step is in it, whatever it reads now.
        if (grupo.incierto) {
            if (pasoRegistrado(backend, "grupos_negocio", grupo.idGrupo, clave)) {
                grupo.hecho = true;
                return;
            }
            // The key is not recorded, so the uncertain write did not land and this round may read
            // the balance again and write it.
            grupo.incierto = false;
        }
        const Json actual = backend.from("grupos_negocio").select("balance").eq("id_grupo", grupo.idGrupo).single();
        const Json leido = json::find(actual, "balance") ? actual["balance"] : Json(0);
        const double valor = json::tolerantNumber(&leido).value_or(0.0);
        // Stored before antesDeEscribir runs. With a value here and hecho still false, planDeJson
        // marks the step uncertain after a restart and the key is checked first.
        grupo.leido = leido;
        // The sum is made in whole centavos to keep binary fractions out of it: 100.10 plus 0.20
        // becomes 10010 + 20 = 10030, which is 100.30.
        grupo.nuevo = core::desdeCentavos(core::aCentavos(valor) + core::aCentavos(grupo.cambio));
        antesDeEscribir();
        Json cambiadas;
        try {
            // Writes only if the balance is still the one just read. Unlike a debt row, a balance
            // moved by someone else is no conflict for this payment: the next round adds the same
            // change to the new value.
            cambiadas = backend.from("grupos_negocio")
                            .update({{"balance", grupo.nuevo}, {"id_operacion_credito", s(clave)}})
                            .eq("id_grupo", grupo.idGrupo)
                            .eq("balance", comoLeido(leido))
                            .select("id_grupo")
                            .execute();
        } catch (const std::exception& error) {
            // The step's key is already stored, so an earlier try moved the balance and this one
            // must not add to it.
            if (esConflicto(error)) {
                grupo.hecho = true;
                return;
            }
            grupo.incierto = resultadoIncierto(error);
            throw;
        }
        if (cambiadas.is_array() && !cambiadas.empty()) {
            grupo.hecho = true;
            return;
        }
        // Another payment moved the balance first (a definite "no row changed"): add ours to the new value.
    }
    // Reached after eight rounds in which the balance kept changing. ejecutar reports this as
    // partly applied and keeps the plan, so a later try runs this step again without repeating the
    // payment.
    throw core::InvalidStateError(QStringLiteral("El balance del grupo no pudo actualizarse; vuelve a intentarlo."));
}

// Finds the ledger category for income or expense by name and creates it if the business has none.
// It runs when the ledger row is inserted, not while planning, so a payment that is refused
// creates no category.
std::optional<QString> categoriaLedger(const platform::BackendClient& backend, const QString& idNegocio,
                                       const QString& tipo) {
    try {
        // Any value other than "ingreso" is handled as an expense, both in the names searched and
        // in the category created.
        const bool ingreso = tipo == u"ingreso";
        const auto filas = backend.from("erp_categorias")
                               .select("id_categoria_erp")
                               .eq("id_negocio", idNegocio)
                               .eq("tipo", tipo)
                               .orFilter(ingreso ? "nombre.ilike.*Abono Crédito*,nombre.ilike.*Cobranza*"
                                                 : "nombre.ilike.*prestamo*,nombre.ilike.*Préstamo*")
                               .order("es_sistema", false)
                               .limit(1)
                               .execute();
        if (filas.is_array() && !filas.empty()) {
            return json::textOr(filas.front(), "id_categoria_erp");
        }
        Json nueva = ingreso ? Json{{"id_negocio", s(idNegocio)},
                                    {"nombre", "Abono Crédito"},
                                    {"tipo", "ingreso"},
                                    {"icono", "handCoins"},
                                    {"color", "#10B981"},
                                    {"es_sistema", true},
                                    {"orden", 1},
                                    {"activo", true}}
                             : Json{{"id_negocio", s(idNegocio)},
                                    {"nombre", "Préstamos al Personal"},
                                    {"tipo", "gasto"},
                                    {"icono", "userCheck"},
                                    {"color", "#F59E0B"},
                                    {"orden", 5},
                                    {"activo", true}};
        const Json fila = backend.from("erp_categorias").insert(nueva).select("id_categoria_erp").single();
        return json::textOr(fila, "id_categoria_erp");
    } catch (const std::exception&) {
        // The category only classifies the ledger entry. A failed search or creation therefore
        // yields no category, and insertar writes null instead of holding up a payment whose debts
        // are already written.
        return std::nullopt;
    }
}

// The journal's form of a plan. Whatever was not confirmed done is read back as uncertain: the resumed run
// reads the row first and writes only what is still missing.
Json planAJson(const Plan& plan) {
    // The uncertain flags are left out on purpose of the format: planDeJson derives them from what
    // is not marked done. A field added to Plan that a resumed run needs must be written here and
    // read there.
    Json filas = Json::array();
    for (const auto& f : plan.filas) {
        filas.push_back({{"es_venta", f.esVenta},
                         {"id", s(f.id)},
                         {"folio", s(f.folio)},
                         {"total", f.total},
                         {"leido", f.leido},
                         {"nuevo", f.nuevo},
                         {"aplicado", f.aplicado},
                         {"liquidado", f.liquidado},
                         {"estado_parcial", s(f.estadoParcial)},
                         {"hecha", f.hecha}});
    }
    Json inserciones = Json::array();
    for (const auto& i : plan.inserciones) {
        Json opcionales = Json::array();
        for (const auto& o : i.opcionales) {
            opcionales.push_back(s(o));
        }
        inserciones.push_back(
            {{"tabla", s(i.tabla)}, {"fila", i.fila}, {"hecha", i.hecha}, {"opcionales", opcionales}});
    }
    Json grupos = Json::array();
    for (const auto& g : plan.grupos) {
        grupos.push_back({{"id_grupo", s(g.idGrupo)},
                          {"cambio", g.cambio},
                          {"hecho", g.hecho},
                          {"leido", g.leido},
                          {"nuevo", g.nuevo}});
    }
    // Neither terminado nor the mutex is stored. An entry exists for unfinished work, and ejecutar
    // removes it when the last step is done.
    return {{"firma", s(plan.firma)},
            {"id_negocio", s(plan.idNegocio)},
            {"categoria_ledger", s(plan.categoriaLedger)},
            {"vale_a_revertir", plan.valeARevertir ? Json(s(*plan.valeARevertir)) : Json(nullptr)},
            {"vale", plan.valeFila},
            {"filas", filas},
            {"inserciones", inserciones},
            {"grupos", grupos},
            {"impactos", plan.resultado.ticketsRelacionadosJson()},
            {"impactos_vales", [&] {
                 Json vales = Json::array();
                 for (const auto& i : plan.resultado.impactos) {
                     if (!i.esVenta) {
                         vales.push_back(i.toTicketJson());
                     }
                 }
                 return vales;
             }()}};
}

// Rebuilds an unfinished plan from its journal entry. Absent fields take defaults, so an entry
// without some key still loads; text that cannot be parsed or mapped throws, and recuperar turns
// that into no plan.
std::shared_ptr<Plan> planDeJson(const Json& j) {
    auto plan = std::make_shared<Plan>();
    plan->firma = json::textOr(j, "firma");
    plan->idNegocio = json::textOr(j, "id_negocio");
    plan->categoriaLedger = json::textOr(j, "categoria_ledger");
    const QString vale = json::textOr(j, "vale_a_revertir");
    if (!vale.isEmpty()) {
        plan->valeARevertir = vale;
    }
    if (const Json* fila = json::find(j, "vale"); fila && fila->is_object()) {
        plan->valeFila = *fila;
        // The voucher is rebuilt from its stored row, so a resumed crearValeCliente returns it
        // without another read.
        plan->vale = domain::ValeCliente::fromMap(*fila);
    }
    if (const Json* filas = json::optArray(j, "filas")) {
        for (const auto& f : *filas) {
            Plan::Fila fila;
            fila.esVenta = json::flagOr(f, "es_venta", true);
            fila.id = json::textOr(f, "id");
            fila.folio = json::textOr(f, "folio");
            fila.total = json::tolerantNumberOr(f, "total", 0.0);
            // A missing value becomes 0, the same stand taken when a ticket is planned without a
            // paid amount, so the guard compares with an unpaid debt.
            fila.leido = json::find(f, "leido") ? f["leido"] : Json(0);
            fila.nuevo = json::tolerantNumberOr(f, "nuevo", 0.0);
            fila.aplicado = json::tolerantNumberOr(f, "aplicado", 0.0);
            fila.liquidado = json::flagOr(f, "liquidado");
            fila.estadoParcial = json::textOr(f, "estado_parcial", QStringLiteral("Pagada"));
            fila.hecha = json::flagOr(f, "hecha");
            fila.incierta = !fila.hecha;
            plan->filas.push_back(std::move(fila));
        }
    }
    if (const Json* inserciones = json::optArray(j, "inserciones")) {
        for (const auto& i : *inserciones) {
            Plan::Insercion insercion;
            insercion.tabla = json::textOr(i, "tabla");
            insercion.fila = json::find(i, "fila") ? i["fila"] : Json::object();
            insercion.hecha = json::flagOr(i, "hecha");
            if (const Json* opcionales = json::optArray(i, "opcionales")) {
                for (const auto& o : *opcionales) {
                    insercion.opcionales << QString::fromStdString(o.is_string() ? o.get<std::string>() : "");
                }
            }
            plan->inserciones.push_back(std::move(insercion));
        }
    }
    if (const Json* grupos = json::optArray(j, "grupos")) {
        for (const auto& g : *grupos) {
            Plan::Grupo grupo;
            grupo.idGrupo = json::textOr(g, "id_grupo");
            grupo.cambio = json::tolerantNumberOr(g, "cambio", 0.0);
            grupo.hecho = json::flagOr(g, "hecho");
            grupo.leido = json::find(g, "leido") ? g["leido"] : Json(nullptr);
            grupo.nuevo = json::tolerantNumberOr(g, "nuevo", 0.0);
            // A balance read and about to be written when the run stopped: maybe written.
            grupo.incierto = !grupo.hecho && !grupo.leido.is_null();
            plan->grupos.push_back(std::move(grupo));
        }
    }
    // Both lists go into the same vector, so a resumed result shows the entries of impactos first
    // and those of impactos_vales after them, whatever the order in which the payment was spread.
    for (const char* clave : {"impactos", "impactos_vales"}) {
        if (const Json* impactos = json::optArray(j, clave)) {
            for (const auto& t : *impactos) {
                plan->resultado.impactos.push_back(
                    {json::textOr(t, "id_venta"), json::textOr(t, "folio"), json::textOr(t, "tipo") != u"vale",
                     json::tolerantNumberOr(t, "monto_abonado", 0.0), json::flagOr(t, "liquidado")});
            }
        }
    }
    return plan;
}

// Describes a payment without its operation id, so recuperar can match one that was left
// unfinished and is sent again under a new id. An account payment gives, for example,
// cuenta|n1|cli_7|150.00|efectivo. The amount is rounded to the centavo and printed with two
// decimals, so 150 and 150.0 give the same text. Changing the format would stop entries already in
// the journal from matching.
QString firmaAbono(const char* tipo, const QString& clave, const QString& idNegocio, double monto,
                   const QString& metodo) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(QString::fromLatin1(tipo), idNegocio, clave, QString::number(core::alCentavo(monto), 'f', 2), metodo);
}

// Inserts one planned row and marks it done. A duplicate id counts as success, and columns that
// the backend does not know are dropped if the plan listed them as optional; any other failure
// goes up to ejecutar.
void insertar(const platform::BackendClient& backend, Plan& plan, Plan::Insercion& insercion) {
    // The category is filled in here for a ledger row that has none yet, and written into the
    // planned row itself so that it reaches the journal with the rest.
    if (insercion.tabla == u"erp_transacciones" && !json::has(insercion.fila, "id_categoria_erp")) {
        const auto categoria = categoriaLedger(backend, plan.idNegocio, plan.categoriaLedger);
        insercion.fila["id_categoria_erp"] = categoria ? Json(s(*categoria)) : Json(nullptr);
    }
    // Columns are dropped from this copy. The planned row keeps them, so a later retry starts
    // again with the full row.
    Json fila = insercion.fila;
    // Three rounds cover the longest optional list in use, which has two columns: the first
    // refusal drops id_venta, the second drops tickets_json and the third insert goes through.
    for (int intento = 0; intento < 3; ++intento) {
        try {
            backend.from(s(insercion.tabla)).insert(fila).execute();
            insercion.hecha = true;
            return;
        } catch (const platform::BackendException& error) {
            if (error.code() == u"23505") {
                insercion.hecha = true; // this operation's row is already there
                return;
            }
            bool quitada = false;
            if (error.code() == u"PGRST204") {
                // The refusal names the unknown column in its message. Only columns that are
                // listed as optional and still present are removed; an unknown required column
                // stays and makes the insert fail.
                for (const auto& columna : insercion.opcionales) {
                    if (error.message().contains(columna) && fila.contains(s(columna))) {
                        fila.erase(s(columna));
                        quitada = true;
                    }
                }
            }
            // Nothing was removed, so the next round would send the same row and meet the same
            // refusal.
            if (!quitada) {
                throw;
            }
        }
    }
    throw core::InvalidStateError(QStringLiteral("No se pudo registrar el movimiento."));
}

// Builds a cash movement whose primary id is the operation id itself. That lets a repeated insert
// meet its own row, and lets ejecutar recognise a finished operation after the plan is gone. The
// amount is positive in both directions; tipo, "entrada" or "salida", says which way the cash
// went.
Json movimientoCaja(const QString& idOperacion, const QString& idCorte, const QString& idNegocio,
                    const QString& idUsuario, double monto, const char* tipo, const QString& concepto,
                    const QString& metodoPago) {
    return Json{{"id_movimiento", s(idOperacion)},
                {"id_corte", s(idCorte)},
                {"id_negocio", s(idNegocio)},
                {"id_usuario", idUsuario.isEmpty() ? Json(nullptr) : Json(s(idUsuario))},
                {"monto", monto},
                {"tipo", tipo},
                {"concepto", s(concepto)},
                {"metodo_pago", s(metodoPago)}};
}

// Builds a ledger entry for income and also for expense, as tipo says. The category is left out
// for insertar to fill in. The date is taken at planning time and kept in the planned row, so an
// entry written by a later retry still carries the moment of the payment.
Json ingresoLedger(const QString& idOperacion, const QString& idNegocio, const QString& idGrupo,
                   const std::optional<QString>& idUsuario, const char* tipo, double monto, const QString& descripcion,
                   const QString& metodoPago, const QStringList& etiquetas) {
    // Derived from the operation id with its own prefix, so a retry produces the same id and the
    // ledger entry is not written twice.
    return Json{{"id_transaccion", s(core::idDerivado({QStringLiteral("erp_transaccion"), idOperacion}))},
                {"id_negocio", s(idNegocio)},
                {"id_grupo", s(idGrupo)},
                {"id_usuario", json::nonEmptyTextOrNull(idUsuario)},
                {"tipo", tipo},
                {"monto", monto},
                {"fecha", s(ahoraLocal())},
                {"descripcion", s(descripcion)},
                {"metodo_pago", s(metodoPago)},
                {"tipo_asignacion", "especifico"},
                {"etiquetas", json::textList(etiquetas)}};
}

// Plans `centavos` over the account's open tickets and vouchers, oldest first, one row each; `alPlanear` sees
// each planned row. Returns the centavos left over.
std::int64_t repartirEnDeudas(const CreditoCliente& cuenta, std::int64_t centavos, Plan& plan,
                              const std::function<void(const Plan::Fila&)>& alPlanear) {
    // Carries the date and open balance that sorting and splitting need but the plan does not
    // keep.
    struct EnCola {
        Plan::Fila fila;
        QDateTime fecha;
        double saldo;
    };
    std::vector<EnCola> cola;
    for (const auto& ticket : cuenta.deudas) {
        // Tickets with nothing left to pay are skipped; planned, they would take an amount of zero
        // and still appear in the result as paid by this payment.
        if (core::compararMontos(ticket.saldoPendiente, 0.0) > 0) {
            Plan::Fila fila;
            fila.esVenta = true;
            fila.id = ticket.idVenta;
            fila.folio = ticket.folio.value_or(QStringLiteral("S/F"));
            fila.total = ticket.total;
            fila.leido = ticket.montoPagado;
            cola.push_back({fila, ticket.creadoEn, ticket.saldoPendiente});
        }
    }
    for (const auto& vale : cuenta.vales) {
        if (vale.esPendiente()) {
            Plan::Fila fila;
            fila.esVenta = false;
            fila.id = vale.idVale;
            fila.folio = vale.folio.value_or(QStringLiteral("S/F"));
            fila.total = vale.monto;
            fila.leido = vale.montoPagado;
            cola.push_back({fila, vale.fecha, vale.saldoPendiente()});
        }
    }
    // The sort is stable and tickets were queued before vouchers, so with equal dates a ticket is
    // paid before a voucher and tickets keep the account's order.
    std::stable_sort(cola.begin(), cola.end(), [](const EnCola& a, const EnCola& b) { return a.fecha < b.fecha; });
    for (auto& deuda : cola) {
        if (centavos <= 0) {
            break;
        }
        // Each debt takes what it needs or what is left, whichever is less. A payment of 250.00
        // over debts of 100.00, 80.00 and 200.00 applies 100.00, 80.00 and 70.00; the third stays
        // open.
        const double aplicado = core::desdeCentavos(std::min(centavos, core::aCentavos(deuda.saldo)));
        const double pagado = json::tolerantNumber(&deuda.fila.leido).value_or(0.0);
        deuda.fila.aplicado = aplicado;
        deuda.fila.liquidado = core::compararMontos(pagado + aplicado, deuda.fila.total) >= 0;
        // A settled debt stores its total exactly instead of the sum, so no fraction of a centavo
        // keeps it open. A partial one is added up in centavos.
        deuda.fila.nuevo = deuda.fila.liquidado
                               ? deuda.fila.total
                               : core::desdeCentavos(core::aCentavos(pagado) + core::aCentavos(aplicado));
        // The caller's result grows in step with the planned rows, in the same order. It describes
        // what the plan will do, so it may be handed out only once ejecutar has finished.
        plan.resultado.impactos.push_back(
            {deuda.fila.id, deuda.fila.folio, deuda.fila.esVenta, aplicado, deuda.fila.liquidado});
        alPlanear(deuda.fila);
        plan.filas.push_back(deuda.fila);
        // Subtracts what was planned for this row, so the money spread over the rows cannot exceed
        // the amount passed in.
        centavos -= core::aCentavos(aplicado);
    }
    // Above zero when the debts were smaller than the payment. The payroll path sends that rest to
    // staff credit; the account payment refuses amounts above the debt beforehand and ignores this
    // value.
    return centavos;
}

// The account of `cliente` in a fresh read of the portfolio; without open debts, an empty one.
CreditoCliente cuentaEnCartera(const std::vector<CreditoCliente>& cartera, const CreditoCliente& cliente) {
    // claveCuenta is the match, so the account passed in must carry the same cli_ or tel_ form of
    // key that the portfolio uses.
    const auto it = std::find_if(cartera.begin(), cartera.end(),
                                 [&](const CreditoCliente& c) { return c.claveCuenta == cliente.claveCuenta; });
    return it != cartera.end()
               ? *it
               : CreditoCliente{cliente.claveCuenta, cliente.idCliente, cliente.clienteNombre, cliente.clienteTelefono};
}

// Turns an absent value and a blank one into the same empty string, so callers need a single
// isEmpty test.
QString trimmedOr(const std::optional<QString>& texto) {
    return texto ? texto->trimmed() : QString();
}

} // namespace

// backend is used without a check and must be set. diario may be null: payments still work, but an
// unfinished one can then be resumed only while this object lives. usuarioSesion may be empty, in
// which case movements without an explicit user are stored with none.
CreditosRemoteDataSource::CreditosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend,
                                                   std::function<QString()> usuarioSesion,
                                                   std::shared_ptr<platform::Preferences> diario)
    : _backend(std::move(backend)), _usuarioSesion(std::move(usuarioSesion)), _diario(std::move(diario)) {
    core::conservarHilo(_lecturaAparte);
}

// The prefix separates journal entries from whatever else the preferences hold. Changing it would
// leave entries already on a device unfound, and their payments could no longer be resumed.
QString CreditosRemoteDataSource::prefijoDiario() {
    return QStringLiteral("creditos/operaciones_pendientes/");
}

// Replaces the journal entry with the plan's current state. It is called before the first step and
// after each confirmed one. A storage failure is logged and not thrown, because stopping a payment
// halfway for it would leave more undone than going on without the entry.
void CreditosRemoteDataSource::anotar(const QString& idOperacion, const Plan& plan) {
    if (!_diario) {
        return;
    }
    try {
        _diario->setString(prefijoDiario() + idOperacion, QString::fromStdString(json::dump(planAJson(plan))));
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] No se pudo anotar la operación:"
                                        << textoError(error);
    }
}

// Called when nothing is left to resume: the plan finished, or it was dropped with nothing
// applied. Removing the entry earlier would lose the record of which steps are still due.
void CreditosRemoteDataSource::olvidar(const QString& idOperacion) {
    if (_diario) {
        _diario->remove(prefijoDiario() + idOperacion);
    }
}

// Looks for an unfinished plan in the journal, first under the id itself and then under any entry
// with the same signature. The id returned can differ from the one asked for, and the caller must
// go on with the returned one, because the rows already written carry it.
std::optional<std::pair<QString, std::shared_ptr<CreditosRemoteDataSource::Plan>>>
CreditosRemoteDataSource::recuperar(const QString& idOperacion, const QString& firma) {
    if (!_diario) {
        return std::nullopt;
    }
    // An entry that cannot be read is logged and treated as absent; it is not deleted.
    auto leer = [&](const QString& id) -> std::shared_ptr<Plan> {
        const auto texto = _diario->getString(prefijoDiario() + id);
        if (!texto) {
            return nullptr;
        }
        try {
            return planDeJson(json::parse(texto->toStdString()));
        } catch (const std::exception& error) {
            qCWarning(lcCreditos).noquote()
                << "[CreditosRemoteDataSource] Operación anotada ilegible:" << textoError(error);
            return nullptr;
        }
    };
    if (auto plan = leer(idOperacion)) {
        return std::pair{idOperacion, plan};
    }
    // Vouchers pass an empty signature, so a new loan does not pick up another loan's plan even
    // when customer and amount are equal; it resumes by its own id alone.
    if (firma.isEmpty()) {
        return std::nullopt;
    }
    // A typical case is a payment cut off by a restart and entered again: the new request has a
    // new id, but kind, business, account, amount and method agree, so it continues the old plan
    // instead of charging the customer a second time.
    for (const QString& clave : _diario->keys()) {
        if (!clave.startsWith(prefijoDiario())) {
            continue;
        }
        const QString id = clave.mid(prefijoDiario().size());
        if (auto plan = leer(id); plan && plan->firma == firma) {
            return std::pair{id, plan};
        }
    }
    return std::nullopt;
}

CreditosRemoteDataSource::~CreditosRemoteDataSource() = default;

// --- portfolio

std::vector<CreditoCliente> CreditosRemoteDataSource::leerCartera(const QString& idNegocio) {
    // Settled tickets are included in this read and sorted out afterwards by ventaCreditoAbierta,
    // since the query filters only on method and cancellation. The rows are moved into
    // agruparCartera at the end and must not be used after that.
    Json ventas = _backend->from("ventas")
                      .select(kColumnasVentas)
                      .eq("id_negocio", idNegocio)
                      .eq("metodo_pago", "credito")
                      .neq("estado_venta", "cancelada")
                      .order("creado_en")
                      .execute();
    const Json filasVales = _backend->from("vales_clientes")
                                .select("*")
                                .eq("id_negocio", idNegocio)
                                .eq("estado", "pendiente")
                                .order("fecha")
                                .execute();
    std::vector<domain::ValeCliente> vales;
    QSet<QString> ids;
    for (const auto& fila : filasVales) {
        auto vale = domain::ValeCliente::fromMap(fila);
        // The entity's own rule is applied on top of the state filter of the query, so a row
        // marked pending that the entity does not count as such stays out.
        if (vale.esPendiente()) {
            if (vale.idCliente && !vale.idCliente->isEmpty()) {
                ids.insert(*vale.idCliente);
            }
            vales.push_back(std::move(vale));
        }
    }
    for (const auto& venta : ventas) {
        // Only customers with an open ticket or voucher are looked up. The set keeps a customer
        // with several debts from being asked for more than once.
        if (ventaCreditoAbierta(venta)) {
            const QString id = json::optTextForm(venta, "id_cliente").value_or(QString());
            if (!id.isEmpty()) {
                ids.insert(id);
            }
        }
    }
    QHash<QString, ClienteRegistradoCartera> registrados;
    // Without ids there is nobody to look up, and the query with an empty list is skipped.
    if (!ids.isEmpty()) {
        try {
            std::vector<platform::PgValue> valores;
            for (const auto& id : ids) {
                valores.emplace_back(id);
            }
            const Json clientes = _backend->from("clientes")
                                      .select("id, nombre_completo, telefono, limite_credito")
                                      .in("id", valores)
                                      .execute();
            for (const auto& cliente : clientes) {
                const QString id = json::textOr(cliente, "id");
                if (!id.isEmpty()) {
                    registrados.insert(id, {json::textOr(cliente, "nombre_completo").trimmed(),
                                            json::textOr(cliente, "telefono"),
                                            json::tolerantNumberOr(cliente, "limite_credito", 0.0)});
                }
            }
        } catch (const std::exception& error) {
            // Names and limits of registered customers are an addition to the debts. If this read
            // fails the portfolio is still returned, built without that data, whereas a failed
            // read of tickets or vouchers goes up to the caller.
            qCWarning(lcCreditos).noquote()
                << "[CreditosRemoteDataSource] Error al consultar clientes registrados:" << textoError(error);
        }
    }
    return agruparCartera(std::move(ventas), vales, registrados);
}

// Logs and rethrows, so the caller can tell a failed read from a business without credit accounts.
std::vector<CreditoCliente> CreditosRemoteDataSource::getCarteraClientes(const QString& idNegocio) {
    try {
        return leerCartera(idNegocio);
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en getCarteraClientes:"
                                        << textoError(error);
        throw;
    }
}

// Builds one customer's account from the phone: registered customer first, then a user profile,
// then the names on tickets and vouchers. It can also write, since a matching profile creates the
// customer in the backend. Failures are logged and give nullopt, the same as no account, while
// getCuentaCredito lets them through.
std::optional<CreditoCliente> CreditosRemoteDataSource::getClienteCreditoPorTelefono(const QString& idNegocio,
                                                                                     const QString& telefono) {
    const auto digitos = domain::telefonoCartera(telefono);
    if (!digitos) {
        return std::nullopt;
    }
    try {
        QString nombre = QStringLiteral("Cliente ") + *digitos;
        // Remembers the placeholder, so the loops below can tell whether a real name has been
        // found and leave it alone if so.
        const QString nombreInicial = nombre;
        std::optional<QString> idCliente;
        std::optional<double> limite;
        // With ten digits or more the stored phone may have a prefix: *5512345678 also finds
        // +525512345678. A shorter number must match exactly, because as an ending it would match
        // strangers.
        const Json clientes = _backend->from("clientes")
                                  .select("id, nombre_completo, telefono, limite_credito")
                                  .filter("telefono", digitos->size() < 10 ? "eq" : "like",
                                          digitos->size() < 10 ? *digitos : QStringLiteral("*") + *digitos)
                                  .limit(1)
                                  .execute();
        if (clientes.is_array() && !clientes.empty()) {
            const Json& cliente = clientes.front();
            idCliente = json::textOr(cliente, "id");
            const QString registrado = json::textOr(cliente, "nombre_completo").trimmed();
            if (!registrado.isEmpty()) {
                nombre = registrado;
            }
            limite = json::tolerantNumberOr(cliente, "limite_credito", 0.0);
        } else {
            // Nobody is registered under this phone. A user profile with it leads to a customer id
            // through the backend procedure. This is optional help: on any failure the id is
            // cleared and the search goes on by phone alone.
            try {
                const Json perfiles = _backend->from("profiles")
                                          .select("id, display_name, telefono")
                                          .orFilter(s(QStringLiteral("telefono.eq.%1,telefono.eq.+52%1").arg(*digitos)))
                                          .limit(1)
                                          .execute();
                if (perfiles.is_array() && !perfiles.empty()) {
                    const QString visible = json::textOr(perfiles.front(), "display_name").trimmed();
                    // "usuario" as a display name, in any case, is treated as no name, so the
                    // placeholder stays and a ticket can still supply a better one.
                    if (!visible.isEmpty() && visible.compare(u"usuario", Qt::CaseInsensitive) != 0) {
                        nombre = visible;
                    }
                    const Json id = _backend->rpc(
                        "fn_get_or_create_cliente",
                        Json{{"p_telefono", s(*digitos)}, {"p_nombre", s(visible)}, {"p_email", nullptr}});
                    if (id.is_string() && !id.get<std::string>().empty()) {
                        idCliente = json::toQString(id.get<std::string>());
                    }
                }
            } catch (const std::exception&) {
                idCliente.reset();
            }
        }
        // With a known customer, tickets stored under the id and tickets that carry just the phone
        // both belong to the account. The same filter is used for vouchers, so both kinds of debt
        // follow one rule.
        const QString filtro = idCliente
                                   ? QStringLiteral("id_cliente.eq.%1,%2")
                                         .arg(*idCliente, filtroTelefono(QStringLiteral("telefono_cliente"), *digitos))
                                   : filtroTelefono(QStringLiteral("telefono_cliente"), *digitos);
        const Json ventas = _backend->from("ventas")
                                .select(kColumnasVentas)
                                .eq("id_negocio", idNegocio)
                                .eq("metodo_pago", "credito")
                                .neq("estado_venta", "cancelada")
                                .orFilter(s(filtro))
                                .order("creado_en")
                                .execute();
        std::vector<domain::DeudaItem> tickets;
        for (const auto& venta : ventas) {
            if (!ventaCreditoAbierta(venta)) {
                continue;
            }
            auto ticket = domain::DeudaItem::fromMap(venta);
            const QString mostrador = ticket.nombreClienteMostrador.value_or(QString()).trimmed();
            // A name typed at the counter replaces the placeholder but not a registered or profile
            // name. The first ticket with a name wins, because after it the name no longer equals
            // the placeholder.
            if (!mostrador.isEmpty() && (nombre == nombreInicial || nombre.isEmpty())) {
                nombre = mostrador;
            }
            tickets.push_back(std::move(ticket));
        }
        const Json filasVales = _backend->from("vales_clientes")
                                    .select("*")
                                    .eq("id_negocio", idNegocio)
                                    .eq("estado", "pendiente")
                                    .orFilter(s(filtro))
                                    .order("fecha")
                                    .execute();
        std::vector<domain::ValeCliente> vales;
        for (const auto& fila : filasVales) {
            auto vale = domain::ValeCliente::fromMap(fila);
            if (vale.esPendiente()) {
                const QString suNombre = vale.nombreCliente.trimmed();
                if (!suNombre.isEmpty() && (nombre == nombreInicial || nombre.isEmpty())) {
                    nombre = suNombre;
                }
                vales.push_back(std::move(vale));
            }
        }
        // A known customer without debts still gets an account, which lets the caller show the
        // limit; nullopt is for a phone with neither customer nor debts.
        if (!idCliente && tickets.empty() && vales.empty()) {
            return std::nullopt;
        }
        CreditoCliente cuenta;
        // These keys must have the form used in the portfolio: a payment later finds the account
        // there by comparing claveCuenta.
        cuenta.claveCuenta = idCliente ? QStringLiteral("cli_") + *idCliente : QStringLiteral("tel_") + *digitos;
        cuenta.idCliente = idCliente;
        cuenta.clienteNombre = nombre;
        cuenta.clienteTelefono = *digitos;
        // totalDeuda and cantidadDeudas count tickets alone; the vouchers travel in their own list
        // and are not added here.
        for (const auto& ticket : tickets) {
            cuenta.totalDeuda += ticket.saldoPendiente;
        }
        cuenta.cantidadDeudas = static_cast<int>(tickets.size());
        // Must be computed before the two lists are moved into the account below.
        cuenta.fechaMasAntigua = fechaMasAntigua(tickets, vales);
        cuenta.deudas = std::move(tickets);
        cuenta.vales = std::move(vales);
        // Set when the customer row was read. A customer id obtained through the profile step has
        // no limit yet, so it stays empty and is not reported as zero.
        cuenta.limiteCredito = idCliente ? limite : std::nullopt;
        return cuenta;
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en getClienteCreditoPorTelefono:"
                                        << textoError(error);
        return std::nullopt;
    }
}

// Finds an account by customer id or phone and picks its debts out of a full portfolio read, so
// the figures are the ones a payment will be checked against. A usable id takes precedence for the
// registered data. It returns nullopt when neither value is usable or when there is no customer
// and no debt; backend errors reach the caller.
std::optional<CreditoCliente> CreditosRemoteDataSource::getCuentaCredito(const QString& idNegocio,
                                                                         const std::optional<QString>& idCliente,
                                                                         const std::optional<QString>& telefono) {
    const QString id = trimmedOr(idCliente);
    const auto digitos = telefono ? domain::telefonoCartera(*telefono) : std::nullopt;
    if (id.isEmpty() && !digitos) {
        return std::nullopt;
    }
    // The registered customer: its limit and name, by id, else by phone (exact under 10 digits).
    std::optional<Json> registrado;
    if (!id.isEmpty()) {
        registrado = _backend->from("clientes")
                         .select("id, nombre_completo, telefono, limite_credito")
                         .eq("id", id)
                         .maybeSingle();
    } else {
        // digitos has a value here: the case without id and without digits returned above.
        const Json filas = _backend->from("clientes")
                               .select("id, nombre_completo, telefono, limite_credito")
                               .filter("telefono", digitos->size() < 10 ? "eq" : "like",
                                       digitos->size() < 10 ? *digitos : QStringLiteral("*") + *digitos)
                               .limit(1)
                               .execute();
        if (filas.is_array() && !filas.empty()) {
            registrado = filas.front();
        }
    }
    const auto cartera = leerCartera(idNegocio);
    QStringList claves;
    // The registered key goes first, so the debts grouped under the customer win. Those grouped
    // under the bare phone are used only if the customer has none in the portfolio.
    if (registrado) {
        claves << QStringLiteral("cli_") + json::textOr(*registrado, "id");
    }
    if (digitos) {
        claves << QStringLiteral("tel_") + *digitos;
    }
    CreditoCliente cuenta;
    bool encontrada = false;
    for (const auto& clave : claves) {
        const auto it = std::find_if(cartera.begin(), cartera.end(),
                                     [&](const CreditoCliente& c) { return c.claveCuenta == clave; });
        if (it != cartera.end()) {
            cuenta = *it;
            encontrada = true;
            break;
        }
    }
    if (!encontrada) {
        // Not in the portfolio means no open debts. A registered customer then gets an empty
        // account with name and limit; without one there is nothing to return.
        if (!registrado) {
            return std::nullopt;
        }
        // claves cannot be empty here, since registrado added its key first.
        cuenta.claveCuenta = claves.front();
        cuenta.fechaMasAntigua = core::Clock::now();
    }
    // Registered data replaces the name taken from the tickets unless it is blank, while the phone
    // is filled in only if the account has none.
    if (registrado) {
        cuenta.idCliente = json::textOr(*registrado, "id");
        const QString nombre = json::textOr(*registrado, "nombre_completo").trimmed();
        if (!nombre.isEmpty()) {
            cuenta.clienteNombre = nombre;
        }
        if (!cuenta.clienteTelefono) {
            cuenta.clienteTelefono = domain::telefonoCartera(json::textOr(*registrado, "telefono"));
        }
        cuenta.limiteCredito = json::tolerantNumberOr(*registrado, "limite_credito", 0.0);
    }
    return cuenta;
}

// Joins cash movements and ledger income that belong to one customer, newest first. Cash movements
// are matched by name or phone in the text; ledger entries also by the tag with the customer id. A
// failed read of the cash movements gives an empty list, while a failed ledger read costs just its
// own entries.
std::vector<domain::TransaccionAbonoCliente>
CreditosRemoteDataSource::getHistorialAbonosCliente(const std::optional<QString>& idCliente, const QString& idNegocio,
                                                    const QString& nombre, const QString& telefono) {
    std::vector<domain::TransaccionAbonoCliente> tomadas;
    try {
        const QString digitos = telefono.trimmed().isEmpty() ? QString() : domain::telefono10(telefono);
        const QString nombreBuscado = nombre.trimmed().toLower();
        // The generic names "deuda general" and "cliente" are not used for matching, because they
        // would pull in other customers' payments. The phone can still match.
        const bool nombreCuenta =
            !nombreBuscado.isEmpty() && nombreBuscado != u"deuda general" && nombreBuscado != u"cliente";
        auto coincide = [&](const QString& texto) {
            const QString minusculas = texto.toLower();
            return (nombreCuenta && minusculas.contains(nombreBuscado)) ||
                   (!digitos.isEmpty() && minusculas.contains(digitos));
        };
        QSet<QString> idsTomados;
        // The limit of 100 is applied to the business's cash entries before matching. In a busy
        // business a customer's older payments can therefore lie outside the list.
        const Json movimientos =
            _backend->from("movimientos_caja")
                .select(
                    "id_movimiento, id_corte, id_negocio, id_usuario, monto, tipo, concepto, metodo_pago, creado_en")
                .eq("id_negocio", idNegocio)
                .eq("tipo", "entrada")
                .order("creado_en", false)
                .limit(100)
                .execute();
        for (const auto& fila : movimientos) {
            const QString id = json::textOr(fila, "id_movimiento");
            if (coincide(json::textOr(fila, "concepto")) && !idsTomados.contains(id)) {
                idsTomados.insert(id);
                tomadas.push_back(domain::TransaccionAbonoCliente::fromMap(fila));
            }
        }
        // Has its own handler so that the payments already collected from the cash movements
        // survive a ledger failure.
        try {
            const Json ingresos =
                _backend->from("erp_transacciones")
                    .select("id_transaccion, id_negocio, tipo, monto, fecha, descripcion, metodo_pago, etiquetas")
                    .eq("id_negocio", idNegocio)
                    .eq("tipo", "ingreso")
                    .order("fecha", false)
                    .limit(100)
                    .execute();
            // Same text that registrarAbonoGeneralCliente writes as a tag: "cliente_" followed by
            // an account key of the form cli_ plus the id. Both sides have to change together.
            const QString etiquetaCliente = QStringLiteral("cliente_cli_") + trimmedOr(idCliente);
            for (const auto& fila : ingresos) {
                // The tag is enough by itself, so an entry is found even if the customer has been
                // renamed since. Entries without it fall back to the text.
                const bool porEtiqueta =
                    !trimmedOr(idCliente).isEmpty() && json::textFormList(fila, "etiquetas").contains(etiquetaCliente);
                if (!porEtiqueta && !coincide(json::textOr(fila, "descripcion"))) {
                    continue;
                }
                const QString id = json::textOr(fila, "id_transaccion");
                if (idsTomados.contains(id)) {
                    continue;
                }
                const double monto = json::tolerantNumberOr(fila, "monto", 0.0);
                // An entry without a readable date counts as made now and so sorts among the
                // newest.
                const auto fecha = json::lenientDateTime(fila, "fecha", true).value_or(core::Clock::now());
                // One payment leaves a cash movement and a ledger entry under different ids. An
                // entry is taken for the same payment if the amounts differ by at most 0.01 and
                // the times by at most 5 whole minutes; the division drops the seconds, so 359
                // seconds still match and 360 do not.
                const bool repetida = std::any_of(tomadas.begin(), tomadas.end(), [&](const auto& otra) {
                    return std::abs(otra.monto - monto) <= 0.01 && std::abs(otra.fecha.secsTo(fecha)) / 60 <= 5;
                });
                if (repetida) {
                    continue;
                }
                domain::TransaccionAbonoCliente entrada;
                entrada.id = id;
                entrada.monto = monto;
                entrada.fecha = fecha;
                entrada.metodoPago = json::textOr(fila, "metodo_pago", QStringLiteral("efectivo"));
                entrada.concepto = json::textOr(fila, "descripcion");
                entrada.cajero.reset();
                idsTomados.insert(id);
                tomadas.push_back(std::move(entrada));
            }
        } catch (const std::exception& error) {
            qCWarning(lcCreditos).noquote()
                << "[CreditosRemoteDataSource] Aviso al consultar erp_transacciones:" << textoError(error);
        }
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en getHistorialAbonosCliente:"
                                        << textoError(error);
        return {};
    }
    // The two sources were appended one after the other, so the joined list has to be sorted
    // again.
    std::stable_sort(tomadas.begin(), tomadas.end(), [](const auto& a, const auto& b) { return a.fecha > b.fecha; });
    return tomadas;
}

// Adds up charges and payments per staff member and lists those in debt first. Members without
// movements stay in the list with zero totals. Errors are logged and rethrown.
std::vector<domain::EmpleadoCartera> CreditosRemoteDataSource::getCarteraEmpleados(const QString& idNegocio) {
    try {
        // The staff and their movements side by side; each movement becomes its entity as its row is read.
        core::LecturaAparte lecturaEmpleados(&_lecturaAparte, [&] {
            return _backend->from("empleados_negocio")
                .select("id, nombre_pos, rol, profiles:id(display_name, telefono)")
                .eq("id_negocio", idNegocio)
                .execute();
        });
        std::vector<CreditoEmpleadoModel> creditos;
        _backend->from("creditos_empleados")
            .select("*")
            .eq("id_negocio", idNegocio)
            .order("fecha", false)
            .forEachRow([&](Json&& fila) { creditos.push_back(CreditoEmpleadoModel::fromMap(fila)); });
        // Collected after the movements have been read, so the two reads overlap; asking for it
        // before that loop would put them one after the other.
        const Json empleados = lecturaEmpleados.valor();
        std::vector<domain::EmpleadoCartera> cartera;
        for (const auto& fila : empleados) {
            domain::EmpleadoCartera entrada;
            entrada.id = json::textOr(fila, "id");
            // Movements are matched by staff id, so a row without one cannot be given any and is
            // left out.
            if (entrada.id.isEmpty()) {
                continue;
            }
            const QString pos = json::textOr(fila, "nombre_pos");
            const Json* perfil = json::joinObject(json::find(fila, "profiles"));
            const QString visible = perfil ? json::textOr(*perfil, "display_name") : QString();
            // The name used at the point of sale wins, then the profile's display name. A name of
            // blanks counts as missing, and the fixed text keeps the entry from being nameless.
            entrada.nombre = !pos.trimmed().isEmpty()       ? pos
                             : !visible.trimmed().isEmpty() ? visible
                                                            : QStringLiteral("Colaborador");
            for (const auto& credito : creditos) {
                if (credito.idEmpleado != entrada.id) {
                    continue;
                }
                // Movements that are neither a charge nor a payment change no total.
                if (credito.esCargo()) {
                    entrada.totalCargos += credito.monto;
                } else if (credito.esAbono()) {
                    entrada.totalAbonos += credito.monto;
                }
            }
            cartera.push_back(std::move(entrada));
        }
        // Debtors come first, and within each part the larger balance leads: charges of 500 with
        // payments of 200 (300 owed) go before 900 with 700 (200 owed).
        std::stable_sort(cartera.begin(), cartera.end(), [](const auto& a, const auto& b) {
            if (a.tieneDeuda() != b.tieneDeuda()) {
                return a.tieneDeuda();
            }
            return a.totalCargos - a.totalAbonos > b.totalCargos - b.totalAbonos;
        });
        return cartera;
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en getCarteraEmpleados:"
                                        << textoError(error);
        throw;
    }
}

// --- money writes

std::shared_ptr<CreditosRemoteDataSource::Plan>
CreditosRemoteDataSource::ejecutar(const QString& idOperacion, const QString& firma,
                                   const std::function<std::shared_ptr<Plan>()>& planificar,
                                   const std::function<bool()>& terminadaAntes) {
    // The id the rows carry: the caller's, or that of the same payment left unfinished by an earlier run.
    QString id = idOperacion;
    // The plan is sought in three places in turn: memory, the journal, and a new one from
    // planificar. After that its steps run under the plan's mutex. The method returns the finished
    // plan, returns null if an earlier run had completed the operation, or throws
    // AbonoCreditoException saying whether nothing or a part was applied.
    std::shared_ptr<Plan> plan;
    {
        // Held for the map access alone. Planning talks to the backend, and keeping _mutex through
        // it would block unrelated payments.
        std::lock_guard lock(_mutex);
        plan = _planes.value(idOperacion);
    }
    // Turns any planning failure into "nothing applied", as no step has run by then. An
    // AbonoCreditoException passes unchanged because it already states its scope: voucher creation
    // writes while planning and may report a partial result.
    auto nuevoPlan = [&]() {
        try {
            auto hecho = planificar();
            hecho->firma = firma;
            return hecho;
        } catch (const AbonoCreditoException&) {
            throw;
        } catch (const std::exception& error) {
            throw AbonoCreditoException(Alcance::nadaAplicado, textoError(error));
        }
    };
    if (!plan) {
        if (auto anotado = recuperar(idOperacion, firma)) {
            // From here on step keys and the journal use the id of the recovered plan. Using the
            // new id would make its finished steps look unwritten.
            id = anotado->first;
            qCInfo(lcCreditos).noquote() << "[CreditosRemoteDataSource] Reanudando operación pendiente" << id;
            std::lock_guard lock(_mutex);
            // Another thread may have loaded the same entry meanwhile. Its instance has to be
            // shared, since two copies would have two mutexes and could run the same steps side by
            // side.
            plan = _planes.value(id);
            if (!plan) {
                plan = anotado->second;
                _planes.insert(id, plan);
            }
            // Registered under the caller's id too, so the next call with that id goes straight to
            // the plan.
            _planes.insert(idOperacion, plan);
        }
    }
    if (!plan) {
        // Finished by an earlier run of the program: its cash movement carries the operation id.
        try {
            // By default the cash movement with the operation's id is the sign of completion.
            // Payroll passes its own test because it records no cash movement.
            if (terminadaAntes ? terminadaAntes()
                               : _backend->from("movimientos_caja")
                                     .select("id_movimiento")
                                     .eq("id_movimiento", idOperacion)
                                     .maybeSingle()
                                     .has_value()) {
                // Null means the work was already complete. Callers that return data must then
                // read it from the stored rows.
                return nullptr;
            }
        } catch (const std::exception& error) {
            throw AbonoCreditoException(Alcance::nadaAplicado, textoError(error));
        }
        plan = nuevoPlan();
        std::lock_guard lock(_mutex);
        // _mutex was free during planning, so a second thread may have registered its plan first.
        // Whichever is in the map is used and the other is dropped, before either has run a step.
        const auto existente = _planes.value(idOperacion);
        if (existente) {
            plan = existente; // the same operation started on another thread meanwhile
        } else {
            _planes.insert(idOperacion, plan);
            // Written before the first step. If the program stops right after a debt row is
            // updated, the journal already knows the payment.
            anotar(id, *plan);
        }
    }
    // _mutex must not be held while waiting here: the helpers below take _mutex with this lock
    // held, and the opposite order in another thread would block both for good.
    std::unique_lock ejecutando(plan->ejecutando);
    if (plan->terminado) {
        return plan;
    }
    // Forgets the plan under both ids and in the journal, so another try with the same id starts
    // from a fresh read.
    auto quitar = [&] {
        std::lock_guard lock(_mutex);
        _planes.remove(idOperacion);
        _planes.remove(id);
        olvidar(id);
    };
    // Ends a failed run and decides what the caller is told. With a step written, or possibly
    // written, the plan is kept and reported as partial; with none, it is dropped and the detail
    // is passed on. It throws on both paths.
    auto fallar = [&](const QString& detalle) {
        if (plan->algoAplicado()) {
            qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Abono aplicado en parte:" << detalle;
            anotar(id, *plan);
            throw AbonoCreditoException(Alcance::aplicadoEnParte, domain::creditos_mensajes::aplicadoEnParte());
        }
        quitar();
        throw AbonoCreditoException(Alcance::nadaAplicado, detalle);
    };
    // For outcomes that are unknown, or failures after money has been recorded: the plan stays in
    // memory and in the journal so that the same request can finish it.
    auto enParte = [&] {
        anotar(id, *plan);
        throw AbonoCreditoException(Alcance::aplicadoEnParte, domain::creditos_mensajes::aplicadoEnParte());
    };

    // Runs one insertion and sorts its failures: a clear refusal of a voucher's cash movement
    // undoes the voucher, an unknown outcome is kept as partial, and the rest is left to fallar.
    auto correrInsercion = [&](Plan::Insercion& insercion) {
        if (insercion.hecha) {
            return;
        }
        try {
            insertar(*_backend, *plan, insercion);
            anotar(id, *plan);
        } catch (const std::exception& error) {
            const bool incierto = resultadoIncierto(error);
            const bool esMovimiento = insercion.tabla == u"movimientos_caja";
            // Undoing requires a clear refusal. With an unknown outcome the cash movement may
            // exist, and deleting the voucher would then leave cash paid out without a debt.
            if (esMovimiento && plan->valeARevertir && !incierto) {
                // The drawer refused the cash-out: the voucher must not stay as a debt.
                try {
                    _backend->from("vales_clientes").remove().eq("id_vale", *plan->valeARevertir).execute();
                    quitar();
                } catch (const std::exception& rollback) {
                    qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en rollback de vale ("
                                                    << *plan->valeARevertir << "):" << textoError(rollback);
                    // fallar throws, so the report of "nothing applied" below is reached only
                    // after the voucher has been deleted.
                    fallar(textoError(error));
                }
                throw AbonoCreditoException(Alcance::nadaAplicado, textoError(error));
            }
            if (incierto) {
                // The row may be there; the retry with this id inserts again and meets it.
                enParte();
            }
            fallar(textoError(error));
        }
    };

    // Debt rows run first because they are the steps another payment can contradict. As long as
    // none is written, the whole plan can still be replaced.
    for (int intento = 0;; ++intento) {
        try {
            for (auto& fila : plan->filas) {
                if (!fila.hecha) {
                    aplicarFila(*_backend, id, fila);
                    // Stored after each row, so a resumed run knows which ones are confirmed and
                    // does not have to ask for their keys.
                    anotar(id, *plan);
                }
            }
            break;
        } catch (const OtroEscritor&) {
            // A new plan spreads the full amount again, so it is allowed only while nothing is
            // written. If 100 of a payment of 250 were already recorded, replanning would record
            // 350 in all.
            if (plan->algoAplicado() || intento + 1 >= kIntentos) {
                fallar(QStringLiteral("Otro cobro cambió la cuenta; vuelve a intentarlo."));
            }
            // Nothing of ours is applied yet: read the account again and plan on what it owes now.
            std::shared_ptr<Plan> otro;
            try {
                otro = nuevoPlan();
            } catch (const AbonoCreditoException&) {
                quitar(); // refused on the fresh read (e.g. already paid by the other terminal): nothing to resume
                throw;
            }
            std::lock_guard lock(_mutex);
            _planes.insert(idOperacion, otro);
            _planes.insert(id, otro);
            anotar(id, *otro);
            // Unlocked before plan is reassigned: the lock refers to a mutex inside the old plan,
            // which that assignment may destroy. The new plan is locked with _mutex still held,
            // which is harmless because no other thread can have obtained it yet.
            ejecutando.unlock();
            plan = otro;
            ejecutando = std::unique_lock(plan->ejecutando);
        } catch (const AbonoCreditoException&) {
            throw;
        } catch (const std::exception& error) {
            // The write may have landed, so the plan is kept even when no step is confirmed.
            // aplicarFila looks for the key on the next try.
            if (resultadoIncierto(error)) {
                enParte();
            }
            fallar(textoError(error));
        }
    }
    // Inserted after all debt rows are written. The cash movement is also the mark by which a
    // later call takes the operation as finished; written earlier, it could hide debts that were
    // not yet updated.
    for (auto& insercion : plan->inserciones) {
        correrInsercion(insercion);
    }
    for (std::size_t paso = 0; paso < plan->grupos.size(); ++paso) {
        auto& grupo = plan->grupos[paso];
        // A resumed plan passes over the moves already confirmed, but paso still counts them, so
        // the remaining ones keep their keys.
        if (grupo.hecho) {
            continue;
        }
        try {
            // Two steps of one payment may move the same group: each has its own key.
            const QString clave = id + QStringLiteral("/grupo/") + QString::number(paso);
            aplicarGrupo(*_backend, plan->idNegocio, clave, grupo, [&] { anotar(id, *plan); });
        } catch (const std::exception& error) {
            qCWarning(lcCreditos).noquote()
                << "[CreditosRemoteDataSource] Aviso al actualizar balance de grupo:" << textoError(error);
            // By now the debts and the payment are recorded, so even a clear refusal here is
            // reported as partial. The retry will run just the balance moves that are missing.
            enParte();
        }
    }
    // Set while the plan's mutex is held, so a call waiting for it sees the finished state. The
    // plan remains in memory; the journal entry is no longer needed.
    plan->terminado = true;
    olvidar(id);
    return plan;
}

namespace {

// Refuses the operation unless the cash session belongs to the business and is open. Callers rely
// on it to dereference idCorte afterwards. It runs while planning, so a plan that is resumed is
// completed even if the session has been closed in the meantime.
void exigirCorte(const platform::BackendClient& backend, const std::optional<QString>& idCorte,
                 const QString& idNegocio) {
    const QString corte = idCorte ? idCorte->trimmed() : QString();
    if (corte.isEmpty()) {
        throw AbonoCreditoException(Alcance::nadaAplicado,
                                    QStringLiteral("No hay caja abierta para registrar el efectivo; abre la caja."));
    }
    const auto fila =
        backend.from("cortes_caja").select("estado").eq("id_corte", corte).eq("id_negocio", idNegocio).maybeSingle();
    if (!fila || json::textOr(*fila, "estado") != u"abierta") {
        throw AbonoCreditoException(Alcance::nadaAplicado, QStringLiteral("La caja indicada ya no está abierta."));
    }
}

// Rejects NaN and infinity first, then anything that compares as zero or less. It is called before
// ejecutar, so a bad amount leaves no plan behind.
void exigirMonto(double monto) {
    if (!std::isfinite(monto) || core::compararMontos(monto, 0.0) <= 0) {
        throw AbonoCreditoException(Alcance::nadaAplicado, QStringLiteral("El monto debe ser mayor a cero."));
    }
}

} // namespace

// The user given by the caller wins, then the one of the session. An empty result is allowed:
// movimientoCaja stores it as null.
QString CreditosRemoteDataSource::usuarioMovimiento(const std::optional<QString>& idUsuario) const {
    const QString usuario = trimmedOr(idUsuario);
    if (!usuario.isEmpty()) {
        return usuario;
    }
    return _usuarioSesion ? _usuarioSesion() : QString();
}

// Pays one ticket: one debt row, one cash movement and one drop of the receivables balance. The
// value returned by ejecutar is ignored, so an operation completed earlier ends here as success.
void CreditosRemoteDataSource::registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                                                     const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                     const QString& idVenta, const QString& metodoPago, double monto) {
    try {
        exigirMonto(monto);
        ejecutar(idOperacion, firmaAbono("venta", idVenta.trimmed(), idNegocio, monto, metodoPago), [&] {
            exigirCorte(*_backend, idCorte, idNegocio);
            const Json venta =
                _backend->from("ventas")
                    .select("id_venta, folio, total, monto_pagado, estado_venta, nombre_cliente_mostrador")
                    .eq("id_venta", idVenta)
                    .eq("id_negocio", idNegocio)
                    .single();
            auto plan = std::make_shared<Plan>();
            plan->idNegocio = idNegocio;
            Plan::Fila fila;
            fila.id = idVenta;
            fila.folio = json::textOr(venta, "folio", QStringLiteral("S/F"));
            fila.total = json::tolerantNumberOr(venta, "total", 0.0);
            // Kept as the backend sent it, because this value becomes the guard of the update.
            fila.leido = json::find(venta, "monto_pagado") ? venta["monto_pagado"] : Json(0);
            const double pagado = json::tolerantNumber(&fila.leido).value_or(0.0);
            const double saldo = std::max(fila.total - pagado, 0.0);
            // More than the balance is refused outright instead of being cut down, since the full
            // amount would go into the cash movement while the ticket took less.
            if (core::compararMontos(monto, saldo) > 0) {
                throw AbonoCreditoException(Alcance::nadaAplicado, domain::creditos_mensajes::montoSuperaSaldo());
            }
            fila.aplicado = std::min(monto, saldo);
            // With a total of 500.00 and 450.50 paid, a payment of 49.50 reaches the total: the
            // ticket is settled and stores 500.00. A payment of 40.00 leaves it open at 490.50.
            fila.liquidado = core::compararMontos(pagado + monto, fila.total) >= 0;
            fila.nuevo =
                fila.liquidado ? fila.total : core::desdeCentavos(core::aCentavos(pagado) + core::aCentavos(monto));
            const QString concepto =
                QStringLiteral("%1%2 (%3)")
                    .arg(fila.liquidado ? QStringLiteral("Cobro ticket a crédito #")
                                        : QStringLiteral("Abono a ticket a crédito #"),
                         fila.folio, json::textOr(venta, "nombre_cliente_mostrador", QStringLiteral("Cliente")));
            Json movimiento = movimientoCaja(idOperacion, idCorte->trimmed(), idNegocio, usuarioMovimiento(idUsuario),
                                             monto, "entrada", concepto, metodoPago);
            movimiento["id_venta"] = s(idVenta.trimmed());
            // Moved only after concepto has taken the folio and the settled flag from it.
            plan->filas.push_back(std::move(fila));
            // id_venta is listed as optional, so a backend without that column still records the
            // movement; the text names the ticket's folio.
            plan->inserciones.push_back({QStringLiteral("movimientos_caja"), movimiento, false, {"id_venta"}});
            // The empty group stands for the receivables group. The sign is negative because
            // customers now owe that much less.
            plan->grupos.push_back({QString(), -monto});
            return plan;
        });
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en registrarAbonoCliente:"
                                        << textoError(error);
        throw;
    }
}

// Spreads one payment over a customer's open tickets and vouchers, oldest first, and returns what
// each received. With a group given, the payment also goes into the ledger and raises that group's
// balance.
domain::AbonoGeneralResultado CreditosRemoteDataSource::registrarAbonoGeneralCliente(
    const QString& idOperacion, const CreditoCliente& cliente, const std::optional<QString>& idCorte,
    const std::optional<QString>& idGrupo, const QString& idNegocio, const std::optional<QString>& idUsuario,
    double monto, const QString& metodoPago) {
    try {
        exigirMonto(monto);
        const auto plan =
            ejecutar(idOperacion, firmaAbono("cuenta", cliente.claveCuenta, idNegocio, monto, metodoPago), [&] {
                exigirCorte(*_backend, idCorte, idNegocio);
                // The account as it stands now, never as the screen last showed it.
                const CreditoCliente cuenta = cuentaEnCartera(leerCartera(idNegocio), cliente);
                // Checked against the fresh account, so a payment that was right on screen is
                // refused if another terminal has collected in the meantime.
                if (core::compararMontos(monto, cuenta.totalDeudaConsolidada()) > 0) {
                    throw AbonoCreditoException(Alcance::nadaAplicado, domain::creditos_mensajes::montoSuperaSaldo());
                }
                auto plan = std::make_shared<Plan>();
                plan->idNegocio = idNegocio;
                QStringList etiquetas;
                // Builds the text of the movement while the debts are being planned, for example
                // "#A12 (Liq), #V3 Vale (Abono)": the ticket is settled and the voucher paid in
                // part.
                repartirEnDeudas(cuenta, core::aCentavos(monto), *plan, [&](const Plan::Fila& fila) {
                    etiquetas << QStringLiteral("#%1%2 (%3)")
                                     .arg(fila.folio, fila.esVenta ? QString() : QStringLiteral(" Vale"),
                                          fila.liquidado ? QStringLiteral("Liq") : QStringLiteral("Abono"));
                });
                const bool total = core::compararMontos(monto, cuenta.totalDeudaConsolidada()) >= 0;
                const QString descripcion =
                    QStringLiteral("%1%2 (%3)")
                        .arg(total ? QStringLiteral("Liquidación total crédito: ")
                                   : QStringLiteral("Abono parcial crédito: "),
                             cuenta.clienteNombre,
                             etiquetas.isEmpty() ? QStringLiteral("Cartera General") : etiquetas.join(u", "));
                Json movimiento =
                    movimientoCaja(idOperacion, idCorte->trimmed(), idNegocio, usuarioMovimiento(idUsuario), monto,
                                   "entrada", descripcion, metodoPago);
                const auto& impactos = plan->resultado.impactos;
                // The link to a ticket is set only if the whole payment went to one ticket; with
                // several debts a single id would misstate where the money went.
                if (impactos.size() == 1 && impactos.front().esVenta) {
                    movimiento["id_venta"] = s(impactos.front().idVenta);
                }
                const Json tickets = plan->resultado.ticketsRelacionadosJson();
                // This list is also what a later call reads to rebuild the result once the plan is
                // gone, so its fields must match the ones read at the end of this method.
                if (!tickets.empty()) {
                    movimiento["tickets_json"] = tickets;
                }
                plan->inserciones.push_back({QStringLiteral("movimientos_caja"),
                                             movimiento,
                                             false,
                                             {QStringLiteral("id_venta"), QStringLiteral("tickets_json")}});
                const QString grupo = trimmedOr(idGrupo);
                if (!grupo.isEmpty()) {
                    plan->categoriaLedger = QStringLiteral("ingreso");
                    plan->inserciones.push_back(
                        {QStringLiteral("erp_transacciones"),
                         ingresoLedger(
                             idOperacion, idNegocio, grupo, idUsuario, "ingreso", monto, descripcion, metodoPago,
                             {QStringLiteral("abono_cartera"), QStringLiteral("cliente_") + cuenta.claveCuenta}),
                         false,
                         {}});
                    // For a payment of 150 the chosen group gains 150 and the receivables group
                    // loses 150. They run as steps 0 and 1; without a chosen group the receivables
                    // move is step 0.
                    plan->grupos.push_back({grupo, monto});
                }
                plan->grupos.push_back({QString(), -monto});
                return plan;
            });
        if (!plan) {
            // Finished by an earlier run: its movement lists the tickets it paid.
            domain::AbonoGeneralResultado resultado;
            const auto fila =
                _backend->from("movimientos_caja").select("tickets_json").eq("id_movimiento", idOperacion).single();
            if (const Json* tickets = json::optArray(fila, "tickets_json")) {
                for (const auto& t : *tickets) {
                    resultado.impactos.push_back(
                        {json::textOr(t, "id_venta"), json::textOr(t, "folio"), json::textOr(t, "tipo") != u"vale",
                         json::tolerantNumberOr(t, "monto_abonado", 0.0), json::flagOr(t, "liquidado")});
                }
            }
            return resultado;
        }
        // The plan is finished and no step will change it any more, so its result can be copied
        // without holding its mutex.
        return plan->resultado;
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en registrarAbonoGeneralCliente:"
                                        << textoError(error);
        throw;
    }
}

// Ties the staff-credit row to the payroll: the same payroll gives the same id. A second insert
// therefore meets the first row, and liquidarDeudasNomina can look for it as a sign of completion.
QString CreditosRemoteDataSource::idAbonoPersonalNomina(const QString& idNomina) {
    return core::idDerivado({QStringLiteral("nomina_abono_personal"), idNomina});
}

// Uses a payroll deduction to pay the person's customer debts first and staff credit after that.
// The payroll id serves as operation id. There is no cash session check and no cash movement. A
// deduction of zero or less produces a plan without steps, which finishes without writing.
void CreditosRemoteDataSource::liquidarDeudasNomina(const QString& idNomina, const QString& idNegocio,
                                                    const std::optional<CreditoCliente>& cuenta, double deduccion,
                                                    double saldoCreditoPersonal, const AbonoPersonalNomina& abono) {
    const QString idAbono = idAbonoPersonalNomina(idNomina);
    // Without a plan in memory or on the device, any recorded step or the staff-credit row means an earlier
    // run finished it: planning again would pay the debts twice.
    auto terminadaAntes = [&] {
        // Debt rows are recorded under the payroll id itself and balance moves under that id plus
        // /grupo/ and a number. The two conditions cover both forms.
        const Json pasos = _backend->from("abonos_credito_aplicados")
                               .select("id_fila")
                               .orFilter(s(QStringLiteral("id_operacion.eq.%1,id_operacion.like.%1/*").arg(idNomina)))
                               .limit(1)
                               .execute();
        if (pasos.is_array() && !pasos.empty()) {
            return true;
        }
        // Covers a payroll that paid staff credit alone and so left no step recorded for a
        // customer debt.
        return _backend->from("creditos_empleados")
            .select("id_credito")
            .eq("id_credito", idAbono)
            .maybeSingle()
            .has_value();
    };
    try {
        ejecutar(
            idNomina, QStringLiteral("nomina|") + idNomina,
            [&] {
                auto plan = std::make_shared<Plan>();
                plan->idNegocio = idNegocio;
                const std::int64_t total = core::aCentavos(deduccion);
                std::int64_t restante = total;
                std::int64_t aplicado = 0;
                if (cuenta) {
                    // The debts as they stand now, never as the screen last showed them.
                    const CreditoCliente actual = cuentaEnCartera(leerCartera(idNegocio), *cuenta);
                    if (core::compararMontos(actual.totalDeudaConsolidada(), 0.0) > 0) {
                        restante = repartirEnDeudas(actual, total, *plan, [](const Plan::Fila&) {});
                        // A ticket paid in part by payroll is left in "pendiente_pago" instead of
                        // the "Pagada" that aplicarFila would write by default.
                        for (auto& fila : plan->filas) {
                            fila.estadoParcial = QStringLiteral("pendiente_pago");
                        }
                        aplicado = total - restante;
                    }
                }
                if (aplicado > 0) {
                    // Receivables drop by what the customer debts took, not by the whole
                    // deduction.
                    plan->grupos.push_back({QString(), -core::desdeCentavos(aplicado)});
                }
                const std::int64_t saldoPersonal = core::aCentavos(saldoCreditoPersonal);
                // A deduction of 1000 with debts of 600 and a staff balance of 300 pays 600, then
                // 300 of the remaining 400. With no staff balance and something already applied,
                // staff credit gets nothing. With neither debts nor balance, the full 1000 is
                // recorded as a staff payment.
                const std::int64_t pagoPersonal = saldoPersonal > 0 ? std::min(restante, saldoPersonal)
                                                  : aplicado > 0    ? 0
                                                                    : total;
                if (pagoPersonal > 0) {
                    plan->inserciones.push_back({QStringLiteral("creditos_empleados"),
                                                 Json{{"id_credito", s(idAbono)},
                                                      {"id_negocio", s(idNegocio)},
                                                      {"id_empleado", s(abono.idEmpleado)},
                                                      {"tipo", "abono"},
                                                      {"subtipo", "deduccion_nomina"},
                                                      {"monto", core::desdeCentavos(pagoPersonal)},
                                                      {"concepto", s(abono.concepto)},
                                                      {"id_transaccion", json::nonEmptyTextOrNull(abono.idTransaccion)},
                                                      {"id_grupo", json::nonEmptyTextOrNull(abono.idGrupo)},
                                                      {"id_usuario", json::nonEmptyTextOrNull(abono.idUsuario)},
                                                      {"fecha", s(json::utcIso(abono.fecha))},
                                                      {"notas", "Amortización automática aplicada al liquidar nómina"}},
                                                 false,
                                                 {}});
                }
                return plan;
            },
            terminadaAntes);
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error liquidando deudas en nómina:"
                                        << textoError(error);
        throw;
    }
}

// Pays one voucher. It follows the same path as a ticket payment, with the text supplied by the
// caller, and adds the ledger entry and the group's balance when a group is given.
void CreditosRemoteDataSource::registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                                         const std::optional<QString>& idCorte,
                                                         const std::optional<QString>& idGrupo,
                                                         const QString& idNegocio,
                                                         const std::optional<QString>& idUsuario, double monto,
                                                         const QString& idVale, const QString& metodoPago) {
    try {
        exigirMonto(monto);
        ejecutar(idOperacion, firmaAbono("vale", idVale, idNegocio, monto, metodoPago), [&] {
            exigirCorte(*_backend, idCorte, idNegocio);
            const Json vale =
                _backend->from("vales_clientes").select("*").eq("id_vale", idVale).eq("id_negocio", idNegocio).single();
            auto plan = std::make_shared<Plan>();
            plan->idNegocio = idNegocio;
            Plan::Fila fila;
            fila.esVenta = false;
            fila.id = idVale;
            fila.folio = json::textOr(vale, "folio", QStringLiteral("S/F"));
            fila.total = json::tolerantNumberOr(vale, "monto", 0.0);
            fila.leido = json::find(vale, "monto_pagado") ? vale["monto_pagado"] : Json(0);
            const double pagado = json::tolerantNumber(&fila.leido).value_or(0.0);
            // A voucher in any state other than "pendiente" has nothing to pay, so each valid
            // amount is refused as above its balance.
            const double saldo =
                json::textOr(vale, "estado") == u"pendiente" ? std::max(fila.total - pagado, 0.0) : 0.0;
            if (core::compararMontos(monto, saldo) > 0) {
                throw AbonoCreditoException(Alcance::nadaAplicado, domain::creditos_mensajes::montoSuperaSaldo());
            }
            fila.aplicado = std::min(monto, saldo);
            // With a voucher of 300.00 and 100.00 paid, 200.00 settles it and 50.00 leaves it
            // pending at 150.00.
            fila.liquidado = core::compararMontos(pagado + monto, fila.total) >= 0;
            fila.nuevo =
                fila.liquidado ? fila.total : core::desdeCentavos(core::aCentavos(pagado) + core::aCentavos(monto));
            plan->filas.push_back(fila);
            plan->inserciones.push_back(
                {QStringLiteral("movimientos_caja"),
                 movimientoCaja(idOperacion, idCorte->trimmed(), idNegocio, usuarioMovimiento(idUsuario), monto,
                                "entrada", concepto, metodoPago),
                 false,
                 {}});
            const QString grupo = trimmedOr(idGrupo);
            // Without a group the payment leaves no ledger entry: just the voucher, the cash
            // movement and the receivables balance change.
            if (!grupo.isEmpty()) {
                plan->categoriaLedger = QStringLiteral("ingreso");
                plan->inserciones.push_back(
                    {QStringLiteral("erp_transacciones"),
                     ingresoLedger(idOperacion, idNegocio, grupo, idUsuario, "ingreso", monto, concepto, metodoPago,
                                   {QStringLiteral("abono_vale"), QStringLiteral("vale_") + idVale}),
                     false,
                     {}});
                plan->grupos.push_back({grupo, monto});
            }
            plan->grupos.push_back({QString(), -monto});
            return plan;
        });
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en registrarAbonoValeCliente:"
                                        << textoError(error);
        throw;
    }
}

// Returns the number after the highest one in use; gaps are not filled. EF-001 and EF-007 give
// EF-008, an empty list gives EF-001, and EF-999 gives EF-1000, as the padding is a minimum width.
// Folios of another form are ignored.
QString CreditosRemoteDataSource::siguienteFolioVale(const QStringList& foliosExistentes) {
    // At most nine digits are accepted, which keeps the conversion and the increment well within
    // 64 bits.
    static const QRegularExpression patron(QStringLiteral("^EF-(\\d{1,9})$"));
    qint64 mayor = 0;
    for (const auto& folio : foliosExistentes) {
        const auto encontrado = patron.match(folio.trimmed());
        if (encontrado.hasMatch()) {
            mayor = std::max(mayor, encontrado.captured(1).toLongLong());
        }
    }
    return QStringLiteral("EF-") + QString::number(mayor + 1).rightJustified(3, u'0');
}

// Lends cash against a voucher. Unlike the payments, it writes while planning: the voucher is
// inserted there, because its folio is only settled once the insert succeeds. The cash-out, the
// ledger entry and the balances then run as ordinary steps.
domain::ValeCliente
CreditosRemoteDataSource::crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                           const QString& concepto, const std::optional<QString>& idCliente,
                                           const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                           double monto, const QString& idNegocio,
                                           const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                           const std::optional<QString>& telefonoCliente) {
    // Derived from the operation id, so a repeated request addresses the same voucher instead of
    // creating a second debt.
    const QString idVale = core::idDerivado({QStringLiteral("vale_cliente"), idOperacion});
    try {
        exigirMonto(monto);
        // The empty signature limits resuming to this very id; two equal loans to one customer
        // remain two loans.
        const auto plan = ejecutar(idOperacion, QString(), [&] {
            exigirCorte(*_backend, idCorte, idNegocio);
            auto plan = std::make_shared<Plan>();
            plan->idNegocio = idNegocio;
            // Folios are unique per business: on a clash with another terminal's voucher take the next one.
            std::optional<Json> guardado;
            // Each round reads the folios again, so after a clash the next number takes the other
            // terminal's voucher into account.
            for (int intento = 0; intento < 5 && !guardado; ++intento) {
                const Json filas = _backend->from("vales_clientes")
                                       .select("folio")
                                       .eq("id_negocio", idNegocio)
                                       .like("folio", "EF-*")
                                       .execute();
                QStringList folios;
                for (const auto& fila : filas) {
                    folios << json::textOr(fila, "folio");
                }
                Json fila{{"id_vale", s(idVale)},
                          {"id_negocio", s(idNegocio)},
                          {"nombre_cliente", s(nombreCliente)},
                          {"folio", s(siguienteFolioVale(folios))},
                          {"concepto", s(concepto)},
                          {"monto", monto},
                          {"monto_pagado", 0.0},
                          {"estado", "pendiente"},
                          {"autorizado_por", json::textOrNull(autorizadoPor)},
                          {"id_corte", s(idCorte->trimmed())},
                          {"fecha", s(ahoraLocal())}};
                if (!trimmedOr(idCliente).isEmpty()) {
                    fila["id_cliente"] = s(idCliente->trimmed());
                }
                if (!trimmedOr(telefonoCliente).isEmpty()) {
                    fila["telefono_cliente"] = s(telefonoCliente->trimmed());
                }
                if (!trimmedOr(idGrupo).isEmpty()) {
                    fila["id_grupo"] = s(idGrupo->trimmed());
                }
                try {
                    guardado = _backend->from("vales_clientes").insert(fila).select("*").single();
                } catch (const std::exception& error) {
                    // The voucher may be stored although no plan exists yet. Reporting it as
                    // partial makes sense because a retry with the same id plans again, meets its
                    // own voucher as a duplicate and carries on from it.
                    if (resultadoIncierto(error)) {
                        throw AbonoCreditoException(Alcance::aplicadoEnParte,
                                                    domain::creditos_mensajes::aplicadoEnParte());
                    }
                    // Only a duplicate leads to the lookup below. If the voucher with this id
                    // exists it is used as it stands; if not, the folio was taken and the loop
                    // tries again.
                    if (!esConflicto(error)) {
                        throw;
                    }
                    // This operation's own voucher (a retry), or another voucher holding that folio.
                    guardado = _backend->from("vales_clientes").select("*").eq("id_vale", idVale).maybeSingle();
                }
            }
            if (!guardado) {
                throw core::InvalidStateError(
                    QStringLiteral("No se pudo asignar un folio al vale; vuelve a intentarlo."));
            }
            // Taken from the stored row and not from the one sent, since a retry may find the
            // voucher under the folio of its first try.
            plan->vale = domain::ValeCliente::fromMap(*guardado);
            plan->valeFila = *guardado;
            // Lets ejecutar delete the voucher if the cash movement is clearly refused, so no debt
            // remains for money that was not handed out.
            plan->valeARevertir = idVale;
            const QString folio = plan->vale->folio.value_or(QStringLiteral("S/F"));
            plan->inserciones.push_back(
                {QStringLiteral("movimientos_caja"),
                 movimientoCaja(idOperacion, idCorte->trimmed(), idNegocio, usuarioMovimiento(idUsuario), monto,
                                "salida",
                                QStringLiteral("Vale en efectivo %1 (%2) - %3").arg(folio, nombreCliente, concepto),
                                QStringLiteral("efectivo")),
                 false,
                 {}});
            const QString grupo = trimmedOr(idGrupo);
            if (!grupo.isEmpty()) {
                plan->categoriaLedger = QStringLiteral("gasto");
                plan->inserciones.push_back(
                    {QStringLiteral("erp_transacciones"),
                     ingresoLedger(idOperacion, idNegocio, grupo, idUsuario, "gasto", monto,
                                   QStringLiteral("Vale en efectivo %1 a %2 (%3)").arg(folio, nombreCliente, concepto),
                                   QStringLiteral("efectivo"),
                                   {QStringLiteral("vale_cliente"), QStringLiteral("folio_") + folio,
                                    QStringLiteral("traspaso_activo")}),
                     false,
                     {}});
                // The signs are the reverse of a payment: a loan of 200 takes 200 from the chosen
                // group and adds 200 to receivables.
                plan->grupos.push_back({grupo, -monto});
            }
            plan->grupos.push_back({QString(), monto});
            return plan;
        });
        if (plan && plan->vale) {
            return *plan->vale;
        }
        // The operation was completed by an earlier run, so there is no plan; the voucher is found
        // by its derived id.
        return domain::ValeCliente::fromMap(
            _backend->from("vales_clientes").select("*").eq("id_vale", idVale).single());
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en crearValeCliente:" << textoError(error);
        throw;
    }
}

// The business id is sent only when it is not blank; otherwise the procedure is called without
// that argument.
void CreditosRemoteDataSource::actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio,
                                                              double limite) {
    Json args{{"p_id_cliente", s(idCliente)}, {"p_limite_credito", limite}};
    if (!idNegocio.trimmed().isEmpty()) {
        args["p_id_negocio"] = s(idNegocio.trimmed());
    }
    try {
        _backend->rpc("fn_actualizar_limite_credito_cliente", args);
    } catch (const std::exception& error) {
        qCWarning(lcCreditos).noquote() << "[CreditosRemoteDataSource] Error en actualizarLimiteCreditoCliente:"
                                        << textoError(error);
        throw;
    }
}

// Registers the customer through the backend and returns the account found for that phone. An
// unusable phone gives nullopt before anything is written. An error while registering reaches the
// caller, but one in the lookup that follows also gives nullopt, so an empty result does not prove
// that nothing was registered.
std::optional<CreditoCliente> CreditosRemoteDataSource::registrarOActualizarCliente(const QString& idNegocio,
                                                                                    const QString& nombre,
                                                                                    const QString& telefono) {
    const auto digitos = domain::telefonoCartera(telefono);
    if (!digitos) {
        return std::nullopt;
    }
    _backend->rpc("fn_get_or_create_cliente",
                  Json{{"p_telefono", s(*digitos)}, {"p_nombre", s(nombre.trimmed())}, {"p_email", nullptr}});
    return getClienteCreditoPorTelefono(idNegocio, *digitos);
}

} // namespace korvel::data
