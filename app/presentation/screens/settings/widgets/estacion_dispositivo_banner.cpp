/*
 * Shows which station this device is pinned to and offers the buttons that fit it. actualizar asks
 * the printers holder for a pinned kitchen, kiosk or cash desk and derives the variant, texts,
 * colours and visible buttons from the first one found. It runs at construction and on the
 * holder's changed signal, so liberar changes only the holder and leaves the labels to that
 * signal. The two opening buttons work through the page stack that contains the banner.
 */
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// The role passed in gives the background, and the text takes the inverse text colour.
QPushButton* boton(const QString& texto, const QString& nombre, Rol color, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
                                    "padding: 0 14px; font-weight: 700; }")
                         .arg(theme::css(color), theme::css(Rol::textoInverso)));
    return b;
}

} // namespace

EstacionDispositivoBanner::EstacionDispositivoBanner(ImpresorasServicios servicios, QString pista, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _pista(std::move(pista)) {
    setObjectName(QStringLiteral("EstacionDispositivoBanner"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    _icono = new QLabel(this);
    _icono->setFixedSize(44, 44);
    _icono->setAlignment(Qt::AlignCenter);
    fila->addWidget(_icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    _titulo = new QLabel(this);
    _titulo->setObjectName(QStringLiteral("tituloBannerEquipo"));
    _titulo->setWordWrap(true);
    textos->addWidget(_titulo);
    _descripcion = new QLabel(this);
    _descripcion->setObjectName(QStringLiteral("descripcionBannerEquipo"));
    _descripcion->setWordWrap(true);
    _descripcion->setStyleSheet(theme::hoja("color: @textoMedio; font-size: 13px;"));
    textos->addWidget(_descripcion);
    fila->addLayout(textos, 1);
    auto* botones = new QVBoxLayout;
    botones->setSpacing(6);
    _abrirAutoservicio =
        boton(QStringLiteral("Abrir Autoservicio"), QStringLiteral("abrirAutoservicio"), Rol::exito, this);
    connect(_abrirAutoservicio, &QPushButton::clicked, this, &EstacionDispositivoBanner::abrirAutoservicio);
    botones->addWidget(_abrirAutoservicio);
    _abrirKds = boton(QStringLiteral("Abrir KDS"), QStringLiteral("abrirKdsBanner"), Rol::primario, this);
    connect(_abrirKds, &QPushButton::clicked, this, &EstacionDispositivoBanner::abrirKds);
    botones->addWidget(_abrirKds);
    _liberar = boton(QStringLiteral("Liberar"), QStringLiteral("liberarEquipo"), Rol::textoApagado, this);
    connect(_liberar, &QPushButton::clicked, this, &EstacionDispositivoBanner::liberar);
    botones->addWidget(_liberar);
    botones->addStretch(1);
    fila->addLayout(botones);
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, &EstacionDispositivoBanner::actualizar);
    }
    // Runs last because it writes into the labels and sets the visibility of the buttons, so all
    // of them must exist.
    actualizar();
}

QString EstacionDispositivoBanner::titulo() const {
    return _titulo->text();
}

QString EstacionDispositivoBanner::descripcion() const {
    return _descripcion->text();
}

// The order of the tests is the priority: a kitchen wins over a kiosk, and a kiosk over a cash
// desk. A null holder gives three empty results and so the mobile terminal.
void EstacionDispositivoBanner::actualizar() {
    const auto cocina = _s.printers ? _s.printers->localCocina() : std::nullopt;
    const auto kiosco = _s.printers ? _s.printers->localAutoservicio() : std::nullopt;
    const auto caja = _s.printers ? _s.printers->localCaja() : std::nullopt;
    // These starting values belong to the mobile terminal; the last branch leaves them as they
    // are, and the others replace them.
    Rol acento = Rol::textoApagado;
    core::MaterialIcon icono("phone_android");
    if (cocina) {
        _variante = Variante::kds;
        acento = Rol::primario;
        icono = core::MaterialIcon("soup_kitchen");
        _titulo->setText(QStringLiteral("Este equipo es KDS: ") + cocina->nombre);
        _descripcion->setText(
            QStringLiteral("Abre directamente la pantalla KDS filtrada a \"%1\" sin requerir apertura "
                           "de caja.")
                .arg(cocina->nombre));
    } else if (kiosco) {
        _variante = Variante::autoservicio;
        acento = Rol::exito;
        icono = core::MaterialIcon("storefront");
        _titulo->setText(QStringLiteral("Este equipo es Autoservicio: ") + kiosco->nombre);
        // The text names the table by its name, or by its id when it has no name. A table with no
        // name and the id m7 reads "Modo mesa (m7)".
        if (kiosco->tieneMesaAsignada()) {
            // An empty table name still counts as a name.
            const QString mesa = kiosco->nombreMesa ? *kiosco->nombreMesa : kiosco->idMesa.value_or(QString());
            _descripcion->setText(QStringLiteral("Modo mesa (%1): notifica al cajero para enviar a cocina.").arg(mesa));
        } else {
            _descripcion->setText(QStringLiteral("Modo general (entrada): genera folio con foto o Ticket de Espera."));
        }
    } else if (caja) {
        _variante = Variante::caja;
        acento = Rol::indigo;
        icono = core::MaterialIcon("point_of_sale");
        _titulo->setText(QStringLiteral("Este equipo es Caja: ") + caja->nombre);
        _descripcion->setText(
            QStringLiteral("Quien inicie sesión aquí (incluido el Admin) imprimirá tickets en \"%1\".")
                .arg(caja->nombre));
    } else {
        _variante = Variante::terminalMovil;
        _titulo->setText(QStringLiteral("Este equipo opera como Terminal Móvil (sin estación fija)"));
        // The hint was given to the constructor, so the same banner can guide the user differently
        // on each tab.
        _descripcion->setText(_pista);
    }
    const bool movil = _variante == Variante::terminalMovil;
    // The rule is tied to the object name, so the border and background stay on the banner and do
    // not reach the labels inside it. Fill and border share the accent colour, with a lower alpha
    // for the fill.
    setStyleSheet(QStringLiteral("#EstacionDispositivoBanner { background: %1; border: 1px solid %2; border-radius: "
                                 "14px; }")
                      .arg(cssConAlfa(acento, 20), cssConAlfa(acento, 70)));
    // Without a pin the title takes the main text colour, since the accent is then the muted one.
    _titulo->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 800; color: %1;")
                               .arg(theme::css(movil ? Rol::textoPrincipal : acento)));
    _icono->setPixmap(icono.pixmap(24, theme::color(Rol::textoInverso), devicePixelRatioF()));
    _icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(theme::css(acento)));
    // Not more than one opening button is visible, because the variant has a single value. A cash
    // desk shows neither, only the release button, and the mobile terminal shows none of the
    // three.
    _abrirAutoservicio->setVisible(_variante == Variante::autoservicio);
    _abrirKds->setVisible(_variante == Variante::kds);
    _liberar->setVisible(!movil);
}

// The kiosk is read again from the holder at the click, and nothing happens when it is no longer
// pinned or there is no operator holder.
void EstacionDispositivoBanner::abrirAutoservicio() {
    const auto kiosco = _s.printers ? _s.printers->localAutoservicio() : std::nullopt;
    if (!kiosco || !_s.operador) {
        return;
    }
    // The login comes before the return to the first page, because what appears there depends on
    // the operator who is active by then.
    _s.operador->loginEstacionAutoservicioSinPin(*kiosco);
    // The access guard at the first page picks the kiosk screen for the new operator.
    if (auto* pila = PageStack::of(this)) {
        pila->popToRoot();
    }
}

// Tries three ways in turn. The tablet layout may take the request itself; otherwise a device in
// KDS mode goes back to the first page, and any other device pushes the KDS page if a function to
// build it was supplied.
void EstacionDispositivoBanner::abrirKds() {
    if (TabletLayout::abrirKdsSiAplica(this)) {
        return;
    }
    auto* pila = PageStack::of(this);
    if (pila == nullptr || !_s.printers) {
        return;
    }
    if (_s.printers->esModoKdsDispositivo()) {
        pila->popToRoot();
    } else if (_s.pantallaKds) {
        // The lambda holds its own copy of the function, so building the page does not depend on
        // this banner still existing.
        pila->push([f = _s.pantallaKds] { return f(); });
    }
}

// An empty optional passed to the setter is what releases a pin.
void EstacionDispositivoBanner::liberar() {
    if (!_s.printers) {
        return;
    }
    if (_s.printers->localCaja()) {
        _s.printers->setLocalCaja(std::nullopt);
    } else if (_s.printers->localCocina()) {
        _s.printers->setLocalCocina(std::nullopt);
    } else {
        // The kiosk is what remains after the other two tests, and the button is hidden while
        // nothing is pinned, so this branch has no test of its own.
        _s.printers->setLocalAutoservicio(std::nullopt);
    }
    SnackBar::show(this, QStringLiteral("Equipo liberado a modo Terminal Móvil."), SnackBar::Kind::info, 4000);
}

} // namespace korvel::ui
