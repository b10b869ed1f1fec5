/*
 * Builds the notice that explains why a system category cannot be deleted, and opens it inside a
 * bottom sheet. show creates the content with the category's name already in its text and hands it
 * to the sheet; the button later looks up the sheet around it and finishes it, so the content
 * keeps no pointer to its host.
 */
#include "app/presentation/screens/erp/categorias/dialogo_categoria_sistema.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

DialogoCategoriaSistema::DialogoCategoriaSistema(const QString& nombre, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DialogoCategoriaSistema"));
    setMaximumWidth(420);
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 22, 24, 22);
    v->setSpacing(14);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("warning").pixmap(26, theme::color(Rol::aviso)));
    cabecera->addWidget(icono);
    auto* titulo = tituloConsola(QStringLiteral("Categoría del Sistema"), 17);
    titulo->setObjectName(QStringLiteral("tituloModal"));
    cabecera->addWidget(titulo, 1);
    v->addLayout(cabecera);
    auto* texto = textoConsola(QStringLiteral("La categoría \"%1\" es administrada automáticamente por el sistema "
                                              "(POS, Nómina o Crédito) y no puede ser eliminada.")
                                   .arg(nombre),
                               14);
    texto->setObjectName(QStringLiteral("textoSistema"));
    v->addWidget(texto);
    auto* entendido = botonPrincipalConsola(QStringLiteral("Entendido"), QStringLiteral("entendido"));
    connect(entendido, &QPushButton::clicked, this, [this] {
        // The sheet is looked up at click time because the widget can also be built without one;
        // then the button does nothing.
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    v->addWidget(entendido);
}

BottomSheet* DialogoCategoriaSistema::show(QWidget* contexto, const QString& nombre) {
    // The same 420 as the content's maximum width in the constructor; change both together.
    const BottomSheet::Options opciones = opcionesDialogoConsola(420);
    return BottomSheet::show(contexto, new DialogoCategoriaSistema(nombre), opciones);
}

} // namespace korvel::ui::erp
