/*
 * Holds the rules for opening a cash box as functions without state: whom it may be opened for,
 * how keys build the amount, and which open box belongs to whom. A person's role comes from the
 * operator and, failing that, from the profile, and that role decides the recipients offered and
 * the one chosen first. Physical keys are translated into the same key names that `aplicarTecla`
 * understands, and `montoValor` turns the resulting text into a number.
 */
#include "app/presentation/screens/caja/apertura_caja_rules.h"

#include <Qt>

#include <algorithm>
#include <cmath>

namespace korvel::ui::apertura {

using domain::Empleado;
using domain::UserRole;

namespace {

// Counts characters, the decimal point included, so "1234.50" is already full.
constexpr int kLargoMaximo = 7;

// Treats a missing value and an empty string alike, and falls back to `siNinguno` when nothing is
// left.
QString primeroNoVacio(std::initializer_list<std::optional<QString>> valores, const QString& siNinguno) {
    for (const auto& valor : valores) {
        if (valor && !valor->isEmpty()) {
            return *valor;
        }
    }
    return siNinguno;
}

std::optional<QString> idOperador(const QuienOpera& q) {
    return q.operador ? std::optional<QString>(q.operador->id) : std::nullopt;
}
std::optional<QString> nombreOperador(const QuienOpera& q) {
    return q.operador ? std::optional<QString>(q.operador->nombre) : std::nullopt;
}
std::optional<QString> idPerfil(const QuienOpera& q) {
    return q.perfil ? std::optional<QString>(q.perfil->id) : std::nullopt;
}
std::optional<QString> nombrePerfil(const QuienOpera& q) {
    return q.perfil ? std::optional<QString>(q.perfil->nombre) : std::nullopt;
}

DestinatarioCaja pruebasDe(const QuienOpera& q, const QString& idPorDefecto) {
    // The profile's id comes before the operator's here, the reverse of the order in `adminDe`.
    return {primeroNoVacio({idPerfil(q), idOperador(q)}, idPorDefecto),
            QStringLiteral("Super Administrador (Caja de Pruebas)"), kEtiquetaPruebas, true};
}

DestinatarioCaja adminDe(const QuienOpera& q, const QString& idPorDefecto) {
    return {primeroNoVacio({idOperador(q), idPerfil(q)}, idPorDefecto),
            primeroNoVacio({nombreOperador(q), nombrePerfil(q)}, QStringLiteral("Administrador")), kEtiquetaAdmin,
            false};
}

} // namespace

// The operator's role wins even when the profile holds a different one.
std::optional<UserRole> QuienOpera::rol() const {
    if (operador) {
        return operador->rol;
    }
    if (perfil) {
        return perfil->rol;
    }
    return std::nullopt;
}

bool QuienOpera::eligeDestinatario() const {
    const auto r = rol();
    // Without an operator or a profile the role is empty, which equals neither value, so the
    // answer is false.
    return r == UserRole::admin || r == UserRole::superAdmin;
}

// The order matters to whoever shows the list: the person's own entry first, then for a super
// administrator one administrator, and then the cashiers in staff order. Other roles get an empty
// list, in line with `eligeDestinatario`.
std::vector<DestinatarioCaja> opcionesDestinatario(const QuienOpera& quien, const std::vector<Empleado>& staff) {
    std::vector<DestinatarioCaja> opciones;
    const auto rol = quien.rol();
    if (rol == UserRole::superAdmin) {
        opciones.push_back(pruebasDe(quien, QStringLiteral("superadmin_id")));
        const auto admin =
            std::find_if(staff.begin(), staff.end(), [](const Empleado& e) { return e.rol == UserRole::admin; });
        if (admin != staff.end()) {
            opciones.push_back({admin->id, admin->nombre, kEtiquetaAdmin, false});
        } else if (quien.perfil && quien.perfil->rol == UserRole::admin) {
            // Reached when the staff list has no administrator and a super administrator operates
            // under an administrator's profile.
            opciones.push_back({quien.perfil->id, quien.perfil->nombre, kEtiquetaAdmin, false});
        }
    } else if (rol == UserRole::admin) {
        opciones.push_back(adminDe(quien, QStringLiteral("admin_id")));
    } else {
        return opciones;
    }
    // Every cashier whatever their access state; an administrator who also sells is listed twice.
    for (const Empleado& e : staff) {
        if (e.tieneRol(UserRole::cajero)) {
            opciones.push_back({e.id, e.nombre, kEtiquetaCajero, false});
        }
    }
    return opciones;
}

DestinatarioCaja destinatarioInicial(const QuienOpera& quien, const std::optional<QString>& idDestino,
                                     const std::optional<QString>& nombreDestino) {
    // A given destination overrides the role and is labelled as a cashier. Only its presence is
    // tested, so an empty id is kept as it is.
    if (idDestino) {
        return {*idDestino, primeroNoVacio({nombreDestino}, QStringLiteral("Cajero")), kEtiquetaCajero, false};
    }
    const auto rol = quien.rol();
    if (rol == UserRole::superAdmin) {
        return pruebasDe(quien, QStringLiteral("superadmin"));
    }
    if (rol == UserRole::admin) {
        return adminDe(quien, QStringLiteral("admin"));
    }
    return {primeroNoVacio({idOperador(quien), idPerfil(quien)}, QStringLiteral("cajero")),
            primeroNoVacio({nombreOperador(quien), nombrePerfil(quien)}, QStringLiteral("Cajero")), kEtiquetaCajero,
            false};
}

// Looks at no role, and skips an empty `idDestino` in favour of the operator or the profile. The
// id can end up empty when none of them has one.
DestinatarioCaja destinatarioProvisional(const QuienOpera& quien, const std::optional<QString>& idDestino,
                                         const std::optional<QString>& nombreDestino) {
    return {primeroNoVacio({idDestino, idOperador(quien), idPerfil(quien)}, QString()),
            primeroNoVacio({nombreDestino, nombreOperador(quien), nombrePerfil(quien)}, QStringLiteral("Cajero")),
            kEtiquetaCajero, false};
}

// Returns the new text, or the same text when the key is refused: "12.5" with "back" gives "12.",
// and with another "." stays "12.5". Deleting is handled before the length limit, so a full amount
// can still be shortened.
QString aplicarTecla(const QString& monto, const QString& tecla) {
    if (tecla == QLatin1String("back")) {
        return monto.isEmpty() ? monto : monto.left(monto.size() - 1);
    }
    const bool punto = tecla == QLatin1String(".");
    // `isDigit` also accepts digits of other scripts; the bound leaves only 0 to 9.
    const bool digito = tecla.size() == 1 && tecla.at(0).isDigit() && tecla.at(0).unicode() < 128;
    if (!punto && !digito) {
        return monto;
    }
    if (punto && monto.contains(QLatin1Char('.'))) {
        return monto;
    }
    if (monto.size() >= kLargoMaximo) {
        return monto;
    }
    return monto + tecla;
}

double montoValor(const QString& monto) {
    bool ok = false;
    const double valor = monto.trimmed().toDouble(&ok);
    // Half-typed text such as "" or "." does not parse and counts as 0. Qt also parses "inf" and
    // "nan", which the finite test turns into 0.
    return ok && std::isfinite(valor) ? valor : 0.0;
}

QString textoPreset(double monto) {
    // Presets are rounded to whole units, halves away from zero, so 499.5 becomes "500".
    return monto == 0 ? QStringLiteral("0") : QString::number(std::llround(monto));
}

// Returns a copy of the first match, so the order of `cortes` decides if a user has several.
std::optional<domain::CorteCaja> corteAbiertoDe(const std::vector<domain::CorteCaja>& cortes,
                                                const QString& idUsuario) {
    for (const auto& corte : cortes) {
        if (corte.idUsuario == idUsuario) {
            return corte;
        }
    }
    return std::nullopt;
}

std::optional<domain::CorteCaja> corteAbiertoDeEntrada(const std::vector<domain::CorteCaja>& cortes,
                                                       const DestinatarioCaja& entrada) {
    for (const auto& corte : cortes) {
        // Comparing the flag as well keeps a super administrator's test box apart from an ordinary
        // box under the same user id.
        if (corte.idUsuario == entrada.idUsuario && corte.esSuperAdmin == entrada.esSuperAdmin) {
            return corte;
        }
    }
    return std::nullopt;
}

TeclaFisica teclaFisica(int key, bool autoRepeat) {
    // A key held down acts once, so it neither fills the amount with digits nor triggers the
    // opening again.
    if (autoRepeat) {
        return {};
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt numbers the digit keys consecutively, so `Key_7` minus `Key_0` is 7 and yields "7".
        return {AccionTecla::tecla, QString(QChar(u'0' + (key - Qt::Key_0)))};
    }
    switch (key) {
    case Qt::Key_Period:
    case Qt::Key_Comma:
        // A comma is entered as a point, the only decimal mark `aplicarTecla` accepts.
        return {AccionTecla::tecla, QStringLiteral(".")};
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return {AccionTecla::tecla, QStringLiteral("back")};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {AccionTecla::abrir, {}};
    default:
        return {};
    }
}

} // namespace korvel::ui::apertura
