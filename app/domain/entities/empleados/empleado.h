#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/enums/user_role.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "app/core/json/json.h"

#include <optional>
#include <vector>

namespace korvel::domain {

// One employee of one business. Two instances are the same employee when their ids are equal.
struct Empleado {
    QString id;
    QString nombre;
    std::optional<QString> email;
    std::optional<QString> telefono;
    UserRole rol = UserRole::cliente;
    std::vector<UserRole> roles;
    std::optional<QString> pinAcceso;
    std::optional<QString> pinErp;
    bool tienePinAcceso = false;
    bool tienePinErp = false;
    std::optional<QString> offlinePinVerifier;
    bool accesoErp = false;
    std::optional<QString> horaInicio; // "08:30"
    std::optional<QString> horaFin;
    bool restringirFueraHorario = false;
    bool estadoAcceso = true;
    QDateTime creadoEn;
    // The assignment map: kitchen or cash station, fixed table, restricted catalogue, permissions.
    std::optional<core::json::Json> filtroKds;
    std::optional<PrinterConfig> impresora;
    std::optional<PrinterConfig> impresoraCocina;
    bool enviarComandaCocina = true;
    bool modoCocinaGeneral = false;
    double sueldoBase = 0.0;
    QString periodoPago = QStringLiteral("semanal");
    std::optional<QString> idGrupo;
    double topeRetencion = 50.0;
    bool puedeCrearPedidosDomicilio = true;
    bool puedeRecibirNotificacionesApp = true;
    std::vector<int> diasLaborales{1, 2, 3, 4, 5, 6};
    int toleranciaMinutos = 10;
    std::optional<QString> tokenQrAsistencia;
    std::optional<QString> huellaTemplate;
    bool controlAsistenciaActivo = false;
    double saldoSueldoPendiente = 0.0;
    std::optional<QDateTime> ultimaFechaCorteDevengada;
    std::optional<QString> idChecadorExterno;
    std::optional<bool> bonoPuntualidadActivo; // absent: the business's setting applies
    std::optional<double> bonoPuntualidadMonto;
    double descuentoPrestamoSemanal = 0.0;

    std::vector<UserRole> rolesAsignados() const;
    bool tieneRol(UserRole role) const;
    bool esMultiRol() const;
    bool puedeFiltrarKds() const;

    // Reads of the assignment map; a value of another JSON type throws TypeException.
    std::optional<QString> idCocinaAsignada() const;
    std::optional<QString> nombreCocinaAsignada() const;
    std::optional<QString> idCajaAsignada() const;
    std::optional<QString> nombreCajaAsignada() const;
    std::optional<QString> mesaId() const;
    std::optional<QString> mesaNombre() const;
    bool tieneCatalogoPersonalizado() const;
    QStringList productosCatalogoPersonalizado() const;
    QStringList categoriasCatalogoPersonalizado() const;

    // Whether the employee may work at that moment (in the moment's own zone). sinHorario answers for an
    // employee whose hours are missing or cannot be read; callers pass whether a register is open.
    bool estaEnTurno(const QDateTime& momento, bool sinHorario) const;

private:
    std::optional<QString> _textoFiltro(const char* clave) const;
    std::optional<QStringList> _listaFiltro(const char* clave) const;
};

} // namespace korvel::domain
