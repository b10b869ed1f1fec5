#include "app/presentation/screens/precios_programados/regla_precio_card.h"

#include "app/core/theme/material_icon.h"
#include "app/presentation/screens/precios_programados/regla_precio_textos.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::TipoAjustePrecio;
using theme::Rol;

namespace {

QLabel* chipCanal(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("chipRegla"));
    l->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                         .arg(theme::css(Rol::textoFuerte), theme::css(Rol::superficieApagada)));
    return l;
}

QLabel* icono(core::MaterialIcon i) {
    auto* l = new QLabel;
    l->setPixmap(i.pixmap(16, theme::color(Rol::textoSecundario)));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

ReglaPrecioCard::ReglaPrecioCard(domain::ReglaPrecioProgramado regla, QWidget* parent)
    : QFrame(parent), _regla(std::move(regla)) {
    setObjectName(QStringLiteral("ReglaPrecioCard"));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QFrame#ReglaPrecioCard { background: %1; border: 1.5px solid %2; border-radius: 16px; }")
            .arg(theme::css(Rol::superficie), theme::css(_regla.activo ? Rol::bordeFuerte : Rol::borde)));
    const bool aumento = _regla.tipoAjuste == TipoAjustePrecio::aumento;
    const Rol tono = aumento ? Rol::exito : Rol::peligro;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 12, 10);
    v->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    auto* tile = new QLabel;
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap((aumento ? core::MaterialIcon("trending_up") : core::MaterialIcon("trending_down"))
                        .pixmap(24, theme::color(tono)));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(cssConAlfa(tono, 30)));
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    cabecera->addWidget(tile, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(4);
    QLabel* nombre = etiquetaFormulario(_regla.nombre, 16, core::FontWeight::bold, Rol::textoPrincipal,
                                        QStringLiteral("nombreRegla"));
    nombre->setWordWrap(false);
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nombre->setAttribute(Qt::WA_TransparentForMouseEvents);
    titulos->addWidget(nombre);
    auto* insignia = new QLabel(textoValorRegla(_regla) + QStringLiteral(" · ") + textoTipoRegla(_regla.tipoAjuste));
    insignia->setObjectName(QStringLiteral("insigniaRegla"));
    insignia->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    insignia->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                                .arg(theme::css(tono), cssConAlfa(tono, 26)));
    insignia->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* filaInsignia = new QHBoxLayout;
    filaInsignia->addWidget(insignia);
    filaInsignia->addStretch();
    titulos->addLayout(filaInsignia);
    cabecera->addLayout(titulos, 1);
    _interruptor = new ToggleSwitch;
    _interruptor->setObjectName(QStringLiteral("switchRegla"));
    _interruptor->setChecked(_regla.activo);
    connect(_interruptor, &ToggleSwitch::clicked, this, [this](bool activo) {
        Haptics::light();
        emit cambiarActivo(activo);
    });
    cabecera->addWidget(_interruptor, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    auto* divisor = new QFrame;
    divisor->setFixedHeight(1);
    divisor->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme::css(Rol::borde)));
    v->addWidget(divisor);

    auto* filaHorario = new QHBoxLayout;
    filaHorario->addWidget(icono("schedule"));
    QLabel* horario = etiquetaFormulario(textoHorarioRegla(_regla), 13, core::FontWeight::medium, Rol::textoFuerte,
                                         QStringLiteral("horarioRegla"));
    horario->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaHorario->addWidget(horario, 1);
    v->addLayout(filaHorario);

    auto* filaPie = new QHBoxLayout;
    filaPie->setSpacing(6);
    filaPie->addWidget(icono("category"));
    QLabel* conteos = etiquetaFormulario(textoConteosRegla(_regla), 13, core::FontWeight::medium, Rol::textoSecundario,
                                         QStringLiteral("conteosRegla"));
    conteos->setWordWrap(false);
    conteos->setAttribute(Qt::WA_TransparentForMouseEvents);
    filaPie->addWidget(conteos);
    filaPie->addStretch();
    for (const QString& c : chipsRegla(_regla)) {
        filaPie->addWidget(chipCanal(c));
    }
    _eliminar = new QToolButton;
    _eliminar->setObjectName(QStringLiteral("eliminarRegla"));
    _eliminar->setToolTip(QStringLiteral("Eliminar regla"));
    _eliminar->setIcon(core::MaterialIcon("delete_outline").icon(22, theme::color(Rol::peligro)));
    _eliminar->setAutoRaise(true);
    _eliminar->setFixedSize(36, 36);
    connect(_eliminar, &QToolButton::clicked, this, &ReglaPrecioCard::eliminar);
    filaPie->addWidget(_eliminar);
    v->addLayout(filaPie);
    v->addStretch();
}

void ReglaPrecioCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tocada();
    }
}

} // namespace korvel::ui
