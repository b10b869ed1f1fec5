#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/erp/proveedor.h"
#include "app/domain/entities/negocio/negocio.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

class PrintersProvider;

// Prints again the voucher of a record the user is looking at: a cash movement (a tip withdrawal as the two-copy
// tip hand-over), a payment on a credit account, a cash-credit voucher or an activity-log entry of those kinds.
// The voucher's data is rebuilt from the record and from what the program holds now (staff, operator, profile,
// business, suppliers). The print entry points show the outcome; each operation answers whether anything printed.
class ReimpresionComprobantesHelper {
public:
    // What the reprints read of the rest of the program; set once at start. A missing entry reads as nothing.
    struct Fuentes {
        std::weak_ptr<PrintersProvider> printers;
        std::function<std::vector<domain::Empleado>()> empleados;
        std::function<std::optional<domain::Empleado>()> operador;
        std::function<std::optional<domain::UserProfile>()> perfil;
        // The business of the business holder, then the profile's current business.
        std::function<std::optional<domain::Negocio>()> negocio;
        std::function<std::optional<domain::Negocio>()> negocioDelPerfil;
        std::function<QFuture<std::vector<domain::Proveedor>>(const QString& idNegocio)> proveedores;
    };
    static void configurar(Fuentes fuentes);

    struct OpcionesMovimiento {
        bool abrirCajon = false;
        std::optional<QString> autorizadoPor;
        std::optional<QString> nombreUsuario;
    };
    struct Abono {
        bool abrirCajon = false;
        QString atendio;
        QString detalle;
        bool esReimpresion = true;
        QDateTime fecha;
        double monto = 0.0;
        QString metodoPago;
        QString cliente;
        std::optional<QString> telefono;
        std::optional<double> saldoActualCuenta;
        std::optional<double> saldoAnterior;
        std::optional<double> saldoRestante;
    };
    struct Vale {
        std::optional<QString> autorizador;
        QString concepto;
        QDateTime fecha;
        QString folio;
        QString cliente;
        double monto = 0.0;
        std::optional<QString> telefono;
    };

    // Only approved entries of these kinds are offered for reprint.
    static bool soportaReimpresion(const domain::RegistroActividad& registro);
    static QFuture<bool> reimprimirDesdeRegistroActividad(QWidget* contexto, const domain::RegistroActividad& registro);
    // `esReimpresion` false right after recording the movement, true from the cut's movements and the log.
    static QFuture<bool> reimprimirMovimientoCaja(QWidget* contexto, const domain::MovimientoCaja& movimiento,
                                                  bool esReimpresion, const OpcionesMovimiento& opciones);
    static QFuture<bool> reimprimirAbonoCliente(QWidget* contexto, const Abono& abono);
    static QFuture<bool> reimprimirValeCredito(QWidget* contexto, const Vale& vale);

    // The name in a concept's "[Autorizado por <name> a las <time>]" mark; none without the mark or name.
    static std::optional<QString> autorizadorDeConcepto(const QString& concepto);
    // Who received a tip withdrawal: the concept without its tip-jar tags and "Retiro de propinas ·" lead.
    static QString receptorDePropina(const QString& concepto);
    // The business's name on the credit documents: the business holder's, the profile's, else "Korvel".
    static QString nombreNegocio();
};

} // namespace korvel::ui
