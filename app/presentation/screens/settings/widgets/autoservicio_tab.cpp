#include "app/presentation/screens/settings/widgets/autoservicio_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/autoservicio_form_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"
#include "app/presentation/widgets/al_terminar_futuro.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionAutoservicio;
using theme::Rol;

namespace {

QLabel* insignia(const QString& texto, const QString& nombre, const QString& hoja, QWidget* padre) {
    auto* b = new QLabel(texto, padre);
    b->setObjectName(nombre);
    b->setStyleSheet(hoja);
    return b;
}

} // namespace

AutoservicioTab::AutoservicioTab(ImpresorasServicios servicios, std::function<void()> recargar, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _recargar(std::move(recargar)) {
    setObjectName(QStringLiteral("AutoservicioTab"));
    const PaginaEstaciones pagina = paginaEstaciones(this, QStringLiteral("autoservicioContenido"));
    pagina.columna->addWidget(
        new EstacionDispositivoBanner(_s, EstacionDispositivoBanner::kPistaAutoservicio, pagina.contenido));
    _lista = listaEstaciones(pagina);
    reconstruirAlCambiar(
        this, [this] { reconstruir(); }, _s.printers.get());
    reconstruir();
}

QString AutoservicioTab::lineaImpresora(const EstacionAutoservicio& e) {
    if (e.tieneImpresora && e.impresora) {
        return QStringLiteral("\U0001F5A8\uFE0F ") + e.impresora->name + QStringLiteral(" (Ticket de espera)");
    }
    return QStringLiteral("📸 Solo foto de folio (sin impresora)");
}

QString AutoservicioTab::lineaModo(const EstacionAutoservicio& e) {
    if (e.tieneMesaAsignada()) {
        return QStringLiteral("Mesa: ") + e.nombreMesa.value_or(e.idMesa.value_or(QString())) +
               QStringLiteral(" · Notifica al cajero para aceptar y enviar a cocina");
    }
    return QStringLiteral("General (Entrada) · Envía a cocina al pagarse en caja");
}

void AutoservicioTab::reconstruir() {
    vaciarLista(_lista);
    auto* padre = _lista->parentWidget();
    _lista->addWidget(cabeceraEstaciones({.titulo = QStringLiteral("ESTACIONES DE AUTOSERVICIO"),
                                          .tooltipRecargar = QStringLiteral("Recargar estaciones"),
                                          .nombreRecargar = QStringLiteral("recargarAutoservicios"),
                                          .textoNuevo = QStringLiteral("Nuevo Autoservicio"),
                                          .nombreNuevo = QStringLiteral("nuevoAutoservicio"),
                                          .recargar = _recargar,
                                          .nuevo = [this] { abrirFormulario(std::nullopt); }},
                                         padre));
    const auto estaciones = _s.printers ? _s.printers->autoservicios() : std::vector<EstacionAutoservicio>();
    if (estaciones.empty()) {
        _lista->addWidget(vacioEstaciones(
            {.nombre = QStringLiteral("sinAutoservicios"),
             .icono = "tablet_mac",
             .tamanoIcono = 56,
             .titulo = QStringLiteral("No hay estaciones de autoservicio"),
             .texto = QStringLiteral("Configura una o varias tablets de autoservicio para la entrada (con impresora de "
                                     "Ticket de Espera o solo foto) o asignadas a una mesa específica."),
             .textoBoton = QStringLiteral("Crear Primer Autoservicio"),
             .nombreBoton = QStringLiteral("crearPrimerAutoservicio"),
             .crear = [this] { abrirFormulario(std::nullopt); }},
            padre));
        return;
    }
    const auto pin = _s.printers->localAutoservicio();
    for (const EstacionAutoservicio& e : estaciones) {
        _lista->addWidget(tarjeta(e, pin && pin->id == e.id));
    }
}

QWidget* AutoservicioTab::tarjeta(const EstacionAutoservicio& e, bool esteEquipo) {
    auto* t = new QWidget(_lista->parentWidget());
    t->setObjectName(QStringLiteral("tarjetaAutoservicio_") + e.id);
    t->setAttribute(Qt::WA_StyledBackground, true);
    t->setStyleSheet(
        (esteEquipo
             ? theme::hoja("QWidget#X { background: @superficie; border: 2px solid @exito; border-radius: 14px; }")
             : theme::hoja("QWidget#X { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"))
            .replace(QStringLiteral("#X"), u'#' + t->objectName()));
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(14, 12, 14, 12);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(t);
    icono->setObjectName(QStringLiteral("iconoAutoservicio"));
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(e.activa ? theme::hoja("background: @exitoFondo; border-radius: 12px;")
                                  : theme::hoja("background: @superficieApagada; border-radius: 12px;"));
    const QColor tono = theme::color(e.activa ? Rol::exito : Rol::textoTenue);
    icono->setPixmap(e.tieneMesaAsignada() ? core::MaterialIcon("table_restaurant").pixmap(24, tono)
                                           : core::MaterialIcon("tablet_mac").pixmap(24, tono));
    fila->addWidget(icono);
    auto* textos = new QVBoxLayout;
    auto* nombreFila = new QHBoxLayout;
    auto* nombre = new QLabel(e.nombre, t);
    nombre->setObjectName(QStringLiteral("nombreAutoservicio"));
    nombre->setStyleSheet(e.activa ? theme::hoja("font-size: 15px; font-weight: bold; color: @textoPrincipal;")
                                   : theme::hoja("font-size: 15px; font-weight: bold; color: @textoTenue;"));
    nombreFila->addWidget(nombre);
    if (esteEquipo) {
        nombreFila->addWidget(insignia(QStringLiteral("ESTE EQUIPO"), QStringLiteral("insigniaEsteEquipo"),
                                       theme::hoja("font-size: 10px; font-weight: bold; color: @textoInverso; "
                                                   "background: @exito; border-radius: 6px; padding: 2px 6px;"),
                                       t));
    }
    if (!e.activa) {
        nombreFila->addWidget(insignia(QStringLiteral("Apagada"), QStringLiteral("insigniaApagada"),
                                       theme::hoja("font-size: 10px; font-weight: bold; color: @textoApagado; "
                                                   "background: @superficieApagada; border-radius: 6px; padding: 2px "
                                                   "6px;"),
                                       t));
    }
    nombreFila->addStretch(1);
    textos->addLayout(nombreFila);
    auto* impresora = new QLabel(lineaImpresora(e), t);
    impresora->setObjectName(QStringLiteral("lineaImpresora"));
    impresora->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    textos->addWidget(impresora);
    fila->addLayout(textos, 1);
    ponerAccionesEstacion(fila, col, t, this,
                          {.sufijoNombres = QStringLiteral("Autoservicio"),
                           .nombre = QStringLiteral("estación"),
                           .acento = Rol::exito,
                           .activa = e.activa,
                           .alCambiar = [this, e](bool v) { (void)_s.printers->toggleAutoservicioActiva(e, v); },
                           .editar = [this, e] { abrirFormulario(e); },
                           .eliminar = [this, e] { confirmarEliminar(e); }});
    auto* filaModo = new QHBoxLayout;
    auto* modo = new QLabel(lineaModo(e), t);
    modo->setObjectName(QStringLiteral("lineaModo"));
    modo->setWordWrap(true);
    modo->setStyleSheet(theme::hoja("font-size: 12px; color: @textoMedio;"));
    filaModo->addWidget(modo, 1);
    if (!esteEquipo) {
        auto* usar = new QPushButton(QStringLiteral("Usar en este equipo"), t);
        usar->setObjectName(QStringLiteral("usarEnEsteEquipo"));
        usar->setStyleSheet(
            theme::hoja("QPushButton { background: @primarioFondo; color: @primario; border: 1px solid "
                        "@primarioBorde; border-radius: 10px; padding: 8px 14px; font-weight: bold; }"));
        connect(usar, &QPushButton::clicked, this, [this, e] { usarEnEsteEquipo(e); });
        filaModo->addWidget(usar);
    }
    col->addLayout(filaModo);
    return t;
}

void AutoservicioTab::usarEnEsteEquipo(const EstacionAutoservicio& e) {
    _s.printers->setLocalAutoservicio(e.id);
    SnackBar::show(this, QStringLiteral("Este equipo ahora opera como \"%1\".").arg(e.nombre), SnackBar::Kind::success);
}

void AutoservicioTab::abrirFormulario(const std::optional<EstacionAutoservicio>& estacion) {
    AutoservicioFormSheet::show(this, _s, estacion);
}

void AutoservicioTab::confirmarEliminar(const EstacionAutoservicio& e) {
    if (!confirmarEliminacion(this, QStringLiteral("Eliminar Autoservicio"),
                              QStringLiteral("¿Deseas eliminar la estación \"%1\"?").arg(e.nombre),
                              QStringLiteral("confirmarEliminarAutoservicio"),
                              QStringLiteral("aceptarEliminarAutoservicio"))) {
        return;
    }
    QPointer<AutoservicioTab> yo(this);
    alTerminarFuturo(_s.printers.get(), _s.printers->removeAutoservicio(e.id), [yo, e](const std::optional<QString>&) {
        if (yo) {
            SnackBar::show(yo, QStringLiteral("Estación \"%1\" eliminada.").arg(e.nombre), SnackBar::Kind::success);
        }
    });
}

} // namespace korvel::ui
