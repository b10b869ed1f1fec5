/*
 * Lists payrolls, edits salary settings and settles a payroll so that repeating the call with the
 * same payroll id completes it instead of paying twice. `liquidarNomina` asks who may pay, looks
 * for a stored row and then tries one procedure that writes everything; where the backend lacks
 * it, the expense, the payroll row, the pending salary and the debts are written in that order.
 * Failures are sorted by what they leave behind: `nadaAplicado` when this call moved no money,
 * `aplicadoEnParte` when something is or may be stored. The ids derived from the payroll and the
 * business let a retry land on the same records.
 */
#include "app/data/datasources/remote/nominas_remote_data_source.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/lectura_aparte.h"
#include "app/core/utils/montos.h"
#include "app/data/datasources/remote/columnas_nuevas.h"
#include "app/data/datasources/remote/creditos_remote_data_source.h"
#include "app/data/datasources/remote/erp_lecturas.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/nominas/nomina_model.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/services/erp/libro_erp.h"
#include "app/platform/backend/backend_client.h"

#include <QHash>
#include <QLoggingCategory>

#include <cmath>
#include <optional>

Q_LOGGING_CATEGORY(lcNominas, "korvel.nominas", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using domain::Nomina;
using domain::NominaException;
using json::Json;
using Alcance = NominaException::Alcance;

namespace {

// Shared by the list, the single read and the insert's answer, so `NominaModel::fromMap` gets the
// embedded profile and group from each of them.
const char* const kColumnasNomina =
    "*, profiles:id_empleado(display_name, telefono, rol), grupos_negocio:id_grupo(nombre)";
const char* const kPrefijo = "[NominasRemoteDataSource] ";

std::string s(const QString& text) {
    return text.toStdString();
}

// For failures after which something may be stored: the cause goes to the log and the caller gets
// the fixed in-part message. As it does not return, code after a call to it can rely on the step
// having succeeded.
[[noreturn]] void enParte(const QString& paso, const std::exception& error) {
    qCWarning(lcNominas).noquote() << kPrefijo + paso << textoError(error);
    throw NominaException(Alcance::aplicadoEnParte, NominaException::mensajeEnParte());
}

// The payroll columns that may be left out when the table does not know them; the row is then
// stored without them and their names are reported in `columnasOmitidas`.
QStringList columnasNuevasNomina() {
    return {QStringLiteral("bono_puntualidad"), QStringLiteral("saldo_deuda_anterior"),
            QStringLiteral("saldo_deuda_restante"), QStringLiteral("resumen_asistencia")};
}

} // namespace

NominasRemoteDataSource::NominasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend,
                                                 std::shared_ptr<ErpRemoteDataSource> erp,
                                                 std::shared_ptr<CreditosRemoteDataSource> creditos)
    : _backend(std::move(backend)), _erp(std::move(erp)), _creditos(std::move(creditos)) {
    core::conservarHilo(_lecturaAparte);
}

// The same payroll gives the same transaction id, so a repeated expense meets the first one
// instead of adding a second. The literal is part of the id: changing it would give retries of
// earlier payrolls a different one.
QString NominasRemoteDataSource::idTransaccionNomina(const QString& idNomina) {
    return core::idDerivado({QStringLiteral("erp_transaccion_nomina"), idNomina});
}

// Days and months go without padding or year: 1 to 15 March gives "1/3 al 15/3". The text ends up
// in the expense's description and in the concept of the deduction.
QString NominasRemoteDataSource::textoPeriodo(const QDateTime& inicio, const QDateTime& fin) {
    return QStringLiteral("%1/%2 al %3/%4")
        .arg(inicio.date().day())
        .arg(inicio.date().month())
        .arg(fin.date().day())
        .arg(fin.date().month());
}

std::vector<Nomina> NominasRemoteDataSource::getNominas(const QString& idNegocio) const {
    try {
        // The staff's names and the payrolls side by side; each payroll row becomes its entity as it is read (with
        // its profile's name, phone and role), and the staff record's, where it has them, go before those.
        struct Datos {
            // An empty field means that the staff record says nothing, so the profile's value
            // stays.
            std::optional<QString> nombre;
            std::optional<QString> telefono;
            std::optional<QString> rol;
        };
        // This read fills a map of its own and hands it over through `valor`, so it shares no
        // container with the payroll read below.
        core::LecturaAparte personal(&_lecturaAparte, [&] {
            QHash<QString, Datos> datos;
            leerPorPaginas(
                [&] {
                    return _backend->from("empleados_negocio")
                        .select("id, nombre_pos, telefono, rol")
                        .eq("id_negocio", idNegocio)
                        .order("id");
                },
                [&](const Json& fila) {
                    datos.insert(json::optTextForm(fila, "id").value_or(QString()),
                                 Datos{json::optText(fila, "nombre_pos"), json::optText(fila, "telefono"),
                                       json::optText(fila, "rol")});
                });
            return datos;
        });
        std::vector<Nomina> nominas;
        leerPorPaginas(
            [&] {
                // Several payrolls can share a payment date; the id as second key fixes their
                // order, so a page boundary between them neither repeats nor skips a row.
                return _backend->from("erp_nominas")
                    .select(kColumnasNomina)
                    .eq("id_negocio", idNegocio)
                    .order("fecha_pago", false)
                    .order("id_nomina");
            },
            [&](const Json& fila) { nominas.push_back(NominaModel::fromMap(fila)); });
        // The merge needs both reads complete, so the staff's result is collected after the last
        // payroll page.
        const QHash<QString, Datos> datos = personal.valor();
        for (Nomina& n : nominas) {
            const auto it = datos.constFind(n.idEmpleado);
            // An employee without a staff record keeps what the profile gave.
            if (it == datos.cend()) {
                continue;
            }
            // Each field is replaced on its own: a staff record with a name but no phone changes
            // the name and leaves the profile's phone.
            if (it->nombre) {
                n.nombreEmpleado = *it->nombre;
            }
            if (it->telefono) {
                n.telefono = it->telefono;
            }
            if (it->rol) {
                n.rol = it->rol;
            }
        }
        return nominas;
    } catch (const std::exception& error) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Error en getNominas:" << textoError(error);
        throw;
    }
}

// A failure is logged and answered with 0, as is a result that is not a number, so the caller
// cannot tell these from a run that gave 0.
int NominasRemoteDataSource::sincronizarDevengoNomina(const QString& idNegocio) const {
    try {
        const Json resultado = _backend->rpc("sincronizar_devengo_nomina", {{"p_id_negocio", s(idNegocio)}});
        return static_cast<int>(json::tolerantNumber(&resultado).value_or(0.0));
    } catch (const std::exception& error) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Error en sincronizarDevengoNomina:" << textoError(error);
        return 0;
    }
}

QStringList NominasRemoteDataSource::actualizarConfiguracionSalarial(const QString& idEmpleado,
                                                                     const QString& idNegocio,
                                                                     const domain::ConfiguracionSalarial& c) const {
    // The finiteness test is needed because NaN is neither below 0 nor above 100 and would pass
    // the other two. Both ends, 0 and 100, are accepted.
    if (!std::isfinite(c.topeRetencion) || c.topeRetencion < 0.0 || c.topeRetencion > 100.0) {
        throw core::InvalidArgumentError(QStringLiteral("El tope de retención va de 0 a 100 %."));
    }
    // Amounts go to the cent while the retention limit, a percentage, goes as given. A blank group
    // is sent as null, which takes the employee out of the group.
    Json cambios{{"sueldo_base", core::alCentavo(c.sueldoBase)},
                 {"periodo_pago", s(c.periodoPago)},
                 {"id_grupo", json::nonEmptyTextOrNull(c.idGrupo)},
                 {"tope_retencion", c.topeRetencion},
                 {"descuento_prestamo_semanal", core::alCentavo(c.descuentoPrestamoSemanal)}};
    // The bonus has three cases: following the business writes null in both columns, an own value
    // is written, and an own value that was not given leaves its key out, so the stored one stays.
    if (c.bonoSigueAlNegocio) {
        cambios["bono_puntualidad_activo"] = nullptr;
        cambios["bono_puntualidad_monto"] = nullptr;
    } else {
        if (c.bonoPuntualidadActivo) {
            cambios["bono_puntualidad_activo"] = *c.bonoPuntualidadActivo;
        }
        if (c.bonoPuntualidadMonto) {
            cambios["bono_puntualidad_monto"] = core::alCentavo(*c.bonoPuntualidadMonto);
        }
    }
    QStringList omitidas;
    // Only the three columns listed may be dropped when the table lacks them; an unknown column
    // outside the list remains an error. The dropped names come back in `omitidas` and are the
    // method's result.
    const Json cambiadas = escribirSinColumnasDesconocidas(
        std::move(cambios),
        {QStringLiteral("descuento_prestamo_semanal"), QStringLiteral("bono_puntualidad_activo"),
         QStringLiteral("bono_puntualidad_monto")},
        [&](const Json& datos) {
            try {
                // Selecting the id makes the update answer with the rows it changed, which the
                // check for an empty answer below depends on.
                return _backend->from("empleados_negocio")
                    .update(datos)
                    .eq("id", idEmpleado)
                    .eq("id_negocio", idNegocio)
                    .select("id")
                    .execute();
            } catch (const std::exception& error) {
                qCWarning(lcNominas).noquote()
                    << kPrefijo << "Error en actualizarConfiguracionSalarial:" << textoError(error);
                throw;
            }
        },
        omitidas);
    if (!omitidas.isEmpty()) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Configuración salarial guardada sin las columnas" << omitidas;
    }
    // An update that matches nothing is no error for the backend. Since the filter has both ids,
    // an employee of another business ends here too instead of looking saved.
    if (!cambiadas.is_array() || cambiadas.empty()) {
        throw core::InvalidStateError(QStringLiteral("No se encontró al colaborador en este negocio."));
    }
    return omitidas;
}

// Gives one of three results: the id of an existing category with a null `nueva`; a derived id
// with the row still to be made; or, when the read fails, neither, and the payroll goes on without
// a category.
NominasRemoteDataSource::CategoriaNomina NominasRemoteDataSource::categoriaNomina(const QString& idNegocio) const {
    try {
        // "*" is the wildcard, so "Pago de nómina" matches in any case. The order by id makes the
        // choice repeatable when several categories match.
        const Json filas = _backend->from("erp_categorias")
                               .select("id_categoria_erp")
                               .eq("id_negocio", idNegocio)
                               .eq("tipo", "gasto")
                               .ilike("nombre", "*nómina*")
                               .order("id_categoria_erp")
                               .limit(1)
                               .execute();
        if (filas.is_array() && !filas.empty()) {
            return {json::optTextForm(filas.front(), "id_categoria_erp"), Json()};
        }
    } catch (const std::exception& error) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Aviso al resolver categoría de nómina:" << textoError(error);
        return {};
    }
    // One id per business, so two first payrolls (or a retry after a lost answer) make one category.
    const QString id = core::idDerivado({QStringLiteral("erp_categoria_nomina"), idNegocio});
    return {id, Json{{"id_categoria_erp", s(id)},
                     {"id_negocio", s(idNegocio)},
                     {"nombre", "Nómina"},
                     {"tipo", "gasto"},
                     {"icono", "users"},
                     {"color", "#3B82F6"}}};
}

// A unique violation counts as made, since the derived id is the same for each first payroll of
// the business. On false the caller must not use the id.
bool NominasRemoteDataSource::crearCategoria(const Json& fila) const {
    try {
        _backend->from("erp_categorias").insert(fila).execute();
    } catch (const std::exception& error) {
        if (!conCodigo(error, "23505")) {
            qCWarning(lcNominas).noquote() << kPrefijo << "Aviso al crear la categoría de nómina:" << textoError(error);
            return false;
        }
    }
    return true;
}

// Empty when no row has the id within this business; a payroll of another business is not found
// either.
std::optional<Json> NominasRemoteDataSource::leerNomina(const QString& idNomina, const QString& idNegocio) const {
    return _backend->from("erp_nominas")
        .select(kColumnasNomina)
        .eq("id_nomina", idNomina)
        .eq("id_negocio", idNegocio)
        .maybeSingle();
}

// Lowers the employee's pending salary by the payroll's base salary. `primeraVez` must be true
// only if no earlier try can have done so: it allows the older procedure, which would take the
// amount again on a repeat.
void NominasRemoteDataSource::descontarSaldo(const Nomina& nomina, const QString& idNegocio, bool primeraVez) const {
    // Compared in cents, so a remainder such as 0.004 counts as nothing to take.
    if (core::aCentavos(nomina.sueldoBase) <= 0) {
        return;
    }
    Json args{{"p_id_negocio", s(idNegocio)},
              {"p_id_empleado", s(nomina.idEmpleado)},
              {"p_monto_liquidado", core::alCentavo(nomina.sueldoBase)},
              {"p_id_nomina", s(nomina.idNomina)}};
    try {
        _backend->rpc("descontar_saldo_nomina_empleado", args);
    } catch (const std::exception& error) {
        // A backend whose procedure takes no payroll id: it cannot tell a repeat, so only the first call runs it.
        if (!conCodigo(error, "PGRST202") || !primeraVez) {
            throw;
        }
        // PostgREST picks a procedure by its name and its argument names, so leaving this argument
        // out reaches the older form.
        args.erase("p_id_nomina");
        _backend->rpc("descontar_saldo_nomina_empleado", args);
    }
}

// Who may pay is the backend's one rule, asked before anything is written. A backend without the question leaves
// the refusal to its procedures.
void NominasRemoteDataSource::exigirQuienPaga(const QString& idNegocio) const {
    Json respuesta;
    try {
        // Both a refusal and a failure to ask end as `nadaAplicado`, because nothing has been
        // written at this point.
        respuesta = _backend->rpc("fn_puede_pagar_nomina", {{"p_id_negocio", s(idNegocio)}});
    } catch (const std::exception& error) {
        // PGRST202 is PostgREST's code for a procedure it cannot find.
        if (conCodigo(error, "PGRST202")) {
            return;
        }
        qCWarning(lcNominas).noquote() << kPrefijo << "Error al consultar quién paga nóminas:" << textoError(error);
        throw NominaException(Alcance::nadaAplicado, textoError(error));
    }
    // Only a literal true lets the payment go on; null, a number or a text counts as a no.
    if (!respuesta.is_boolean() || !respuesta.get<bool>()) {
        throw NominaException(Alcance::nadaAplicado, NominaException::mensajeQuienPaga());
    }
}

// The expense and the lower pending salary in one write; a backend without that procedure books the expense alone.
domain::ErpTransaccion NominasRemoteDataSource::registrarGasto(const domain::ErpTransaccion& gasto,
                                                               const Nomina& nomina) const {
    // A negative base salary is sent as 0.0, so the procedure is never asked to raise the pending
    // salary.
    const Json args{{"p_transaccion", ErpTransaccionModel::fromEntity(domain::erp::conRepartoExacto(gasto)).toMap()},
                    {"p_id_nomina", s(nomina.idNomina)},
                    {"p_id_empleado", s(nomina.idEmpleado)},
                    {"p_monto_liquidado", core::alCentavo(std::max(nomina.sueldoBase, 0.0))}};
    Json respuesta;
    try {
        respuesta = _backend->rpc("fn_registrar_gasto_nomina", args);
    } catch (const std::exception& error) {
        if (!conCodigo(error, "PGRST202")) {
            throw;
        }
        // The pending salary is not touched on this path; `guardarPorPasos` lowers it through
        // `descontarSaldo` once the payroll row is stored.
        return _erp->registrarTransaccion(gasto);
    }
    const Json* fila = json::optObject(respuesta, "transaccion");
    if (fila == nullptr) {
        // The procedure answered, so the expense may be stored; the handler in `guardarPorPasos`
        // settles what this failure means.
        throw core::FormatError(QStringLiteral("Respuesta inválida al registrar el gasto de la nómina"));
    }
    return ErpTransaccionModel::fromMap(*fila);
}

// The expense, the payroll row, the lower pending salary and every deduction in one transaction. Empty on a
// backend without that procedure. A refusal stored nothing; a lost answer may have stored it all, so the caller
// keeps the payroll id.
std::optional<domain::LiquidacionNomina>
NominasRemoteDataSource::guardarEnUnaEscritura(const domain::ErpTransaccion& gasto, const Nomina& nomina,
                                               const CategoriaNomina& categoria, const Json& deudas) const {
    // Two arguments use null with a meaning: `p_categoria` when there is no category to make, and
    // `p_saldo_leido` when no pending balance was read, which differs from a balance of 0.
    const Json args{
        {"p_transaccion", ErpTransaccionModel::fromEntity(domain::erp::conRepartoExacto(gasto)).toMap()},
        {"p_nomina", NominaModel::toMap(nomina)},
        {"p_categoria", categoria.nueva},
        {"p_saldo_leido", nomina.saldoSueldoLeido ? Json(core::alCentavo(*nomina.saldoSueldoLeido)) : Json(nullptr)},
        {"p_deudas", deudas}};
    Json respuesta;
    try {
        respuesta = _backend->rpc("fn_liquidar_nomina", args);
    } catch (const std::exception& error) {
        // The procedure was not found, so nothing ran and the caller can start the steps from the
        // beginning.
        if (conCodigo(error, "PGRST202")) {
            return std::nullopt;
        }
        // A connection closed without an answer may have closed before the call arrived: the row says which.
        // A timeout says nothing (the call may still be running).
        const auto* red = dynamic_cast<const platform::NetworkException*>(&error);
        // An uncertain result other than a dropped connection ends here without reading the row:
        // its absence now would not prove that it won't appear later.
        if (resultadoIncierto(error) && (red == nullptr || red->kind() != platform::NetworkException::Kind::Dropped)) {
            enParte(QStringLiteral("Sin respuesta al guardar la nómina: "), error);
        }
        // Refused (or never arrived): nothing of this call is stored. An earlier try may have stored it whole.
        std::optional<Json> guardada;
        try {
            guardada = leerNomina(nomina.idNomina, nomina.idNegocio);
        } catch (const std::exception&) {
            // Without this read nobody knows whether an earlier try stored the payroll, so the
            // cautious answer is in part.
            enParte(QStringLiteral("Error al guardar la nómina: "), error);
        }
        // After a dropped connection a row is there: the payroll is stored, but its answer was
        // lost. The retry then takes the stored-row path of `liquidarNomina`.
        if (guardada && resultadoIncierto(error)) {
            enParte(QStringLiteral("Sin respuesta al guardar la nómina: "), error);
        }
        // With no row, neither this call nor an earlier one stored the payroll, so it can be
        // reported as not applied. The message tells a call that did not arrive from one that was
        // refused.
        if (!guardada) {
            qCWarning(lcNominas).noquote() << kPrefijo << "Error al guardar la nómina:" << textoError(error);
            throw NominaException(Alcance::nadaAplicado,
                                  resultadoIncierto(error) ? NominaException::mensajeSinLlegar() : textoError(error));
        }
        // This call was refused but the row exists, so an earlier try stored it; that stored
        // payroll is the answer, not the one just sent.
        return domain::LiquidacionNomina{NominaModel::fromMap(*guardada), {}};
    }
    const Json* fila = json::optObject(respuesta, "nomina");
    if (fila == nullptr) {
        // The procedure finished without an error, so the payroll has to be taken as stored even
        // though its row cannot be read from the answer.
        enParte(QStringLiteral("Respuesta inválida al guardar la nómina: "),
                core::FormatError(QStringLiteral("sin la fila de la nómina")));
    }
    return domain::LiquidacionNomina{NominaModel::fromMap(*fila), {}};
}

// A backend without the one-write procedure: the expense (with the lower pending salary where it can), then the
// payroll row, then the pending salary once per payroll id.
domain::LiquidacionNomina NominasRemoteDataSource::guardarPorPasos(domain::ErpTransaccion gasto, Nomina nomina,
                                                                   const CategoriaNomina& categoria) const {
    const QString idNegocio = nomina.idNegocio;
    const QString idNomina = nomina.idNomina;
    // If the category could not be made, the expense goes without one; keeping the id would point
    // to a row that may not exist.
    if (!categoria.nueva.is_null() && !crearCategoria(categoria.nueva)) {
        gasto.idCategoriaErp.reset();
    }
    try {
        // A repeat answers the entry as first stored, with its group.
        const domain::ErpTransaccion guardado = registrarGasto(gasto, nomina);
        // Taken from the stored expense and not from the request, so on a retry with another group
        // the payroll row still agrees with the expense already booked.
        nomina.idTransaccion = guardado.idTransaccion;
        nomina.idGrupo = guardado.idGrupo;
    } catch (const std::exception& error) {
        // Every later step runs only once the expense is stored: without it, no try of this payroll wrote anything.
        bool guardado = true;
        // A definite refusal says nothing about earlier tries, so the expense is looked up by its
        // derived id. With an uncertain result the lookup is skipped and `guardado` stays true.
        if (!resultadoIncierto(error)) {
            try {
                guardado = _backend->from("erp_transacciones")
                               .select("id_transaccion")
                               .eq("id_transaccion", gasto.idTransaccion)
                               .maybeSingle()
                               .has_value();
            } catch (const std::exception&) {
                // A failed lookup proves nothing, so the expense is taken as stored; only a
                // completed lookup that finds no row allows `nadaAplicado`.
                guardado = true;
            }
        }
        if (guardado) {
            enParte(QStringLiteral("Error al crear erp_transaccion: "), error);
        }
        qCWarning(lcNominas).noquote() << kPrefijo << "Error al crear erp_transaccion:" << textoError(error);
        throw NominaException(Alcance::nadaAplicado, textoError(error));
    }

    domain::LiquidacionNomina resultado;
    Json leida;
    try {
        // The expense is stored by now, so a failure from here on is reported as in part. The
        // insert can run again without the newer columns that the table does not know.
        leida = escribirSinColumnasDesconocidas(
            NominaModel::toMap(nomina), columnasNuevasNomina(),
            [&](const Json& fila) {
                try {
                    return _backend->from("erp_nominas").insert(fila).select(kColumnasNomina).single();
                } catch (const std::exception& error) {
                    // A taken key leads to reading the stored row; other errors go on to the
                    // enclosing calls.
                    if (!conCodigo(error, "23505")) {
                        throw;
                    }
                    // Stored by an earlier try whose answer was lost.
                    return _backend->from("erp_nominas").select(kColumnasNomina).eq("id_nomina", idNomina).single();
                }
            },
            resultado.columnasOmitidas);
    } catch (const std::exception& error) {
        enParte(QStringLiteral("Error en liquidarNomina: "), error);
    }
    if (!resultado.columnasOmitidas.isEmpty()) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Nómina guardada sin las columnas" << resultado.columnasOmitidas;
    }
    resultado.nomina = NominaModel::fromMap(leida);
    try {
        // Uses the payroll as read back, so the amount taken is the one stored. True fits here
        // because this path starts after `liquidarNomina` found no row with this id.
        descontarSaldo(resultado.nomina, idNegocio, true);
    } catch (const std::exception& error) {
        enParte(QStringLiteral("Error al descontar saldo_sueldo_pendiente: "), error);
    }
    return resultado;
}

// Settles a payroll in a fixed order: permission, search for a stored row, then the write. The
// search must come before the write, since it is what turns a repeated call into a completion of
// the first. `deduccion` and `saldoCreditoPersonal` are used only where the debts are paid as a
// separate step.
domain::LiquidacionNomina NominasRemoteDataSource::liquidarNomina(const Nomina& entrada, const QString& idNegocio,
                                                                  const std::optional<domain::CreditoCliente>& cuenta,
                                                                  double deduccion, double saldoCreditoPersonal) const {
    // Refused before any request: the expense id, the stored-row search and the recognition of
    // repeats all rest on this id.
    if (entrada.idNomina.trimmed().isEmpty()) {
        throw NominaException(Alcance::nadaAplicado, QStringLiteral("La nómina no trae su identificador."));
    }
    const QString idNomina = entrada.idNomina.trimmed();
    exigirQuienPaga(idNegocio);

    // The debts the payroll's deduction may settle: the employee's open credit tickets and vouchers, as the
    // backend reads them under its locks, oldest first; the rest goes to the staff loan.
    auto deudasDe = [&](const Nomina& pagada) {
        // Both lists keep the order they have in `cuenta`; without an account they go as empty
        // arrays and not as null.
        Json ventas = Json::array();
        Json vales = Json::array();
        if (cuenta) {
            for (const auto& deuda : cuenta->deudas) {
                ventas.push_back(s(deuda.idVenta));
            }
            for (const auto& vale : cuenta->vales) {
                vales.push_back(s(vale.idVale));
            }
        }
        // The id of the payment to the staff loan derives from the payroll id, so a repeat names
        // the same payment.
        return Json{
            {"ventas", std::move(ventas)},
            {"vales", std::move(vales)},
            {"id_abono_personal", s(CreditosRemoteDataSource::idAbonoPersonalNomina(idNomina))},
            {"concepto",
             s(QStringLiteral("Deducción de nómina (%1)").arg(textoPeriodo(pagada.fechaInicio, pagada.fechaFin)))}};
    };
    // A backend without the one write: the debts once per payroll id, after the payroll is stored, so a failure
    // here leaves it in part and the retry completes it.
    auto pagarDeudas = [&](const Nomina& pagada) {
        // Compared in cents; a payroll without a deduction sends no request for debts.
        if (core::aCentavos(deduccion) <= 0) {
            return;
        }
        try {
            // The group, user, expense and payment date come from the payroll as stored, so the
            // debt payments match it even when a retry brings other values.
            _creditos->liquidarDeudasNomina(
                idNomina, idNegocio, cuenta, deduccion, saldoCreditoPersonal,
                {pagada.idEmpleado,
                 QStringLiteral("Deducción de nómina (%1)").arg(textoPeriodo(pagada.fechaInicio, pagada.fechaFin)),
                 pagada.idTransaccion, pagada.idGrupo, pagada.idUsuario, pagada.fechaPago});
        } catch (const std::exception& error) {
            enParte(QStringLiteral("Error liquidando FIFO vales/tickets en nómina: "), error);
        }
    };

    // Stored already: an earlier call got this far, perhaps without hearing back.
    std::optional<Json> guardada;
    try {
        guardada = leerNomina(idNomina, idNegocio);
    } catch (const std::exception& error) {
        qCWarning(lcNominas).noquote() << kPrefijo << "Error en liquidarNomina:" << textoError(error);
        // Nothing has been written by this call yet, so a failed search ends it here instead of
        // risking a second payment.
        throw NominaException(Alcance::nadaAplicado, textoError(error));
    }
    if (guardada) {
        // Stored whole by the one write (its debts' key is recorded, so the debts find nothing to do), or by an
        // older backend's steps, completed here once.
        Nomina nomina = NominaModel::fromMap(*guardada);
        try {
            // False, because an earlier try may have lowered the salary already: only a procedure
            // that knows the payroll id may run again.
            descontarSaldo(nomina, idNegocio, false);
        } catch (const std::exception& error) {
            enParte(QStringLiteral("Error al descontar saldo_sueldo_pendiente: "), error);
        }
        // Comes after the pending salary, as in the step-by-step path, and builds its concept from
        // the stored period.
        pagarDeudas(nomina);
        return {nomina, {}};
    }

    Nomina nomina = entrada;
    // The trimmed id is the one stored: " N1 " and "N1" are the same payroll and give the same
    // expense id.
    nomina.idNomina = idNomina;
    nomina.idNegocio = idNegocio;
    // A missing or blank group is replaced by the business's default one before the expense copies
    // it, so both records start with the same group.
    if (!nomina.idGrupo || nomina.idGrupo->trimmed().isEmpty()) {
        nomina.idGrupo = _erp->resolverGrupoPredeterminadoId(idNegocio);
    }
    const QString periodo = textoPeriodo(nomina.fechaInicio, nomina.fechaFin);

    // The expense: its balance effect (an expense of its group lowers that group) moves in the same write.
    domain::ErpTransaccion gasto;
    gasto.idTransaccion = idTransaccionNomina(idNomina);
    gasto.idNegocio = idNegocio;
    gasto.idGrupo = nomina.idGrupo;
    // A first payroll's category is made in the same write as the payment.
    const CategoriaNomina categoria = categoriaNomina(idNegocio);
    gasto.idCategoriaErp = categoria.id;
    // An empty user id becomes no user, so the expense does not carry an empty text as an id.
    gasto.idUsuario = nomina.idUsuario.isEmpty() ? std::nullopt : std::optional(nomina.idUsuario);
    gasto.tipo = QStringLiteral("gasto");
    // A net salary below zero is booked as 0.0: deductions larger than the pay do not produce a
    // negative expense.
    gasto.monto = core::alCentavo(std::max(nomina.sueldoNeto, 0.0));
    gasto.fecha = nomina.fechaPago;
    gasto.descripcion = QStringLiteral("Pago de Nómina: %1 (%2)").arg(nomina.nombreEmpleado, periodo);
    gasto.metodoPago = nomina.metodoPago;
    // With a group the expense is assigned to it as "especifico"; without one it falls to
    // "matriz".
    gasto.tipoAsignacion = nomina.idGrupo ? QStringLiteral("especifico") : QStringLiteral("matriz");
    gasto.etiquetas = {QStringLiteral("nomina"), QStringLiteral("personal"), QStringLiteral("sueldos")};
    // Set before either path runs, so the payroll sent in the one write already points to its
    // expense; the step-by-step path replaces it with the id of the stored entry.
    nomina.idTransaccion = gasto.idTransaccion;

    std::optional<domain::LiquidacionNomina> resultado =
        guardarEnUnaEscritura(gasto, nomina, categoria, deudasDe(nomina));
    // Empty means just that the one-write procedure does not exist; its other failures were
    // thrown. The debts are paid separately only here, since the one write already received them
    // in `p_deudas`.
    if (!resultado) {
        resultado = guardarPorPasos(gasto, nomina, categoria);
        pagarDeudas(resultado->nomina);
    }
    return *resultado;
}

} // namespace korvel::data
