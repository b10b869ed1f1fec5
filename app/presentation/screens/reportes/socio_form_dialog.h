#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/nominas/socio_negocio.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class SelectorFiltroProductosWidget;
class SociosProvider;

// What the form's fields say once "Crear Socio" or "Actualizar Socio" is pressed.
struct ValidacionSocio {
    std::optional<QString> errorNombre;
    std::optional<QString> errorPorcentaje;
    double porcentaje = 0.0;
    bool valida() const { return !errorNombre && !errorPorcentaje; }
};
// A name is required; the percentage reads with a point only and must be above 0 and at most 100.
ValidacionSocio validarSocio(const QString& nombre, const QString& porcentaje);
// 35 as "35", 35.5 as "35.5".
QString textoPorcentajeSocio(double porcentaje);

// "Nuevo Socio / Concesionario" or "Editar Socio / Concesionario": name, commission, phone and the partner's
// categories and exceptions; creates, updates or deletes through SociosProvider.
class SocioFormDialog : public QDialog {
    Q_OBJECT
public:
    SocioFormDialog(std::shared_ptr<SociosProvider> socios, QString idNegocio,
                    std::optional<domain::SocioNegocio> socio, std::vector<domain::Categoria> categorias,
                    std::vector<domain::Producto> productos, QWidget* parent = nullptr);

    // The saved partner after a save; none after a deletion, a cancel or a close.
    const std::optional<domain::SocioNegocio>& guardado() const { return _guardado; }
    QLineEdit* campoNombre() const { return _nombre; }
    QLineEdit* campoPorcentaje() const { return _porcentaje; }
    QLineEdit* campoTelefono() const { return _telefono; }
    SelectorFiltroProductosWidget* selector() const { return _selector; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonEliminar() const { return _eliminar; }

    // Opens the form over `contexto`'s window; `listo` gets the saved partner or none.
    static SocioFormDialog* show(QWidget* contexto, std::shared_ptr<SociosProvider> socios, const QString& idNegocio,
                                 const std::optional<domain::SocioNegocio>& socio,
                                 std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos,
                                 std::function<void(std::optional<domain::SocioNegocio>)> listo);

private:
    void guardar();
    void confirmarEliminar();
    void setOcupado(bool ocupado);
    domain::SocioNegocio construir(double porcentaje) const;

    std::shared_ptr<SociosProvider> _socios;
    QString _idNegocio;
    std::optional<domain::SocioNegocio> _original;
    std::optional<domain::SocioNegocio> _guardado;
    QSet<QString> _categorias;
    QSet<QString> _excluidos;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    QLineEdit* _porcentaje = nullptr;
    QLabel* _errorPorcentaje = nullptr;
    QLineEdit* _telefono = nullptr;
    SelectorFiltroProductosWidget* _selector = nullptr;
    QPushButton* _eliminar = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _guardar = nullptr;
};

} // namespace korvel::ui
