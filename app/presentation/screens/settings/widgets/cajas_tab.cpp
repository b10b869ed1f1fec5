#include "app/presentation/screens/settings/widgets/cajas_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_quick_switches.h"
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCaja;
using domain::PrinterConfig;
using theme::Rol;

namespace {

const QString kSimboloImpresora = QStringLiteral("\U0001F5A8\uFE0F ");

QLabel* linea(const QString& texto, theme::Hoja estilo, const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

} // namespace

QString CajasTab::lineaImpresoras(const EstacionCaja& c) {
    if (!c.tieneImpresora || c.impresoras.empty()) {
        return QStringLiteral("Sin impresora de tickets asignada");
    }
    if (c.impresoras.size() == 1) {
        const PrinterConfig& p = c.impresoras.front();
        return kSimboloImpresora + p.name + QStringLiteral(" (") + domain::toWire(p.type).toUpper() + u')' +
               (c.impresorasApagadas.contains(p.id) ? QStringLiteral(" · Apagada") : QString());
    }
    return kSimboloImpresora + QString::number(c.impresorasActivas().size()) + u'/' +
           QString::number(c.impresoras.size()) + QStringLiteral(" impresoras encendidas");
}

CajasTab::CajasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _refrescar(std::move(refrescar)) {
    setObjectName(QStringLiteral("CajasTab"));
    const PaginaEstaciones pagina = paginaEstaciones(this, QStringLiteral("cajasContenido"));
    pagina.columna->addWidget(
        new EstacionDispositivoBanner(_s, EstacionDispositivoBanner::kPistaCajas, pagina.contenido));
    pagina.columna->addWidget(cabeceraEstaciones({.titulo = QStringLiteral("ESTACIONES DE CAJA / TERMINALES"),
                                                  .tooltipRecargar = QStringLiteral("Recargar cajas"),
                                                  .nombreRecargar = QStringLiteral("recargarCajas"),
                                                  .textoNuevo = QStringLiteral("Nueva Caja"),
                                                  .nombreNuevo = QStringLiteral("nuevaCaja"),
                                                  .recargar = _refrescar,
                                                  .nuevo = [this] { abrirFormulario(std::nullopt); }},
                                                 pagina.contenido));
    _lista = listaEstaciones(pagina);
    reconstruirAlCambiar(
        this, [this] { reconstruir(); }, _s.printers.get(), _s.empleados.get());
    reconstruir();
}

void CajasTab::abrirFormulario(const std::optional<EstacionCaja>& caja) {
    CajaFormSheet::show(this, _s, caja);
}

void CajasTab::reconstruir() {
    vaciarLista(_lista);
    const auto cajas = _s.printers ? _s.printers->cajas() : std::vector<EstacionCaja>();
    if (cajas.empty()) {
        _lista->addWidget(vacioEstaciones(
            {.nombre = QStringLiteral("sinCajas"),
             .icono = "point_of_sale",
             .titulo = QStringLiteral("No hay cajas configuradas"),
             .texto = QStringLiteral("Configura las cajas o terminales de cobro (ej: \"Caja Principal\", \"Caja "
                                     "Terraza\"). Cada cajero o mesero podrá asignarse a su respectiva caja para "
                                     "imprimir tickets y cortes."),
             .textoBoton = QStringLiteral("Crear Primera Caja"),
             .nombreBoton = QStringLiteral("crearPrimeraCaja"),
             .crear = [this] { abrirFormulario(std::nullopt); }},
            _lista->parentWidget()));
        return;
    }
    for (const EstacionCaja& caja : cajas) {
        _lista->addWidget(tarjeta(caja));
    }
}

QWidget* CajasTab::tarjeta(const EstacionCaja& caja) {
    const auto local = _s.printers->localCaja();
    const bool aqui = local && local->id == caja.id;
    auto* t = new QWidget(_lista->parentWidget());
    t->setObjectName(QStringLiteral("tarjetaCaja_") + caja.id);
    t->setAttribute(Qt::WA_StyledBackground, true);
    t->setStyleSheet((aqui ? theme::hoja("QWidget#X { background: @superficie; border: 2px solid @indigo; "
                                         "border-radius: 14px; }")
                           : theme::hoja("QWidget#X { background: @superficie; border: 1px solid @borde; "
                                         "border-radius: 14px; }"))
                         .replace(QStringLiteral("#X"), u'#' + t->objectName()));
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(14, 12, 14, 12);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(t);
    icono->setPixmap((caja.activa ? core::MaterialIcon("point_of_sale") : core::MaterialIcon("money_off"))
                         .pixmap(28, theme::color(caja.activa ? Rol::indigo : Rol::textoTenue)));
    fila->addWidget(icono);
    auto* textos = new QVBoxLayout;
    auto* nombreFila = new QHBoxLayout;
    auto* nombre = linea(caja.nombre, "font-size: 15px; font-weight: bold; color: @textoPrincipal;",
                         QStringLiteral("nombreCaja"), t);
    if (!caja.activa) {
        nombre->setStyleSheet(theme::hoja("font-size: 15px; font-weight: bold; color: @textoTenue;"));
    }
    nombreFila->addWidget(nombre);
    if (aqui) {
        nombreFila->addWidget(linea(QStringLiteral("ESTE EQUIPO"),
                                    "font-size: 10px; font-weight: bold; color: @textoInverso; background: @indigo; "
                                    "border-radius: 6px; padding: 2px 6px;",
                                    QStringLiteral("insigniaEsteEquipo"), t));
    }
    if (!caja.activa) {
        nombreFila->addWidget(linea(QStringLiteral("Apagada"),
                                    "font-size: 10px; font-weight: bold; color: @textoApagado; background: "
                                    "@superficieApagada; border-radius: 6px; padding: 2px 6px;",
                                    QStringLiteral("insigniaApagada"), t));
    }
    nombreFila->addStretch(1);
    textos->addLayout(nombreFila);
    textos->addWidget(
        linea(lineaImpresoras(caja), "font-size: 12px; color: @textoApagado;", QStringLiteral("lineaImpresoras"), t));
    fila->addLayout(textos, 1);
    ponerAccionesEstacion(fila, col, t, this,
                          {.sufijoNombres = QStringLiteral("Caja"),
                           .nombre = QStringLiteral("caja"),
                           .acento = Rol::indigo,
                           .activa = caja.activa,
                           .alCambiar = [this, caja](bool v) { (void)_s.printers->toggleCajaActiva(caja, v, this); },
                           .editar = [this, caja] { abrirFormulario(caja); },
                           .eliminar = [this, caja] { confirmarEliminar(caja); }});
    if (caja.tieneImpresora && caja.impresoras.size() >= 2) {
        col->addWidget(new EstacionImpresorasQuickSwitches(
            caja.impresoras, caja.impresorasApagadas, theme::color(Rol::indigo),
            [this, caja](const QString& id, bool on) { (void)_s.printers->toggleImpresoraEnCaja(caja, id, on, this); },
            t));
    }
    col->addWidget(linea(caja.enviarComandaCocina
                             ? QStringLiteral("Envía comandas locales según las reglas de Cocinas")
                             : QStringLiteral("Solo cobro local (no dispara comandas en ventas POS)"),
                         "font-size: 12px; color: @textoMedio;", QStringLiteral("lineaComandas"), t));
    QStringList asignados;
    if (_s.empleados) {
        for (const domain::Empleado& e : _s.empleados->empleados()) {
            try {
                if (e.idCajaAsignada() == caja.id) {
                    asignados << e.nombre;
                }
            } catch (const std::exception&) {
                // A malformed assignment names no station.
            }
        }
    }
    auto* filaAcceso = new QHBoxLayout;
    auto* acceso = linea(QStringLiteral("Abierta a cualquier cajero o administrador"),
                         "font-size: 12px; color: @textoApagado;", QStringLiteral("lineaAcceso"), t);
    if (!asignados.isEmpty()) {
        acceso->setText(QStringLiteral("Restringidos a esta caja: ") + asignados.join(QStringLiteral(", ")));
        acceso->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 600; color: @indigo;"));
    }
    filaAcceso->addWidget(acceso, 1);
    if (!aqui) {
        auto* usar = new QPushButton(QStringLiteral("Usar en este equipo"), t);
        usar->setObjectName(QStringLiteral("usarEnEsteEquipo"));
        usar->setStyleSheet(
            theme::hoja("QPushButton { background: @primarioFondo; color: @indigo; border: 1px solid "
                        "@primarioBorde; border-radius: 10px; padding: 8px 14px; font-weight: bold; }"));
        QPointer<CajasTab> yo(this);
        connect(usar, &QPushButton::clicked, this, [yo, printers = _s.printers, caja] {
            printers->setLocalCaja(caja.id);
            if (yo) {
                SnackBar::show(yo, QStringLiteral("Este equipo ahora opera como \"%1\".").arg(caja.nombre),
                               SnackBar::Kind::success);
            }
        });
        filaAcceso->addWidget(usar);
    }
    col->addLayout(filaAcceso);
    return t;
}

void CajasTab::confirmarEliminar(const EstacionCaja& caja) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarCaja");
    c.nombreNo = QStringLiteral("cancelarEliminarCaja");
    c.nombreSi = QStringLiteral("eliminarCajaSi");
    c.titulo = QStringLiteral("Eliminar Caja");
    c.texto =
        QStringLiteral("¿Deseas eliminar la caja \"%1\"? Los cajeros asignados pasarán a operar sin terminal fija.")
            .arg(caja.nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    QPointer<CajasTab> yo(this);
    confirmarAccion(this, c, [yo, caja] {
        if (!yo) {
            return;
        }
        (void)yo->_s.printers->removeCaja(caja.id);
        SnackBar::show(yo, QStringLiteral("Caja \"%1\" eliminada.").arg(caja.nombre), SnackBar::Kind::success);
    });
}

} // namespace korvel::ui
