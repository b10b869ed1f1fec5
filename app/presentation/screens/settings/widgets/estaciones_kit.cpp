#include "app/presentation/screens/settings/widgets/estaciones_kit.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

QToolButton* botonIconoEstacion(core::MaterialIcon icono, Rol color, const QString& tooltip, const QString& nombre,
                                QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setIcon(icono.icon(22, theme::color(color)));
    b->setIconSize(QSize(22, 22));
    b->setMinimumSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QWidget* cabeceraEstaciones(const CabeceraEstaciones& d, QWidget* padre) {
    auto* cabecera = new QWidget(padre);
    auto* h = new QHBoxLayout(cabecera);
    h->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(d.titulo, cabecera);
    titulo->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    h->addWidget(titulo, 1);
    auto* recargar = botonIconoEstacion("refresh", Rol::primario, d.tooltipRecargar, d.nombreRecargar, cabecera);
    QObject::connect(recargar, &QToolButton::clicked, cabecera, [f = d.recargar] {
        if (f) {
            f();
        }
    });
    h->addWidget(recargar);
    auto* nuevo = new QPushButton(d.textoNuevo, cabecera);
    nuevo->setObjectName(d.nombreNuevo);
    nuevo->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::textoInverso)));
    theme::aplicarEstilo(nuevo, theme::Estilo::botonPrimario);
    QObject::connect(nuevo, &QPushButton::clicked, cabecera, [f = d.nuevo] {
        if (f) {
            f();
        }
    });
    h->addWidget(nuevo);
    return cabecera;
}

QWidget* vacioEstaciones(const VacioEstaciones& d, QWidget* padre) {
    auto* caja = new QWidget(padre);
    caja->setObjectName(d.nombre);
    theme::aplicarEstilo(caja, theme::Estilo::tarjeta);
    auto* c = new QVBoxLayout(caja);
    c->setContentsMargins(24, 24, 24, 24);
    auto* icono = new QLabel(caja);
    icono->setPixmap(d.icono.pixmap(d.tamanoIcono, theme::color(Rol::textoTenue)));
    icono->setAlignment(Qt::AlignCenter);
    c->addWidget(icono);
    auto* t = new QLabel(d.titulo, caja);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(theme::hoja("font-size: 16px; font-weight: bold; color: @textoPrincipal;"));
    c->addWidget(t);
    auto* texto = new QLabel(d.texto, caja);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(theme::hoja("color: @textoApagado;"));
    c->addWidget(texto);
    auto* crear = new QPushButton(d.textoBoton, caja);
    crear->setObjectName(d.nombreBoton);
    theme::aplicarEstilo(crear, theme::Estilo::botonPrimario);
    QObject::connect(crear, &QPushButton::clicked, caja, [f = d.crear] {
        if (f) {
            f();
        }
    });
    c->addWidget(crear, 0, Qt::AlignCenter);
    return caja;
}

void vaciarLista(QLayout* lista) {
    while (auto* item = lista->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

} // namespace korvel::ui
