/*
 * Customers are kept as cached rows that embed their addresses and vehicles, so changing one entry
 * rewrites the customer's whole row. Rows are found by customer id or by normalised phone, and
 * each change reads the row, edits a copy and puts it back inside one write transaction. A
 * customer created offline lives under a provisional id until reconciliarClienteProvisional folds
 * its row into the real customer's. Saving a customer raises a use counter and edits refresh a
 * last-use time; purgarExcedentesLruLfu ranks rows by these two when the cache grows past its
 * limit.
 */
#include "app/data/datasources/local/clientes_local_data_source.h"

#include "app/core/utils/clock.h"

#include <algorithm>

namespace korvel::data {

using platform::LocalQuery;

namespace {

// A missing id counts as not provisional. The comparison is case-sensitive: "OFF-CLI-7" matches
// the prefix "OFF-CLI-", "off-cli-7" does not.
bool empiezaCon(const std::optional<QString>& id, const char* prefijo) {
    return id && id->startsWith(QLatin1String(prefijo));
}

// Fills only what comes from the customer itself. The provisional flag, use counter and last-use
// time are left for the caller to set before the put, and the address and vehicle lists start
// empty.
ClienteFrecuenteCache filaDe(const domain::Cliente& cliente, const QString& telefono) {
    ClienteFrecuenteCache row;
    row.idCliente = cliente.id;
    row.telefonoNormalizado = telefono;
    row.nombreCompleto = cliente.nombreCompleto;
    row.email = cliente.email;
    row.bloqueado = cliente.bloqueado;
    row.saldoTolm = cliente.saldoTolm;
    return row;
}

// Replaces the entry with the same id, else appends it.
template <class Entry>
void reemplazarOAgregar(std::vector<Entry>& entries, Entry entry) {
    // A replaced entry keeps its place in the list but nothing of its old contents, flags
    // included.
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& stored) { return stored.id == entry.id; });
    if (found != entries.end()) {
        *found = std::move(entry);
    } else {
        entries.push_back(std::move(entry));
    }
}

// The new list, then the stored provisional entries it lacks, in stored order.
template <class Entry>
std::vector<Entry> conProvisionalesGuardadas(std::vector<Entry> nuevas, const std::vector<Entry>& guardadas) {
    // With new [A] and stored [A, B, P], where only P is flagged provisional, the result is [A,
    // P]: B is dropped because the new list no longer has it.
    for (const Entry& guardada : guardadas) {
        // The search covers the list as it grows, so a provisional id stored twice is carried over
        // once.
        const bool presente =
            std::any_of(nuevas.begin(), nuevas.end(), [&](const Entry& nueva) { return nueva.id == guardada.id; });
        if (guardada.esProvisionalOffline && !presente) {
            nuevas.push_back(guardada);
        }
    }
    return nuevas;
}

// `primeras` followed by the entries of `otras` whose id is not yet among them.
template <class Entry>
std::vector<Entry> unidas(std::vector<Entry> primeras, const std::vector<Entry>& otras) {
    // When both lists hold the same id, the entry of the first list wins, so the caller chooses
    // the preferred side by the argument order.
    for (const Entry& entry : otras) {
        if (std::none_of(primeras.begin(), primeras.end(), [&](const Entry& e) { return e.id == entry.id; })) {
            primeras.push_back(entry);
        }
    }
    return primeras;
}

// An address or vehicle stored here without the backend exists nowhere else until it is replayed.
bool guardaDatosSoloLocales(const ClienteFrecuenteCache& row) {
    // Either sign is enough: the stored flag or the id prefix. An entry that carries just one of
    // them still protects its row from the purge.
    const bool direccion = std::any_of(row.direcciones.begin(), row.direcciones.end(), [](const auto& d) {
        return d.esProvisionalOffline || ClientesLocalDataSource::esDireccionProvisional(d.id);
    });
    const bool vehiculo = std::any_of(row.vehiculos.begin(), row.vehiculos.end(), [](const auto& v) {
        return v.esProvisionalOffline || ClientesLocalDataSource::esVehiculoProvisional(v.id);
    });
    return direccion || vehiculo;
}

} // namespace

ClientesLocalDataSource::ClientesLocalDataSource(platform::LocalStore& db) : _clientes(db), _ventas(db) {}

bool ClientesLocalDataSource::esIdProvisional(const std::optional<QString>& id) {
    return empiezaCon(id, "OFF-CLI-");
}

bool ClientesLocalDataSource::esDireccionProvisional(const std::optional<QString>& id) {
    return empiezaCon(id, "OFF-DIR-");
}

bool ClientesLocalDataSource::esVehiculoProvisional(const std::optional<QString>& id) {
    return empiezaCon(id, "OFF-VEH-");
}

// Does not screen empty ids; getCachePorId and actualizarFila do that before calling it.
std::optional<ClienteFrecuenteCache> ClientesLocalDataSource::porId(const QString& idCliente) const {
    return _clientes.first(LocalQuery().equalTo("idCliente", idCliente));
}

void ClientesLocalDataSource::upsertCliente(const domain::Cliente& cliente, bool esProvisionalOffline,
                                            const QString& telefono) {
    if (cliente.id.isEmpty()) {
        return;
    }
    // Lookup and put share one transaction, so two refreshes of the same customer cannot both
    // start from the same use counter and lose an increment.
    _clientes.store().write([&] {
        std::optional<ClienteFrecuenteCache> row = porId(cliente.id);
        // A row with the same id takes precedence; the phone is consulted only when the id is
        // unknown and a phone was given.
        if (!row && !telefono.isEmpty()) {
            const auto porTelefono = _clientes.first(LocalQuery().equalTo("telefonoNormalizado", telefono));
            if (porTelefono && !esProvisionalOffline) {
                // The backend's customer for a phone cached under another id takes that row's contents.
                ClienteFrecuenteCache nueva = filaDe(cliente, telefono);
                nueva.esProvisionalOffline = false;
                // Example: the row "OFF-CLI-1" has this phone and a counter of 3. Saving the
                // backend's customer "C9" with that phone stores a row "C9" with counter 4 and the
                // same addresses and vehicles, and deletes "OFF-CLI-1".
                nueva.frecuenciaUso = porTelefono->frecuenciaUso + 1;
                nueva.ultimoUso = core::Clock::now();
                nueva.direcciones = porTelefono->direcciones;
                nueva.vehiculos = porTelefono->vehiculos;
                // The old row must go, or a phone lookup could still find the customer under the
                // former id. Its contents are already held in memory by porTelefono.
                _clientes.deleteById(porTelefono->isarId());
                _clientes.put(nueva);
                return;
            }
            // Reached with a match only for a provisional customer whose phone is already cached:
            // that row is refreshed and keeps its own id, so the provisional id is not stored.
            // Without a match, row stays empty and a new one is created below.
            row = porTelefono;
        }
        if (!row) {
            ClienteFrecuenteCache nueva = filaDe(cliente, telefono);
            nueva.esProvisionalOffline = esProvisionalOffline;
            nueva.frecuenciaUso = 1;
            nueva.ultimoUso = core::Clock::now();
            _clientes.put(nueva);
            return;
        }
        // An empty phone means none was given, so the stored key is kept.
        if (!telefono.isEmpty()) {
            row->telefonoNormalizado = telefono;
        }
        // A provisional customer never overwrites a stored name.
        if (!cliente.nombreCompleto.trimmed().isEmpty() &&
            (!esProvisionalOffline || row->nombreCompleto.trimmed().isEmpty())) {
            row->nombreCompleto = cliente.nombreCompleto;
        }
        // A missing email leaves the stored one in place; this path can replace an email but not
        // clear it.
        if (cliente.email) {
            row->email = cliente.email;
        }
        row->bloqueado = cliente.bloqueado;
        row->saldoTolm = cliente.saldoTolm;
        // The flag changes in one direction only: a row once confirmed is not made provisional
        // again by a later offline save.
        if (!esProvisionalOffline) {
            row->esProvisionalOffline = false;
        }
        row->frecuenciaUso += 1;
        row->ultimoUso = core::Clock::now();
        _clientes.put(*row);
    });
}

std::optional<domain::Cliente> ClientesLocalDataSource::buscarPorTelefono(const QString& telefono) const {
    // Customers without a phone are stored with an empty key, so searching for an empty phone
    // could return an unrelated one of them.
    if (telefono.isEmpty()) {
        return std::nullopt;
    }
    const auto row = _clientes.first(LocalQuery().equalTo("telefonoNormalizado", telefono));
    return row ? std::optional(row->toEntity()) : std::nullopt;
}

std::optional<ClienteFrecuenteCache> ClientesLocalDataSource::getCachePorId(const QString& idCliente) const {
    return idCliente.isEmpty() ? std::nullopt : porId(idCliente);
}

// The change works on a copy of the row, and nothing is stored until the put. If it throws, the
// stored row stays as it was.
template <class Cambio>
void ClientesLocalDataSource::actualizarFila(const QString& idCliente, Cambio&& cambio) {
    if (idCliente.isEmpty()) {
        return;
    }
    _clientes.store().write([&] {
        auto row = porId(idCliente);
        if (!row) {
            return;
        }
        cambio(*row);
        // Editing addresses or vehicles refreshes the last use but not the use counter, so in the
        // purge it only matters between rows used equally often.
        row->ultimoUso = core::Clock::now();
        _clientes.put(*row);
    });
}

void ClientesLocalDataSource::upsertDireccion(const QString& idCliente, const domain::DireccionCliente& direccion,
                                              bool esProvisionalOffline) {
    actualizarFila(idCliente, [&](ClienteFrecuenteCache& row) {
        auto entry = DireccionClienteEmbebida::fromEntity(direccion, esProvisionalOffline);
        // Tested before the insertion, since afterwards the list is no longer empty.
        if (row.direcciones.empty()) {
            entry.esPredeterminada = true;
        }
        reemplazarOAgregar(row.direcciones, std::move(entry));
    });
}

// An unknown customer and an unknown address both give nullopt; the caller cannot tell them apart.
std::optional<domain::DireccionCliente> ClientesLocalDataSource::getDireccionPorId(const QString& idCliente,
                                                                                   const QString& idDireccion) const {
    const auto row = getCachePorId(idCliente);
    if (!row) {
        return std::nullopt;
    }
    for (const auto& direccion : row->direcciones) {
        if (direccion.id == idDireccion) {
            return direccion.toEntity(idCliente);
        }
    }
    return std::nullopt;
}

std::vector<domain::DireccionCliente> ClientesLocalDataSource::getDirecciones(const QString& idCliente) const {
    std::vector<domain::DireccionCliente> result;
    if (const auto row = getCachePorId(idCliente)) {
        for (const auto& direccion : row->direcciones) {
            result.push_back(direccion.toEntity(idCliente));
        }
    }
    return result;
}

void ClientesLocalDataSource::saveDirecciones(const QString& idCliente,
                                              const std::vector<domain::DireccionCliente>& direcciones) {
    actualizarFila(idCliente, [&](ClienteFrecuenteCache& row) {
        std::vector<DireccionClienteEmbebida> nuevas;
        for (const auto& direccion : direcciones) {
            nuevas.push_back(DireccionClienteEmbebida::fromEntity(direccion));
        }
        // An address present in both lists takes the new version, even if the stored one was
        // provisional. An empty list therefore removes everything except the provisional
        // addresses.
        row.direcciones = conProvisionalesGuardadas(std::move(nuevas), row.direcciones);
    });
}

void ClientesLocalDataSource::upsertVehiculo(const QString& idCliente, const domain::ClienteVehiculo& vehiculo,
                                             bool esProvisionalOffline) {
    actualizarFila(idCliente, [&](ClienteFrecuenteCache& row) {
        // Unlike a first address, a first vehicle gets no default mark.
        reemplazarOAgregar(row.vehiculos, VehiculoClienteEmbebido::fromEntity(vehiculo, esProvisionalOffline));
    });
}

std::vector<domain::ClienteVehiculo> ClientesLocalDataSource::getVehiculos(const QString& idCliente) const {
    std::vector<domain::ClienteVehiculo> result;
    if (const auto row = getCachePorId(idCliente)) {
        for (const auto& vehiculo : row->vehiculos) {
            result.push_back(vehiculo.toEntity(idCliente));
        }
    }
    return result;
}

void ClientesLocalDataSource::saveVehiculos(const QString& idCliente,
                                            const std::vector<domain::ClienteVehiculo>& vehiculos) {
    actualizarFila(idCliente, [&](ClienteFrecuenteCache& row) {
        std::vector<VehiculoClienteEmbebido> nuevos;
        for (const auto& vehiculo : vehiculos) {
            nuevos.push_back(VehiculoClienteEmbebido::fromEntity(vehiculo));
        }
        row.vehiculos = conProvisionalesGuardadas(std::move(nuevos), row.vehiculos);
    });
}

void ClientesLocalDataSource::reconciliarClienteProvisional(const domain::Cliente& real, const QString& idProvisional,
                                                            const QString& telefono) {
    _clientes.store().write([&] {
        // Both rows are read before anything is deleted or written. Either may be absent: with
        // neither, a fresh row is built from the real customer alone.
        const auto provisional = porId(idProvisional);
        const auto existente = porId(real.id);

        // Starting from the real customer's row keeps whatever is not overwritten below, such as
        // its email when the incoming customer has none.
        ClienteFrecuenteCache destino = existente.value_or(ClienteFrecuenteCache{});
        if (provisional) {
            // The real customer's entries come first, so they win over provisional ones with the
            // same id.
            destino.direcciones = unidas(destino.direcciones, provisional->direcciones);
            destino.vehiculos = unidas(destino.vehiculos, provisional->vehiculos);
        }
        // Counters are added: 5 for the real row and 2 for the provisional one give 7. Without a
        // provisional row the merge itself counts as one use, so 5 becomes 6, and with neither row
        // the result is 1.
        const std::int64_t frecuencia =
            (existente ? existente->frecuenciaUso : 0) + (provisional ? provisional->frecuenciaUso : 1);
        // If both ids are equal, the lookups found the same row, which is then rewritten instead
        // of deleted.
        if (provisional && provisional->idCliente != real.id) {
            _clientes.deleteById(provisional->isarId());
        }
        destino.idCliente = real.id;
        // The phone is taken from the argument, then from the real customer's row, then from the
        // provisional row, and is empty if none of them supplies it.
        if (!telefono.isEmpty()) {
            destino.telefonoNormalizado = telefono;
        } else if (!existente) {
            destino.telefonoNormalizado = provisional ? provisional->telefonoNormalizado : QString();
        }
        destino.nombreCompleto = real.nombreCompleto;
        if (real.email) {
            destino.email = real.email;
        }
        destino.bloqueado = real.bloqueado;
        destino.saldoTolm = real.saldoTolm;
        // Only the customer stops being provisional. Carried addresses and vehicles keep their own
        // flags and ids, which go on shielding the row from the purge.
        destino.esProvisionalOffline = false;
        destino.frecuenciaUso = frecuencia;
        destino.ultimoUso = core::Clock::now();
        _clientes.put(destino);
    });
}

int ClientesLocalDataSource::purgarExcedentesLruLfu() {
    // This count avoids opening a write transaction while the cache is within its limit. The
    // excess is computed again inside, because rows may have changed in between.
    if (_clientes.count() <= limiteCache) {
        return 0;
    }
    // Selected and deleted in one transaction, so a row refreshed or given an offline address meanwhile is
    // judged on what it holds when it is deleted.
    return _clientes.store().write([&] {
        const auto rows = _clientes.where();
        // Cast to a signed type before subtracting: 790 rows give -10, where unsigned arithmetic
        // would wrap to a huge excess.
        const auto excedente = static_cast<std::int64_t>(rows.size()) - limiteCache;
        if (excedente <= 0) {
            return 0;
        }
        std::vector<QString> drafts;
        for (const VentaCache& venta : _ventas.where(LocalQuery().equalTo("isSynced", false))) {
            drafts.push_back(venta.draftJson);
        }
        const auto protegido = [&](const ClienteFrecuenteCache& row) {
            return std::any_of(drafts.begin(), drafts.end(), [&](const QString& draft) {
                // The draft is searched as plain text, so a chance match merely keeps a row
                // longer. The empty phone is excluded because every string contains the empty
                // string, and one queued sale would then protect all customers without a phone.
                return draft.contains(row.idCliente) ||
                       (!row.telefonoNormalizado.isEmpty() && draft.contains(row.telefonoNormalizado));
            });
        };
        // The pointers refer to elements of rows, which must stay unchanged until the ids have
        // been collected.
        std::vector<const ClienteFrecuenteCache*> candidatos;
        for (const auto& row : rows) {
            if (!row.esProvisionalOffline && !guardaDatosSoloLocales(row) && !protegido(row)) {
                candidatos.push_back(&row);
            }
        }
        // Least used first, and among equals the one unused for longest. A row used once today
        // goes before one used twice last week, which goes before one used twice yesterday.
        std::stable_sort(candidatos.begin(), candidatos.end(), [](const auto* a, const auto* b) {
            if (a->frecuenciaUso != b->frecuenciaUso) {
                return a->frecuenciaUso < b->frecuenciaUso;
            }
            return a->ultimoUso < b->ultimoUso;
        });
        // Protected rows can leave fewer candidates than the excess: with 810 rows and 4
        // candidates, 4 are deleted and 806 remain, above the limit.
        const auto cuantos = std::min<std::size_t>(candidatos.size(), static_cast<std::size_t>(excedente));
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < cuantos; ++i) {
            ids.push_back(candidatos[i]->isarId());
        }
        _clientes.deleteAll(ids);
        return static_cast<int>(ids.size());
    });
}

} // namespace korvel::data
