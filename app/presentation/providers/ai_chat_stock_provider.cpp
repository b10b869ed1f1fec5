/*
 * Runs the stock chat: a user text goes to the AI service together with the catalogue, the reply's
 * proposed changes wait as pending, and only a confirmation writes them to the repository.
 * Catalogue reads, the AI call and the writes are handed to enSegundoPlano, whose second callback
 * updates the chat state. Two counters guard that state against late results: _conversacion
 * changes when the chat is emptied, _versionPendientes when the pending list is replaced or
 * dropped. _enCurso counts the runs still open in the current conversation.
 */
#include "app/presentation/providers/ai_chat_stock_provider.h"

#include "app/data/services/ai_stock_service.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace korvel::ui {

using core::json::Json;
using domain::CambioStock;

namespace {

QString activoTexto(bool activo) {
    return activo ? QStringLiteral("true") : QStringLiteral("false");
}

struct Lectura {
    std::vector<domain::Producto> productos;
    std::vector<domain::GrupoPersonalizacion> grupos;
};

// Called inside both background jobs, so each message and each confirmation works on a catalogue
// read at that moment, not on one kept from an earlier run.
Lectura leerCatalogo(domain::CatalogoRepository& repositorio, const QString& idNegocio) {
    Lectura l;
    l.productos = repositorio.getProductos(idNegocio);
    l.grupos = repositorio.getGruposModificadores(idNegocio);
    return l;
}

} // namespace

AIChatStockProvider::AIChatStockProvider(std::shared_ptr<data::AiStockService> servicio, QObject* parent)
    : QObject(parent), _servicio(std::move(servicio)) {}

// The greeting is put in the visible messages only, not in _historial, so it is not part of what
// the service receives. No changed() is emitted here.
void AIChatStockProvider::agregarSaludo(const QString& texto) {
    _mensajes.push_back({texto, false, {}});
}

// Does not emit changed() itself; callers follow it with an emit or with terminar().
void AIChatStockProvider::agregar(const QString& texto, bool esUsuario, std::vector<CambioStock> cambios) {
    _mensajes.push_back({texto, esUsuario, std::move(cambios)});
}

// Closes one run and announces the result. With two messages under way _enCurso goes from 2 to 1,
// so the chat still counts as busy; the floor of 0 keeps the counter from going negative.
void AIChatStockProvider::terminar() {
    _enCurso = std::max(0, _enCurso - 1);
    emit changed();
}

void AIChatStockProvider::enviarMensaje(Repositorio repositorio, const QString& idNegocio, const QString& texto) {
    if (texto.trimmed().isEmpty()) {
        return;
    }
    agregar(texto, true);
    _historial.push_back({QStringLiteral("user"), texto});
    ++_enCurso;
    emit changed();

    // The job gets copies of the service pointer and the history, so a further message or a
    // cleared chat cannot alter what it is reading.
    const quint64 conversacion = _conversacion;
    auto servicio = _servicio;
    auto historial = _historial;
    enSegundoPlano(
        this,
        [repositorio, idNegocio, servicio, historial] {
            const Lectura l = leerCatalogo(*repositorio, idNegocio);
            return servicio->procesarMensajeStock(l.grupos, historial, l.productos);
        },
        [this, conversacion](Resultado<domain::AIStockResult> r) {
            // The chat was emptied while the service was answering. The reply is dropped without
            // terminar(), because limpiarConversacion already set _enCurso to 0 and a decrement
            // would be taken from a run of the new conversation.
            if (conversacion != _conversacion) {
                return;
            }
            // On failure the user's text stays in _historial with no model entry after it, so it
            // is sent again along with the next message.
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("Error en enviarMensaje Stock IA: ") + r.error;
                agregar(QStringLiteral("Ocurrió un error al procesar el inventario: ") + r.error, false);
                terminar();
                return;
            }
            domain::AIStockResult respuesta = std::move(*r.valor);
            // A reply without changes leaves an earlier proposal pending; one with changes
            // replaces it entirely, the two are not merged.
            if (!respuesta.cambiosRealizados.empty()) {
                _pendientes = respuesta.cambiosRealizados;
                ++_versionPendientes;
            }
            // The history keeps the model's turn as JSON with text and changes, so later requests
            // carry what was proposed. It must be built before the changes are moved into the
            // visible message below.
            Json cambios = Json::array();
            for (const CambioStock& c : respuesta.cambiosRealizados) {
                cambios.push_back(c);
            }
            const Json entrada{{"respuesta", respuesta.respuesta.toStdString()}, {"cambios_realizados", cambios}};
            _historial.push_back({QStringLiteral("model"), QString::fromStdString(entrada.dump())});
            agregar(respuesta.respuesta, false, std::move(respuesta.cambiosRealizados));
            terminar();
        });
}

// Writes the pending changes and reports the number written through alTerminar, which may be
// empty. It gets 0 when nothing is pending or the run fails, and it is called even if the chat was
// emptied meanwhile.
void AIChatStockProvider::confirmarCambiosPendientes(Repositorio repositorio, const QString& idNegocio,
                                                     std::function<void(int)> alTerminar) {
    if (_pendientes.empty()) {
        if (alTerminar) {
            alTerminar(0);
        }
        return;
    }
    ++_enCurso;
    emit changed();
    // What the user saw when pressing "Confirmar": a reply landing meanwhile is not applied unconfirmed.
    const auto cambios = _pendientes;
    const quint64 version = _versionPendientes;
    const quint64 conversacion = _conversacion;
    enSegundoPlano(
        this,
        [repositorio, idNegocio, cambios] {
            Lectura l = leerCatalogo(*repositorio, idNegocio);
            return aplicarCambiosCatalogo(cambios, *repositorio, idNegocio, std::move(l.grupos),
                                          std::move(l.productos));
        },
        [this, version, conversacion, alTerminar](Resultado<int> r) {
            const bool vigente = conversacion == _conversacion;
            int escritos = 0;
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("Error confirmando cambios Stock IA: ") + r.error;
                if (vigente) {
                    agregar(QStringLiteral("❌ Error al aplicar cambios: ") + r.error, false);
                }
            } else {
                escritos = *r.valor;
                if (vigente) {
                    // Clears the list only if it is still the one confirmed. If the run began at
                    // version 3 and a new reply raised it to 4, the newer proposal stays pending.
                    if (version == _versionPendientes) {
                        _pendientes.clear();
                    }
                    agregar(
                        escritos < 1
                            ? QStringLiteral("\u26A0\uFE0F No se encontraron coincidencias exactas para "
                                             "aplicar los cambios.")
                            : QStringLiteral("✅ Se aplicaron %1 cambio(s) correctamente en el catálogo.").arg(escritos),
                        false);
                }
            }
            if (vigente) {
                terminar();
            }
            if (alTerminar) {
                alTerminar(escritos);
            }
        });
}

// A confirmation already running is not stopped by this, since it works on its own copy of the
// list.
void AIChatStockProvider::descartarCambiosPendientes() {
    _pendientes.clear();
    ++_versionPendientes;
    emit changed();
}

// Running jobs are not cancelled: raising _conversacion makes their callbacks leave the new chat
// alone, but a confirmation under way still writes to the catalogue.
void AIChatStockProvider::limpiarConversacion() {
    _mensajes.clear();
    _historial.clear();
    _pendientes.clear();
    ++_versionPendientes;
    ++_conversacion;
    _enCurso = 0;
    emit changed();
}

// Applies the changes in order and returns how many were written. Entries with an empty id, an
// unknown type or an id not found in the catalogue are skipped uncounted; a repeated id is written
// and counted each time, the last one prevailing. For example, a product switched off, a variant
// switched on and an unknown id give 2.
int AIChatStockProvider::aplicarCambiosCatalogo(const std::vector<CambioStock>& cambios,
                                                domain::CatalogoRepository& repositorio, const QString& idNegocio,
                                                std::vector<domain::GrupoPersonalizacion> grupos,
                                                std::vector<domain::Producto> productos) {
    int escritos = 0;
    for (const CambioStock& cambio : cambios) {
        const QString tipo = domain::campoCambio(cambio, "tipo");
        const QString id = domain::campoCambio(cambio, "id");
        const bool desactivar = domain::esDesactivacion(cambio);
        if (id.isEmpty()) {
            continue;
        }
        if (tipo == QStringLiteral("producto")) {
            const auto p =
                std::find_if(productos.begin(), productos.end(), [&](const domain::Producto& x) { return x.id == id; });
            if (p == productos.end()) {
                continue;
            }
            // Availability and stock are written together: off gives false and 0.0, on gives true
            // and 1.0, whatever quantity was there before.
            const double stock = desactivar ? 0.0 : 1.0;
            repositorio.setDisponibilidadProducto(idNegocio, p->id, !desactivar, stock);
            p->activo = !desactivar;
            p->enStock = stock;
            qInfo().noquote() << QStringLiteral("IA modificó Producto: ") + p->nombre + QStringLiteral(" -> Activo: ") +
                                     activoTexto(!desactivar);
            ++escritos;
        } else if (tipo == QStringLiteral("variante")) {
            // The change carries only the variant's id, so all products are searched; the owner is
            // kept too because the write needs its id.
            domain::ProductoVariante* variante = nullptr;
            domain::Producto* producto = nullptr;
            for (auto& p : productos) {
                for (auto& v : p.variantes) {
                    if (v.idVariante == id) {
                        variante = &v;
                        producto = &p;
                        break;
                    }
                }
                if (variante != nullptr) {
                    break;
                }
            }
            if (variante == nullptr) {
                continue;
            }
            // A variant is switched through its stock alone: 0 when off, a fixed 99 when on.
            const int stock = desactivar ? 0 : 99;
            repositorio.setStockVariante(idNegocio, producto->id, variante->idVariante, stock);
            variante->stock = stock;
            qInfo().noquote() << QStringLiteral("IA modificó Variante: ") + variante->nombre + QStringLiteral(" de ") +
                                     producto->nombre + QStringLiteral(" -> Stock: ") + QString::number(stock);
            ++escritos;
        } else if (tipo == QStringLiteral("modificador")) {
            // Options are found through their groups in the same way, and the group's id goes into
            // the write. Only availability changes here, no stock figure.
            domain::OpcionPersonalizacion* opcion = nullptr;
            domain::GrupoPersonalizacion* grupo = nullptr;
            for (auto& g : grupos) {
                for (auto& o : g.opciones) {
                    if (o.id == id) {
                        opcion = &o;
                        grupo = &g;
                        break;
                    }
                }
                if (opcion != nullptr) {
                    break;
                }
            }
            if (opcion == nullptr) {
                continue;
            }
            repositorio.setDisponibilidadOpcion(idNegocio, grupo->id, opcion->id, !desactivar);
            opcion->disponible = !desactivar;
            qInfo().noquote() << QStringLiteral("IA modificó Opción Modificador: ") + opcion->nombre +
                                     QStringLiteral(" -> Activo: ") + activoTexto(!desactivar);
            ++escritos;
        }
    }
    return escritos;
}

} // namespace korvel::ui
