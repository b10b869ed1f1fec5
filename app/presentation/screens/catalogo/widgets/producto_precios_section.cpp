/*
 * Shows the product's prices as one lone field or, from two price rows up, as a table of names and
 * prices. The form provider owns the values: each field reports its edits with a row index, and
 * actualizar writes texts and messages back. actualizar calls reconstruir when the unit or the row
 * ids change, so positions in _precios and _nombres keep matching the drafts. It has to run after
 * each change of state, as the buttons just ask the provider to add or remove a row.
 */
#include "app/presentation/screens/catalogo/widgets/producto_precios_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/section_label.h"
#include "app/presentation/widgets/haptics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {
// Width of a remove button and of the blank in the base row; the column captions leave this plus
// 8, so 44, free at their right.
constexpr int kAnchoEliminar = 36;
}

// Sets up the caption and the add button, which stay, and leaves the rows to actualizar. That call
// comes last because it uses both of them and, through reconstruir, puts the rows into _columna.
ProductoPreciosSection::ProductoPreciosSection(ProductoFormProvider* form, QWidget* parent)
    : QWidget(parent), _form(form) {
    setObjectName(QStringLiteral("ProductoPreciosSection"));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(8);
    _caption = new SectionLabel(QStringLiteral("PRECIOS"));
    _columna->addWidget(_caption);
    _agregar = new QPushButton(QStringLiteral("Agregar precio"));
    _agregar->setObjectName(QStringLiteral("agregarPrecio"));
    _agregar->setIcon(core::MaterialIcon("add").icon(18, theme::color(theme::Rol::primario)));
    _agregar->setCursor(Qt::PointingHandCursor);
    _agregar->setMinimumHeight(44);
    _agregar->setStyleSheet(theme::hoja("QPushButton#agregarPrecio { background: @primarioFondo; color: @primario; "
                                        "border: none; border-radius: 10px; text-align: left; padding: 0 12px; "
                                        "font-weight: 600; } QPushButton#agregarPrecio:hover { background: "
                                        "@primarioSuave; }"));
    connect(_agregar, &QPushButton::clicked, this, [this] {
        Haptics::light();
        _form->agregarPrecio();
    });
    _columna->addWidget(_agregar);
    actualizar();
}

// Gives null for a row out of range. The pointer is good until the next rebuild.
CampoFormulario* ProductoPreciosSection::campoPrecio(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_precios.size()) ? _precios[static_cast<std::size_t>(fila)] : nullptr;
}

// Besides a row out of range, the lone price gives null here, since its entry in _nombres is null.
CampoFormulario* ProductoPreciosSection::campoNombre(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_nombres.size()) ? _nombres[static_cast<std::size_t>(fila)] : nullptr;
}

void ProductoPreciosSection::actualizar() {
    const auto& estado = _form->estado();
    // The unit followed by the row ids, for example "pza|a|b". Typed names and prices are left
    // out, so typing keeps the widgets and the cursor, while adding, removing or reordering rows
    // builds them again.
    QString firma = estado.unidadMedida;
    for (const auto& fila : estado.varianteDrafts()) {
        firma += QLatin1Char('|') + fila.id;
    }
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
    const auto& filas = estado.varianteDrafts();
    // The second bound matters as well: with no drafts there is still one field on screen, and the
    // loop then leaves it alone.
    for (std::size_t i = 0; i < filas.size() && i < _precios.size(); ++i) {
        _precios[i]->mostrarTexto(filas[i].precio);
        _precios[i]->mostrarError(_form->errorDe(ProductoFormProvider::clavePrecio(filas[i].id)));
        // The lone price has no name field, just a null that keeps both lists the same length.
        if (_nombres[i] != nullptr) {
            _nombres[i]->mostrarTexto(filas[i].nombre);
            _nombres[i]->mostrarError(_form->errorDe(ProductoFormProvider::claveNombreFila(filas[i].id)));
        }
    }
    _caption->setTrailing(filas.size() >= 2 ? QStringLiteral("%1 precios").arg(filas.size()) : QString());
    // More prices can be added just for products sold by the piece; with another unit the button
    // is hidden, though rows already in the drafts are still drawn.
    _agregar->setVisible(estado.unidadMedida == QStringLiteral("pza"));
}

// Makes the rows anew inside one container. The fields get no text here; actualizar fills them
// right after.
void ProductoPreciosSection::reconstruir() {
    delete _filas;
    // These lists point to children of the container just deleted, so they are emptied before new
    // fields are added.
    _nombres.clear();
    _precios.clear();
    _eliminar.clear();
    _filas = new QWidget;
    _filas->setObjectName(QStringLiteral("filasPrecios"));
    auto* v = new QVBoxLayout(_filas);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    const auto& filas = _form->estado().varianteDrafts();
    // One row or none leads to the same lone field, and its edits go to row 0.
    if (filas.size() <= 1) {
        auto* campo =
            new CampoFormulario(QStringLiteral("campoPrecioUnico"), QStringLiteral("Precio *"), QStringLiteral("0.00"),
                                CampoFormulario::Entrada::precio, QStringLiteral("$ "));
        campo->alEditar(
            [this](const QString& t) { _form->setTextoFila(0, ProductoFormProvider::CampoFila::precio, t); });
        v->addWidget(campo);
        _precios.push_back(campo);
        _nombres.push_back(nullptr);
    } else {
        auto* cabecera = new QHBoxLayout;
        const auto encabezado = [](const QString& t) {
            auto* l = new QLabel(t);
            l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
            l->setStyleSheet(theme::hoja("color: @textoTenue;"));
            return l;
        };
        cabecera->addWidget(encabezado(QStringLiteral("NOMBRE")), 5);
        cabecera->addWidget(encabezado(QStringLiteral("PRECIO")), 3);
        cabecera->addSpacing(kAnchoEliminar + 8);
        v->addLayout(cabecera);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            // The callbacks below hold this position. When row 1 of 3 is removed, the ids change,
            // and the next actualizar builds rows 0 and 1 with fresh positions.
            const int indice = static_cast<int>(i);
            const bool base = i == 0;
            auto* fila = new QHBoxLayout;
            fila->setSpacing(8);
            auto* nombre =
                new CampoFormulario(QStringLiteral("campoNombreFila%1").arg(i),
                                    base ? QStringLiteral("Precio base") : QStringLiteral("Nombre"),
                                    base ? QStringLiteral("Ej: Regular, Normal…") : QStringLiteral("Ej: Grande, XL…"));
            nombre->alEditar([this, indice](const QString& t) {
                _form->setTextoFila(indice, ProductoFormProvider::CampoFila::nombre, t);
            });
            auto* precio =
                new CampoFormulario(QStringLiteral("campoPrecioFila%1").arg(i), QStringLiteral("Precio"),
                                    QStringLiteral("0.00"), CampoFormulario::Entrada::precio, QStringLiteral("$ "));
            precio->alEditar([this, indice](const QString& t) {
                _form->setTextoFila(indice, ProductoFormProvider::CampoFila::precio, t);
            });
            fila->addWidget(nombre, 5, Qt::AlignTop);
            fila->addWidget(precio, 3, Qt::AlignTop);
            // Row 0 is the base price and gets no remove button, so the user cannot take it away
            // from here.
            if (base) {
                // The same room as a remove button, so both rows' fields line up.
                auto* hueco = new QWidget;
                hueco->setFixedSize(kAnchoEliminar, 44);
                fila->addWidget(hueco, 0, Qt::AlignBottom);
            } else {
                auto* quitar = new QPushButton;
                quitar->setObjectName(QStringLiteral("eliminarPrecio%1").arg(i));
                quitar->setToolTip(QStringLiteral("Quitar precio"));
                quitar->setFixedSize(kAnchoEliminar, 44);
                quitar->setIcon(
                    core::MaterialIcon("remove_circle_outline").icon(20, theme::color(theme::Rol::peligro)));
                quitar->setCursor(Qt::PointingHandCursor);
                quitar->setStyleSheet(theme::hoja("QPushButton { background: transparent; border: none; border-radius: "
                                                  "18px; } QPushButton:hover { background: @peligroFondo; }"));
                connect(quitar, &QPushButton::clicked, this, [this, indice] { _form->eliminarPrecio(indice); });
                fila->addWidget(quitar, 0, Qt::AlignBottom);
                // _eliminar runs one behind the rows because the base row adds nothing to it: the
                // button of row 1 is at position 0.
                _eliminar.push_back(quitar);
            }
            v->addLayout(fila);
            // Both lists grow together, one entry per row, since actualizar reads them with the
            // same index.
            _nombres.push_back(nombre);
            _precios.push_back(precio);
        }
    }
    // Position 1 lies between the caption at 0 and the add button. The deleted container has
    // already left the layout, so the position is the same on each rebuild.
    _columna->insertWidget(1, _filas);
}

} // namespace korvel::ui
