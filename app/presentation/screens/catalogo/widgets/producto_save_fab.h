#pragma once

#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QPushButton>

#include <functional>

namespace korvel::ui {

class ProductoFormProvider;

// The floating save button of the single-page and tabbed layouts, and the save flow it shares with the
// desktop button.
class ProductoSaveFab : public QPushButton {
    Q_OBJECT
public:
    ProductoSaveFab(ProductoFormProvider* form, ProductoFormServicios servicios, bool editando, bool vistaPrevia,
                    std::function<void()> cerrar, QWidget* parent = nullptr);

    void actualizar();

    // Saves once (nothing while a save runs), puts the product into the loaded catalogue, reloads it, warns
    // when the product reaches no kitchen, opens the preview of a new item when asked, then runs `cerrar`.
    // Failures show as "Error: …" and keep the form. `antes` runs before the save.
    static void ejecutarGuardado(QWidget* pantalla, ProductoFormProvider* form, const ProductoFormServicios& servicios,
                                 bool editando, std::function<void()> antes, bool vistaPrevia,
                                 std::function<void()> cerrar);
    // The kitchen notice for a product that no station takes, or none when it reaches one.
    static std::optional<QString> avisoCobertura(const ProductoFormServicios& servicios,
                                                 const domain::Producto& producto);

private:
    ProductoFormProvider* _form;
    ProductoFormServicios _servicios;
    bool _editando;
    bool _vistaPrevia;
    std::function<void()> _cerrar;
};

} // namespace korvel::ui
