#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/enums/user_role.h"
#include "app/domain/services/cobertura_cocina_helper.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

// The notice's text for the active products that reach no kitchen; none when every product reaches one.
// `imprimeComandas`: kitchen tickets are printed (else the kitchen works on displays only).
std::optional<QString> mensajeProductosSinCocina(const std::vector<domain::Producto>& sinCocina, bool imprimeComandas);

// Everything the notice reads, asked again on every recount.
struct FuentesSinCocina {
    // The operator's main role, else the profile's.
    std::function<std::optional<domain::UserRole>()> rol;
    std::function<const std::vector<domain::Producto>&()> productos;
    std::function<std::vector<domain::EstacionCocina>()> cocinas;
    std::function<std::vector<domain::Empleado>()> empleados;
    std::function<domain::ReglasCobertura()> reglas;
    // "Activar": the kitchen-station settings.
    std::function<void(QWidget* contexto)> activar;
};

// An amber notice above the products telling an administrator that some products reach no kitchen (no ticket
// printed, no display shows them). Recounted after any change of the watched holders (once per event-loop
// turn); hidden until the screen is built again once dismissed.
class ProductosSinCocinaBanner : public QWidget {
    Q_OBJECT
public:
    explicit ProductosSinCocinaBanner(FuentesSinCocina fuentes, QWidget* parent = nullptr);

    // Recounts when `emisor` sends `senal` (a member signal without arguments).
    template <typename Emisor>
    void observar(const Emisor* emisor, void (Emisor::*senal)()) {
        if (emisor != nullptr) {
            connect(emisor, senal, this, &ProductosSinCocinaBanner::programarRecuento);
        }
    }

    void recontar();
    bool descartado() const { return _descartado; }
    QString mensaje() const;
    QPushButton* botonActivar() const { return _activar; }
    QToolButton* botonOcultar() const { return _ocultar; }

public slots:
    void programarRecuento();

private:
    FuentesSinCocina _f;
    bool _descartado = false;
    bool _pendiente = false;
    QLabel* _texto;
    QPushButton* _activar;
    QToolButton* _ocultar;
};

} // namespace korvel::ui
