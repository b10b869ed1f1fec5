#include "app/presentation/screens/marketing/cupon_card.h"

#include "app/core/theme/material_icon.h"
#include "app/presentation/screens/marketing/marketing_textos.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

QWidget* columna(const QString& titulo, const QString& valor, const QString& nombre, Rol color) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(etiquetaFormulario(titulo.toUpper(), 10, core::FontWeight::semiBold, Rol::textoTenue));
    QLabel* l = etiquetaFormulario(valor, 15, core::FontWeight::bold, color, nombre);
    l->setWordWrap(false);
    v->addWidget(l);
    return w;
}

} // namespace

CuponCard::CuponCard(domain::Cupon cupon, const QDateTime& ahora, QWidget* parent)
    : QFrame(parent), _cupon(std::move(cupon)) {
    setObjectName(QStringLiteral("CuponCard"));
    const EstadoCupon estado = estadoCupon(_cupon, ahora);
    const bool vigente = estado == EstadoCupon::activo;
    setStyleSheet(
        QStringLiteral("QFrame#CuponCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
            .arg(theme::css(Rol::superficie), vigente ? theme::css(Rol::borde) : cssConAlfa(Rol::peligro, 77)));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 12, 12);
    v->setSpacing(8);

    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(4);
    QLabel* nombre =
        etiquetaFormulario(QString(), 16, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("nombreCupon"));
    nombre->setWordWrap(false);
    nombre->setMinimumWidth(60);
    nombre->setText(_cupon.nombre);
    nombre->setToolTip(_cupon.nombre);
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titulos->addWidget(nombre);
    auto* codigo = new QLabel(_cupon.codigo);
    codigo->setObjectName(QStringLiteral("codigoCupon"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    mono.setBold(true);
    codigo->setFont(mono);
    codigo->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 6px; padding: 2px 8px;")
                              .arg(theme::css(Rol::superficieApagada), theme::css(Rol::textoFuerte)));
    auto* filaCodigo = new QHBoxLayout;
    filaCodigo->addWidget(codigo);
    filaCodigo->addStretch();
    titulos->addLayout(filaCodigo);
    cabecera->addLayout(titulos, 1);

    auto* pill = new QLabel(etiquetaEstadoCupon(estado));
    pill->setObjectName(QStringLiteral("estadoCupon"));
    pill->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    const Rol tono = vigente ? Rol::exito : Rol::peligro;
    pill->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 3px 10px;")
                            .arg(theme::css(tono), cssConAlfa(tono, 26)));
    cabecera->addWidget(pill, 0, Qt::AlignTop);

    _botonMenu = new QToolButton;
    _botonMenu->setObjectName(QStringLiteral("menuCupon"));
    _botonMenu->setIcon(core::MaterialIcon("more_vert").icon(22, theme::color(Rol::textoSecundario)));
    _botonMenu->setFixedSize(36, 36);
    _botonMenu->setAutoRaise(true);
    _botonMenu->setCursor(Qt::PointingHandCursor);
    cabecera->addWidget(_botonMenu, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("menuAccionesCupon"));
    _menu->setMinimumWidth(140);
    QAction* editar =
        _menu->addAction(core::MaterialIcon("edit").icon(18, theme::color(Rol::textoFuerte)), QStringLiteral("Editar"));
    editar->setData(QStringLiteral("editar"));
    QAction* alternar =
        _menu->addAction((_cupon.activo ? core::MaterialIcon("pause_circle") : core::MaterialIcon("play_circle"))
                             .icon(18, theme::color(Rol::textoFuerte)),
                         _cupon.activo ? QStringLiteral("Desactivar") : QStringLiteral("Activar"));
    alternar->setData(QStringLiteral("toggle"));
    const bool borrable = _cupon.stockUsado == 0;
    QAction* eliminar =
        _menu->addAction(core::MaterialIcon("delete").icon(18, theme::color(borrable ? Rol::peligro : Rol::textoTenue)),
                         QStringLiteral("Eliminar"));
    eliminar->setData(QStringLiteral("eliminar"));
    eliminar->setEnabled(borrable);
    connect(editar, &QAction::triggered, this, [this] {
        Haptics::light();
        emit this->editar();
    });
    connect(alternar, &QAction::triggered, this, [this] {
        Haptics::light();
        emit this->alternar();
    });
    connect(eliminar, &QAction::triggered, this, [this] {
        Haptics::medium();
        emit this->eliminar();
    });
    connect(_botonMenu, &QToolButton::clicked, this,
            [this] { _menu->popup(_botonMenu->mapToGlobal(QPoint(_botonMenu->width() - 140, _botonMenu->height()))); });

    auto* divisor = new QFrame;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::borde)));
    v->addWidget(divisor);

    auto* cifras = new QHBoxLayout;
    cifras->addWidget(columna(QStringLiteral("Descuento"), textoDescuentoCupon(_cupon),
                              QStringLiteral("valorDescuento"), Rol::primario),
                      1);
    cifras->addWidget(
        columna(QStringLiteral("Uso"), textoUsoCupon(_cupon), QStringLiteral("valorUso"), Rol::textoPrincipal), 1);
    cifras->addWidget(columna(QStringLiteral("Mín. Compra"), textoMinimoCupon(_cupon), QStringLiteral("valorMinimo"),
                              Rol::textoPrincipal),
                      1);
    v->addLayout(cifras);

    auto* pie = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap((_cupon.publicadoB2c ? core::MaterialIcon("public") : core::MaterialIcon("storefront"))
                         .pixmap(16, theme::color(Rol::textoSecundario)));
    pie->addWidget(icono);
    pie->addWidget(etiquetaFormulario(textoCanalCupon(_cupon), 12, core::FontWeight::medium, Rol::textoSecundario,
                                      QStringLiteral("canalCupon")),
                   1);
    QLabel* vence = etiquetaFormulario(textoVencimientoCupon(_cupon), 12, core::FontWeight::semiBold,
                                       Rol::textoSecundario, QStringLiteral("vencimientoCupon"));
    vence->setWordWrap(false);
    pie->addWidget(vence);
    v->addLayout(pie);
}

} // namespace korvel::ui
