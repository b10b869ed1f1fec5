/*
 * Keeps a business's customer and staff credit portfolios in memory for the screens and runs the
 * repository calls that read or change them in the background. Results come back to the GUI
 * thread, where the fields are replaced and changed is emitted, so background jobs work on copies
 * and never touch the object's fields. Payments, vouchers and limit changes go through escribir,
 * which reloads both portfolios in the same job before answering. The customer list has a parallel
 * search index that must be rebuilt whenever the list is replaced. The selected account is a copy
 * too, and is matched again against fresh data after a load.
 */
#include "app/presentation/providers/creditos_provider.h"

#include "app/core/utils/lectura_aparte.h"
#include "app/domain/repositories/creditos_repository.h"
#include "app/domain/services/claves_telefono.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QLoggingCategory>
#include <QPromise>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCreditosProvider, "korvel.creditos", QtInfoMsg)

namespace korvel::ui {

using domain::CreditoCliente;

namespace {

// Runs `trabajo` off the GUI thread; `alExito` gets its value on the GUI thread and gives the future's value.
// A failure ends the future with the same exception.
template <typename T, typename Trabajo, typename AlExito, typename AlFallar>
QFuture<T> correr(QObject* contexto, Trabajo trabajo, AlExito alExito, AlFallar alFallar) {
    // QPromise can be moved but not copied; the shared pointer lets the callback own it and finish
    // it after this function has returned.
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    auto futuro = promesa->future();
    enSegundoPlano(contexto, std::move(trabajo),
                   [promesa, alExito = std::move(alExito), alFallar = std::move(alFallar)](auto resultado) mutable {
                       if (!resultado.ok()) {
                           // The failure handler runs before the exception is stored, so the
                           // provider has already reacted when the caller sees the future end.
                           alFallar(resultado.error);
                           promesa->setException(resultado.fallo);
                       } else if constexpr (std::is_void_v<T>) {
                           alExito(std::move(*resultado.valor));
                       } else {
                           promesa->addResult(alExito(std::move(*resultado.valor)));
                       }
                       // Both outcomes need this call: without it a void future, or one holding
                       // only a result, would not be reported as finished.
                       promesa->finish();
                   });
    return futuro;
}

// Makes names comparable despite case, outer spaces and the listed accents: " José Núñez " becomes
// "jose nunez". Lowercasing comes first, so the table needs only small letters. Spaces inside the
// name are kept, so a double space still makes two names differ.
QString normalizarNombre(const QString& nombre) {
    QString texto = nombre.trimmed().toLower();
    static const std::pair<char16_t, char16_t> kCambios[] = {{u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'},
                                                             {u'ó', u'o'}, {u'ú', u'u'}, {u'ñ', u'n'}};
    for (const auto& [de, a] : kCambios) {
        texto.replace(QChar(de), QChar(a));
    }
    return texto;
}

bool mismaCuenta(const CreditoCliente& a, const CreditoCliente& b) {
    return a.claveCuenta == b.claveCuenta;
}

} // namespace

CreditosProvider::CreditosProvider(std::shared_ptr<domain::CreditosRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

// Entry n of _indice describes account n of _carteraClientes. Run this after each replacement of
// the portfolio, since clientesFiltrados checks only that both sizes agree before it trusts the
// positions. For the name "Ana", phone 555 and folio V-12, the search text is "ana", "555" and
// "v-12" with the separator between them.
void CreditosProvider::indexarCartera() {
    _indice.clear();
    _indice.reserve(_carteraClientes.size());
    // The fields are joined by a character nobody types, so a search never matches across two of them.
    const QChar separador(u'\x1f');
    for (const auto& cuenta : _carteraClientes) {
        Indice i;
        i.nombre = cuenta.clienteNombre.toLower();
        i.texto = i.nombre;
        if (cuenta.clienteTelefono) {
            i.texto += separador + cuenta.clienteTelefono->toLower();
        }
        for (const auto& deuda : cuenta.deudas) {
            if (deuda.folio) {
                i.texto += separador + deuda.folio->toLower();
            }
        }
        for (const auto& vale : cuenta.vales) {
            if (vale.folio) {
                i.texto += separador + vale.folio->toLower();
            }
        }
        // The total is stored so that sorting by amount does not add up the debts again at each
        // comparison.
        i.monto = cuenta.totalDeudaConsolidada();
        _indice.push_back(std::move(i));
    }
}

// Filters and sorts positions rather than accounts, so that the index and the portfolio stay
// aligned without copying anything. The returned pointers aim into _carteraClientes and must not
// be kept past the next load or write, which replaces that vector.
std::vector<const CreditoCliente*> CreditosProvider::clientesFiltrados() const {
    const QString consulta = _searchQuery.trimmed().toLower();
    const bool indexada = _indice.size() == _carteraClientes.size();
    std::vector<std::size_t> vista;
    vista.reserve(_carteraClientes.size());
    for (std::size_t n = 0; n < _carteraClientes.size(); ++n) {
        // An empty or blank query keeps each account, so only the order applies.
        if (consulta.isEmpty()) {
            vista.push_back(n);
            continue;
        }
        bool coincide = false;
        if (indexada) {
            coincide = _indice[n].texto.contains(consulta);
        } else {
            // Without a matching index, the same fields are searched one at a time: name, phone,
            // debt folios, then voucher folios. The loops stop at the first hit.
            const auto& cuenta = _carteraClientes[n];
            coincide = cuenta.clienteNombre.toLower().contains(consulta) ||
                       (cuenta.clienteTelefono && cuenta.clienteTelefono->toLower().contains(consulta));
            for (std::size_t i = 0; !coincide && i < cuenta.deudas.size(); ++i) {
                coincide = cuenta.deudas[i].folio && cuenta.deudas[i].folio->toLower().contains(consulta);
            }
            for (std::size_t i = 0; !coincide && i < cuenta.vales.size(); ++i) {
                coincide = cuenta.vales[i].folio && cuenta.vales[i].folio->toLower().contains(consulta);
            }
        }
        if (coincide) {
            vista.push_back(n);
        }
    }
    const auto monto = [&](std::size_t n) {
        return indexada ? _indice[n].monto : _carteraClientes[n].totalDeudaConsolidada();
    };
    const auto nombre = [&](std::size_t n) {
        return indexada ? _indice[n].nombre : _carteraClientes[n].clienteNombre.toLower();
    };
    if (_orden == u"mayor_monto" || _orden == u"menor_monto") {
        const bool mayor = _orden == u"mayor_monto";
        // The stable sort leaves accounts with equal amounts in the order they were loaded, so
        // rows do not jump about between refreshes.
        std::stable_sort(vista.begin(), vista.end(), [&](std::size_t a, std::size_t b) {
            // Each direction needs its own strict comparison; negating one to get the other would
            // make equal amounts compare as true both ways, which the sort does not allow.
            return mayor ? monto(a) > monto(b) : monto(a) < monto(b);
        });
    } else if (_orden == u"nombre") {
        std::stable_sort(vista.begin(), vista.end(),
                         [&](std::size_t a, std::size_t b) { return nombre(a) < nombre(b); });
    } else if (_orden == u"telefono") {
        std::stable_sort(vista.begin(), vista.end(), [&](std::size_t a, std::size_t b) {
            // Phones compare as text, and an account without one counts as an empty string, which
            // puts it first.
            return _carteraClientes[a].clienteTelefono.value_or(QString()) <
                   _carteraClientes[b].clienteTelefono.value_or(QString());
        });
    } else {
        // Any other value of _orden lands here, so the default order is the oldest date first.
        std::stable_sort(vista.begin(), vista.end(), [&](std::size_t a, std::size_t b) {
            return _carteraClientes[a].fechaMasAntigua < _carteraClientes[b].fechaMasAntigua;
        });
    }
    std::vector<const CreditoCliente*> lista;
    lista.reserve(vista.size());
    for (const std::size_t n : vista) {
        lista.push_back(&_carteraClientes[n]);
    }
    return lista;
}

// Adds up the whole portfolio, whatever search is active.
double CreditosProvider::totalCarteraClientes() const {
    double total = 0.0;
    for (const auto& cuenta : _carteraClientes) {
        total += cuenta.totalDeudaConsolidada();
    }
    return total;
}

std::optional<domain::EmpleadoCartera> CreditosProvider::buscarCarteraEmpleado(const QString& idEmpleado) const {
    for (const auto& entrada : _carteraEmpleados) {
        if (entrada.id == idEmpleado) {
            return entrada;
        }
    }
    return std::nullopt;
}

// Links an employee to a customer account by phone first, and by normalized name only when no
// phone matches. If several accounts fit, the first in the portfolio wins. It searches what is in
// memory, so a portfolio must have been loaded.
std::optional<CreditoCliente> CreditosProvider::buscarCuentaPorCobrarEmpleado(const domain::Empleado& empleado) const {
    const QString telefono = domain::telefono10(empleado.telefono);
    // An empty key is skipped; otherwise an employee without a usable phone would match the first
    // customer who has none either.
    if (!telefono.isEmpty()) {
        for (const auto& cuenta : _carteraClientes) {
            if (domain::telefono10(cuenta.clienteTelefono) == telefono) {
                return cuenta;
            }
        }
    }
    const QString nombre = normalizarNombre(empleado.nombre);
    if (!nombre.isEmpty()) {
        for (const auto& cuenta : _carteraClientes) {
            if (normalizarNombre(cuenta.clienteNombre) == nombre) {
                return cuenta;
            }
        }
    }
    return std::nullopt;
}

// Adds what the employee owes as a customer to the unpaid part of their staff charges. With an
// account of 300, charges of 500 and payments of 200, the result is 600.
double CreditosProvider::saldoDeudaTotalEmpleado(const domain::Empleado& empleado) const {
    const auto cuenta = buscarCuentaPorCobrarEmpleado(empleado);
    double total = cuenta ? cuenta->totalDeudaConsolidada() : 0.0;
    if (const auto entrada = buscarCarteraEmpleado(empleado.id)) {
        const double diferencia = entrada->totalCargos - entrada->totalAbonos;
        // Overpaid staff charges count as zero instead of lowering the customer debt: charges of
        // 100 against payments of 150 add 0, not -50.
        total += diferencia > 0 ? diferencia : 0.0;
    }
    return total;
}

namespace {

// The staff portfolio's kept thread, read beside the customers' (never freed: holders live as long as the program).
QThreadPool& hiloCarteraEmpleados() {
    // A function-local static is initialized once even if two threads arrive together, so all
    // loads share this one pool.
    static QThreadPool* hilo = [] {
        auto* h = new QThreadPool;
        core::conservarHilo(*h);
        return h;
    }();
    return *hilo;
}

} // namespace

QFuture<void> CreditosProvider::cargarCartera(const QString& idNegocio) {
    // Without a business there is nothing to read: the caller gets a finished future, and neither
    // the loading flag nor the portfolios change.
    if (idNegocio.isEmpty()) {
        return futuroTerminado();
    }
    _isLoading = true;
    emit changed();
    // The job takes its own shared pointer, which keeps the repository alive while it runs and
    // spares it from reading the provider's fields in the background.
    auto repository = _repository;
    using Carteras = std::pair<std::vector<CreditoCliente>, std::vector<domain::EmpleadoCartera>>;
    return enSegundoPlano(
        this,
        [repository, idNegocio] {
            // The customers' and the staff's portfolios side by side.
            core::LecturaAparte empleados(&hiloCarteraEmpleados(), [repository, idNegocio] {
                return repository->getCarteraEmpleados(idNegocio);
            });
            std::vector<CreditoCliente> clientes = repository->getCarteraClientes(idNegocio);
            // The pair needs both reads, so the screens never receive new customers beside an old
            // staff portfolio.
            return Carteras{std::move(clientes), empleados.valor()};
        },
        [this](Resultado<Carteras> resultado) {
            // A failed load leaves both portfolios, the index and the selection as they were; only
            // the loading flag drops.
            if (resultado.ok()) {
                _carteraClientes = std::move(resultado.valor->first);
                indexarCartera();
                _carteraEmpleados = std::move(resultado.valor->second);
                // The selection is a copy that the new portfolio has made stale. It is sought by
                // account key, then by customer id, then by phone, so it survives a change of key.
                // If none of them matches, the old copy stays selected.
                if (_clienteSeleccionado) {
                    const auto& actual = *_clienteSeleccionado;
                    auto it = std::find_if(_carteraClientes.begin(), _carteraClientes.end(),
                                           [&](const CreditoCliente& c) { return mismaCuenta(c, actual); });
                    if (it == _carteraClientes.end() && actual.idCliente) {
                        it = std::find_if(_carteraClientes.begin(), _carteraClientes.end(),
                                          [&](const CreditoCliente& c) { return c.idCliente == actual.idCliente; });
                    }
                    // The check matters because two empty optionals compare equal: without it, a
                    // selected account with no phone would be swapped for the first other account
                    // with no phone.
                    if (it == _carteraClientes.end() && actual.clienteTelefono) {
                        it = std::find_if(
                            _carteraClientes.begin(), _carteraClientes.end(),
                            [&](const CreditoCliente& c) { return c.clienteTelefono == actual.clienteTelefono; });
                    }
                    if (it != _carteraClientes.end()) {
                        _clienteSeleccionado = *it;
                    }
                }
            }
            _isLoading = false;
            emit changed();
        });
}

QFuture<std::optional<CreditoCliente>> CreditosProvider::buscarClientePorTelefono(const QString& idNegocio,
                                                                                  const QString& telefono) {
    _isLoading = true;
    emit changed();
    auto repository = _repository;
    // The promise is handled here instead of through correr because a failed read must end with an
    // empty value, not with an exception.
    auto promesa = std::make_shared<QPromise<std::optional<CreditoCliente>>>();
    promesa->start();
    auto futuro = promesa->future();
    enSegundoPlano(
        this,
        [repository, idNegocio, telefono] { return repository->getClienteCreditoPorTelefono(idNegocio, telefono); },
        [this, promesa, idNegocio](Resultado<std::optional<CreditoCliente>> resultado) {
            std::optional<CreditoCliente> cuenta;
            if (resultado.ok()) {
                cuenta = *resultado.valor;
                // A phone that belongs to nobody clears the selection, while a failed read leaves
                // it alone.
                _clienteSeleccionado = cuenta;
            }
            _isLoading = false;
            emit changed();
            if (cuenta) {
                // The history loads as a separate job, and the future below is answered without
                // waiting for it. Callers get the account first and the history with a later
                // changed.
                cargarHistorialAbonos(*cuenta, idNegocio);
            }
            promesa->addResult(cuenta);
            promesa->finish();
        });
    return futuro;
}

// Reads one account's payments under their own loading flag, so the portfolio's indicator is not
// affected. The account is copied into the job, so the caller's object may go away meanwhile.
QFuture<void> CreditosProvider::cargarHistorialAbonos(const CreditoCliente& cuenta, const QString& idNegocio) {
    if (idNegocio.isEmpty()) {
        return futuroTerminado();
    }
    _isLoadingHistorial = true;
    emit changed();
    auto repository = _repository;
    return enSegundoPlano(
        this,
        [repository, cuenta, idNegocio] {
            return repository->getHistorialAbonosCliente(cuenta.idCliente, idNegocio, cuenta.clienteNombre,
                                                         cuenta.clienteTelefono.value_or(QString()));
        },
        [this](Resultado<std::vector<domain::TransaccionAbonoCliente>> resultado) {
            if (resultado.ok()) {
                _historialAbonos = std::move(*resultado.valor);
            } else {
                // On failure the earlier history stays in place and the error goes only to the
                // log; the loading flag drops in both cases.
                qCWarning(lcCreditosProvider).noquote()
                    << "[CreditosProvider] Error al cargar historial de abonos:" << resultado.error;
            }
            _isLoadingHistorial = false;
            emit changed();
        });
}

void CreditosProvider::seleccionarCliente(const std::optional<CreditoCliente>& cuenta,
                                          const std::optional<QString>& idNegocio) {
    _clienteSeleccionado = cuenta;
    // The previous customer's payments are dropped before changed is emitted, so they never appear
    // under the new name while the next history loads.
    _historialAbonos.clear();
    emit changed();
    // Without an account or a business the selection still changes, but no history is requested.
    if (cuenta && idNegocio && !idNegocio->isEmpty()) {
        cargarHistorialAbonos(*cuenta, *idNegocio);
    }
}

// Only stores the text; the filtering is done when clientesFiltrados is next called.
void CreditosProvider::setSearchQuery(const QString& texto) {
    _searchQuery = texto;
    emit changed();
}

void CreditosProvider::setOrden(const QString& orden) {
    _orden = orden;
    emit changed();
}

// Clears the search but keeps the chosen order.
void CreditosProvider::resetFiltros() {
    _searchQuery.clear();
    emit changed();
}

// Reads the account afresh from the repository, not from the loaded portfolio, so the limit is
// checked against current debt. An empty value means no refusal, which is also the answer when the
// customer has no credit account. A failed read ends the future with an exception, so it cannot be
// taken for an approval.
QFuture<std::optional<QString>> CreditosProvider::verificarLimiteCredito(const QString& idNegocio,
                                                                         const std::optional<QString>& idCliente,
                                                                         const std::optional<QString>& telefono,
                                                                         double montoVenta) {
    auto repository = _repository;
    return correr<std::optional<QString>>(
        this,
        [repository, idNegocio, idCliente, telefono, montoVenta]() -> std::optional<QString> {
            const auto cuenta = repository->getCuentaCredito(idNegocio, idCliente, telefono);
            return cuenta ? cuenta->rechazoPorLimite(montoVenta) : std::nullopt;
        },
        [](std::optional<QString> rechazo) { return rechazo; }, [](const QString&) {});
}

// Shared path for writes: trabajo receives the repository in the background, the portfolios are
// read again in the same job, and the GUI thread then swaps them in and emits changed. The future
// ends only after that swap, so whoever waits on it finds the new data in place. The payment
// history is not reloaded here.
template <typename T, typename Trabajo>
QFuture<T> CreditosProvider::escribir(const QString& idNegocio, const std::optional<QString>& telefono,
                                      Trabajo trabajo) {
    emit changed();
    auto repository = _repository;
    using Valor = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    // Carries everything from the job to the GUI thread in one value. Valor is std::monostate when
    // T is void, because a struct cannot have a void member.
    struct Salida {
        Valor valor;
        std::vector<CreditoCliente> clientes;
        std::vector<domain::EmpleadoCartera> empleados;
        // The outer optional tells whether the account was looked up, the inner one whether it was
        // found.
        std::optional<std::optional<CreditoCliente>> cuenta;
    };
    const QString tel = telefono.value_or(QString());
    return correr<T>(
        this,
        [repository, idNegocio, tel, trabajo = std::move(trabajo)]() mutable {
            // Built before the write runs, so T must be default-constructible.
            Salida salida;
            if constexpr (std::is_void_v<T>) {
                // If the write throws, the reads below are skipped and the provider keeps its
                // current portfolios.
                trabajo(*repository);
            } else {
                salida.valor = trabajo(*repository);
            }
            // The write is done; reload what the screens show before answering.
            if (!idNegocio.isEmpty()) {
                salida.clientes = repository->getCarteraClientes(idNegocio);
                salida.empleados = repository->getCarteraEmpleados(idNegocio);
                // With no phone the account is not looked up, and the selection stays as it is.
                if (!tel.isEmpty()) {
                    salida.cuenta = repository->getClienteCreditoPorTelefono(idNegocio, tel);
                }
            }
            return salida;
        },
        [this, idNegocio](Salida salida) {
            // Same condition as in the job: with no business nothing was read, and moving the
            // empty lists in would wipe the portfolios on screen.
            if (!idNegocio.isEmpty()) {
                _carteraClientes = std::move(salida.clientes);
                indexarCartera();
                _carteraEmpleados = std::move(salida.empleados);
                // A lookup that found nothing clears the selection; one that never took place
                // leaves it untouched.
                if (salida.cuenta) {
                    _clienteSeleccionado = *salida.cuenta;
                }
            }
            emit changed();
            if constexpr (!std::is_void_v<T>) {
                return std::move(salida.valor);
            }
        },
        [this](const QString&) { emit changed(); });
}

QFuture<void> CreditosProvider::registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                                                      const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                      const QString& idVenta, const QString& metodoPago, double monto) {
    // The call does not name the account, so the selected customer's phone decides which one is
    // refreshed. It is read now, on the calling thread, because the selection may change before
    // the job ends.
    const auto telefono = _clienteSeleccionado ? _clienteSeleccionado->clienteTelefono : std::nullopt;
    // Capturing by value is required: the parameters are references that may no longer exist when
    // the job runs.
    return escribir<void>(idNegocio, telefono, [=](domain::CreditosRepository& r) {
        r.registrarAbonoCliente(idOperacion, idCorte, idNegocio, idUsuario, idVenta, metodoPago, monto);
    });
}

QFuture<domain::AbonoGeneralResultado> CreditosProvider::registrarAbonoGeneralCliente(
    const QString& idOperacion, const CreditoCliente& cuenta, const std::optional<QString>& idCorte,
    const std::optional<QString>& idGrupo, const QString& idNegocio, const std::optional<QString>& idUsuario,
    double monto, const QString& metodoPago) {
    // Here the account is given, so its own phone drives the refresh, and that account becomes the
    // selection even if another was chosen before.
    return escribir<domain::AbonoGeneralResultado>(
        idNegocio, cuenta.clienteTelefono, [=](domain::CreditosRepository& r) {
            return r.registrarAbonoGeneralCliente(idOperacion, cuenta, idCorte, idGrupo, idNegocio, idUsuario, monto,
                                                  metodoPago);
        });
}

QFuture<void> CreditosProvider::registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                                          const std::optional<QString>& idCorte,
                                                          const std::optional<QString>& idGrupo,
                                                          const QString& idNegocio,
                                                          const std::optional<QString>& idUsuario, double monto,
                                                          const QString& idVale, const QString& metodoPago) {
    // As with a sale payment, the selected customer is the one refreshed; with nobody selected,
    // only the portfolios are reloaded.
    const auto telefono = _clienteSeleccionado ? _clienteSeleccionado->clienteTelefono : std::nullopt;
    return escribir<void>(idNegocio, telefono, [=](domain::CreditosRepository& r) {
        r.registrarAbonoValeCliente(idOperacion, concepto, idCorte, idGrupo, idNegocio, idUsuario, monto, idVale,
                                    metodoPago);
    });
}

QFuture<domain::ValeCliente>
CreditosProvider::crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                   const QString& concepto, const std::optional<QString>& idCliente,
                                   const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                   double monto, const QString& idNegocio, const std::optional<QString>& idUsuario,
                                   const QString& nombreCliente, const std::optional<QString>& telefonoCliente) {
    // When a phone is given, the customer's reloaded account becomes the selection, with the new
    // voucher taken into account. Without a phone the voucher is still created, but the selection
    // does not move.
    return escribir<domain::ValeCliente>(idNegocio, telefonoCliente, [=](domain::CreditosRepository& r) {
        return r.crearValeCliente(idOperacion, autorizadoPor, concepto, idCliente, idCorte, idGrupo, monto, idNegocio,
                                  idUsuario, nombreCliente, telefonoCliente);
    });
}

QFuture<void> CreditosProvider::actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio,
                                                               double limite) {
    // The refresh goes by the selected customer's phone, not by idCliente, so the new limit shows
    // in the selection when the two are the same customer.
    const auto telefono = _clienteSeleccionado ? _clienteSeleccionado->clienteTelefono : std::nullopt;
    return escribir<void>(idNegocio, telefono, [=](domain::CreditosRepository& r) {
        r.actualizarLimiteCreditoCliente(idCliente, idNegocio, limite);
    });
}

// Does not go through escribir: only the selection changes, and a new customer enters the
// portfolio list with a later load.
QFuture<std::optional<CreditoCliente>> CreditosProvider::registrarOActualizarCliente(const QString& idNegocio,
                                                                                     const QString& nombre,
                                                                                     const QString& telefono) {
    auto repository = _repository;
    return correr<std::optional<CreditoCliente>>(
        this,
        [repository, idNegocio, nombre, telefono] {
            return repository->registrarOActualizarCliente(idNegocio, nombre, telefono);
        },
        [this](std::optional<CreditoCliente> cuenta) {
            // The repository's answer replaces the selection even when it is empty. On failure
            // this step does not run, so the selection stays and changed is not emitted.
            _clienteSeleccionado = cuenta;
            emit changed();
            return cuenta;
        },
        [](const QString&) {});
}

} // namespace korvel::ui
