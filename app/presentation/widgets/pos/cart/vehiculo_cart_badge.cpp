#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/domain/services/vehiculo_variant_matcher.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

Q_LOGGING_CATEGORY(lcCarritoVehiculo, "korvel.carrito", QtInfoMsg)

bool sinClasificar(const QString& tipo) {
    return tipo.isEmpty() || tipo == u"sin_clasificar";
}

QToolButton* botonIcono(const QString& nombre, const core::MaterialIcon& glifo, const QString& ayuda, QWidget* dueno,
                        std::function<void()> accion) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setAutoRaise(true);
    b->setIcon(glifo.icon(18, core::brand::textSecondary));
    b->setFixedSize(36, 36);
    b->setToolTip(ayuda);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QToolButton::clicked, dueno, [accion = std::move(accion)] {
        Haptics::light();
        accion();
    });
    return b;
}

} // namespace

EstadoBadgeVehiculo estadoBadgeVehiculo(const domain::ClienteVehiculo& v, const std::optional<QString>& idNegocio) {
    EstadoBadgeVehiculo e;
    const std::optional<QString> claseNegocio =
        idNegocio ? v.clasificacionParaNegocio(*idNegocio) : std::optional<QString>();
    e.tipoActual = claseNegocio.value_or(v.tipoTamano);
    e.clasificado = claseNegocio.has_value() || !sinClasificar(v.tipoTamano);
    e.etiqueta =
        idNegocio ? v.tamanoLegibleParaNegocio(*idNegocio) : domain::ClienteVehiculo::formatearTipo(v.tipoTamano);
    return e;
}

std::vector<domain::ClasificacionVehiculo> tiposTamanoBadge(const std::vector<domain::Producto>& productos,
                                                            const QString& tipoActual) {
    auto tipos = domain::AutolavadoClasificacionesHelper::extraerClasificaciones(productos);
    if (sinClasificar(tipoActual)) {
        return tipos;
    }
    for (const auto& t : tipos) {
        if (t.key.compare(tipoActual, Qt::CaseInsensitive) == 0) {
            return tipos;
        }
    }
    // A class the catalogue no longer sells still shows as the chosen one.
    tipos.push_back({tipoActual, domain::VehiculoVariantMatcher::nombreLegibleTipo(tipoActual)});
    return tipos;
}

std::optional<domain::ClienteVehiculo> vehiculoConClaseCorregida(const domain::ClienteVehiculo& v,
                                                                 const std::optional<QString>& idNegocio,
                                                                 const QString& clase) {
    if (v.id.isEmpty()) {
        return std::nullopt;
    }
    if (idNegocio && !idNegocio->isEmpty()) {
        return v.withClasificacionParaNegocio(*idNegocio, clase);
    }
    domain::ClienteVehiculo copia = v;
    copia.tipoTamano = clase;
    return copia;
}

QFuture<void> guardarClaseVehiculo(std::shared_ptr<domain::VehiculosRepository> repositorio,
                                   const domain::ClienteVehiculo& vehiculo) {
    if (!repositorio) {
        return futuroTerminado();
    }
    return enSegundoPlano(
        qApp, [repositorio, vehiculo] { return repositorio->actualizarVehiculo(vehiculo); },
        [id = vehiculo.id](const Resultado<domain::ClienteVehiculo>& r) {
            if (!r.ok()) {
                qCWarning(lcCarritoVehiculo).noquote() << "No se guardó la clase del vehículo" << id;
            }
        });
}

VehiculoCartBadge::VehiculoCartBadge(Dependencias deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("VehiculoCartBadge"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    connect(_deps.cart.get(), &CartProvider::changed, this, &VehiculoCartBadge::refrescar);
    refrescar();
}

std::vector<domain::ClasificacionVehiculo> VehiculoCartBadge::tiposMenu() const {
    const CartState& s = _deps.cart->state();
    if (!s.vehiculo()) {
        return {};
    }
    std::vector<domain::Producto> productos;
    if (_deps.productosCatalogo) {
        productos = _deps.productosCatalogo();
    } else {
        for (const auto& linea : s.items()) {
            productos.push_back(linea.producto);
        }
    }
    return tiposTamanoBadge(productos, estadoBadgeVehiculo(*s.vehiculo(), s.idNegocio()).tipoActual);
}

void VehiculoCartBadge::elegirTipo(const QString& clave) {
    Haptics::light();
    const CartState& s = _deps.cart->state();
    if (!s.vehiculo()) {
        return;
    }
    const std::optional<QString> idNegocio = s.idNegocio();
    const auto guardado = vehiculoConClaseCorregida(*s.vehiculo(), idNegocio, clave);
    _deps.cart->actualizarTipoVehiculo(clave, idNegocio);
    if (guardado && _deps.guardarVehiculo) {
        _deps.guardarVehiculo(*guardado);
    }
}

void VehiculoCartBadge::refrescar() {
    const CartState& s = _deps.cart->state();
    QString firma;
    if (s.vehiculo() && s.hasAutolavado()) {
        const auto& veh = *s.vehiculo();
        firma = QStringList{veh.id,
                            veh.nombreDescriptivo(),
                            veh.color,
                            veh.placa.value_or(QString()),
                            veh.tipoTamano,
                            QStringList(veh.clasificacionesPorNegocio.values()).join(u','),
                            s.idNegocio().value_or(QString()),
                            QString::number(s.numeroTapetes())}
                    .join(QChar(0x1F));
    }
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
}

void VehiculoCartBadge::reconstruir() {
    auto* v = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = v->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const CartState& s = _deps.cart->state();
    if (!s.vehiculo() || !s.hasAutolavado()) {
        setVisible(false);
        return;
    }
    const domain::ClienteVehiculo& veh = *s.vehiculo();
    const EstadoBadgeVehiculo estado = estadoBadgeVehiculo(veh, s.idNegocio());
    auto* tarjeta = new QWidget;
    tarjeta->setObjectName(QStringLiteral("tarjetaVehiculo"));
    tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    tarjeta->setStyleSheet(
        theme::hoja("#tarjetaVehiculo { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"));
    auto* cuerpo = new QVBoxLayout(tarjeta);
    cuerpo->setContentsMargins(12, 10, 8, 10);
    cuerpo->setSpacing(8);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("directions_car").pixmap(22, theme::color(theme::Rol::cielo)));
    arriba->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    auto* titulo = textoCarrito(veh.nombreDescriptivo(), 14, core::FontWeight::bold, core::brand::text);
    titulo->setObjectName(QStringLiteral("tituloVehiculo"));
    titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(titulo);
    auto* segunda = new QHBoxLayout;
    segunda->setSpacing(8);
    // The chip: sky blue once classified, amber while the size still has to be chosen.
    const QColor tono = theme::color(estado.clasificado ? theme::Rol::cielo : theme::Rol::aviso);
    auto* chip = new QToolButton;
    chip->setObjectName(QStringLiteral("tamanoVehiculo"));
    chip->setProperty("clasificado", estado.clasificado);
    chip->setText(estado.etiqueta);
    chip->setToolTip(QStringLiteral("Cambiar tamaño / tipo de auto"));
    chip->setIcon(core::MaterialIcon("arrow_drop_down").icon(16, tono));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setLayoutDirection(Qt::RightToLeft);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(core::AppFonts::font(11.5, core::FontWeight::bold));
    QColor fondo = tono;
    fondo.setAlphaF(0.12);
    chip->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: %2; border: none; border-radius: 8px; "
                                       "padding: 2px 6px; } QToolButton::menu-indicator { image: none; }")
                            .arg(tono.name(), fondo.name(QColor::HexArgb)));
    auto* menu = new QMenu(chip);
    menu->setObjectName(QStringLiteral("menuTamano"));
    QPixmap vacio(18, 18);
    vacio.fill(Qt::transparent);
    for (const auto& tipo : tiposMenu()) {
        const bool actual = tipo.key.compare(estado.tipoActual, Qt::CaseInsensitive) == 0;
        QAction* accion =
            menu->addAction(actual ? core::MaterialIcon("check").icon(18, tono) : QIcon(vacio), tipo.label);
        accion->setData(tipo.key);
        QFont f = core::AppFonts::font(13, actual ? core::FontWeight::bold : core::FontWeight::regular);
        accion->setFont(f);
        connect(accion, &QAction::triggered, this, [this, clave = tipo.key] { elegirTipo(clave); });
    }
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 16px 0 8px; }"));
    chip->setMenu(menu);
    chip->setPopupMode(QToolButton::InstantPopup);
    segunda->addWidget(chip);
    const QString color = veh.color.trimmed();
    const QString placa = veh.placa.value_or(QString()).trimmed();
    if (!color.isEmpty() || !placa.isEmpty()) {
        auto* detalle = textoCarrito(color + (placa.isEmpty() ? QString() : QStringLiteral(" · ") + placa), 11.5,
                                     core::FontWeight::regular, core::brand::textSecondary);
        detalle->setObjectName(QStringLiteral("detalleVehiculo"));
        detalle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        segunda->addWidget(detalle, 1);
    } else {
        segunda->addStretch(1);
    }
    textos->addLayout(segunda);
    arriba->addLayout(textos, 1);
    arriba->addWidget(
        botonIcono(QStringLiteral("cambiarAuto"), "swap_horiz", QStringLiteral("Cambiar auto"), this, [this] {
            if (_deps.selectorVehiculo) {
                _deps.selectorVehiculo(this);
            }
        }));
    arriba->addWidget(botonIcono(QStringLiteral("quitarVehiculo"), "close", QStringLiteral("Quitar vehículo"), this,
                                 [cart = _deps.cart] { cart->setVehiculo(std::nullopt); }));
    cuerpo->addLayout(arriba);

    auto* tapetes = new QHBoxLayout;
    tapetes->setSpacing(8);
    auto* iconoTapete = new QLabel;
    iconoTapete->setPixmap(core::MaterialIcon("layers").pixmap(18, core::brand::textSecondary));
    tapetes->addWidget(iconoTapete);
    tapetes->addWidget(textoCarrito(QStringLiteral("Tapetes:"), 12.5, core::FontWeight::semiBold, core::brand::text));
    tapetes->addStretch(1);
    const std::int64_t cuenta = s.numeroTapetes();
    auto* menos = botonIcono(QStringLiteral("menosTapetes"), "remove", QStringLiteral("Menos tapetes"), this,
                             [cart = _deps.cart, cuenta] { cart->setNumeroTapetes(cuenta - 1); });
    menos->setEnabled(cuenta > 0);
    tapetes->addWidget(menos);
    auto* numero = textoCarrito(cuenta == 0 ? QStringLiteral("Sin tapetes") : QString::number(cuenta), 13,
                                cuenta == 0 ? core::FontWeight::regular : core::FontWeight::bold,
                                cuenta == 0 ? core::brand::textSecondary : core::brand::text);
    numero->setObjectName(QStringLiteral("cuentaTapetes"));
    numero->setAlignment(Qt::AlignCenter);
    numero->setMinimumWidth(72);
    tapetes->addWidget(numero);
    tapetes->addWidget(botonIcono(QStringLiteral("masTapetes"), "add", QStringLiteral("Más tapetes"), this,
                                  [cart = _deps.cart, cuenta] { cart->setNumeroTapetes(cuenta + 1); }));
    cuerpo->addLayout(tapetes);
    v->addWidget(tarjeta);
    setVisible(true);
}

} // namespace korvel::ui
