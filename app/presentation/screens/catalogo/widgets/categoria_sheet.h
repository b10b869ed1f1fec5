#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/presentation/screens/catalogo/producto_form_servicios.h"

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace korvel::ui {

class CampoFormulario;
class FilaInterruptor;

// What the category sheet edits, as a plain value.
struct CategoriaSheetEstado {
    QString nombre;
    std::optional<QString> imagenUrl;
    bool activo = true;
    QString modalidad = QStringLiteral("general");
    QString tipo = QStringLiteral("fisico");

    static CategoriaSheetEstado desde(const std::optional<domain::Categoria>& existente);
    // Choosing a modality: one whose default kind is "servicio" takes the kind with it.
    void elegirModalidad(const QString& id);
    // The category a save stores. Publishing, days and hours are carried over from `existente` (defaults for a
    // new one); an inactive category is never published.
    domain::Categoria construir(const QString& idNegocio, const std::optional<domain::Categoria>& existente,
                                const QString& idNuevo) const;
};

// How many of the loaded products of the category are inactive.
int productosInactivosDe(const std::vector<domain::Producto>& productos, const QString& idCategoria);

// The sheet that creates or edits a category: picture, name, kind, modality and active state; saved through
// the catalogue state, which carries the state to the category's products.
class CategoriaSheet : public QWidget {
    Q_OBJECT
public:
    using Listo = std::function<void(const std::optional<domain::Categoria>& guardada)>;

    // Opens the sheet over `contexto`'s window; `listo` gets the saved category, or none when it was closed.
    static CategoriaSheet* show(QWidget* contexto, const ProductoFormServicios& servicios, const QString& idNegocio,
                                const std::optional<domain::Categoria>& existente, Listo listo = {});

    CategoriaSheet(ProductoFormServicios servicios, QString idNegocio, std::optional<domain::Categoria> existente,
                   QWidget* parent = nullptr);

    const CategoriaSheetEstado& estado() const { return _estado; }
    CampoFormulario* campoNombre() const { return _nombre; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonTipo(const QString& tipo) const;
    QPushButton* chipModalidad(const QString& id) const;
    FilaInterruptor* interruptorActivo() const { return _activo; }
    QLabel* titulo() const { return _titulo; }
    bool ocupado() const { return _subiendo || _guardando; }

    void guardar();

private:
    void actualizar();
    void mostrarOpcionesImagen();
    void elegirImagen(bool camara);
    void continuarGuardado(std::optional<bool> reactivar);
    void terminar(const std::optional<QString>& error);

    ProductoFormServicios _servicios;
    QString _idNegocio;
    std::optional<domain::Categoria> _existente;
    CategoriaSheetEstado _estado;
    std::optional<QString> _imagenElegida;
    bool _subiendo = false;
    bool _guardando = false;

    QLabel* _titulo;
    QLabel* _ocupado;
    QPushButton* _vista;
    CampoFormulario* _nombre;
    std::vector<QPushButton*> _tipos;
    std::vector<QPushButton*> _chips;
    FilaInterruptor* _activo;
    QPushButton* _guardar;
};

} // namespace korvel::ui

Q_DECLARE_METATYPE(korvel::domain::Categoria)
