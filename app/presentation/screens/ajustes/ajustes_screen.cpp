#include "app/presentation/screens/ajustes/ajustes_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/page_stack.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

AjustesScreen::AjustesScreen(std::vector<FilaAjustes> filas, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AjustesScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#AjustesScreen { background: %1; }").arg(core::brand::pageBackground.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageHeader(QStringLiteral("Ajustes")));
    auto* tarjeta = new QWidget;
    tarjeta->setObjectName(QStringLiteral("filasAjustes"));
    tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    tarjeta->setMaximumWidth(720);
    tarjeta->setStyleSheet(theme::hoja("#filasAjustes { background: @superficie; border-radius: 16px; }"));
    auto* lista = new QVBoxLayout(tarjeta);
    lista->setContentsMargins(8, 8, 8, 8);
    lista->setSpacing(2);
    for (auto& fila : filas) {
        auto* boton = filaOpcion(fila.id, fila.icono, fila.titulo, fila.subtitulo, core::brand::text);
        connect(boton, &QPushButton::clicked, this, [this, abrir = std::move(fila.abrir)] {
            if (PageStack* pila = PageStack::of(this); pila && abrir) {
                pila->push(abrir);
            }
        });
        lista->addWidget(boton);
    }
    auto* cuerpo = new QWidget;
    auto* v = new QVBoxLayout(cuerpo);
    v->setContentsMargins(16, 16, 16, 16);
    auto* centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addWidget(tarjeta, 100);
    centro->addStretch(1);
    v->addLayout(centro);
    v->addStretch();
    col->addWidget(cuerpo, 1);
}

} // namespace korvel::ui
