#include "app/presentation/screens/erp/consola/erp_drawer.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/widgets/gradient_thumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

QPushButton* filaDrawer(const QString& nombre, const char* icono, const QString& titulo, Rol colorIcono,
                        QLabel** insignia = nullptr) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setProperty("erpDrawer", QStringLiteral("fila"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(16, 0, 14, 0);
    fila->setSpacing(14);
    auto* glifo = new QLabel;
    glifo->setPixmap(core::MaterialIcon::fromName(QString::fromLatin1(icono))
                         .value_or(core::MaterialIcon("category"))
                         .pixmap(22, theme::color(colorIcono)));
    glifo->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(glifo);
    auto* texto = new QLabel(titulo);
    texto->setObjectName(QStringLiteral("titulo"));
    texto->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    texto->setAttribute(Qt::WA_TransparentForMouseEvents);
    fila->addWidget(texto, 1);
    if (insignia != nullptr) {
        *insignia = new QLabel;
        (*insignia)->setObjectName(QStringLiteral("insigniaEntrada"));
        (*insignia)->setAlignment(Qt::AlignCenter);
        (*insignia)->setMinimumWidth(24);
        (*insignia)->setFixedHeight(20);
        (*insignia)->setFont(core::AppFonts::font(12, core::FontWeight::bold));
        (*insignia)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*insignia)->hide();
        fila->addWidget(*insignia, 0, Qt::AlignVCenter);
    }
    return b;
}

} // namespace

QString ErpDrawer::nombreBoton(EntradaConsola entrada) {
    return QStringLiteral("erpDrawer_") + pantallaEntrada(entrada);
}

ErpDrawer::ErpDrawer(const ConsolaErpServicios& servicios, QWidget* parent)
    : QWidget(parent), _erp(servicios.erp.get()), _registro(servicios.registro) {
    setObjectName(QStringLiteral("ErpDrawer"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja(
        "#ErpDrawer { background: @panelOscuro; }"
        "QLabel { color: @textoInverso; background: transparent; }"
        "QLabel#balanceDrawer { color: @exito; }"
        "QLabel#insigniaEntrada { color: @primarioClaro; background: @primarioClaro(45); border-radius: 10px; "
        "padding: 1px 7px; }"
        "QLabel#insigniaEntrada[roja=\"true\"] { color: @peligro; background: @peligro(45); }"
        "QPushButton[erpDrawer=\"fila\"] { background: transparent; border: none; text-align: left; }"
        "QPushButton[erpDrawer=\"fila\"]:hover { background: @textoInverso(18); }"
        "QFrame#lineaDrawer { background: @textoInverso(30); max-height: 1px; border: none; }"
        "QScrollArea { background: transparent; border: none; }"));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 12);
    col->setSpacing(0);

    const auto perfil = servicios.sesion.perfil ? servicios.sesion.perfil() : std::nullopt;
    const QString nombre =
        perfil && !perfil->nombre.trimmed().isEmpty() ? perfil->nombre : QStringLiteral("Administrador");
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("cabeceraDrawer"));
    auto* cab = new QHBoxLayout(cabecera);
    cab->setContentsMargins(18, 28, 18, 18);
    cab->setSpacing(12);
    GradientThumb::Options redondo;
    redondo.radius = 999;
    cab->addWidget(new GradientThumb(nombre, 46, redondo));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _nombre = new QLabel(nombre);
    _nombre->setObjectName(QStringLiteral("nombreDrawer"));
    _nombre->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    textos->addWidget(_nombre);
    _balance = new QLabel;
    _balance->setObjectName(QStringLiteral("balanceDrawer"));
    _balance->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    textos->addWidget(_balance);
    cab->addLayout(textos, 1);
    col->addWidget(cabecera);
    auto* linea = new QFrame;
    linea->setObjectName(QStringLiteral("lineaDrawer"));
    col->addWidget(linea);

    auto* lista = new QWidget;
    auto* entradas = new QVBoxLayout(lista);
    entradas->setContentsMargins(0, 8, 0, 8);
    entradas->setSpacing(2);
    for (const EntradaConsola entrada : kEntradasConsola) {
        const bool conInsignia = entrada == EntradaConsola::pagosHabituales || entrada == EntradaConsola::recordatorios;
        QLabel* insignia = nullptr;
        auto* b = filaDrawer(nombreBoton(entrada), iconoEntrada(entrada), tituloEntrada(entrada), Rol::textoTenue,
                             conInsignia ? &insignia : nullptr);
        connect(b, &QPushButton::clicked, this, [this, entrada] { emit entradaElegida(entrada); });
        entradas->addWidget(b);
        _botones[entrada] = b;
        if (insignia != nullptr) {
            _insignias[entrada] = insignia;
        }
    }
    entradas->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lista);
    lista->setAutoFillBackground(false);
    col->addWidget(scroll, 1);

    auto* linea2 = new QFrame;
    linea2->setObjectName(QStringLiteral("lineaDrawer"));
    col->addWidget(linea2);
    _volverPos = filaDrawer(QStringLiteral("erpDrawerVolverPos"), "point_of_sale",
                            QStringLiteral("Volver al Punto de Venta"), Rol::primarioClaro);
    connect(_volverPos, &QPushButton::clicked, this, &ErpDrawer::volverPosElegido);
    col->addWidget(_volverPos);
    _bloquear = filaDrawer(QStringLiteral("erpDrawerBloquear"), "lock", QStringLiteral("Cerrar sesión (Bloquear)"),
                           Rol::peligro);
    connect(_bloquear, &QPushButton::clicked, this, &ErpDrawer::bloquearElegido);
    col->addWidget(_bloquear);

    if (_erp) {
        connect(_erp, &ErpProvider::changed, this, &ErpDrawer::refrescar);
    }
    if (servicios.registro) {
        connect(servicios.registro.get(), &RegistroConsolaErp::insigniasCambiaron, this, &ErpDrawer::refrescar);
    }
    refrescar();
}

void ErpDrawer::refrescar() {
    _balance->setText(QStringLiteral("Balance: ") + core::formatMoney(_erp ? sumaBalances(_erp->grupos()) : 0.0));
    const auto registro = _registro.lock();
    for (auto& [entrada, etiqueta] : _insignias) {
        const InsigniaConsola i = registro ? registro->insignia(entrada) : InsigniaConsola{};
        etiqueta->setText(QString::number(i.cuenta));
        etiqueta->setVisible(i.cuenta >= 1);
        if (etiqueta->property("roja").toBool() != i.roja) {
            etiqueta->setProperty("roja", i.roja);
            etiqueta->style()->unpolish(etiqueta);
            etiqueta->style()->polish(etiqueta);
        }
    }
}

QPushButton* ErpDrawer::boton(EntradaConsola entrada) const {
    const auto it = _botones.find(entrada);
    return it == _botones.end() ? nullptr : it->second;
}

QLabel* ErpDrawer::insignia(EntradaConsola entrada) const {
    const auto it = _insignias.find(entrada);
    return it == _insignias.end() ? nullptr : it->second;
}

QString ErpDrawer::textoBalance() const {
    return _balance->text();
}

QString ErpDrawer::nombre() const {
    return _nombre->text();
}

} // namespace korvel::ui::erp
