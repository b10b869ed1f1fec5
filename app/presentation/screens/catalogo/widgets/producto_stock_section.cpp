/*
 * Keeps the stock inputs of the product form in step with the form provider, which holds the
 * values. Edits go out through the provider's setters, and `actualizar` brings the state back in.
 * It rebuilds the fields only when a signature of the unit, the switch and the row ids differs,
 * and otherwise refreshes the texts in place. `_campos` runs parallel to the price rows by index,
 * and `reconstruir` renews it together with the container `_filas` that holds the fields.
 */
#include "app/presentation/screens/catalogo/widgets/producto_stock_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvel::ui {

QString nombreVisibleFila(const QString& nombre, int indice) {
    const QString n = nombre.trimmed();
    if (!n.isEmpty()) {
        return n;
    }
    // Row 0 has its own caption and later rows are counted from one, so index 1 gives "Precio 2".
    // A name made only of spaces ends up here too.
    return indice == 0 ? QStringLiteral("Precio base") : QStringLiteral("Precio %1").arg(indice + 1);
}

ProductoStockSection::ProductoStockSection(ProductoFormProvider* form, QWidget* parent) : QWidget(parent), _form(form) {
    setObjectName(QStringLiteral("ProductoStockSection"));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(8);
    _switch = new FilaInterruptor(QStringLiteral("controlInventario"), QStringLiteral("Control de inventario"),
                                  QStringLiteral("Registra cuánto tienes en stock"));
    connect(_switch->interruptor(), &ToggleSwitch::toggled, this, [this](bool valor) {
        Haptics::light();
        _form->toggleLlevarStock(valor);
    });
    _columna->addWidget(_switch);
    actualizar();
}

// Also null for every row while stock is not tracked, because the rebuild then leaves `_campos`
// empty.
CampoFormulario* ProductoStockSection::campoStock(int fila) const {
    return fila >= 0 && fila < static_cast<int>(_campos.size()) ? _campos[static_cast<std::size_t>(fila)] : nullptr;
}

void ProductoStockSection::actualizar() {
    const auto& estado = _form->estado();
    _switch->mostrar(estado.llevarStock);
    // Tracking in "pza" with rows a and b gives "pza|a|b"; switched off it gives "-|a|b". Names
    // and stock texts stay out of it, so typing does not destroy the field being typed in.
    QString firma = estado.llevarStock ? estado.unidadMedida : QStringLiteral("-");
    for (const auto& fila : estado.varianteDrafts()) {
        firma += QLatin1Char('|') + fila.id;
    }
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
    const auto& filas = estado.varianteDrafts();
    // Both bounds matter: with the switch off there are rows but no fields, and with no rows at
    // all the single field still exists.
    for (std::size_t i = 0; i < filas.size() && i < _campos.size(); ++i) {
        _campos[i]->mostrarTexto(filas[i].stock);
    }
    // Names typed in the prices section show here at the next change.
    if (filas.size() >= 2 && _filas != nullptr) {
        const auto etiquetas = _filas->findChildren<QLabel*>(QStringLiteral("nombreFilaStock"));
        for (int i = 0; i < etiquetas.size() && i < static_cast<int>(filas.size()); ++i) {
            etiquetas[i]->setText(nombreVisibleFila(filas[static_cast<std::size_t>(i)].nombre, i));
        }
    }
}

void ProductoStockSection::reconstruir() {
    // Deleting the container destroys the fields and labels inside it and takes it out of
    // `_columna`; the pointers in `_campos` are dead from here until the clear below.
    delete _filas;
    _filas = nullptr;
    _campos.clear();
    const auto& estado = _form->estado();
    if (!estado.llevarStock) {
        return;
    }
    _filas = new QWidget;
    auto* v = new QVBoxLayout(_filas);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    const auto entrada = estado.unidadMedida == QStringLiteral("pza") ? CampoFormulario::Entrada::entero
                                                                      : CampoFormulario::Entrada::decimal;
    const auto& filas = estado.varianteDrafts();
    if (filas.size() <= 1) {
        auto* campo = new CampoFormulario(QStringLiteral("campoStockUnico"), QStringLiteral("Stock disponible"),
                                          QStringLiteral("0"), entrada);
        campo->setMaximumWidth(200);
        campo->alEditar(
            [this](const QString& t) { _form->setTextoFila(0, ProductoFormProvider::CampoFila::stock, t); });
        v->addWidget(campo);
        _campos.push_back(campo);
    } else {
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const int indice = static_cast<int>(i);
            auto* fila = new QHBoxLayout;
            auto* nombre = new QLabel(nombreVisibleFila(filas[i].nombre, indice));
            nombre->setObjectName(QStringLiteral("nombreFilaStock"));
            nombre->setFont(core::AppFonts::font(13, core::FontWeight::medium));
            nombre->setStyleSheet(theme::hoja("color: @textoFuerte;"));
            fila->addWidget(nombre, 5);
            auto* campo = new CampoFormulario(QStringLiteral("campoStockFila%1").arg(i), QStringLiteral("Stock"),
                                              QStringLiteral("0"), CampoFormulario::Entrada::entero);
            campo->linea()->setAlignment(Qt::AlignCenter);
            // The captured index stays right because adding, removing or reordering rows changes
            // the signature, which replaces these fields and their callbacks.
            campo->alEditar([this, indice](const QString& t) {
                _form->setTextoFila(indice, ProductoFormProvider::CampoFila::stock, t);
            });
            fila->addWidget(campo, 3);
            v->addLayout(fila);
            _campos.push_back(campo);
        }
    }
    _columna->addWidget(_filas);
}

} // namespace korvel::ui
