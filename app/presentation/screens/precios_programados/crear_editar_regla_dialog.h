#pragma once

#include "app/domain/entities/precios/regla_precio_programado.h"
#include "app/presentation/screens/precios_programados/dias_horarios_card.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class ArbolSeleccionProductos;
class CatalogoProvider;
class ModificadorPrecioCard;
class PreciosProgramadosProvider;
class RuedaCarga;

struct ReglaEditorServicios {
    std::shared_ptr<PreciosProgramadosProvider> precios;
    std::shared_ptr<CatalogoProvider> catalogo;
    // Empty: the 12-hour time picker.
    DiasHorariosCard::ElegirHora elegirHora;
};

// The modal editor of a scheduled price rule: name, price modifier, days and hours, and the categories and
// products it covers. Checks only on save; a failed save leaves everything as typed.
class CrearEditarReglaDialog : public QDialog {
    Q_OBJECT
public:
    CrearEditarReglaDialog(ReglaEditorServicios servicios, std::optional<domain::ReglaPrecioProgramado> regla,
                           QWidget* parent = nullptr);

    // Opens the editor over `contexto`'s window without blocking; it deletes itself when closed.
    static CrearEditarReglaDialog* mostrar(QWidget* contexto, ReglaEditorServicios servicios,
                                           std::optional<domain::ReglaPrecioProgramado> regla);

    // The form as it stands, as the rule a save would send.
    domain::ReglaPrecioProgramado formulario() const;
    bool guardando() const { return _guardando; }
    ArbolSeleccionProductos* arbol() const { return _arbol; }
    void guardar();

private:
    void setGuardando(bool guardando);
    void refrescar();
    void cargarCatalogo();

    ReglaEditorServicios _s;
    std::optional<domain::ReglaPrecioProgramado> _regla;
    domain::TipoAjustePrecio _tipoAjuste;
    domain::UnidadCalculoPrecio _unidadCalculo;
    double _valor;
    DiasHorarios _dias;
    QStringList _idsCategorias;
    QStringList _idsProductos;
    bool _guardando = false;

    QLineEdit* _nombre;
    QLabel* _errorNombre;
    ModificadorPrecioCard* _modificador;
    DiasHorariosCard* _diasCard;
    ArbolSeleccionProductos* _arbol;
    QPushButton* _cancelar;
    QPushButton* _guardar;
    RuedaCarga* _rueda;
};

} // namespace korvel::ui
