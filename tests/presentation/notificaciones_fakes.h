/*
 * Replaces the outer ends of the notifications inbox with objects that live in memory. The notice
 * sink and the activity log append what they receive to public lists, which a test reads
 * afterwards. The reservations repository works the other way: the test fills entrantes and the
 * inbox reads it under a lock. Its write methods change nothing, so accepting or rejecting a
 * reservation leaves it in the list.
 */
#pragma once

// Stand-ins the notifications tests share: a notice sink that writes down what it was asked, the incoming
// reservations of a business as the test sets them, and an activity log kept in memory.

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/repositories/registro_actividad_repository.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/presentation/providers/notificaciones/avisos_bandeja.h"

#include <QStringList>

#include <mutex>
#include <vector>

namespace korvel::ui {

using namespace Qt::StringLiterals;
using domain::Reservacion;
using domain::SolicitudCancelacion;
using domain::Venta;

// Orders are noted by their bare id, the other kinds with a prefix: reservation "r1" becomes
// "reserva_r1".
class AvisosAnotados : public AvisosBandeja {
public:
    QStringList anunciados;
    QStringList cerrados;
    void nuevoPedido(const Venta& v, std::function<void()>) override { anunciados << v.idVenta; }
    void nuevaReservacion(const Reservacion& r, std::function<void()>) override { anunciados << u"reserva_"_s + r.id; }
    void nuevaSolicitud(const SolicitudCancelacion& s, std::function<void()> abrir) override {
        anunciados << u"solicitud_"_s + s.id;
        // Runs the open action at once, as if the user had tapped the notice; the other two
        // notices drop theirs.
        abrir();
    }
    void cerrar(const QString& clave) override { cerrados << clave; }
};

class ReservacionesFijas : public domain::ReservacionesRepository {
public:
    // Taken by the incoming read, which may run on another thread. A test that changes entrantes
    // while an inbox is running needs it too.
    std::mutex mutex;
    std::vector<Reservacion> entrantes;
    std::vector<Reservacion> getReservaciones(const QString&) override { return {}; }
    Reservacion crearReservacion(const Reservacion& r) override { return r; }
    void editarReservacion(const Reservacion&) override {}
    void actualizarEstatus(domain::EstatusReservacion, const std::optional<QString>&, const QString&) override {}
    std::vector<Reservacion> getReservacionesEntrantesB2C(const QString&) override {
        std::lock_guard lock(mutex);
        return entrantes;
    }
    void aceptarReservacionB2C(const QString&, bool) override {}
    void rechazarReservacionB2C(const QString&, const std::optional<QString>&, const std::optional<QString>&) override {
    }
    void marcarAnticipoVerificado(const QString&, bool) override {}
};

class ActividadAnotada : public domain::RegistroActividadRepository {
public:
    std::vector<domain::RegistroActividad> entradas;
    void registrarActividad(const domain::RegistroActividad& r) override { entradas.push_back(r); }
    // Ignores the business, the limit and both dates: everything comes back in the order it was
    // logged.
    std::vector<domain::RegistroActividad> getRegistros(const QString&, int, const std::optional<QDateTime>&,
                                                        const std::optional<QDateTime>&) override {
        return entradas;
    }
};

} // namespace korvel::ui
